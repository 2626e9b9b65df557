/*
 * Lists vouchers in a grid and runs one edit over them as a single database transaction. Two
 * controllers work side by side: cl carries the window's state and titles, while clItems owns the
 * grid's query and recordset. iModoEdicion is 0 while browsing and 2 while editing, and the
 * commands check it before acting. The filter's text is kept in sFiltroActual and used again by
 * the reloads, so the grid follows the dates as they are entered. CmdModificar_Click takes the
 * locks; the edit ends with the COMMIT in CmdGrabar_Click or the ROLLBACK in
 * CancelarDatosABMLocal, and both return to browsing through RestablecerBotonesRetiro.
 */
#include "treasury/refunds/frmRetiroComprob.h"

#include "controls/frmBuscar_EnGrilla.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/RegistroVentanas.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/refunds/frmFiltroRetiroComprob.h"
#include "treasury/refunds/frmRetiroComprobItems.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QStatusBar>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using B = BotonEstandar;
namespace G = Func_NalvoGeneral;

namespace {

// One column of the grid: its field in the view, its heading and its width. A width of 0 marks a
// field that is fetched but hidden, such as Nro_Orden, which the locks and the item window need.
struct Columna {
  const char* campo;
  const char* titulo;
  int ancho;
};
// The position here is the column's index in the SELECT, in the controller's arrays and in the
// grid. The count 17 is written out again in SetVariablesABMLocal and LevantaDetallesLocal, so a
// new column must change those places too.
constexpr Columna kColumnas[17] = {
    {"Origen_Tipo", "", 0},           {"Origen_Nro", "", 0},          {"Origen", "Origen", 8},
    {"Importe", "Importe", 8},        {"Fecha", "F. Comprobante", 9}, {"Fecha_De_Registro", "F. Registro", 8},
    {"Fecha_De_Retiro", "F. Retiro", 8}, {"Cuenta", "Cuenta", 8},     {"Banco", "", 0},
    {"CodSuc", "", 0},                {"DescSuc", "", 0},             {"Cuenta_Ban", "", 0},
    {"Docu_Tipo", "", 0},             {"Docu_Nro", "", 0},            {"Documento", "Documento", 10},
    {"Nro_Orden", "", 0},             {"Ejercicio", "", 0}};

const QColor kGris(0xE0, 0xE0, 0xE0);

QString vista() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_VIS_RETIROCOMPROB")); }

}  // namespace

frmRetiroComprob::frmRetiroComprob(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmRetiroComprob"));
  timerModif_ = new QTimer(this);
  timerModif_->setObjectName(QStringLiteral("TimerModif"));

  auto* barra = ArmadoVentana::BarraEstandar(*this);
  // This local helper hides the inherited boton(), which looks up a standard button. That is why
  // the connections below write this->boton.
  auto boton = [&](QBoxLayout* l, const char* nombre, const QString& texto) {
    return ArmadoVentana::CrearBoton(*this, l, QString::fromLatin1(nombre), texto);
  };

  auto* items = new QHBoxLayout;
  auto* titulo = new QLabel(QStringLiteral("  ITEMS"), this);
  titulo->setObjectName(QStringLiteral("Label1"));
  items->addWidget(titulo);
  lblLabels[7] = new QLabel(QStringLiteral("0 de 0"), this);
  lblLabels[7]->setObjectName(QStringLiteral("lblLabels(7)"));
  items->addWidget(lblLabels[7]);
  items->addStretch(1);
  for (const auto& [n, t] : {std::pair{"CmdPrimero", "|<"}, {"CmdAnterior", "<"}, {"CmdSiguiente", ">"},
                             {"CmdUltimo", ">|"}})
    boton(items, n, QString::fromLatin1(t));
  boton(items, "CmdBuscar", QStringLiteral("Buscar"));
  boton(items, "CmdOrden", QStringLiteral("Orden"));
  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(220);
  auto* comandos = new QHBoxLayout;
  CmdModificarItem = boton(comandos, "CmdModificarItem", QStringLiteral("Mod&ificar"));
  CmdDetalleItem = boton(comandos, "CmdDetalleItem", QStringLiteral("&Detalle"));
  comandos->addStretch(1);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addLayout(items);
  principal->addWidget(grilla, 1);
  principal->addLayout(comandos);
  principal->addWidget(BarradeEstado());
  resize(860, 520);

  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(this->boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(this->boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    // cl is tested at click time, because the controllers are set up after the constructor has
    // wired the buttons.
    if (cl) cl->EjecutarBotonMenu(1);
  });
  // The controller is handed over as a function, not as a pointer: clItems is still empty here and
  // is only created in SetVariablesABMLocal.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return clItems.get(); }, true, [this] { MostrarPosicion(); });
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    plataforma::Recordset* rs = clItems ? clItems->pfrecPrincipal() : nullptr;
    if (!rs || !Grilla()) return;
    ClaseForm& c = *clItems;
    // The link lets the finder read and store the last searched text in the grid's controller and
    // repaint through it, so the next search can start from that text.
    const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                           [&c](const QString& v) { c.SetUltimoDatoABuscar(v); },
                                           [&c] { Func_NalvoABM::PintarGrilla(c); }};
    QStringList campos, titulos;
    for (const QVariant& v : c.GetArray(kArrayCampos)) campos << v.toString();
    for (const QVariant& v : c.GetArray(kArrayTitulos)) titulos << v.toString();
    controles::frmBuscar_EnGrilla::Buscar(*rs, *Grilla(), campos, titulos, &enlace, true);
    MostrarPosicion();
  });
  connect(this->boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (clItems && cl) clItems->EjecutarBotonMenu(0, cl->pfsNomLogicoTabla, QString());
    MostrarPosicion();
  });
  connect(CmdModificarItem, &QAbstractButton::clicked, this, [this] { CmdModificarItem_Click(); });
  connect(CmdDetalleItem, &QAbstractButton::clicked, this, [this] { CmdDetalleItem_Click(); });
  connect(grilla, &QTableView::doubleClicked, this, [this] {
    // A double click does no more than the Detalle button would, so it does nothing while that
    // button is disabled.
    if (CmdDetalleItem->isEnabled()) CmdDetalleItem_Click();
  });
}

frmRetiroComprob::~frmRetiroComprob() = default;

// ---------------------------------------------------------------------------
// Set-up

void frmRetiroComprob::SetVariablesABMLocal() {
  // This controller has no list of its own, so it gets a single field and no grid flag. It still
  // points at the grid, but clItems is the one that fills it.
  cl->pfbRefrescarDatosABM = false;
  cl->pfbHayGrilla = false;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfiCantCamposTabla = 1;
  cl->ReDimArray(kArrayCampos, 1, false);

  clItems = std::make_unique<ClaseForm>();
  clItems->Version = 2;
  clItems->pfGrillaPrincipal = Grilla();
  clItems->pfiCantCamposTabla = 17;
  clItems->pfiCantCamposGrilla = 17;
  clItems->pfsNomFisicoTabla = vista();
  clItems->pfsNomLogicoTabla = QStringLiteral("Retiro de Comprobantes");
  QStringList campos;
  for (const Columna& c : kColumnas) campos << QString::fromLatin1(c.campo);
  clItems->pfsCamposSELECT = campos.join(u',');
  // A condition that is never true: until the clerk has used the filter, nothing should be listed.
  clItems->pfsCondWhere = QStringLiteral(" 1=2 ");
  clItems->pfbHayGrilla = true;
  clItems->pfsCampoOrden = QStringLiteral("Nro_Orden, Fecha");
  clItems->FormMaestro = this;
  // The arrays must have their 17 places before the loop below writes into them.
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) clItems->ReDimArray(a, 17, false);
  for (int i = 0; i < 17; ++i)
    clItems->SetItemArrayCampoTabla(i, QString::fromLatin1(kColumnas[i].campo), QString::fromUtf8(kColumnas[i].titulo),
                                    kColumnas[i].ancho);
}

void frmRetiroComprob::PosCargarFormLocal() {
  cl->SetEstadoABM(kBuscando, true, true);
  // Runs after the state is set, so these buttons end up disabled whatever SetEstadoABM did with
  // them.
  for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
  HabilitarNavegacionItems(false);
  boton(B::CmdAgregar)->setVisible(false);
  boton(B::CmdBorrar)->setVisible(false);
}

void frmRetiroComprob::CargarControlesLocal() {
  cl->pfsCamposINSERT = QStringLiteral("*");
  // Passing true also reloads the list with a false condition, so the window starts on an empty
  // grid. The next call then finds no rows and leaves the navigation buttons disabled.
  RestablecerBotonesRetiro(true);
  HabilitarNavegacionItems(true);
}

void frmRetiroComprob::VisualizarDatosLocal() {
  if (cl) cl->VisualizarDatosViaControles();
}

void frmRetiroComprob::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // The loading flag is cleared on the next line, so the filter opens by itself on the first show
  // only and not each time the window is shown again.
  if (!cl || !cl->pfbCargandoForm) return;
  cl->pfbCargandoForm = false;
  // The filter opens as soon as the window shows.
  QMetaObject::invokeMethod(this, [this] { CmdConsultar_Click(); }, Qt::QueuedConnection);
}

void frmRetiroComprob::closeEvent(QCloseEvent* evento) {
  // While modifying the window closes only through Grabar or Cancelar.
  if (isVisible() && !boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

// ---------------------------------------------------------------------------
// Loading

void frmRetiroComprob::LevantaMaestroLocal(long long, bool LlamadoDesdeMaestro, bool) {
  // Whether the view has any row at all: one row read, never the whole view.
  hayVista_ = G::ObtenerValorSQL(QStringLiteral("SELECT 1 FROM ") + vista() + QStringLiteral(" LIMIT 1"))
                  .texto() == QLatin1String("1");
  // A call from the set-up empties the list; the others run the current filter again and stop
  // right after it.
  LevantaDetallesLocal(LlamadoDesdeMaestro ? QStringLiteral(" where 1=2") : sFiltroActual);
  if (!LlamadoDesdeMaestro) return;
  if (!hayVista_) {
    boton(B::CmdImprimir)->setEnabled(false);
    return;
  }
  // An empty list has just made HabilitarDetalleItems disable the grid, so it is enabled again
  // here.
  Grilla()->setEnabled(true);
  if (clItems) Func_NalvoABM::PintarGrilla(*clItems);
}

void frmRetiroComprob::LevantaDetallesLocal(const QString& Filtro) {
  // Filtro is joined straight onto the view's name, so it must bring its own leading space and the
  // word WHERE. An empty one lists the whole view.
  if (!clItems) return;
  const plataforma::Recordset* previo = clItems->pfrecPrincipal();
  // Having no recordset yet counts as having had rows. The first empty result is therefore still
  // loaded, which gives the grid its columns, while a second empty result in a row returns early
  // and leaves the empty grid as it is.
  const bool habiaFilas = !previo || previo->RecordCount() > 0;
  clItems->pfsQuery = QStringLiteral("SELECT ") + clItems->pfsCamposSELECT + QStringLiteral(" FROM ") +
                      clItems->pfsNomFisicoTabla + Filtro;
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, clItems->pfsQuery + QStringLiteral(" ORDER BY Fecha_De_Registro, Fecha "), QString());
  if (rs->RecordCount() == 0 && !habiaFilas) return;
  clItems->setPfrecPrincipal(rs);
  Func_NalvoABM::AnchoColumnasGrilla(*clItems);
  Func_NalvoABM::CargaGrilla(*clItems);
  // Done after the grid is loaded, because a Qt header ignores a request to hide a column it does
  // not have yet.
  for (int i = 0; i < 17; ++i) Grilla()->setColumnHidden(i, kColumnas[i].ancho == 0);
  seguirGrilla();
  HabilitarDetalleItems();
  MostrarPosicion();
}

void frmRetiroComprob::seguirGrilla() {
  QTableView* g = Grilla();
  // A view has no selection model until it has a model, so this is tried after each load. The flag
  // stops a second connection, which would run the handler twice for one move.
  if (grillaConectada_ || !g || !g->selectionModel()) return;
  grillaConectada_ = true;
  connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& actual, const QModelIndex&) {
            plataforma::Recordset* rs = clItems ? clItems->pfrecPrincipal() : nullptr;
            if (!rs || !actual.isValid() || rs->RecordCount() == 0) return;
            // Grid rows count from 0 and recordset positions from 1, so row 4 is position 5. This
            // keeps the recordset on the row the clerk chose, which ProcesarItem relies on, and
            // skips the move when it is already there.
            if (rs->AbsolutePosition() != actual.row() + 1) rs->setAbsolutePosition(actual.row() + 1);
            MostrarPosicion();
          });
}

bool frmRetiroComprob::HayDetallesLocal() const { return clItems && G::HayRegistros(clItems->pfrecPrincipal()); }

void frmRetiroComprob::MostrarPosicion() {
  lblLabels[7]->setText(G::TextoPosicionRegistro(clItems ? clItems->pfrecPrincipal() : nullptr, 1));
}

// ---------------------------------------------------------------------------
// Button rules

void frmRetiroComprob::RestablecerBotonesRetiro(bool Recargar) {
  // The mode and the lock count are cleared together, since neither means anything outside an
  // edit. Modificar and Detalle are left disabled, so callers that find rows must enable them
  // afterwards.
  iModoEdicion = 0;
  cantBloqueados_ = 0;
  for (B b : {B::CmdConsultar, B::CmdAgregar, B::CmdCerrar}) boton(b)->setEnabled(true);
  for (QAbstractButton* b : {boton(B::CmdModificar), boton(B::CmdGrabar), boton(B::CmdCancel),
                             static_cast<QAbstractButton*>(CmdModificarItem),
                             static_cast<QAbstractButton*>(CmdDetalleItem)})
    b->setEnabled(false);
  cl->DesHabControles(false, kGris);
  Grilla()->setEnabled(true);
  if (!Recargar) return;
  LevantaMaestroLocal(0, true, false);
}

void frmRetiroComprob::HabilitarDetalleItems() {
  const bool hay = HayDetallesLocal();
  CmdDetalleItem->setEnabled(hay);
  // During an edit the grid stays enabled even when empty: a filter for unwithdrawn vouchers can
  // run out of rows as the dates are entered.
  Grilla()->setEnabled(hay || iModoEdicion == 2);
}

void frmRetiroComprob::HabilitarNavegacionItems(bool Habilitar) {
  const plataforma::Recordset* rs = clItems ? clItems->pfrecPrincipal() : nullptr;
  // Without a recordset the buttons keep the state they had; with an empty one they are disabled
  // even if Habilitar is true.
  if (!rs) return;
  const bool hay = Habilitar && rs->RecordCount() > 0;
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    boton(b)->setEnabled(hay);
}

// ---------------------------------------------------------------------------
// Commands

void frmRetiroComprob::CmdConsultar_Click() {
  // Refused during an edit, because a new filter would list vouchers that were never locked.
  if (!cl || iModoEdicion != 0) return;
  VentanaFiltro* filtro = RegistroVentanas::Crear<VentanaFiltro>(QStringLiteral("frmFiltroRetiroComprob"), this);
  if (!filtro) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  // The filter window only serves to build the text, so it is deleted as soon as the result is in
  // hand. Any result but "$$" is run as the new condition.
  const QString resultado = Func_NalvoInvocaciones::ArmarFiltroRetiroComprobantes(*filtro);
  delete filtro;
  if (resultado == QLatin1String("$$")) {
    sFiltroActual.clear();
    return;
  }
  sFiltroActual = resultado;
  LevantaDetallesLocal(sFiltroActual);
  const bool hay = HayDetallesLocal();
  boton(B::CmdModificar)->setEnabled(hay);
  CmdDetalleItem->setEnabled(hay);
  HabilitarNavegacionItems(true);
}

QList<long long> frmRetiroComprob::ComprobantesListados() const {
  // Exactly the vouchers listed: never more than the clerk sees, whatever
  // the filter's condition says (an empty one would take every cheque of
  // every year).
  QList<long long> numeros;
  const plataforma::Recordset* rs = clItems ? clItems->pfrecPrincipal() : nullptr;
  if (rs) {
    // The field's index is looked up once, and the rows are then read by number from 0. The
    // current record does not move, so the clerk's row stays chosen.
    const int campo = rs->indiceCampo(QStringLiteral("Nro_Orden"));
    for (int fila = 0; fila < rs->RecordCount(); ++fila) numeros << rs->valor(fila, campo).entero();
  }
  return numeros;
}

void frmRetiroComprob::CmdModificar_Click() {
  if (!cl || iModoEdicion != 0 || !HayDetallesLocal()) return;
  // The locks come before any change of state. If they are not obtained, the method returns with
  // the window still browsing and no button altered.
  if (!Bloqueos::ConAviso(Bloqueos::ComprobantesDePago(ComprobantesListados(), Bloqueos::Modo::SinEspera, false))) return;
  cantBloqueados_ = clItems->pfrecPrincipal()->RecordCount();
  cl->SetEstadoABM(kModificando, false, true);
  boton(B::CmdGrabar)->setEnabled(true);
  boton(B::CmdCancel)->setEnabled(true);
  // Disabling Cerrar also makes closeEvent refuse to close the window, so the edit cannot be left
  // with its locks still held.
  boton(B::CmdCerrar)->setEnabled(false);
  boton(B::CmdConsultar)->setEnabled(false);
  cl->RegistrarAuditoriaDetallada();
  iModoEdicion = 2;
  const bool hay = HayDetallesLocal();
  CmdModificarItem->setEnabled(hay);
  CmdDetalleItem->setEnabled(hay);
  Grilla()->setEnabled(true);
  boton(B::CmdModificar)->setEnabled(false);
  HabilitarNavegacionItems(true);
  setWindowTitle(QStringLiteral("Modificación de ") + cl->pfsNomLogicoTabla);
}

void frmRetiroComprob::ProcesarItem(bool editable) {
  setTextoPanel(1, QString());
  if (!cl || !HayDetallesLocal()) return;
  auto* editor = qobject_cast<frmRetiroComprobItems*>(cl->FormDetalle.data());
  if (!editor) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  // The voucher is the recordset's current record, which seguirGrilla keeps in step with the
  // grid's current row.
  const long long orden = clItems->pfrecPrincipal()->campo(QStringLiteral("Nro_Orden")).entero();
  editor->ProcesaItem(G::FechaServidor(false).date().year(), orden, editable);
}

void frmRetiroComprob::CmdModificarItem_Click() {
  if (iModoEdicion != 2 || !cl->ValidacionDeControles()) return;
  ProcesarItem(true);
  // The reload applies the same filter over the same open transaction, so the date just entered
  // already shows, and a voucher that no longer meets the filter drops out of the list before
  // anything is committed.
  LevantaMaestroLocal(0, false, false);
  if (Grilla()->selectionModel()) Grilla()->selectionModel()->clearSelection();
  Func_NalvoABM::PintarGrilla(*clItems);
}

void frmRetiroComprob::CmdDetalleItem_Click() {
  if (!HayDetallesLocal()) return;
  ProcesarItem(false);
  // Allowed both while browsing and while editing; nothing is changed, and the list is read again
  // with the same filter.
  LevantaDetallesLocal(sFiltroActual);
  Func_NalvoABM::PintarGrilla(*clItems);
}

void frmRetiroComprob::VolverABusqueda() {
  FyG_NalvoTimer::DetenerTimerModif(timerModif_);
  cl->SetEstadoABM(kBuscando, true, true);
  // Reloaded while iModoEdicion is still 2, so that even an empty list leaves the grid enabled.
  // RestablecerBotonesRetiro sets the mode to 0 only afterwards, and its disabled buttons are then
  // set according to the rows found.
  LevantaMaestroLocal(0, false, false);
  VisualizarDatosLocal();
  Func_NalvoABM::PintarGrilla(*clItems);
  RestablecerBotonesRetiro(false);
  const bool hay = HayDetallesLocal();
  boton(B::CmdModificar)->setEnabled(hay);
  CmdDetalleItem->setEnabled(hay);
  HabilitarNavegacionItems(true);
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
}

void frmRetiroComprob::CmdGrabar_Click() {
  if (!cl || iModoEdicion != 2) return;
  if (!cl->ValidacionDeControles()) return;
  // The vouchers locked when the edit began, not those the grid lists now:
  // a filter of unwithdrawn vouchers lists none once every date is entered.
  if (cantBloqueados_ == 0) {
    Func_NalvoErrores::MostrarMensaje(173, {QString::fromUtf8("ítems de ") + cl->pfsNomLogicoTabla});
    return;
  }
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    plataforma::PedidoMensaje p;
    p.texto = QStringLiteral("Rollback en Cuentas Bancarias");
    plataforma::interaccion().mostrarMensaje(p);
    // Neither the dates nor the locks are left: the window browses again
    // and shows the vouchers as they are.
    VolverABusqueda();
    return;
  }
  // The change is entered in the audit only after the COMMIT has succeeded, so a failed one leaves
  // no entry for dates that were undone.
  cl->RegistrarModiEnAuditoria();
  VolverABusqueda();
}

std::optional<bool> frmRetiroComprob::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  // Kept in a local because RestablecerBotonesRetiro sets the mode to 0 before the test further
  // down that decides on the reload.
  const int estado = iModoEdicion;
  // When the cancellation is refused nothing has been rolled back yet, so the dates, the locks and
  // the edit all go on.
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, true, estado)) return false;
  repaint();
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  // An item window may still be open over this one; it is cancelled without a question, because
  // the rollback has already undone the edit it belongs to.
  if (cl->FormDetalle && cl->FormDetalle->isVisible()) cl->FormDetalle->CancelarDatosABMLocal(false);
  FyG_NalvoTimer::DetenerTimerModif(timerModif_);
  RestablecerBotonesRetiro(false);
  // Only an edit can have left dates in the grid that the rollback removed; from browsing, the
  // list is still right.
  if (estado == 2) LevantaMaestroLocal(0, false, false);
  VisualizarDatosLocal();
  Func_NalvoABM::PintarGrilla(*clItems);
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  return true;
}

void frmRetiroComprob::CmdCancel_Click() {
  if (iModoEdicion != 2) return;
  if (CancelarDatosABMLocal(true).value_or(false)) {
    boton(B::CmdImprimir)->setEnabled(true);
    HabilitarNavegacionItems(true);
    boton(B::CmdModificar)->setEnabled(HayDetallesLocal());
  } else {
    // The edit goes on, so Modificar stays disabled and the same vouchers cannot be locked a
    // second time.
    boton(B::CmdModificar)->setEnabled(false);
  }
}
