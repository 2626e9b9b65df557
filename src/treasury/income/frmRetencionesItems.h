#pragma once
// The picker of a deposit of vouchers (tasks 175 and 178): the pending
// retention or transfer vouchers that fit the deposit's clearing and
// currency (DepositosComprobantes), locked without waiting while it is
// open, taken into the deposit one by one; opened to view all, every
// pending voucher of the year, read-only, printed as "Retenciones sin
// Depositar". The frame, the moves and the refresh of the deposit are the
// picker of collected income's.

#include "treasury/income/DepositosComprobantes.h"
#include "treasury/income/frmOrigenes_IngresoItems.h"

class frmRetencionesItems : public frmOrigenes_IngresoItems {
  Q_OBJECT

 public:
  explicit frmRetencionesItems(QWidget* padre = nullptr);

  // The kind of voucher and what the deposit takes, before ProcesaItem:
  // the clearing's currency and whether the deposit is "DF".
  void Preparar(DepositosComprobantes::Clase clase, const QString& moneda, bool figurativo);

  void SetVariablesABMLocal() override;

 protected:
  bool BloquearPendientes() override;
  bool LeerPendientes(plataforma::Recordset& rs) override;
  plataforma::Decimal TotalPendientesMostrado() override;
  bool TomarActual(const plataforma::Recordset& rs) override;
  QString TextoSinPendientes() const override { return QStringLiteral("Comprobantes inexistentes"); }
  bool PermiteTomarTodo() const override { return false; }
  QString ConsultaInforme() const override;
  QString TituloInforme() const override { return QStringLiteral("Retenciones sin Depositar"); }
  QString PlantillaInforme() const override;

 private:
  DepositosComprobantes::Filtro filtro() const;

  DepositosComprobantes::Clase clase_ = DepositosComprobantes::Clase::Retenciones;
  QString moneda_ = QStringLiteral("1");
  bool figurativo_ = false;
};
