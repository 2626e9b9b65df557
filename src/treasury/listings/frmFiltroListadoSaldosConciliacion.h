#pragma once
// The filter of the reconciliation balances of one bank account (task 110,
// LISTADO_SALDOS_CONCILIACION) and of their summary (task 129,
// SALDOS_CONCILIA_RESUMEN). The user gives the bank account number (bank,
// branch, ledger account and its denomination follow, read-only), the end
// of the period (its start is the account's first movement or the year's
// first open day), the date kind, the reconciliation cut-off and, when
// wanted, issued vouchers and a paid-date range. Imprimir proposes the
// bank's balance at the end of the period in frmSaldoInicial, fills the
// user's rows of TMP_QMB_SALDOS_CONCILIACION, commits them and prints the
// listing or the summary.

#include "forms/VentanaFiltro.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QRadioButton;
class FilasCuentaBancaria;

namespace controles {
class DateTimeBox;
class numberBox;
}  // namespace controles

// The balance confirmed before the reconciliation runs ("Saldo").
class frmSaldoInicial : public QDialog {
  Q_OBJECT

 public:
  explicit frmSaldoInicial(QWidget* padre = nullptr);
  QString Saldo;  // the balance as the database writes it ("-1234.50")
  bool AceptoForm = false;
  QLabel* lblLabels1 = nullptr;
  controles::numberBox* NbxSaldo = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
};

class frmFiltroListadoSaldosConciliacion : public VentanaFiltro {
  Q_OBJECT

 public:
  static inline const QString kTareaListado = QStringLiteral("LISTADO_SALDOS_CONCILIACION");
  static inline const QString kTareaResumen = QStringLiteral("SALDOS_CONCILIA_RESUMEN");

  explicit frmFiltroListadoSaldosConciliacion(QWidget* padre = nullptr);
  ~frmFiltroListadoSaldosConciliacion() override;

  bool Imprimir(const PedidoImpresion& pedido) override;

  controles::DateTimeBox* DtbDesde0 = nullptr;
  controles::DateTimeBox* DtbHasta0 = nullptr;
  FilasCuentaBancaria* cuenta = nullptr;
  QRadioButton* Op_FechaDoc = nullptr;
  QRadioButton* Op_FechaReg = nullptr;
  controles::DateTimeBox* DtbHasta11 = nullptr;
  controles::DateTimeBox* DtbDesde12 = nullptr;
  controles::DateTimeBox* DtbHasta12 = nullptr;

  // The opening balance the dialog proposed and the user confirmed.
  QString SaldoInicial() const { return saldoInicial_; }

 private:
  void Aceptar();
  void NumeroCambio();
  std::optional<QString> ConsultarCuenta();
  void EmitirListado(const QString& plantilla, const QString& consulta);

  QString saldoInicial_;
};
