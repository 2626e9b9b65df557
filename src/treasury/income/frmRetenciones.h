#pragma once
// The deposits of vouchers: retention vouchers (task 175 "DEPOSITOS_REIM",
// "Depósito de Retenciones Impositivas") and transfer vouchers (task 178
// "DEPOSITO_TRANF", "Depósito de Transferencia Bancarias"), told apart by
// the launcher's task. A deposit is the same row of Origenes_de_Ingreso as
// a deposit of collected income, entered, saved, deleted and confirmed the
// same way: this window is the deposits window with vouchers for items
// (DepositosComprobantes), their picker frmRetencionesItems, the kind's
// lock row and entry text (GrabacionDepositos), the calendar operation
// "REG_DEVEN" and its own print.

#include "treasury/income/DepositosComprobantes.h"
#include "treasury/income/frmOrigenes_de_IngresoClearing.h"

class frmRetenciones : public frmOrigenes_de_IngresoClearing {
  Q_OBJECT

 public:
  explicit frmRetenciones(QWidget* padre = nullptr);

  DepositosComprobantes::Clase clase() const { return clase_; }

  void SetVariablesABMLocal() override;
  void ConfigurarItems(ClaseForm& items) override;
  QString ConsultaItemsDeposito(int ejercicio, const QString& origen_tipo, long long origen_nro) const override;
  DepositosIngreso::Totales TotalItemsDeposito(int ejercicio, const QString& origen_tipo,
                                               long long origen_nro) const override;
  const DepositosIngreso::TipoDeposito& tipoDeposito() const override;
  QString operacionCalendario() const override { return QStringLiteral("REG_DEVEN"); }

  void AbrirSelector(bool VerTodos) override;
  void CmdBorrarItem_Click() override;
  Impresion impresionDeposito() const override;

 protected:
  QString ConsultaTiposDeOrigen() const override;

 private:
  DepositosComprobantes::Clase clase_ = DepositosComprobantes::Clase::Retenciones;
};
