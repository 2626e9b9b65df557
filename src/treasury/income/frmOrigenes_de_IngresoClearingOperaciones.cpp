// The deposits window's operations: the items (the picker, the amount
// editor, freeing one), saving, modifying, deleting, cancelling and
// confirming a deposit through GrabacionDepositos, the consult key's
// lookups (a deposit, a bank account) and the deposit's print.

#include "treasury/income/frmOrigenes_de_IngresoClearing.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/common/ReglasTesoreria.h"
#include "treasury/common/SeccionesDeposito.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/income/GrabacionDepositos.h"
#include "treasury/income/frmOrigenes_IngresoItems.h"
#include "treasury/income/frmOrigenes_de_ingresoModifImporteClearing.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using B = BotonEstandar;
namespace G = Func_NalvoGeneral;
namespace S = SeccionesDeposito;
namespace D = DepositosIngreso;

namespace {

// A box without a date gives a null QDate, so a half-filled header can still be built and then
// judged by ValidarDatosDeposito.
QDate fechaDe(const controles::DateTimeBox* caja) { return caja->Value().value_or(QDate()); }

// The header as the window shows it.
D::Cabecera cabeceraDe(const frmOrigenes_de_IngresoClearing& v) {
  D::Cabecera c;
  // The key is exercise, type code and number. Text that isn't a number converts to 0, so a blank
  // number box gives a key with number 0.
  c.clave = {int(v.Mtb[0]->Text().toLongLong()), v.codigoTipo(), v.Mtb[2]->Text().trimmed().toLongLong()};
  c.fechaDoc = fechaDe(v.Dtb[3]);
  c.cuenta = v.Mtb[4]->Text().trimmed();
  // A deposit that shows no state yet goes out as "A".
  c.estado = v.estadoMostrado().isEmpty() ? QStringLiteral("A") : v.estadoMostrado();
  c.banco = v.Ctb[6]->Text().trimmed();
  c.sucursal = v.Ctb[7]->Text().trimmed();
  c.cuentaBancaria = v.Mtb[8]->Text().trimmed();
  c.fecha = fechaDe(v.Dtb[9]);
  c.clearing = v.Ctb[10]->Text().trimmed();
  return c;
}

// The calendar's answer for today and the window's operation.
bool diaHabilitado(const frmOrigenes_de_IngresoClearing& v, QDate* fecha = nullptr) {
  QDate hoy = G::FechaServidor(false).date();
  // The operation comes from a virtual method, so a window for another kind of deposit is checked
  // under its own calendar operation by this same helper.
  const bool ok = Func_NalvoCalend::FechaValidaParaTarea(hoy, int(v.Mtb[0]->Text().toLongLong()),
                                                         v.operacionCalendario(), true);
  // The date is handed back even when the answer is no, so a caller must test the result before
  // using it.
  if (fecha) *fecha = hoy;
  return ok;
}

}  // namespace

// ---------------------------------------------------------------------------
// Items

bool frmOrigenes_de_IngresoClearing::ExisteDepositoEnBase() { return D::ExisteDeposito(cabeceraDe(*this).clave); }

// True just for a new deposit (mode 1) whose row isn't written yet. The validation stands last, so
// it runs only when the two flags already allow the write.
bool frmOrigenes_de_IngresoClearing::PuedeGrabarCabecera() {
  return ModoDeposito == 1 && !bCabeceraGrabada && ValidarDatosDeposito();
}

// Makes sure the header is in the base before any line is taken: a deposit already there gets its
// header written again from the boxes, a new one gets its provisional row. Only then does the
// picker open on the deposit's key.
void frmOrigenes_de_IngresoClearing::CmdAgregarItem_Click() {
  setTextoPanel(1, QString());
  if (!ValidarDatosDeposito()) return;
  if (ExisteDepositoEnBase()) {
    D::EscribirCabecera(cabeceraDe(*this));
  } else if (PuedeGrabarCabecera()) {
    // The row must exist before lines can carry its key; the save commits
    // it with them, a cancel drops both.
    bCabeceraGrabada = D::EscribirCabecera(cabeceraDe(*this));
    if (bCabeceraGrabada) {
      // The controller passes to modifying, but nothing here touches ModoDeposito. The save reads
      // ModoDeposito, not the controller, to tell a new deposit, so it must stay at 1 until then.
      cl->SetEstadoABM(kModificando, false, false);
      Grilla()->setEnabled(true);
    }
  }
  // Reached with neither sign when the provisional row could not be written; without a header no
  // line may be taken.
  if (!cl->IsModificando() && !bCabeceraGrabada) return;
  // AbrirSelector reads the key from the window's deposit fields, not from the boxes, so they are
  // refreshed first.
  TomarClaveDeposito();
  AbrirSelector(false);
  HabilitarBotonesDeposito();
}

// The picker lives on the stack, so ProcesaItem has to finish before this method returns.
// selector_ is a QPointer and turns null by itself when the picker is destroyed, which lets the
// cancel test it at any moment.
void frmOrigenes_de_IngresoClearing::AbrirSelector(bool VerTodos) {
  frmOrigenes_IngresoItems picker(this);
  selector_ = &picker;
  bool bloqueado = false;
  picker.ProcesaItem(EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito, Ctb[10]->Text().trimmed(),
                     VerTodos ? nullptr : &bloqueado, 1, VerTodos, this);
}

void frmOrigenes_de_IngresoClearing::CmdVerTodos_Click() {
  AbrirSelector(true);
  if (Mtb[2]->isVisible() && Mtb[2]->isEnabled()) G::DarFoco(Mtb[2]);
}

void frmOrigenes_de_IngresoClearing::CmdModificarItem_Click() {
  frmOrigenes_de_ingresoModifImporteClearing editor(this);
  editor.ModoEdicion = 2;
  const plataforma::Recordset* rs = clItems ? clItems->pfrecPrincipal() : nullptr;
  // Positions count from 1, so 0 or less means no current row. The editor then isn't run, and the
  // method goes straight to reloading the list.
  if (rs && rs->RecordCount() > 0 && rs->AbsolutePosition() > 0)
    editor.ProcesaItem(EjercicioDeposito, rs->campo(QStringLiteral("docu_nro_ing")).texto(),
                       rs->campo(QStringLiteral("nro_orden_cle")).entero(), rs->campo(QStringLiteral("clering")).texto(),
                       rs->campo(QStringLiteral("fecha_de_registro")).fecha(),
                       rs->campo(QStringLiteral("docu_tipo")).texto(), rs->campo(QStringLiteral("docu_nro")).texto(),
                       this);
  // The list is reloaded on every path, because ProcesaItem returns false whether or not the
  // amount was changed.
  LevantaDetallesLocal(EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito);
  if (clItems) Func_NalvoABM::PintarGrilla(*clItems);
}

void frmOrigenes_de_IngresoClearing::CmdBorrarItem_Click() {
  const plataforma::Recordset* rs = clItems ? clItems->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0 || rs->AbsolutePosition() < 1) return;
  const int r = Func_NalvoErrores::MostrarMensaje(398);
  // Yes and accept both count as consent; any other answer leaves the item in the deposit.
  if (r != plataforma::RespSi && r != plataforma::RespAceptar) return;
  TomarClaveDeposito();
  // Within the exercise, the line is identified by clearing, document number and order number
  // together. If it can't be freed, the grid stays as it was.
  if (!D::LiberarItem({EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito},
                      rs->campo(QStringLiteral("clering")).texto(), rs->campo(QStringLiteral("docu_nro_ing")).entero(),
                      rs->campo(QStringLiteral("nro_orden_cle")).entero()))
    return;
  LevantaDetallesLocal(EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito);
  HabilitarBotonesDeposito();
}

// ---------------------------------------------------------------------------
// Save, modify, delete, cancel

void frmOrigenes_de_IngresoClearing::VolverABuscar() {
  // The way back to searching after a save. It passes false to PrepararModoConsulta, where the
  // cancel passes true, and shows the deposit by entering the key section again.
  cl->SetEstadoABM(kBuscando, true, true);
  PrepararModoConsulta(false);
  HabilitarSeccion(S::kClave, true, false, true);
  EntradaEnSeccion(S::kClave, true, true, true);
  HabilitarBotonesDeposito();
  // Set after HabilitarBotonesDeposito so that adding stays enabled whatever that call decided for
  // the button.
  boton(B::CmdAgregar)->setEnabled(true);
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  G::DarFoco(Mtb[2]);
}

// Checks the calendar day and the boxes, then leaves the writing to GrabarDeposito and acts on its
// result. Only Grabado gets past the switch; the other results return with the edit still open and
// the typed data in place.
void frmOrigenes_de_IngresoClearing::CmdGrabar_Click() {
  if (!cl || ModoDeposito == 0) return;
  if (!diaHabilitado(*this)) return;
  if (!ValidarDatosDeposito()) return;
  D::PedidoGrabacion p;
  p.cabecera = cabeceraDe(*this);
  p.alta = ModoDeposito == 1;
  // The number in MtbTapa and the one last suggested travel separately, so GrabarDeposito receives
  // both. Blank text counts as 0.
  p.nroTipeado = MtbTapa->Text().trimmed().toLongLong();
  p.nroSugerido = NroSugerido.toLongLong();
  const D::Grabacion g = D::GrabarDeposito(p, tipoDeposito());
  switch (g.resultado) {
    case D::ResultadoGrabacion::Detenido:
    case D::ResultadoGrabacion::Deshecho:
      return;
    case D::ResultadoGrabacion::NumeroTomado:
      // The new number replaces both the suggestion and the box. If 120 was suggested and g.numero
      // comes back as 121, the next press of save sends 121 as typed and as suggested. Nothing is
      // retried here: the user must save again.
      NroSugerido = QString::number(g.numero);
      MtbTapa->setText(NroSugerido);
      [[fallthrough]];
    case D::ResultadoGrabacion::NumeroUsado:
      if (MtbTapa->isVisible() && MtbTapa->isEnabled()) G::DarFoco(MtbTapa);
      return;
    case D::ResultadoGrabacion::Grabado:
      break;
  }
  if (p.alta) {
    // The audit entry follows a completed save, so a stopped or undone one leaves no entry from
    // here.
    cl->RegistrarAltaEnAuditoria();
    MtbTapa->setText(QString::number(g.numero));
    // Mtb[2] is the number box of the search key, so it needs the final number before
    // VolverABuscar enters the key section.
    Mtb[2]->setText(QString::number(g.numero));
  } else {
    cl->RegistrarModiEnAuditoria();
  }
  // Left at true, it would make PuedeGrabarCabecera refuse the provisional row of the next new
  // deposit.
  bCabeceraGrabada = false;
  VolverABuscar();
}

void frmOrigenes_de_IngresoClearing::CmdModificar_Click() {
  if (!cl || !diaHabilitado(*this)) return;
  if (!Glob_QMB::PuedeEntrarEnSeccion(*cl, S::kClave, boton(B::CmdModificar), true)) return;
  // When the controller can't pass to modifying, the deposit's boxes are cleared and the key
  // section is entered again, and ModoDeposito isn't changed.
  if (!cl->SetEstadoABM(kModificando, true, true)) {
    BlanquearControlesDeposito(2);
    EntradaEnSeccion(S::kClave, true, true, true);
    return;
  }
  // Taken before any change, so that the audit has the deposit as it was.
  cl->RegistrarAuditoriaDetallada();
  // Mode 2 is an existing deposit: the save then doesn't treat it as new, and the cancel asks with
  // message 10 instead of 9.
  ModoDeposito = 2;
  TomarClaveDeposito();
  // Changing or freeing a line needs at least one line; adding is open even to an empty deposit.
  CmdBorrarItem->setEnabled(HayDetallesLocal());
  CmdModificarItem->setEnabled(HayDetallesLocal());
  CmdAgregarItem->setEnabled(true);
  Grilla()->setEnabled(true);
  boton(B::CmdModificar)->setEnabled(false);
  HabilitarNavegacionItems(true);
  setWindowTitle(QString::fromUtf8("Modificación de ") + cl->pfsNomLogicoTabla);
}

void frmOrigenes_de_IngresoClearing::CmdBorrar_Click() {
  if (!cl || !diaHabilitado(*this)) return;
  TomarClaveDeposito();
  const D::ClaveDeposito clave{EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito};
  // The deposit is locked before the question is asked, so it is held while the user decides. For
  // that reason a "no" must go through DescartarEdicion, which lets the lock go.
  if (!D::BloquearDepositoParaBorrar(clave, tipoDeposito())) return;
  const int r = Func_NalvoErrores::MostrarMensaje(8);
  if (r != plataforma::RespSi && r != plataforma::RespAceptar) {
    D::DescartarEdicion();
    return;
  }
  cl->RegistrarAuditoriaDetallada();
  // If the delete fails, the key section is entered again and no deletion is entered in the audit.
  if (!D::EliminarDeposito(clave, tipoDeposito())) {
    EntradaEnSeccion(S::kClave, true, true, true);
    return;
  }
  cl->RegistrarBajaEnAuditoria();
  Mtb[2]->setText(QString());
  Cbo[1]->setCurrentIndex(-1);
  BlanquearControlesDeposito(2);
  // An empty key (0, no type, 0) loads the window with no deposit, after the key boxes were
  // cleared above.
  LevantaMaestroLocal(0, QString(), 0, true, false);
  HabilitarBotonesDeposito();
  G::DarFoco(Cbo[1]);
}

std::optional<bool> frmOrigenes_de_IngresoClearing::AccionBorrarLocal() {
  // The framework's delete frees the items too; its own DELETE then finds
  // no row left.
  TomarClaveDeposito();
  const D::ClaveDeposito clave{EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito};
  // The lock comes first, and the delete runs only if it was obtained. No question is asked on
  // this path.
  return D::BloquearDepositoParaBorrar(clave, tipoDeposito()) && D::EliminarDeposito(clave, tipoDeposito());
}

void frmOrigenes_de_IngresoClearing::CmdCancel_Click() {
  // Either sign of an edit is enough, the controller's state or ModoDeposito. With neither, the
  // button does nothing.
  if (cl && (cl->IsEditando() || ModoDeposito != 0)) CancelarDatosABMLocal(true);
}

// False means the edit goes on: there is no controller, or the user declined. Without
// MostrarCartel the edit is dropped with no question.
std::optional<bool> frmOrigenes_de_IngresoClearing::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  if (MostrarCartel) {
    const int r = Func_NalvoErrores::MostrarMensaje(ModoDeposito == 1 ? 9 : 10);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
  }
  // A picker left open (the inactivity timer's cancel) goes with the edit.
  if (selector_ && selector_->isVisible()) selector_->CancelarDatosABMLocal(false);
  // The provisional row, the items taken or freed and every lock go.
  D::DescartarEdicion();
  bCabeceraGrabada = false;
  cl->SetEstadoABM(kBuscando, true, true);
  // Reloads, since the boxes and the grid may still show changes that were just dropped.
  PrepararModoConsulta(true);
  HabilitarSeccion(S::kClave, true, true, true);
  HabilitarBotonesDeposito();
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  G::DarFoco(Mtb[2]);
  return true;
}

// ---------------------------------------------------------------------------
// Confirmation

void frmOrigenes_de_IngresoClearing::CmdConfirmar_Click() {
  QDate fecha;
  // The day the calendar accepted is kept and given to ConfirmarDeposito, so the check and the
  // confirmation use the same date.
  if (!cl || !diaHabilitado(*this, &fecha)) return;
  if (!Glob_QMB::PuedeEntrarEnSeccion(*cl, S::kClave, boton(B::CmdConfirmar), true)) return;
  const int r = Func_NalvoErrores::MostrarMensaje(402);
  if (r != plataforma::RespSi && r != plataforma::RespAceptar) return;
  TomarClaveDeposito();
  // The audit snapshot is the row before the change; it is written with
  // the change, in the same commit.
  cl->RegistrarAuditoriaDetallada();
  const D::Confirmacion c =
      D::ConfirmarDeposito({EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito}, fecha, descripcionTipo(), [this] {
        cl->RegistrarModiEnAuditoria();
        return true;
      }, tipoDeposito());
  // Runs whatever the outcome, so the window shows the deposit as it now stands.
  EntradaEnSeccion(S::kClave, false, true, true);
  HabilitarBotonesDeposito();
  // An empty entry means there is nothing to announce; otherwise its text fills message 414.
  if (c.asiento.isEmpty()) return;
  Func_NalvoErrores::MostrarMensaje(414, {c.asiento});
}

// ---------------------------------------------------------------------------
// Lookups and print

void frmOrigenes_de_IngresoClearing::CmdConsultar_Click() {
  // The controller's own lookup control has priority; the window's ControlConsultar is used when
  // there is none.
  QWidget* control = cl ? cl->pfControlConsultar.data() : nullptr;
  if (!control) control = ControlConsultar;
  if (control == Mtb[2]) {
    VentanaFiltro* filtro = RegistroVentanas::Crear<VentanaFiltro>(QStringLiteral("frmFiltroDepositos"), this);
    if (!filtro) {
      RegistroVentanas::AvisarNoDisponible();
      return;
    }
    const QString elegido = Glob_QMB::SeleccionarOrigenesIngreso(*filtro, *cl, QString());
    // The filter is deleted only if it accepted the close.
    if (filtro->close()) delete filtro;
    if (!elegido.isEmpty()) {
      // The choice arrives as type and number joined by a comma. From "AB, 45" the comma is at 2,
      // so the type is "AB" and the rest, trimmed, is "45".
      const qsizetype coma = elegido.indexOf(u',');
      elegirTipo(elegido.left(coma).trimmed());
      Mtb[2]->setText(elegido.mid(coma + 1).trimmed());
      EntradaEnSeccion(S::kClave, true, true, true);
    }
    if (Mtb[2]->isVisible() && Mtb[2]->isEnabled()) G::DarFoco(Mtb[2]);
    return;
  }
  if (control == Mtb[4]) {
    // The clearing must be chosen first, because the currency used to look for accounts is taken
    // from it.
    if (Ctb[10]->TextCombo().trimmed().isEmpty()) {
      Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("Clearing")});
      G::HabilitarControl(*Ctb[10], true);
      G::DarFoco(Ctb[10]);
      return;
    }
    // Currency "1" is used when the clearing gives none.
    const QString moneda = S::MonedaClearing(Ctb[10]->Text()).value_or(QStringLiteral("1"));
    const bool transito = S::EsDepositoEnTransito(codigoTipo());
    const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
        new frmCtasContables(this), Mtb[4]->Text(), QString(), transito, transito, Glob_QMB::kModoMonedaDada, moneda);
    if (!elegida.isEmpty()) {
      // Only the first nine characters go into the account box; a longer answer is cut.
      Mtb[4]->setText(elegida.left(9));
      EntradaEnSeccion(S::kCuenta, true, true, true);
      return;
    }
    G::DarFoco(Mtb[4]);
    return;
  }
  // A control with no lookup here just gets the focus back.
  G::DarFoco(control);
}

// The view and column names go straight into the selection formula of CmdImprimir_Click, so an
// override must return names its own template uses.
frmOrigenes_de_IngresoClearing::Impresion frmOrigenes_de_IngresoClearing::impresionDeposito() const {
  return {QStringLiteral("QMB_DepositoDinRedo_Cl.rpt"), QStringLiteral("QMB_VIS_ORIGENES_DE_INGRESO_CL"),
          QStringLiteral("ORIGEN_TIPO"), QStringLiteral("ORIGEN_NRO")};
}

void frmOrigenes_de_IngresoClearing::CmdImprimir_Click() {
  using namespace Func_NalvoImpresion;
  TomarClaveDeposito();
  RPT_Inicializar(true);
  RPT_AgregarFormula(QStringLiteral("Ejercicio='%1'").arg(EjercicioDeposito));
  RPT_AgregarFormula(QStringLiteral("Titulo=") + RPT_EntrecomillarFormula(descripcionTipo(), QStringLiteral(" ")));
  RPT_AgregarFormula(QString::fromUtf8("Subtitulo='N° %1'").arg(OrigenNroDeposito));
  const Impresion i = impresionDeposito();
  // Each arg call fills the lowest marker still open, so the calls must keep this order. The view
  // fills all three %1 at once, and the call with three texts fills %3 to %5. The type is quoted
  // because it is text; the number goes bare.
  RPT_SetFormulaSeleccion(QStringLiteral("{%1.EJERCICIO}=%2 AND {%1.%3}=%4 AND {%1.%5}=%6")
                              .arg(i.vista)
                              .arg(EjercicioActual)
                              .arg(i.columnaTipo, RPT_EntrecomillarFormula(OrigenTipoDeposito, QStringLiteral(" ")),
                                   i.columnaNro)
                              .arg(OrigenNroDeposito));
  RPT_ImprimirReporte(this, cl, QString::fromUtf8("Impresión de Depósito"), i.plantilla, nullptr, 1, 0, {});
}
