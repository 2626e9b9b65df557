// The lines of a cancellation: its payment vouchers (added, changed and
// viewed in the voucher editor, deleted here with the gap in their series
// closed) and the deductions of its orders (whose paying account follows
// the last voucher and can be changed in the deductions editor); the
// enabling of the line buttons and the completeness checks the recording
// runs before it writes anything.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/RenumeracionComprobantes.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/PagadoCancelacion.h"
#include "treasury/payments/frmComprOrdenPagoItems.h"
#include "treasury/payments/frmOrdenPagoDeduc.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;

namespace {

// Message numbers for MostrarMensaje. 169 takes as its argument whatever is still missing, such as
// "un proveedor"; 642 is a question, and only RespSi lets the deletion go on.
constexpr int kLineasDebeIngresar = 169;
constexpr int kTotalesDistintos = 437;
constexpr int kConfirmaBorrarComprobante = 642;
// The payee kind of an internal-debt voucher, as the vouchers' view shows it.
const QString kDeudaInterna = QStringLiteral("Di");

QString tablaLineas(const char* tabla) { return CalificarConOwner(QString::fromUtf8(tabla)); }

// A list that was never opened counts as empty, so callers can ask at any time without testing for
// null.
int filasDe(const ClaseForm& c) {
  const plataforma::Recordset* rs = c.pfrecPrincipal();
  return rs && rs->abierto() ? rs->RecordCount() : 0;
}

// The current row of a detail list, or null when it stands on none.
const plataforma::Recordset* filaActual(const ClaseForm& c) {
  const plataforma::Recordset* rs = c.pfrecPrincipal();
  return rs && rs->abierto() && rs->RecordCount() > 0 && !rs->Bof() && !rs->Eof() ? rs : nullptr;
}

}  // namespace

// Call it once, after the grids have their models: a view's selection model comes with its model
// and is replaced if another is set, which would lose these connections. A second call would make
// every click run twice.
void frmCancelOrdenPago::conectarLineas() {
  connect(cmdConfirmarOrdenPago, &QAbstractButton::clicked, this, [this] { cmdConfirmarOrdenPago_Click(); });
  connect(CmdAgregarItem0, &QAbstractButton::clicked, this, [this] { CmdAgregarItem_Click(); });
  for (int i : {0, 1})
    connect(CmdModificarItem[size_t(i)], &QAbstractButton::clicked, this, [this, i] { CmdModificarItem_Click(i); });
  connect(CmdDetalleItem0, &QAbstractButton::clicked, this, [this] { CmdDetalleItem_Click(0); });
  connect(CmdBorrarItem0, &QAbstractButton::clicked, this, [this] { CmdBorrarItem_Click(); });
  // A double click views a voucher when "Detalle" could; on the deductions it does nothing.
  connect(GrillaItems[0], &QTableView::doubleClicked, this, [this] {
    if (CmdDetalleItem0->isEnabled() && CmdDetalleItem0->isVisible()) CmdDetalleItem_Click(GetDetalleActual());
  });
  connect(cmdAnularItem0, &QAbstractButton::clicked, this, [this] { cmdAnularItem_Click(0); });
  for (int i : {0, 1}) {
    QTableView* g = GrillaItems[size_t(i)];
    // After the recordset has followed the grid's row (connected first).
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, i] { GrillaItems_RowColChange(i); });
    // currentRowChanged does not fire when just the column moves, so both signals are needed. A
    // move that changes both runs the slot twice, which merely sets the same states again.
    connect(g->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this, i] { GrillaItems_RowColChange(i); });
    g->installEventFilter(this);
  }
}

// Focus on a line grid offers its navigation; its keys are the window's hot keys.
bool frmCancelOrdenPago::eventoGrillaItems(QObject* objeto, QEvent* evento) {
  // Returning false lets the event continue to its target; that is the answer for objects that are
  // not line grids and for focus events, which are noticed but not consumed.
  if (objeto != GrillaItems[0] && objeto != GrillaItems[1]) return false;
  if (evento->type() == QEvent::FocusIn) {
    HabilitarNavegacion(true);
  } else if (evento->type() == QEvent::KeyPress) {
    // The detail controllers act on this window: its hot keys, arrows left to the grid.
    const auto* k = static_cast<QKeyEvent*>(evento);
    // True means the key was taken as a hot key and does not reach the grid.
    return Func_NalvoGeneral::ValidaHotKeyForm(k->key(), k->modifiers(), false, *this);
  }
  return false;
}

// Re-evaluates the buttons that depend on the current voucher. For the deductions just the
// position caption moves, and with no current row the buttons stay as they were.
void frmCancelOrdenPago::GrillaItems_RowColChange(int Index) {
  if (Index == 0)
    if (const plataforma::Recordset* rs = filaActual(*Detalle(0))) {
      const long long estado = rs->campo(QStringLiteral("estado")).entero();
      // Annulling is for modified cancellations (mode 2) and for vouchers whose estado is neither
      // 2 nor 3; 3 is a voucher already annulled and replaced. HabilitarBotonesItems applies the
      // same rule after a load, so the two must change together.
      cmdAnularItem0->setEnabled(estado != 2 && estado != 3 && !bCancelacionAnulada && iModoEdicion == 2);
      // The same three conditions are applied in LevantaDetallesLocal to the row current after a
      // load; keep both in step.
      CmdBorrarItem0->setEnabled(rs->campo(QStringLiteral("tipo_ben")).texto() != kDeudaInterna && iModoEdicion == 1 &&
                                 bProveedorInterno);
    }
  mostrarPosicionDetalle(Index);
}

// Anything but page 1, including no tab widget or no page selected, counts as the vouchers, so the
// result is always a valid index for Detalle().
int frmCancelOrdenPago::GetDetalleActual() {
  const int pagina = SSTab1() ? SSTab1()->currentIndex() : 0;
  return pagina == 1 ? 1 : 0;
}

// The navigation buttons follow the active detail list and not the list of orders; with no active
// list, or an empty one, they go off. boton() may give null for a button the window lacks, hence
// the test.
void frmCancelOrdenPago::HabilitarFlechas() {
  const bool hay = clDetalleActual && filasDe(*clDetalleActual) > 0;
  for (BotonEstandar b : {BotonEstandar::CmdOrden, BotonEstandar::CmdBuscar, BotonEstandar::CmdPrimero,
                          BotonEstandar::CmdUltimo, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente})
    if (QAbstractButton* x = boton(b)) x->setEnabled(hay);
}

// Sets the line buttons from the edit mode: 0 consulting, 1 new entry, 2 modifying. Any other mode
// returns without touching a button. LevantaDetallesLocal calls it after loading the vouchers and
// then refines the result for the current row.
void frmCancelOrdenPago::HabilitarBotonesItems() {
  const int comprobantes = filasDe(*Detalle(0));
  const int deducciones = filasDe(*Detalle(1));
  switch (iModoEdicion) {
    case 0:
      for (QPushButton* b : {CmdAgregarItem0, CmdModificarItem[0], CmdModificarItem[1], CmdBorrarItem0, cmdAnularItem0})
        b->setEnabled(false);
      break;
    case 1:
      // The confirm button doubles as a state flag: vouchers are added by hand only once it is
      // disabled, and only for an internal supplier.
      CmdAgregarItem0->setEnabled(!cmdConfirmarOrdenPago->isEnabled() && bProveedorInterno);
      CmdModificarItem[0]->setEnabled(comprobantes > 0);
      CmdModificarItem[1]->setEnabled(deducciones > 0);
      CmdBorrarItem0->setEnabled(bProveedorInterno && comprobantes > 0);
      break;
    case 2: {
      CmdAgregarItem0->setEnabled(false);
      CmdModificarItem[0]->setEnabled(false);
      // Enabled without looking at the rows; CmdModificarItem_Click checks for a current row and
      // asks ComprobanteModificable before it opens the editor.
      CmdModificarItem[1]->setEnabled(true);
      CmdBorrarItem0->setEnabled(false);
      cmdDIN0->setEnabled(!vNroDin.isNull() && bHayDeudaInterna && !bProveedorInterno);
      // Without a current row the button depends on bCancelacionAnulada alone;
      // GrillaItems_RowColChange decides again when the row changes.
      bool anulable = !bCancelacionAnulada;
      if (anulable && clDetalleActual)
        if (const plataforma::Recordset* rs = filaActual(*clDetalleActual)) {
          const long long estado = rs->campo(QStringLiteral("estado")).entero();
          anulable = estado != 2 && estado != 3;
        }
      cmdAnularItem0->setEnabled(anulable);
      break;
    }
    default:
      return;
  }
  CmdDetalleItem0->setEnabled(comprobantes > 0);
}

// The two lists and their count are one state and have to be replaced together. The editors and
// renumerarTrasQuitar both hand their result back through here, and the next editor opened starts
// from it.
void frmCancelOrdenPago::CopiarVector(const QStringList& aCuentas, const QStringList& aNros, int tam) {
  aCuentasCheque = aCuentas;
  aNrosCheque = aNros;
  iCantCuentasCheque = tam;
}

// ---------------------------------------------------------------------------
// Completeness checks

bool frmCancelOrdenPago::VerificarDatosCancelacion(bool VerificarTotales) {
  // Supplier and orders are checked except when modifying, where the cancellation already has
  // both. The checks stop at the first failure, so the user gets one message at a time.
  if (iModoEdicion != 2) {
    QString nombre;
    if (!ValidarProveedorCancelacion(Mtb[4]->Text(), nombre)) {
      Func_NalvoErrores::MostrarMensaje(kLineasDebeIngresar, {QStringLiteral("un proveedor")});
      return false;
    }
    if (!cl || filasDe(*cl) == 0) {
      Func_NalvoErrores::MostrarMensaje(kLineasDebeIngresar, {QStringLiteral("al menos una orden de pago")});
      return false;
    }
  }
  // Exact amounts, as the database summed them: never their display texts.
  if (VerificarTotales && NbxTotal[8]->Value() != NbxTotal[4]->Value()) {
    // The net of the orders (box 8) must equal the vouchers (box 4) exactly: 900.00 against 899.99
    // is refused. CmdAgregarItem_Click skips this comparison by passing false, since the sums
    // cannot agree until the last voucher is in.
    Func_NalvoErrores::MostrarMensaje(kTotalesDistintos);
    return false;
  }
  // An internal supplier may have no vouchers yet, because its own are added by hand; any other
  // supplier needs at least one.
  if (!bProveedorInterno && filasDe(*Detalle(0)) == 0) {
    Func_NalvoErrores::MostrarMensaje(kLineasDebeIngresar, {QStringLiteral("los comprobantes")});
    return false;
  }
  return cl->ValidacionDeControles();
}

// Looks for incomplete rows in the database and not in the grids: first vouchers lacking a
// required field, then deductions without an account. A cancellation with no rows at all passes,
// as their existence is VerificarDatosCancelacion's concern.
bool frmCancelOrdenPago::VerificarComprobantesCompletos() {
  const QString numero = cancelacionActual();
  const QString anio = anioActual();
  // This cancellation's vouchers: the number names one cancellation per year.
  if (ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaLineas("comprobantes") + QStringLiteral(" WHERE ejercicio=") +
                      anio + QStringLiteral(" AND nro_cance=") + numero +
                      QStringLiteral(" AND (cuenta IS NULL OR docu_tipo IS NULL OR (origen_nro IS NULL)") +
                      QStringLiteral(" OR origen_tipo IS NULL OR fecha IS NULL)"))
          .entero() > 0) {
    Func_NalvoErrores::MostrarMensaje(kLineasDebeIngresar, {QStringLiteral("todos los datos de los comprobantes")});
    return false;
  }
  const QString deducciones = CalificarConOwner(QStringLiteral("orden_pago") + Sufijo + QStringLiteral("_deduc"));
  // The shared orders condition makes this work in a new entry too, where the orders are taken
  // from tmp_cancelaciones. An order without deductions does not join and so raises no objection.
  if (ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + cl->pfsNomFisicoTabla + QStringLiteral(" OP,") +
                      deducciones + QStringLiteral(" OPD") + QStringLiteral(" WHERE op.ejercicio=opd.ejercicio ") +
                      QStringLiteral(" AND op.nro_op=opd.nro_op ") + QStringLiteral(" AND op.ejercicio=") + anio +
                      QStringLiteral(" AND ") + CondicionOrdenesCancelacion(numero, QStringLiteral("op")) +
                      QStringLiteral(" AND opd.cuenta IS NULL "))
          .entero() > 0) {
    Func_NalvoErrores::MostrarMensaje(kLineasDebeIngresar, {QStringLiteral("todas las cuentas a las deducciones")});
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Vouchers

namespace {

// What the voucher editor leaves readable once it is closed.
struct ResultadoEditor {
  // Stays false when the editor could not be created; callers then leave before changing anything.
  bool abierto = false;
  QVariant cuentaInterna;
  // -1 stands for no number to suggest, the same starting value as iDocuNroSugerido.
  int docuNro = -1;
  QString origenTipo;
};

// The voucher editor of the cancellations, in operation 1 (add), 2
// (change) or 0 (view), as the window hands it the entry's state; what it
// leaves readable once it is closed. A program without it reports the
// option as unavailable.
ResultadoEditor editarComprobante(frmCancelOrdenPago& v, int operacion, long long orden, bool deudaInterna = false,
                                  double origenAnterior = -1) {
  // The editor is owned here and destroyed on return, which is why its results are copied into a
  // ResultadoEditor first.
  std::unique_ptr<frmComprOrdenPagoItems> e(
      RegistroVentanas::Crear<frmComprOrdenPagoItems>(QStringLiteral("frmComprOrdenPagoItems"), &v));
  if (!e) {
    RegistroVentanas::AvisarNoDisponible();
    return {};
  }
  const int anio = int(v.Nbx0->Value().parteEntera());
  const long long cancelacion = NvlNumero(v.Mtb[2]->Text(), QStringLiteral("0")).toLongLong();
  const long long proveedor = NvlNumero(v.Mtb[4]->Text().trimmed(), QStringLiteral("0")).toLongLong();
  // A new voucher goes in as order 0 with the suggested document number and no previous origin. A
  // change passes the existing order, -1 instead of a suggestion, and the origin number the
  // voucher had. EstadoABMOriginal must be set before ProcesaItem runs the editor.
  if (operacion == 1) {
    e->EstadoABMOriginal = 1;
    e->ProcesaItem(anio, cancelacion, 0, true, v.aCuentasCheque, v.aNrosCheque, v.iCantCuentasCheque, &v, proveedor,
                   v.DocuNroSugerido(), false, v.CuentaInternaSugerida(), -1, QStringLiteral("P"), v.bCasoEspecialOP);
  } else if (operacion == 2) {
    e->EstadoABMOriginal = 2;
    e->ProcesaItem(anio, cancelacion, orden, true, v.aCuentasCheque, v.aNrosCheque, v.iCantCuentasCheque, &v, proveedor,
                   -1, deudaInterna, v.CuentaInternaSugerida(), origenAnterior, QStringLiteral("P"), v.bCasoEspecialOP);
  } else {
    e->ProcesaItem(anio, cancelacion, orden, false, v.aCuentasCheque, v.aNrosCheque, v.iCantCuentasCheque, &v, proveedor);
  }
  // The special-case flag travels both ways: the editor receives it and may change it, and the
  // next opening has to see the result. Viewing leaves the window's flag alone.
  if (operacion != 0) v.bCasoEspecialOP = e->bCasoEspecialOPInterno;
  ResultadoEditor r;
  r.abierto = true;
  r.cuentaInterna = e->CuentaInterna;
  r.docuNro = int(e->iDocuNro);
  r.origenTipo = e->OrigenTipoSeleccionado;
  return r;
}

}  // namespace

// Checks the entry, runs the editor, keeps its account and document number as suggestions for the
// next voucher, and then reloads everything. If the editor is unavailable, the suggestions and
// lists are not updated.
void frmCancelOrdenPago::CmdAgregarItem_Click() {
  setTextoPanel(1, QString());
  if (!VerificarDatosCancelacion(false)) return;
  clDetalleActual = Detalle(0);
  // For the first voucher the suggested account is emptied, so one left by an earlier voucher is
  // not offered. It must happen before the editor opens, which reads it.
  if (filasDe(*Detalle(0)) == 0) vCuentaInterna = QString();
  const ResultadoEditor r = editarComprobante(*this, 1, 0);
  if (!r.abierto) return;
  iDocuNroSugerido = r.docuNro;
  vCuentaInterna = r.cuentaInterna;
  // Runs before the full reload so that the deductions are listed with their new account.
  ActualizarCuentaDeducciones();
  QString anio = anioActual();
  QString numero = cancelacionActual();
  // Reloads orders, totals and both lists; the flags ask for no not-found message and say that the
  // number is a cancellation, not a receipt.
  LevantaMaestroLocal(anio, numero, false, false, false);
  HabilitarBotonesDetalle(false);
  Func_NalvoABM::PintarGrilla(*clDetalleActual);
  HabilitarNavegacion(true);
}

// Index 0 changes the current voucher, 1 the current deduction; afterwards that same list is
// reloaded. With no current voucher, or no voucher editor, it returns before the reload.
void frmCancelOrdenPago::CmdModificarItem_Click(int Index) {
  SetItemsActivo(Index);
  QString anio = anioActual();
  QString numero = cancelacionActual();
  if (Index == 0) {
    const plataforma::Recordset* rs = filaActual(*Detalle(0));
    if (!rs) return;
    // Copied before the editor runs, because closing the gap needs the series the voucher leaves,
    // not the one it enters.
    const QString cuentaAnterior = rs->campo(QStringLiteral("cuenta")).texto();
    const QString tipoAnterior = rs->campo(QStringLiteral("origen_tipo")).texto();
    const plataforma::Valor nroAnterior = rs->campo(QStringLiteral("origen_nro"));
    // A null origin number is passed as -1, the value editarComprobante uses for none.
    const ResultadoEditor r =
        editarComprobante(*this, 2, rs->campo(QStringLiteral("nro_orden")).entero(),
                          rs->campo(QStringLiteral("tipo_ben")).texto() == kDeudaInterna,
                          nroAnterior.esNulo() ? -1.0 : double(nroAnterior.entero()));
    if (!r.abierto) return;
    // From here vCuentaInterna is the account after the edit, and is compared with the old one: a
    // voucher moved from account 100 to 200 has the series of 100 renumbered, while one that keeps
    // its account and origin type leaves the numbers alone.
    vCuentaInterna = r.cuentaInterna;
    ActualizarCuentaDeducciones();
    // Moved to another account or origin type, the voucher leaves a gap in
    // its old series (whether it was saved or the editor was closed).
    if (vCuentaInterna.toString() != cuentaAnterior || r.origenTipo != tipoAnterior)
      renumerarTrasQuitar(cuentaAnterior, tipoAnterior, nroAnterior);
  } else if (Index == 1) {
    const plataforma::Recordset* rs = filaActual(*Detalle(1));
    // A modified cancellation whose payment is registered, or whose receipt
    // already has its refund document, keeps its deductions as they are.
    if (rs && ComprobanteModificable()) {
      int ejercicio = int(Nbx0->Value().parteEntera());
      int nroOp = int(rs->campo(QStringLiteral("nro_op")).entero());
      int codigo = int(rs->campo(QStringLiteral("codigo_deduc")).entero());
      // The table name follows the kind of window: "Orden_Pago_Deduc" for the working year,
      // "Orden_PagoEA_Deduc" for previous years.
      frmOrdenPagoDeduc editor(this);
      editor.EstadoABMOriginal = kModificando;
      editor.ProcesaItem(ejercicio, nroOp, codigo, rs->campo(QStringLiteral("descripcion")).texto(),
                         QStringLiteral("Orden_Pago") + Sufijo + QStringLiteral("_Deduc"), true);
    }
  }
  // Also runs when the deduction could not be changed, so the list always ends up as the database
  // has it.
  LevantaDetallesLocal(anio, numero, Index);
  if (clDetalleActual) Func_NalvoABM::PintarGrilla(*clDetalleActual);
}

// Opens the editor in view operation 0, so nothing needs reloading. A double click may arrive with
// Index 1, for which it just activates and repaints the list.
void frmCancelOrdenPago::CmdDetalleItem_Click(int Index) {
  SetItemsActivo(Index);
  if (Index == 0)
    if (const plataforma::Recordset* rs = filaActual(*Detalle(0)))
      editarComprobante(*this, 0, rs->campo(QStringLiteral("nro_orden")).entero());
  if (clDetalleActual) Func_NalvoABM::PintarGrilla(*clDetalleActual);
}

// The sequence is confirm, copy the row's data, start the audit, delete, close the gap, write the
// audit and reload. The copies matter because the renumbering runs when the row no longer exists.
void frmCancelOrdenPago::CmdBorrarItem_Click() {
  setTextoPanel(1, QString());
  if (Func_NalvoErrores::MostrarMensaje(kConfirmaBorrarComprobante) != plataforma::RespSi) return;
  ClaseForm& comprobantes = *Detalle(0);
  clDetalleActual = &comprobantes;
  const plataforma::Recordset* rs = filaActual(comprobantes);
  if (!rs) return;
  const int anio = int(Nbx0->Value().parteEntera());
  const long long orden = rs->campo(QStringLiteral("nro_orden")).entero();
  // What the row held, for the gap it leaves.
  const QString cuenta = rs->campo(QStringLiteral("cuenta")).texto();
  const QString tipo = rs->campo(QStringLiteral("origen_tipo")).texto();
  const plataforma::Valor nro = rs->campo(QStringLiteral("origen_nro"));
  // Narrows the controller's key to this one voucher, for instance "(Ejercicio=2024) AND
  // (nro_orden=15)", before the audit calls that follow.
  comprobantes.pfsClavePrimaria = QStringLiteral("(Ejercicio=") + QString::number(anio) +
                                  QStringLiteral(") AND (nro_orden=") + QString::number(orden) + ')';
  // Called while the row still exists; after the deletion its contents could no longer be read.
  comprobantes.RegistrarAuditoriaDetallada();
  // Renumbering after a failed deletion would shift numbers in a series that has no gap.
  if (BorrarComprobante(anio, orden)) renumerarTrasQuitar(cuenta, tipo, nro);
  comprobantes.GrabarAuditoriaDetallada(false);
  QString a = QString::number(anio);
  QString numero = cancelacionActual();
  // Reloading the vouchers also refreshes their total in box 4 and the line buttons.
  LevantaDetallesLocal(a, numero, 0);
  HabilitarNavegacion(true);
  HabilitarBotonesDetalle(false);
  Func_NalvoABM::PintarGrilla(comprobantes);
}

// ---------------------------------------------------------------------------
// Annulment of a voucher

void frmCancelOrdenPago::cmdAnularItem_Click(int Index) {
  bOfrecerRegistroPagado = true;
  // The false asks for the annulment of a single voucher, not of the whole cancellation. A refusal
  // ends here with the lists unchanged.
  if (!PrepararAnulacion(false)) return;
  if (const plataforma::Recordset* rs = filaActual(*Detalle(0))) {
    const long long orden = rs->campo(QStringLiteral("nro_orden")).entero();
    const QString tipo = rs->campo(QStringLiteral("origen_tipo")).texto();
    const QString nro = rs->campo(QStringLiteral("origen_nro")).texto();
    // The bank rejection is asked for Index 0 only. If it is not given, the annulment window stays
    // closed, but the payment state and the list are still refreshed below.
    if (Index != 0 || RechazoBancarioRegistrado(orden, tipo, nro)) abrirAnulacion(orden);
  }
  // The payment state as the annulment leaves it.
  if (PagadoRegistrado(false))
    Cbo[6]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[6], QStringLiteral("R")));
  else if (PagadoAnulado(false))
    Cbo[6]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[6], QStringLiteral("A")));
  // The annulment can both change the old voucher and add its replacement, so the list is read
  // again from the database.
  QString anio = anioActual();
  QString numero = cancelacionActual();
  LevantaDetallesLocal(anio, numero, Index);
  if (clDetalleActual) Func_NalvoABM::PintarGrilla(*clDetalleActual);
}

// Forwards to the routine shared through PagadoCancelacion, adding this window and the current
// year. A false result keeps cmdAnularItem_Click from opening the annulment.
bool frmCancelOrdenPago::RechazoBancarioRegistrado(long long NroOrden, const QString& OrigenTipo,
                                                   const QString& OrigenNro) {
  return PagadoCancelacion::RechazoBancarioRegistrado(this, EjercicioActual, NroOrden, OrigenTipo, OrigenNro);
}

// Hands the annulment editor a copy of the cheque vectors along with the year, cancellation,
// voucher and supplier; this method does not read that copy back. With no vouchers listed it does
// nothing.
void frmCancelOrdenPago::abrirAnulacion(long long NroOrden) {
  if (filasDe(*Detalle(0)) == 0) return;
  Glob_QMB::VectoresCheque v;
  v.aCuentas = aCuentasCheque;
  v.aNros = aNrosCheque;
  v.iCant = iCantCuentasCheque;
  PagadoCancelacion::AbrirAnulacionComprobante(this, int(Nbx0->Value().parteEntera()), cancelacionActual().toLongLong(),
                                               NroOrden, v, NvlNumero(Mtb[4]->Text().trimmed(), QStringLiteral("0")).toLongLong());
}

// Deletes the voucher and its backup copy over two connections. The voucher goes first, so a
// failure there leaves the backup intact. Failure of any of the three statements returns false,
// and the caller then does not renumber.
bool frmCancelOrdenPago::BorrarComprobante(int Ejercicio, long long NroOrden) {
  const QString clave = QStringLiteral(" WHERE Ejercicio=") + QString::number(Ejercicio) + QStringLiteral(" AND nro_orden=") +
                        QString::number(NroOrden);
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE  FROM ") + Detalle(0)->pfsNomFisicoTabla + clave)) return false;
  // The backup copy goes for good, although the voucher's own deletion
  // waits for the recording of the cancellation.
  plataforma::Conexion* aux = ConexionAuxiliar.get();
  // The user is part of the filter, so a backup row of another user with the same year and order
  // number is left alone.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral(" DELETE FROM ") + tablaLineas("TMP_QMB_COMPROBANTES") + QStringLiteral(" WHERE Usuario=") +
                                  QString::number(CodUsuario) + QStringLiteral(" AND Ejercicio=") + QString::number(Ejercicio) +
                                  QStringLiteral(" AND nro_orden=") + QString::number(NroOrden),
                              true, std::nullopt, aux))
    return false;
  // Commits on the auxiliary connection alone; the entry's own transaction stays open.
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
}

// Closes the gap left in a series of origin numbers: if 11 is taken out of 10, 11 and 12, the 12
// has to move down. Call it once the voucher has been deleted or moved, with the account, type and
// number it had before.
void frmCancelOrdenPago::renumerarTrasQuitar(const QString& cuenta, const QString& origenTipo,
                                             const plataforma::Valor& origenNro) {
  Glob_QMB::VectoresCheque v;
  v.aCuentas = aCuentasCheque;
  v.aNros = aNrosCheque;
  v.iCant = iCantCuentasCheque;
  // A missing type or number is passed as nullopt, so that it is not confused with a real value
  // such as number 0.
  Glob_QMB::RenumerarTrasQuitarComprobante(
      cuenta, origenTipo.isEmpty() ? std::nullopt : std::optional<QString>(origenTipo),
      origenNro.esNulo() ? std::nullopt : std::optional<long long>(origenNro.entero()),
      cancelacionActual().toLongLong(), v, QStringLiteral("comprobantes"), QStringLiteral("nro_cance"));
  // The routine receives the vectors in v and may adjust them; without this copy the next editor
  // would start from the numbers before the shift.
  CopiarVector(v.aCuentas, v.aNros, v.iCant);
}

// ---------------------------------------------------------------------------
// Deductions

void frmCancelOrdenPago::ActualizarCuentaDeducciones() {
  const QString numero = cancelacionActual();
  const QString anio = QString::number(EjercicioActual);
  // The highest nro_orden marks the last voucher. MAX gives null when there are no vouchers, and
  // then the deductions keep the accounts they have.
  const plataforma::Valor ultimo = ObtenerValorSQL(QStringLiteral("SELECT MAX(nro_orden) FROM ") + tablaLineas("comprobantes") +
                                                   QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND ") +
                                                   QStringLiteral(" nro_cance=") + numero);
  if (ultimo.esNulo()) return;
  // With voucher 15 on account A and 18 on account B, B is taken. The update then writes it to
  // every deduction of the cancellation's orders, replacing whatever account each had.
  const QString cuenta = ObtenerValorSQL(QStringLiteral("SELECT cuenta FROM ") + tablaLineas("comprobantes") +
                                         QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND nro_orden=") +
                                         QString::number(ultimo.entero()))
                             .texto();
  // Only this year's deductions: order numbers repeat from year to year.
  FyG_Nalvo::EjecutarSQL(QStringLiteral(" UPDATE ") +
                         CalificarConOwner(QStringLiteral("orden_pago") + Sufijo + QStringLiteral("_deduc")) +
                         QStringLiteral(" SET cuenta=") + plataforma::literalTexto(cuenta) +
                         QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND nro_op IN (SELECT nro_op FROM ") +
                         tablaOrdenes() + QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND ") +
                         CondicionOrdenesCancelacion(numero, QString()) + ')');
  // LevantaDetallesLocal takes its strings by non-const reference and may rewrite them, hence
  // these copies of the const values.
  QString a = anio;
  QString n = numero;
  LevantaDetallesLocal(a, n, 1);
}
