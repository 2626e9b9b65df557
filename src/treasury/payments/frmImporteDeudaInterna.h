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

 protected:
  void showEvent(QShowEvent* evento) override;
  void reject() override;
};
