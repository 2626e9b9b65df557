#pragma once
// "Deuda interna": the amount of a cancellation's balance to withhold as
// internal debt. The caller sets Saldo, shows the dialog modally and reads
// AceptoForm and Importe.

#include "platform/Decimal.h"

#include <QDialog>
#include <array>

class QPushButton;

namespace controles {
class numberBox;
}

class frmImporteDeudaInterna : public QDialog {
  Q_OBJECT
  // For callers of other libraries, which open the dialog by name: the
  // amounts as decimal texts.
  Q_PROPERTY(QString SaldoTexto READ saldoTexto WRITE setSaldoTexto)
  Q_PROPERTY(QString ImporteTexto READ importeTexto)
  Q_PROPERTY(bool AceptoForm MEMBER AceptoForm)

 public:
  explicit frmImporteDeudaInterna(QWidget* padre = nullptr);

  plataforma::Decimal Saldo;
  plataforma::Decimal Importe;
  bool AceptoForm = false;

  // 0 "Saldo:" (read only), 1 "Ingrese el importe a retener:".
  std::array<controles::numberBox*, 2> nbxImporte{};
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdAceptar_Click();
  void CmdCancelar_Click();

  QString saldoTexto() const { return Saldo.aTexto(); }
  void setSaldoTexto(const QString& t) { Saldo = plataforma::Decimal::desdeTextoOCero(t); }
  QString importeTexto() const { return Importe.aTexto(); }

 protected:
  void showEvent(QShowEvent* evento) override;
  void reject() override;
};
