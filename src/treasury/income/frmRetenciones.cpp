/*
 * Adapts the inherited deposits window to deposits whose items are vouchers. One of two voucher
 * kinds is settled while the window sets its variables, and the item query, totals, deposit type,
 * picker and release of an item then go to DepositosComprobantes with that kind. The deposit
 * itself is addressed by its year, origin type and origin number. Vouchers come in through the
 * picker and go out through the delete button, which rereads the items after a successful release.
 */
#include "treasury/income/frmRetenciones.h"

#include "controls/ComboTextBox.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/SeccionesDeposito.h"
#include "treasury/income/frmRetencionesItems.h"

#include <QPushButton>
#include <QTableView>

using Glob_QMB::interno::q;
namespace C = DepositosComprobantes;
namespace G = Func_NalvoGeneral;
namespace S = SeccionesDeposito;

frmRetenciones::frmRetenciones(QWidget* padre) : frmOrigenes_de_IngresoClearing(QStringLiteral("frmRetenciones"), padre) {
  // A voucher is deposited whole: no amount to change.
  CmdModificarItem->setVisible(false);
}

void frmRetenciones::SetVariablesABMLocal() {
  // A task name, when present, decides the kind through ClaseDeTarea. With a blank one the logical
  // table name decides: if it contains "Transferencia" the window handles transfers, otherwise
  // retentions.
  const bool transferencias = cl->ausNombreTarea.trimmed().isEmpty()
                                  ? cl->pfsNomLogicoTabla.contains(QStringLiteral("Transferencia"))
                                  : C::ClaseDeTarea(cl->ausNombreTarea) == C::Clase::Transferencias;
  clase_ = transferencias ? C::Clase::Transferencias : C::Clase::Retenciones;
  // The base runs after clase_ is set, so an override reached from there already works with the
  // right kind.
  frmOrigenes_de_IngresoClearing::SetVariablesABMLocal();
}

QString frmRetenciones::ConsultaTiposDeOrigen() const {
  // Both kinds start from the income origin types minus four excluded codes. Transfers are
  // narrowed further to BD, NO and NOP. The extra condition is spliced in before ORDER BY, so it
  // has to start with a space and AND.
  return QStringLiteral(" SELECT A.codigo, A.descripcion FROM ") + q(QStringLiteral("Tipo_de_origenes")) +
         QStringLiteral(" T JOIN ") + q(QStringLiteral("Asien_tipo_ref")) +
         QStringLiteral(" A ON A.codigo = T.codigo WHERE T.ingreso = 'S' AND T.codigo NOT IN ('IN', 'INP', 'CTD', 'CTC')") +
         (clase_ == C::Clase::Transferencias ? QStringLiteral(" AND T.codigo IN ('BD', 'NO', 'NOP')") : QString()) +
         QStringLiteral(" ORDER BY A.descripcion");
}

void frmRetenciones::ConfigurarItems(ClaseForm& it) {
  it.Version = 2;
  it.pfGrillaPrincipal = Grilla();
  it.pfbHayGrilla = true;
  it.pfiCantCamposTabla = C::kCantColumnas;
  it.pfiCantCamposGrilla = C::kColumnasVisibles;
  const bool retenciones = clase_ == C::Clase::Retenciones;
  it.pfsNomFisicoTabla = q(retenciones ? QStringLiteral("Comprobantes_REIM") : QStringLiteral("Comprobantes_Tran"));
  it.pfsNomLogicoTabla = retenciones ? QStringLiteral("Comprobantes REIM") : QStringLiteral("Transferencia de Comprobantes");
  it.pfsCampoOrden = QStringLiteral("docu_tipo, docu_nro");
  it.FormMaestro = this;
  // The three parallel arrays are sized before the loop writes title, width and field name at the
  // same index in each. The picker reads the same kColumnas table with its own titles and widths,
  // so a column changed there affects both windows.
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) it.ReDimArray(a, C::kCantColumnas, false);
  for (int i = 0; i < C::kCantColumnas; ++i)
    it.SetItemArrayCampoTabla(i, QString::fromLatin1(C::kColumnas[i].campo),
                              QString::fromUtf8(C::kColumnas[i].tituloVentana), C::kColumnas[i].anchoVentana);
}

QString frmRetenciones::ConsultaItemsDeposito(int ejercicio, const QString& origen_tipo, long long origen_nro) const {
  return C::ConsultaItems(clase_, {ejercicio, origen_tipo, origen_nro});
}

DepositosIngreso::Totales frmRetenciones::TotalItemsDeposito(int ejercicio, const QString& origen_tipo,
                                                             long long origen_nro) const {
  return C::TotalItems(clase_, {ejercicio, origen_tipo, origen_nro});
}

// Follows clase_, which holds Retenciones until SetVariablesABMLocal has run; asked earlier, it
// answers for retentions whatever the task.
const DepositosIngreso::TipoDeposito& frmRetenciones::tipoDeposito() const { return C::Tipo(clase_); }

void frmRetenciones::AbrirSelector(bool VerTodos) {
  const auto moneda = S::MonedaClearing(Ctb[10]->Text());
  if (!VerTodos && !moneda) {
    // The clearing names no currency: nothing to offer.
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("Clearing")});
    G::HabilitarControl(*Ctb[10], true);
    G::DarFoco(Ctb[10]);
    return;
  }
  frmRetencionesItems picker(this);
  selector_ = &picker;
  // The picker builds its filter from these values, so they must be set before ProcesaItem. The
  // fallback currency "1" is reached only when viewing all, because a missing currency has already
  // returned above.
  picker.Preparar(clase_, moneda.value_or(QStringLiteral("1")), codigoTipo() == QLatin1String("DF"));
  bool bloqueado = false;
  // Viewing all passes a null lock flag, while picking for the deposit passes the address of a
  // local one.
  picker.ProcesaItem(EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito, Ctb[10]->Text().trimmed(),
                     VerTodos ? nullptr : &bloqueado, 1, VerTodos, this);
}

void frmRetenciones::CmdBorrarItem_Click() {
  const plataforma::Recordset* rs = clItems ? clItems->pfrecPrincipal() : nullptr;
  // Positions count from 1, so anything lower means no current row; the click then ends silently,
  // before the question is asked.
  if (!rs || rs->RecordCount() == 0 || rs->AbsolutePosition() < 1) return;
  const int r = Func_NalvoErrores::MostrarMensaje(398);
  if (r != plataforma::RespSi && r != plataforma::RespAceptar) return;
  TomarClaveDeposito();
  // A failed release returns here and leaves the item grid as it was. After a success the rows are
  // reread first, so that the buttons and the repainted grid reflect the items that remain.
  if (!C::Liberar(clase_, {EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito}, C::ComprobanteDe(*rs))) return;
  LevantaDetallesLocal(EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito);
  HabilitarBotonesDeposito();
  if (clItems) Func_NalvoABM::PintarGrilla(*clItems);
}

// One template and one view serve both kinds, as clase_ is not consulted; the last two names are
// the columns that identify the deposit.
frmRetenciones::Impresion frmRetenciones::impresionDeposito() const {
  return {QStringLiteral("QMB_DepositoReimTran.rpt"), QStringLiteral("QMB_VIS_DEPOSITOS_REIM_TRAN"),
          QStringLiteral("ORIGEN_TIPO_DEP"), QStringLiteral("ORIGEN_NRO_DEP")};
}
