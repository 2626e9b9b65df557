// The DIN of a cancellation: its fields, the start of its edit when it
// opens, its save and cancel inside the cancellation's transaction, and
// its lookups and print.

#include "treasury/income/frmDINCancelacionesClearing.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/income/GrabacionIngresos.h"
#include "treasury/income/ImpresionIngresos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using BE = BotonEstandar;
using Func_NalvoGeneral::DarFoco;
using Func_NalvoGeneral::HabilitarControl;

namespace {

constexpr int kMsgDinSinItems = 173;
constexpr int kMsgDinDeudaDistinta = 451;
constexpr int kMsgDinYaExiste = 1;

// The cancellation's column list: the order of the header's registry.
const VentanaIngresos::Variante& varianteCancelacion() {
  // Built on the first call and shared by reference afterwards, so it must stay constant. The
  // numbers at the end are control positions, not columns: jurisdiction 7 is Mtb[7], while its
  // name is shown in Mtb[19].
  static const VentanaIngresos::Variante v{
      QStringLiteral("DIN"),
      {QStringLiteral("ejercicio"), QStringLiteral("nro_orden"), QStringLiteral("docu_tipo"),
       QStringLiteral("docu_nro"), QStringLiteral("fecha_doc"), QStringLiteral("fecha_de_registro"),
       QStringLiteral("boca_recauda"), QStringLiteral("jurisdiccion"), QStringLiteral("dependencia"),
       QStringLiteral("asiento"), QStringLiteral("contribuyente"), QStringLiteral("nro_contrib"),
       QStringLiteral("fecha_anul"), QStringLiteral("tipo_de_ingreso"), QStringLiteral("estado")},
      {{"Concepto_DI", "Concepto", 6},
       {"Partida", "Partida", 6},
       {"CodigoPE", "Código", 6},
       {"DenominacionPE", "Denominación", 15},
       {"forma_de_pago", "Forma de Pago", 23},
       {"clearing", "", 0},
       {"importe", "Importe", 7},
       {"estado_recurso", "", 0},
       {"Nro_Orden", "", 0},
       {"Tipo_Rec", "", 0}},
      7,   // jurisdiction
      19,  // its name
      16,  // state
      11,  // regularising document's type (always off here)
      5,   // registration date
      17,  // annulment date
      6,   // collection point
      18,  // observation (no tab here)
      17,  // clearing position label
      false};
  return v;
}

// A missing controller, a missing or closed recordset and an empty one all count as having no
// rows.
bool dinTieneFilas(const ClaseForm* c) {
  const plataforma::Recordset* rs = c ? c->pfrecPrincipal() : nullptr;
  return rs && rs->abierto() && rs->RecordCount() > 0;
}

}  // namespace

frmDINCancelacionesClearing::frmDINCancelacionesClearing(QWidget* padre)
    : frmIngresosDINClearing(varianteCancelacion(), padre) {
  setObjectName(QStringLiteral("frmDINCancelacionesClearing"));
  setWindowTitle(QStringLiteral("Otros Ingresos"));
  // No observations and no copy of another document's lines here.
  SSTab1()->setTabVisible(2, false);
  CmdCopiarItem->setVisible(false);
  // "Total deuda:" below the resource total.
  Nbx18 = new controles::numberBox(LblNbx->parentWidget());
  Nbx18->setObjectName(QStringLiteral("Nbx18"));
  Nbx18->setDecimales(2);
  Nbx18->setEnabled(false);
  auto* fila = new QHBoxLayout;
  fila->addStretch(1);
  auto* etiqueta = new QLabel(QStringLiteral("Total deuda:"), LblNbx->parentWidget());
  etiqueta->setObjectName(QStringLiteral("lblLabels18"));
  etiqueta->setBuddy(Nbx18);
  fila->addWidget(etiqueta);
  fila->addWidget(Nbx18);
  if (auto* capa = qobject_cast<QVBoxLayout*>(LblNbx->parentWidget()->layout())) capa->addLayout(fila);
}

void frmDINCancelacionesClearing::AsignarImporteDIN(const QString& texto) {
  // The amount is kept as an exact decimal beside the box that shows it. ControlarItemsDin
  // compares with dImporteDIN, so both must be set together.
  dImporteDIN = plataforma::Decimal::desdeTextoOCero(texto);
  Nbx18->setValue(dImporteDIN);
}

void frmDINCancelacionesClearing::RegistrarControlesCabecera() {
  // For a refund the two contributor fields are left out of the insert; for a debt they can be
  // filled when adding and modifying.
  const int contribuyente = bDevolucion ? kFueraDeInsert : kAltaYModificacion;
  // The second value of each entry is the position in the variant's column list: Mtb[14] goes with
  // 10, contribuyente, and Dtb[17] with 12, fecha_anul. Moving a column there means renumbering
  // here. Position 9, asiento, has no control in this window.
  registrarCabecera({{Mtb[0], 0, kSoloEscritura, true, -1},
                     {Mtb[1], 1, kSoloEscritura, true, -1},
                     {&adaptador(2), 2, kSoloEscritura, false, -1},
                     {Mtb[3], 3, kSoloAlta, false, kSinValidacion},
                     {Dtb[4], 4, kAltaYModificacion, false, -1},
                     {Dtb[5], 5, kSoloEscritura, false, -1},
                     {Ctb[6], 6, kAltaYModificacion, false, -1},
                     {Mtb[7], 7, kAltaYModificacion, false, kAutomaticaYVentana},
                     {Mtb[8], 8, kAltaYModificacion, false, kAutomaticaYVentana},
                     {Mtb[14], 10, contribuyente, false, -1},
                     {Mtb[15], 11, contribuyente, false, -1},
                     {Dtb[17], 12, kSoloEscritura, false, -1},
                     {&adaptador(13), 13, kSoloEscritura, false, -1},
                     {&adaptador(16), 14, kSoloEscritura, false, -1}});
}

void frmDINCancelacionesClearing::CargarCombos() {
  // The base fills its combos first; 2 and 13 are then emptied and refilled with the entries valid
  // here. Done in the other order, the base's lists would remain.
  VentanaIngresos::CargarCombos();
  Cbo[2]->clear();
  controles::agregarItemCombo(*Cbo[2], QStringLiteral("DIN"), QStringLiteral("DIN"));
  QComboBox* tipos = Cbo[13];
  tipos->clear();
  controles::agregarItemCombo(*tipos, QStringLiteral("Deuda interna"), QStringLiteral("D"));
  controles::agregarItemCombo(*tipos, QString::fromUtf8("Devolución"), QStringLiteral("E"));
  // Both combos start with nothing selected. CmdAgregar_Click later picks "DIN" in combo 2 and,
  // for a debt, "D" in combo 13.
  for (int i : {2, 13}) Cbo[size_t(i)]->setCurrentIndex(-1);
}

void frmDINCancelacionesClearing::CargarControlesLocal() {
  VentanaIngresos::CargarControlesLocal();
  // The window starts its own edit; a DIN is never deleted here.
  for (BE b : {BE::CmdAgregar, BE::CmdModificar, BE::CmdBorrar}) boton(b)->setVisible(false);
  boton(BE::CmdImprimir)->setEnabled(false);
  Nbx18->setValue(dImporteDIN);
  // A refund is not compared with a debt when it is saved, so its total is not shown either.
  if (bDevolucion) Nbx18->setVisible(false);
  if (ModoConsulta)
    for (BE b : {BE::CmdConsultar, BE::CmdGrabar, BE::CmdCancel}) boton(b)->setVisible(false);
  // Controls 9 to 12 have no entry in RegistrarControlesCabecera, so nothing typed in them would
  // reach this header; they stay disabled.
  for (int i : {9, 11}) HabilitarControl(adaptador(i), false);
  for (int i : {10, 12}) HabilitarControl(*Mtb[size_t(i)], false);
  HabilitarControl(adaptador(16), false);
}

// ---------------------------------------------------------------------------
// Opening

void frmDINCancelacionesClearing::showEvent(QShowEvent* evento) {
  frmIngresosDINClearing::showEvent(evento);
  // The window can be shown more than once, but its edit must start only once. If the controller
  // does not exist yet the flag stays down, and a later show gets its chance.
  if (activado_ || !cl) return;
  // Raised before Activar, so that a show event arriving while it runs does not start a second
  // edit.
  activado_ = true;
  Activar();
}

void frmDINCancelacionesClearing::Activar() {
  BotonesLineas(false);
  // Without a number the search uses -1, which is meant to find no document and so leads to
  // CmdAgregar_Click below.
  const long long numero = iNroDin.isNull() ? -1 : iNroDin.toLongLong();
  LevantaMaestroLocal(EjercicioActual, QStringLiteral("DIN"), numero, true, false);
  // A consultation ends here: the document has been loaded, but no edit is started and the line
  // buttons stay off.
  if (ModoConsulta) {
    HabilitarControl(*Mtb[3], false);
    BotonesLineas(false);
    setWindowTitle(QStringLiteral("Consulta de ") + cl->pfsNomLogicoTabla);
    return;
  }
  // The rows just loaded decide the operation: a document that was found is modified, otherwise a
  // new one is begun.
  if (dinTieneFilas(cl)) CmdModificar_Click();
  else CmdAgregar_Click();
}

void frmDINCancelacionesClearing::BotonesLineas(bool edicion) {
  // Lines can be changed only while editing a debt. A refund keeps them locked during its edit
  // too, and a consultation always does.
  const bool bloquear = ModoConsulta || bDevolucion || !edicion;
  for (int d : {0, 1}) HabilitarBotonesDetalle(!edicion, bloquear, d);
  // The buttons are switched off one by one after the general call, so that none stays enabled
  // whatever that call left.
  if (bloquear) {
    for (QPushButton* b : {CmdAgregarItem[0], CmdAgregarItem[1], CmdModificarItem, CmdBorrarItem,
                           CmdAgregarItemClearing, CmdModificarItemClearing, CmdBorrarItemClearing})
      b->setEnabled(false);
    return;
  }
  // The add buttons are enabled last, because the two calls before it restrict the line buttons.
  DesHabBotonesDetalleRecursosLocal();
  DesHabBotonesDetalleClearingLocal();
  HabilitarAgregarRecursos(true);
}

void frmDINCancelacionesClearing::HabilitarSeccion(int Seccion, bool Habilitar, bool DeshabilitarOtras, bool ConFoco) {
  // The base may enable the number box together with section 0, so a consultation has to lock it
  // again after the call, not before.
  frmIngresosDINClearing::HabilitarSeccion(Seccion, Habilitar, DeshabilitarOtras, ConFoco);
  if (Seccion == 0 && ModoConsulta) HabilitarControl(*Mtb[3], false);
}

void frmDINCancelacionesClearing::EntradaEnSeccion(int Seccion, bool MuestraCartel, bool LlamadoDesdeMaestro) {
  // Only a number typed during an add is handled here. An empty number, another section or another
  // state goes to the base class.
  if (Seccion == 0 && cl && cl->IsAgregando() && !Mtb[3]->Text().isEmpty()) {
    // A number typed for a new document: the header opens when it is free.
    if (ExisteDocumento(QStringLiteral("N"))) {
      Func_NalvoErrores::MostrarMensaje(kMsgDinYaExiste);
      DarFoco(Mtb[3]);
      return;
    }
    // Closes the number section and opens the header section. Neither call disables the others, so
    // each one affects just its own section.
    HabilitarSeccion(0, false, false, true);
    HabilitarSeccion(1, true, false, true);
    return;
  }
  frmIngresosDINClearing::EntradaEnSeccion(Seccion, MuestraCartel, LlamadoDesdeMaestro);
}

// ---------------------------------------------------------------------------
// Starting an edit

void frmDINCancelacionesClearing::CmdAgregar_Click() {
  InicializarBusqueda(true);
  // If the controller refuses the state, nothing has been filled in yet and TipoOperacion keeps
  // its value, so CmdGrabar_Click does not take this for an add.
  if (!cl->SetEstadoABM(kAgregando, true, true)) return;
  TipoOperacion = 1;
  Mtb[0]->setText(QString::number(EjercicioActual));
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  // The same variable that is checked here is later written to both date boxes. An invalid date
  // stops the add before the order number is taken.
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, EjercicioActual, QStringLiteral("CANCE_OOPP"), true)) return;
  elegirCodigo(2, QStringLiteral("DIN"));
  elegirCodigo(16, QStringLiteral("N"));
  // A refund's type is not chosen here; the combo offers "E" for it.
  if (!bDevolucion) elegirCodigo(13, QStringLiteral("D"));
  Mtb[1]->setText(QString::number(Ingresos::NuevoNroOrdenIngreso()));
  Grilla()->setEnabled(false);
  HabilitarSeccion(0, false, false, true);
  HabilitarSeccion(1, true, false, true);
  // A new add must be able to insert its header once: PuedeAgregarMaestro refuses while this flag
  // is raised.
  bMaestroAgregado = false;
  Dtb[5]->setValue(hoy);
  Dtb[4]->setValue(hoy);
  BotonesLineas(true);
  setWindowTitle(QStringLiteral("Alta de ") + cl->pfsNomLogicoTabla);
}

void frmDINCancelacionesClearing::CmdModificar_Click() {
  // The row is checked and locked without waiting; refused, the controller
  // has shown the document again (RefrescarDatosLocal).
  if (!cl->SetEstadoABM(kModificando, true, true)) return;
  // Runs only after the lock was obtained, so a refused edit leaves without this call.
  cl->RegistrarAuditoriaDetallada();
  TipoOperacion = 2;
  Grilla()->setEnabled(true);
  BotonesLineas(true);
  // Viewing a line makes sense only if there is one, so the button follows the resource detail. It
  // is set after BotonesLineas, whose calls also handle the line buttons.
  CmdDetalleItem->setEnabled(dinTieneFilas(clDetalles[0].get()));
  boton(BE::CmdModificar)->setEnabled(false);
  HabilitarNavegacionDetalle(true);
  setWindowTitle(QString::fromUtf8("Modificación de ") + cl->pfsNomLogicoTabla);
}

// ---------------------------------------------------------------------------
// Checks

bool frmDINCancelacionesClearing::DatosValidosMaestroLocal() { return cl->ValidacionDeControles(); }

std::optional<bool> frmDINCancelacionesClearing::DatoValidoLocal(int Index) {
  // A code with an empty name box is taken as a code that was not found, so the name must be
  // filled in before this check. An empty code passes here; the same rule applies to the
  // dependency and Mtb[20].
  if (Index == 7 && !Mtb[7]->Text().isEmpty() && Mtb[19]->Text().isEmpty()) {
    Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8("La jurisdicción es incorrecta o no seleccionable"),
                                           QStringLiteral("Error"));
    DarFoco(Mtb[7]);
    return false;
  }
  if (Index == 8 && !Mtb[8]->Text().isEmpty() && Mtb[20]->Text().isEmpty()) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La Dependencia es incorrecta"), QStringLiteral("Error"));
    DarFoco(Mtb[8]);
    return false;
  }
  return true;
}

bool frmDINCancelacionesClearing::ControlarItemsDin() {
  // The rows tested are those of the detail that is active at this moment.
  if (!dinTieneFilas(clDetalles[size_t(GetDetalleActual())].get())) {
    Func_NalvoErrores::MostrarMensaje(kMsgDinSinItems, {QString::fromUtf8("ítems de ") + cl->pfsNomLogicoTabla});
    return false;
  }
  // The resources must equal the debt exactly: for a debt of 1500.00, lines adding up to 1499.99
  // are refused. A refund only needs to have lines.
  if (!bDevolucion && NbxTotal->Value() != dImporteDIN) {
    Func_NalvoErrores::MostrarMensaje(kMsgDinDeudaDistinta, {dImporteDIN.aTexto(2)});
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Saving and cancelling

void frmDINCancelacionesClearing::CmdGrabar_Click() {
  if (TipoOperacion != 1 && TipoOperacion != 2) return;
  // Exact amounts, never the labels' texts.
  if (!bDevolucion && !TotalesCoincidenOAvisa()) return;
  // This calls the override of this class, which runs only the controls' own validation, without
  // the date and jurisdiction checks of VentanaIngresos.
  if (!DatosValidosMaestroLocal()) return;
  if (!ControlarItemsDin()) return;

  Ingresos::PedidoGrabacion p;
  // Tells GrabarDIN that the save is part of a cancellation, whose launcher does the commit.
  p.enCancelacion = true;
  p.alta = TipoOperacion == 1;
  p.clave = {Mtb[0]->Text().toInt(), codigoCombo(2), Mtb[3]->Text().toLongLong()};
  p.nroOrden = Mtb[1]->Text().toLongLong();
  p.camposMaestro = cl->pfsCamposINSERTTodos;
  // The registration date on the screen wins. The server date is the fallback, although it is
  // requested in either case because value_or evaluates its argument first.
  p.fecha = Dtb[5]->Value().value_or(Func_NalvoGeneral::FechaServidor(false).date());
  // The header update is passed as a function, so GrabarDIN decides when it runs. It captures the
  // window, which outlives the call.
  p.actualizarMaestro = [this] { return Func_NalvoABM::ModificarDatosABM(*cl, false, false); };
  const Ingresos::Grabacion g = Ingresos::GrabarDIN(p);
  switch (g.resultado) {
    case Ingresos::ResultadoGrabacion::Detenida:
    case Ingresos::ResultadoGrabacion::NumeroUsado:
      // A header failure with native error 1 only returns the focus to the number; other errors
      // show a message. In both cases the window stays in its edit and the user can correct and
      // save again.
      if (g.maestroFallido) {
        if (UltimoErrorNativo == 1)
          DarFoco(Mtb[3]);
        else
          Func_NalvoErrores::MostrarMensajeError(
              QStringLiteral("Error Interno, no se puede grabar Otros Ingresos en Quimbalda"), QStringLiteral("Error"));
      }
      return;
    case Ingresos::ResultadoGrabacion::Deshecha:
      // The save was undone, so the window leaves its edit as well, without asking for
      // confirmation.
      CancelarDatosABMLocal(false);
      return;
    case Ingresos::ResultadoGrabacion::Grabada:
      break;
  }
  if (p.alta)
    cl->RegistrarAltaEnAuditoria();
  else
    cl->RegistrarModiEnAuditoria();
  // The number finally saved may differ from the one on the screen, so the box is updated before
  // EntradaEnSeccion shows the document again.
  Mtb[3]->setText(QString::number(g.numero));
  cl->SetEstadoABM(kBuscando, true, true);
  TipoOperacion = 0;
  InicializarBusqueda(false);
  HabilitarSeccion(0, true, false, true);
  EntradaEnSeccion(0, true, true);
  BotonesLineas(false);
  HabilitarNavegacionDetalle(true);
  setWindowTitle(QString::fromUtf8("Actualización de ") + cl->pfsNomLogicoTabla);
  iNroDin = QVariant(g.numero);
  // The launcher reads the number; the cancellation commits it.
  hide();
}

std::optional<bool> frmDINCancelacionesClearing::CancelarDatosABMLocal(bool MostrarCartel) {
  // Kept in a local because TipoOperacion is cleared further down, while the kind of operation is
  // still needed to reset the search.
  const int operacion = TipoOperacion;
  // If the cancel does not go ahead, nothing is rolled back and TipoOperacion stays as it was, so
  // the edit can continue.
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, false, operacion)) return false;
  repaint();
  // Only this window's work: the cancellation's stays.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO DIN"));
  FyG_NalvoTimer::DetenerTimerModif(TimerModif());
  TipoOperacion = 0;
  if (operacion == 1 || operacion == 2) {
    // Cancelling an add (1) passes true and cancelling a modification (2) passes false, since only
    // the modification has an existing document behind it.
    InicializarBusqueda(operacion == 1);
    BotonesLineas(false);
  } else {
    InicializarBusqueda(false);
  }
  HabilitarSeccion(0, true, false, true);
  EntradaEnSeccion(0, false, true);
  setWindowTitle(QString::fromUtf8("Actualización de ") + cl->pfsNomLogicoTabla);
  return true;
}

void frmDINCancelacionesClearing::CmdCancel_Click() {
  // An empty optional is treated like false: the window is hidden only when the cancel really took
  // place.
  if (!CancelarDatosABMLocal(true).value_or(false)) return;
  boton(BE::CmdImprimir)->setEnabled(true);
  hide();
}

// ---------------------------------------------------------------------------
// Lookups and print

void frmDINCancelacionesClearing::CmdConsultar_Click() {
  QWidget* control = cl ? cl->pfControlConsultar.data() : nullptr;
  // Only the document number has its own lookup here; the other fields use the one inherited from
  // the income windows.
  if (control != Mtb[3]) {
    frmIngresosDINClearing::CmdConsultar_Click();
    return;
  }
  std::unique_ptr<VentanaFiltro> filtro(RegistroVentanas::Crear<VentanaFiltro>(QStringLiteral("frmFiltroRedoDin"), this));
  if (!filtro) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  QString tipo = QStringLiteral("DIN");
  const int numero = Glob_QMB::SeleccionarDin(*filtro, QStringLiteral("CONSULA_INGRESOS"), cl->pfEstadoABM, tipo,
                                              QStringLiteral("Docu_tipo=DIN"));
  // Zero means that no document was chosen, and the number on the screen stays. The focus returns
  // to it in both cases.
  if (numero != 0) {
    Mtb[3]->setText(QString::number(numero));
    EntradaEnSeccion(0, true, true);
  }
  if (Mtb[3]->isVisible() && Mtb[3]->isEnabled()) {
    DarFoco(Mtb[3]);
    Mtb[3]->setSelStart(Mtb[3]->Text().size());
  }
}

void frmDINCancelacionesClearing::CmdImprimir_Click() {
  // The document on the screen, also when it was only shown.
  const int anio = Mtb[0]->Text().toInt();
  const long long numero = Mtb[3]->Text().toLongLong();
  // An empty box or text that is not a number also converts to 0, so without a document on the
  // screen nothing is printed.
  if (numero == 0) return;
  // The year on the screen is used when it is positive; an empty year box converts to 0 and is
  // replaced by EjercicioActual.
  Ingresos::ImprimirDocumentoIngreso(this, cl, {anio > 0 ? anio : EjercicioActual, QStringLiteral("DIN"), numero},
                                     QString::fromUtf8("Impresión de ") + cl->pfsNomLogicoTabla);
}
