/*
 * Supplies the voucher-specific steps of the inherited picker: locking, reading, totalling and
 * taking pending vouchers. Preparar stores the voucher kind, currency and figurative flag first;
 * the inherited flow then calls the overrides, which pass them on to DepositosComprobantes. The
 * list and its total share one filter, so they describe the same set of vouchers.
 */
#include "treasury/income/frmRetencionesItems.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

namespace C = DepositosComprobantes;

frmRetencionesItems::frmRetencionesItems(QWidget* padre)
    : frmOrigenes_IngresoItems(QStringLiteral("frmRetencionesItems"), QStringLiteral("Retenciones Items"), padre) {}

void frmRetencionesItems::Preparar(C::Clase clase, const QString& moneda, bool figurativo) {
  clase_ = clase;
  moneda_ = moneda;
  figurativo_ = figurativo;
}

void frmRetencionesItems::SetVariablesABMLocal() {
  // The base goes first because the table names, column counts and arrays set below replace what
  // it leaves.
  frmOrigenes_IngresoItems::SetVariablesABMLocal();
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(
      clase_ == C::Clase::Retenciones ? QStringLiteral("comprobantes_REIM") : QStringLiteral("comprobantes_tran"));
  cl->pfsNomLogicoTabla = QStringLiteral("Retenciones Items");
  cl->pfiCantCamposTabla = C::kCantColumnas;
  cl->pfiCantCamposGrilla = C::kColumnasVisibles;
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) cl->ReDimArray(a, C::kCantColumnas, false);
  for (int i = 0; i < C::kCantColumnas; ++i)
    cl->SetItemArrayCampoTabla(i, QString::fromLatin1(C::kColumnas[i].campo),
                               QString::fromUtf8(C::kColumnas[i].tituloSelector), C::kColumnas[i].anchoSelector);
}

// Pending vouchers are sought in the working year, EjercicioActual, whereas TomarActual uses the
// deposit's own year, ejercicio_. The two must not be interchanged.
C::Filtro frmRetencionesItems::filtro() const {
  C::Filtro f;
  f.ejercicio = EjercicioActual;
  f.clearing = clearing_;
  f.moneda = moneda_;
  f.figurativo = figurativo_;
  f.verTodos = verTodos_;
  return f;
}

bool frmRetencionesItems::BloquearPendientes() { return C::BloquearPendientes(clase_); }

bool frmRetencionesItems::LeerPendientes(plataforma::Recordset& rs) { return C::CargarPendientes(clase_, filtro(), rs); }

plataforma::Decimal frmRetencionesItems::TotalPendientesMostrado() { return C::TotalPendientes(clase_, filtro()); }

bool frmRetencionesItems::TomarActual(const plataforma::Recordset& rs) {
  return C::Tomar(clase_, {ejercicio_, tipo_, nro_}, C::ComprobanteDe(rs));
}

// The report depends on the kind and the working year alone; the clearing and currency that narrow
// the list are not applied.
QString frmRetencionesItems::ConsultaInforme() const { return C::ConsultaSinDepositar(clase_, EjercicioActual); }

QString frmRetencionesItems::PlantillaInforme() const {
  return clase_ == C::Clase::Retenciones ? QStringLiteral("QMB_RetaDepositar.rpt")
                                         : QStringLiteral("QMB_TranaDepositar.rpt");
}
