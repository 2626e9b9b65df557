/*
 * Drives the window shared by the cash documents: a header found by its number within the current
 * fiscal year, and its lines in a grid. The controller cl handles the header, and a second one,
 * clItems_, handles the lines and is replaced whenever they are generated. ModoEdicion (0
 * consulting, 1 adding, 2 modifying) decides which handlers act. An addition runs through
 * CmdAgregar_Click, the generation of lines under a provisional number and CmdGrabar_Click, which
 * renumbers and commits; cancelling rolls back. Derived classes supply columns, queries and the
 * generating call through hooks.
 */
#include "treasury/cashplan/VentanaDocumentoCaja.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using B = BotonEstandar;
using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;
namespace G = Func_NalvoGeneral;

namespace {

const QColor kGris{0xE0, 0xE0, 0xE0};

}  // namespace

// Builds controls and connections without reading data. The hooks of the derived class, such as
// ColumnasLineas, run later from SetVariablesABMLocal, because a virtual call made during
// construction would not reach the derived class.
VentanaDocumentoCaja::VentanaDocumentoCaja(const ProgramacionCaja::TipoDocumento& tipo, const QString& nombre,
                                           const QString& textoNumero, const QString& textoLista3,
                                           const QString& textoLista4, QWidget* padre)
    : VentanaABM(padre), tipo_(tipo) {
  setObjectName(nombre);
  timerModif_ = new QTimer(this);
  timerModif_->setObjectName(QStringLiteral("TimerModif"));
  auto* barra = ArmadoVentana::BarraEstandar(*this);

  auto* cabecera = new QGroupBox(this);
  cabecera->setObjectName(QStringLiteral("rec_datos"));
  auto* g = new QGridLayout(cabecera);
  Nbx[0] = ArmadoVentana::CrearControl(Nbx, 0, QStringLiteral("Nbx(0)"), cabecera);
  Nbx[0]->setSeparadorMiles(QString());  // a year: 2026, not 2,026
  lblLabels[0] = ArmadoVentana::EtiquetarControl(g, 0, QStringLiteral("Ejercicio:"), Nbx[0], 0, 0);
  Mtb[1] = ArmadoVentana::CrearControl(Mtb, 1, QStringLiteral("Mtb(1)"), cabecera);
  lblLabels[1] = ArmadoVentana::EtiquetarControl(g, 1, textoNumero, Mtb[1], 0, 2);
  Dtb[2] = ArmadoVentana::CrearControl(Dtb, 2, QStringLiteral("Dtb(2)"), cabecera);
  lblLabels[2] = ArmadoVentana::EtiquetarControl(g, 2, QStringLiteral("Fecha de Alta:"), Dtb[2], 0, 4);
  for (int i : {3, 4}) {
    Cbo[i] = new QComboBox(cabecera);
    Cbo[i]->setObjectName(QStringLiteral("Cbo(%1)").arg(i));
    lblLabels[i] = ArmadoVentana::EtiquetarControl(g, i, i == 3 ? textoLista3 : textoLista4, Cbo[i], 1, i == 3 ? 0 : 2,
                                                   i == 3 ? 1 : 3);
  }
  CmdGenerar = new QPushButton(QStringLiteral("Generar"), cabecera);
  CmdGenerar->setObjectName(QStringLiteral("CmdGenerar"));
  // Keeps Enter in another control of the dialog from pressing Generar.
  CmdGenerar->setAutoDefault(false);
  g->addWidget(CmdGenerar, 1, 5);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  Nbx[0]->setDecimales(0);
  Mtb[1]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[1]->setMaxLength(6);
  Dtb[2]->setPermiteValueNull(false);
  // The adapters give the two lists the same ControlEdicion interface as the other boxes, so that
  // the controller and GenerarConCabecera can treat all five header controls alike.
  adaptador3_ = std::make_unique<controles::AdaptadorComboBox>(Cbo[3]);
  adaptador4_ = std::make_unique<controles::AdaptadorComboBox>(Cbo[4]);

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
    ArmadoVentana::CrearBoton(*this, items, QString::fromLatin1(n), QString::fromLatin1(t));
  ArmadoVentana::CrearBoton(*this, items, QStringLiteral("CmdBuscar"), QStringLiteral("Buscar"));
  ArmadoVentana::CrearBoton(*this, items, QStringLiteral("CmdOrden"), QStringLiteral("Orden"));
  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(260);
  grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
  grilla->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* pie = new QHBoxLayout;
  CmdModificarItem = ArmadoVentana::CrearBoton(*this, pie, QStringLiteral("CmdModificarItem"),
                                               QStringLiteral("Mod&ificar"));
  CmdDetalleItem = ArmadoVentana::CrearBoton(*this, pie, QStringLiteral("CmdDetalleItem"), QStringLiteral("&Detalle"));
  pie->addStretch(1);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(cabecera);
  principal->addLayout(items);
  principal->addWidget(grilla, 1);
  principal->addLayout(pie);
  principal->addWidget(BarradeEstado());
  resize(1100, 640);

  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  connect(CmdGenerar, &QAbstractButton::clicked, this, [this] { CmdGenerar_Click(); });
  connect(CmdModificarItem, &QAbstractButton::clicked, this, [this] { CmdModificarItem_Click(); });
  connect(CmdDetalleItem, &QAbstractButton::clicked, this, [this] { CmdDetalleItem_Click(); });
  // The buttons ask for the lines' controller at each click instead of keeping a pointer, because
  // ArmarLineas destroys the previous one.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return clItems_.get(); }, false, [this] { MostrarPosicion(); });
  connect(boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!clItems_ || !Grilla()) return;
    clItems_->pfControlBuscar = Grilla();
    clItems_->BuscarEnEstructuras();
    MostrarPosicion();
  });
  connect(boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!clItems_ || !cl) return;
    clItems_->EjecutarBotonMenu(0, cl->pfsNomLogicoTabla, QString());
    MostrarPosicion();
  });
  connect(grilla, &QTableView::doubleClicked, this, [this] {
    // A double click corrects the line when that is allowed and otherwise just shows it.
    if (CmdModificarItem->isEnabled() && CmdModificarItem->isVisible())
      CmdModificarItem_Click();
    else if (CmdDetalleItem->isEnabled() && CmdDetalleItem->isVisible())
      CmdDetalleItem_Click();
  });

  // The number box: Enter shows the document; a key that edits it while one
  // is shown empties the display first.
  connect(Mtb[1], &MyTextBox::KeyDown, this, [this](int& tecla, int shift) { teclaNumero(tecla, shift); });
  connect(Mtb[1], &MyTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla != 13) return;
    // The key is passed by reference, so the box gets it back as 0. During an edit Enter moves on
    // to the next editable control; outside one it loads the document typed.
    tecla = 0;
    if (ModoEdicion != 0) {
      if (cl) cl->ProximoControlEditable(true, false);
      return;
    }
    LevantaMaestroLocal(Numero(), true, true);
    G::DarFoco(Mtb[1]);
  });
  ConectarControlAConsultar(Mtb[1]);
  // The activated signal comes from a choice by the user and not from an index set in code, so
  // filling the list or showing a document does not reach ControlDeTimer.
  connect(Cbo[3], &QComboBox::activated, this, [this] {
    if (cl) cl->ControlDeTimer();
  });
  connect(Dtb[2], &DateTimeBox::Change, this, [this] {
    if (cl) cl->ControlDeTimer();
  });
  // The signal is application-wide, hence the test that the focused widget belongs to this window.
  // Focus may also land on a child of the number box, which counts as the box itself.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    if (!cl || !actual || actual->window() != this) return;
    if (actual == Grilla()) {
      setTextoPanel(1, QString());
      HabilitarNavegacion(true);
      return;
    }
    if (actual == Mtb[1] || Mtb[1]->isAncestorOf(actual)) cl->pfControlConsultar = Mtb[1];
  });
}

// Defined here, where ClaseForm and AdaptadorComboBox are complete types, as a unique_ptr needs in
// order to destroy what it holds.
VentanaDocumentoCaja::~VentanaDocumentoCaja() = default;

// The number typed in the box, which may differ from the document loaded; an empty box gives 0,
// which stands for no document throughout the window.
long long VentanaDocumentoCaja::Numero() const {
  return Func_NalvoGeneral::NvlNumero(Mtb[1]->Text(), QStringLiteral("0")).toLongLong();
}

int VentanaDocumentoCaja::Ejercicio() const { return EjercicioActual; }

// The number of the header actually loaded, or 0 when there is none. Modificar and Borrar compare
// it with Numero() so that they do not act on a number typed but not yet shown.
long long VentanaDocumentoCaja::NumeroMostrado() const {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0 || rs->AbsolutePosition() < 1) return 0;
  return rs->campo(QStringLiteral("numero")).entero(0);
}

plataforma::Recordset* VentanaDocumentoCaja::LineaActual() {
  plataforma::Recordset* rs = clItems_ ? clItems_->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0) return nullptr;
  const QModelIndex actual = Grilla()->currentIndex();
  // Moves the recordset to the grid's current row before handing it out. Grid rows count from 0
  // and record positions from 1, so row 4 is position 5.
  if (actual.isValid() && actual.row() < rs->RecordCount()) rs->setAbsolutePosition(actual.row() + 1);
  return rs->AbsolutePosition() >= 1 ? rs : nullptr;
}

// Returns 0 for an index that has no list.
int VentanaDocumentoCaja::CodigoLista(int indice) const {
  const QComboBox* c = Cbo.value(indice);
  return c ? controles::codigoItemCombo(*c, c->currentIndex()).toInt() : 0;
}

// ---------------------------------------------------------------------------
// Hooks

void VentanaDocumentoCaja::SetVariablesABMLocal() {
  cl->pfbRefrescarDatosABM = false;
  cl->pfbHayGrilla = false;
  cl->pfGrillaPrincipal = Grilla();
  const QStringList campos = CamposCabecera();
  cl->pfiCantCamposTabla = int(campos.size());
  cl->ReDimArray(kArrayCampos, int(campos.size()), false);
  // The derived class decides the header's columns and their order; the array is sized to that
  // list first.
  for (int i = 0; i < campos.size(); ++i) cl->SetItemArray(kArrayCampos, i, campos.at(i));
  CabeceraInsertada = false;
  ArmarLineas();
}

// Creates the lines' controller anew and loads the lines of the number in the box. It runs at
// start-up and again after a generation, since the columns come from ColumnasLineas and may have
// changed. Pointers to the previous controller or its recordset must not be kept across this call.
void VentanaDocumentoCaja::ArmarLineas() {
  clItems_ = std::make_unique<ClaseForm>();
  clItems_->Version = 2;
  clItems_->pfGrillaPrincipal = Grilla();
  clItems_->pfbHayGrilla = true;
  // Not the lines' form: the grid follows the lines here, never the header.
  clItems_->FormMaestro = this;
  clItems_->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(tipo_.lineas);
  ColumnasLineas(*clItems_);
  grillaConectada_ = false;
  LevantaDetallesLocal(Numero());
}

void VentanaDocumentoCaja::PosCargarFormLocal() {
  CargarListas();
  cl->SetEstadoABM(kBuscando, true, true);
  // Set after SetEstadoABM so that these buttons end up disabled whatever the state change did: no
  // document is on screen yet.
  for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
}

void VentanaDocumentoCaja::CargarControlesLocal() {
  cl->AgregaControl(*Nbx[0], kSoloEscritura, 0, true, -1, 0);
  cl->AgregaControl(*Mtb[1], kSoloEscritura, 1, true, -1, 1);
  cl->AgregaControl(*Dtb[2], kSoloEscritura, 2, false, -1, 2);
  cl->AgregaControl(*adaptador3_, kAltaYModificacion, 3, false, -1, 3);
  cl->AgregaControl(*adaptador4_, kAltaYModificacion, 4, false, -1, 4);
  cl->GetCamposINSERT();
  // Comes last because it disables and blanks the controls through the controller, which must know
  // them by then.
  ReiniciarVentana(true);
}

void VentanaDocumentoCaja::VisualizarDatosLocal() {
  if (cl) cl->VisualizarDatosViaControles();
}

void VentanaDocumentoCaja::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // The flag limits this to the first showing, so a window that is hidden and shown again keeps
  // its focus where it was.
  if (!cl || !cl->pfbCargandoForm) return;
  if (Mtb[1]->isEnabled()) G::DarFoco(Mtb[1]);
  cl->pfbCargandoForm = false;
}

void VentanaDocumentoCaja::closeEvent(QCloseEvent* evento) {
  // During an edit the window closes only through Grabar or Cancelar.
  if (isVisible() && !boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

bool VentanaDocumentoCaja::HayDetallesLocal() const {
  return clItems_ && Func_NalvoGeneral::HayRegistros(clItems_->pfrecPrincipal());
}

// ---------------------------------------------------------------------------
// Loading

void VentanaDocumentoCaja::LevantaMaestroLocal(long long numero, bool LlamadoDesdeMaestro, bool MuestraCartel) {
  // Kept because loading may blank the box; a number that is not found is put back below so the
  // user can correct it.
  const QString tipeado = Mtb[1]->Text();
  cl->pfsQuery = QStringLiteral(" SELECT *  FROM %1 WHERE %2")
                     .arg(cl->pfsNomFisicoTabla, ProgramacionCaja::CondicionClave(Ejercicio(), numero));
  const int blanqueo = cl->pfTipoBlanqueoControl;
  // The blanking mode is changed for this one query and restored right after, so other operations
  // of the controller keep their own.
  cl->pfTipoBlanqueoControl = 2;
  cl->ArmarConsultaSimple(cl->pfsQuery, true);
  cl->pfTipoBlanqueoControl = blanqueo;
  VisualizarDatosLocal();
  CabeceraMostrada();
  LevantaDetallesLocal(numero);
  // The year is written again after the load, as an empty result would otherwise leave the box
  // without it.
  Nbx[0]->setValue(plataforma::Decimal(Ejercicio()));
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  if (!rs || rs->RecordCount() == 0) {
    // A call with number 0 is the way to empty the window, so there is no typed number to restore
    // then; with the box blank no message appears either.
    if (Mtb[1]->Text().isEmpty() && numero != 0) Mtb[1]->setText(tipeado);
    if (MuestraCartel && !Mtb[1]->Text().trimmed().isEmpty())
      Func_NalvoErrores::MostrarMensaje(172, {cl->pfsNomLogicoTabla});
    if (LlamadoDesdeMaestro) boton(B::CmdAgregar)->setEnabled(true);
    // No document on the screen: nothing to modify or delete.
    for (B b : {B::CmdModificar, B::CmdBorrar}) boton(b)->setEnabled(false);
    return;
  }
  if (LlamadoDesdeMaestro) {
    boton(B::CmdBorrar)->setEnabled(true);
    Grilla()->setEnabled(true);
    // A document found by the user takes the focus to its lines. Callers that want it on the
    // number box move it back after this call.
    G::DarFoco(Grilla());
    Func_NalvoABM::PintarGrilla(*clItems_);
  }
}

void VentanaDocumentoCaja::LevantaDetallesLocal(long long numero) {
  if (!clItems_) return;
  const plataforma::Recordset* previo = clItems_->pfrecPrincipal();
  // True on the first load, when there is no recordset yet, so the grid gets its headings even
  // without lines. Going from an empty grid to another empty result leaves the method early and
  // avoids a needless redraw.
  const bool mostraba = !previo || previo->RecordCount() > 0;
  clItems_->pfsQuery = ConsultaLineas(numero);
  auto rs = std::make_shared<plataforma::Recordset>();
  // The order is added to the text that is run and not to pfsQuery, which stays as ConsultaLineas
  // gave it.
  FyG_Nalvo::CargarRecordset(*rs, clItems_->pfsQuery + QStringLiteral(" order by ") + OrdenLineas(),
                             QString());
  if (rs->RecordCount() == 0 && !mostraba) return;
  clItems_->setPfrecPrincipal(rs);
  Func_NalvoABM::AnchoColumnasGrilla(*clItems_);
  Func_NalvoABM::CargaGrilla(*clItems_);
  if (QTableView* g = Grilla(); g && g->model())
    for (int i = 0; i < g->model()->columnCount(); ++i)
      g->setColumnHidden(i, i >= clItems_->pfiCantCamposGrilla || clItems_->GetItemArray(kArrayAnchos, i).toInt() == 0);
  // Must follow CargaGrilla, which may have given the grid a new model.
  seguirGrilla();
  ActualizarBotonesItems(true);
  MostrarPosicion();
}

void VentanaDocumentoCaja::seguirGrilla() {
  QTableView* g = Grilla();
  if (!g || !g->selectionModel()) return;
  // A new model brings a new selection model.
  static const char* kMarca = "qb_seguida";
  // The mark lives on the selection model and disappears with it, so each one is connected once;
  // without it every reload would add another connection.
  if (g->selectionModel()->property(kMarca).toBool()) return;
  g->selectionModel()->setProperty(kMarca, true);
  connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& actual, const QModelIndex&) {
            plataforma::Recordset* rs = clItems_ ? clItems_->pfrecPrincipal() : nullptr;
            if (!rs || !actual.isValid() || rs->RecordCount() == 0) return;
            // Keeps the recordset on the row the user selects, which AbrirLinea and the position
            // label depend on. A position that already matches is left alone.
            if (rs->AbsolutePosition() != actual.row() + 1) rs->setAbsolutePosition(actual.row() + 1);
            MostrarPosicion();
          });
}

void VentanaDocumentoCaja::MostrarPosicion() {
  lblLabels[7]->setText(Func_NalvoGeneral::TextoPosicionRegistro(clItems_ ? clItems_->pfrecPrincipal() : nullptr, 1));
}

// ---------------------------------------------------------------------------
// States

void VentanaDocumentoCaja::ReiniciarVentana(bool Limpiar) {
  // Back to consulting. With Limpiar the window is emptied; without it the document shown stays,
  // ready to be modified. Agregar is enabled in both cases, so an addition has to disable it again
  // afterwards.
  ModoEdicion = 0;
  for (B b : {B::CmdConsultar, B::CmdAgregar, B::CmdCerrar}) boton(b)->setEnabled(true);
  for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
  CmdGenerar->setEnabled(false);
  CmdModificarItem->setEnabled(false);
  cl->DesHabControles(false, kGris);
  // Must come after DesHabControles, which disables the header controls: the number box is the one
  // that stays usable while consulting.
  G::HabilitarControl(*Mtb[1], true);
  Grilla()->setEnabled(true);
  if (Limpiar) {
    boton(B::CmdModificar)->setEnabled(false);
    CmdDetalleItem->setEnabled(false);
    // Blanked before the load so that no "not found" message can arise, and again after it in case
    // the load wrote something into the box.
    Mtb[1]->setText(QString());
    LevantaMaestroLocal(0, true, false);
    Mtb[1]->setText(QString());
  } else {
    CmdDetalleItem->setEnabled(HayDetallesLocal());
    boton(B::CmdModificar)->setEnabled(true);
  }
  Nbx[0]->setValue(plataforma::Decimal(Ejercicio()));
  cl->pfControlConsultar = Mtb[1];
}

void VentanaDocumentoCaja::HabilitarNavegacion(bool habilitar) {
  const plataforma::Recordset* rs = clItems_ ? clItems_->pfrecPrincipal() : nullptr;
  if (!rs) return;
  // Asking to enable has effect just when there are lines to move through; with an empty recordset
  // the buttons are disabled instead.
  const bool hay = habilitar && rs->RecordCount() > 0;
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    boton(b)->setEnabled(hay);
}

void VentanaDocumentoCaja::ActualizarBotonesItems(bool soloDetalle) {
  const bool hay = HayDetallesLocal();
  CmdDetalleItem->setEnabled(hay);
  // The grid stays enabled without lines during an edit, or when the caller also asks for the
  // modify button to be updated. With soloDetalle that button is left as it was.
  Grilla()->setEnabled(hay || ModoEdicion != 0 || !soloDetalle);
  if (!soloDetalle) CmdModificarItem->setEnabled(hay);
}

void VentanaDocumentoCaja::teclaNumero(int tecla, int shift) {
  if (tecla == 13 || ModoEdicion != 0) return;
  // Keys that do not change the number, such as those that move the cursor, leave the document on
  // screen.
  if (!Func_NalvoGeneral::EsTeclaDeEdicionCodigo(tecla, QString(), shift)) return;
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0) return;
  // Another number is being typed: what was shown goes, the text stays.
  const QString tipeado = Mtb[1]->Text();
  boton(B::CmdModificar)->setEnabled(false);
  boton(B::CmdBorrar)->setEnabled(false);
  LevantaMaestroLocal(0, true, false);
  Mtb[1]->setText(tipeado);
  G::DarFoco(Mtb[1]);
}

bool VentanaDocumentoCaja::FechaDeTarea(QDate& fecha) {
  // The date comes from the database server and not from the workstation's clock. Adding,
  // modifying and deleting all stop when it is not valid for the fiscal year.
  fecha = G::FechaServidor(false).date();
  return Func_NalvoCalend::FechaValidaParaTarea(fecha, Ejercicio(), QStringLiteral("MINUTAS"), true);
}

bool VentanaDocumentoCaja::DatosCabeceraValidos() {
  const bool controles = cl->ValidacionDeControles();
  // Both checks run before their results are combined, so a fault in the controls does not hide
  // one in the date. An empty date is passed on as an invalid QDate.
  const bool fecha =
      Func_NalvoCalend::FechaHabilitadaCalendario(Dtb[2]->Value().value_or(QDate()), Ejercicio(), true, true);
  return controles && fecha;
}

// Asks the database and not the screen, which shows whether GenerarConCabecera has to update the
// header or insert it. A query that yields no value counts as 0, that is, as no header.
bool VentanaDocumentoCaja::ExisteCabecera() {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(*) FROM %1 Where %2")
                                                .arg(cl->pfsNomFisicoTabla, cl->GetClavePrimariaRegistro()),
                                            plataforma::Valor(QStringLiteral("0")))
             .entero(0) > 0;
}

// ---------------------------------------------------------------------------
// The edit cycle

void VentanaDocumentoCaja::CmdAgregar_Click() {
  QDate fecha;
  // The date is checked before anything is cleared, so a refusal leaves the document shown
  // untouched.
  if (!cl || ModoEdicion != 0 || !FechaDeTarea(fecha)) return;
  ReiniciarVentana(true);
  if (!cl->SetEstadoABM(kAgregando, true, true)) return;
  // Set after ReiniciarVentana, which puts it to 0, and after the controller has accepted the
  // change, so a refusal leaves the window consulting.
  ModoEdicion = 1;
  PrepararAlta(fecha);
  boton(B::CmdAgregar)->setEnabled(false);
  HabilitarNavegacion(true);
  setWindowTitle(QStringLiteral("Alta de ") + cl->pfsNomLogicoTabla);
  // The number is provisional during an addition, so it is hidden; saving and cancelling show it
  // again.
  Mtb[1]->setVisible(false);
  lblLabels[1]->setVisible(false);
  G::DarFoco(Cbo[3]);
}

void VentanaDocumentoCaja::PrepararAlta(const QDate& fecha) {
  Mtb[1]->setText(QString());
  Nbx[0]->setValue(plataforma::Decimal(Ejercicio()));
  Dtb[2]->setValue(fecha);
  CmdDetalleItem->setEnabled(false);
  CmdModificarItem->setEnabled(false);
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  // Header and lines need a key before the real number exists. They are stored under this one
  // until CmdGrabar_Click has NumerarNuevo move them to the definitive number.
  Mtb[1]->setText(QString::number(rs ? Func_NalvoSecuencias::NumeroProvisorio(*rs, 1)
                                     : Func_NalvoSecuencias::NumeroProvisorio()));
  // There are no lines to work on until they are generated; GenerarConCabecera enables the grid
  // again.
  Grilla()->setEnabled(false);
  CmdGenerar->setEnabled(true);
  G::HabilitarControl(*Nbx[0], false);
  CabeceraInsertada = false;
}

void VentanaDocumentoCaja::CmdGenerar_Click() {
  // Lines are generated while adding; a stored document is changed line by line instead.
  if (!cl || ModoEdicion != 1) return;
  Generar();
}

// Writes the header and then runs the stored routine that creates its lines, all without
// committing. It returns true when both steps succeed, so a derived Generar can tell whether there
// are new lines. A header already in the table is updated and not inserted twice.
bool VentanaDocumentoCaja::GenerarConCabecera(const QString& llamada) {
  if (!DatosCabeceraValidos()) return false;
  bool cabecera = false;
  if (ExisteCabecera()) {
    cabecera = Func_NalvoABM::ModificarDatosABM(*cl, false, true);
  } else if (ModoEdicion == 1 && !CabeceraInsertada) {
    CabeceraInsertada = Func_NalvoABM::AgregarDatosABM(*cl, false);
    if (CabeceraInsertada) {
      // The state change shows the controller's (empty) row: the header
      // just written stays on screen.
      std::vector<std::pair<controles::ControlEdicion*, QString>> valores;
      for (controles::ControlEdicion* c : std::initializer_list<controles::ControlEdicion*>{
               Nbx[0], Mtb[1], Dtb[2], adaptador3_.get(), adaptador4_.get()})
        valores.emplace_back(c, c->valor());
      cl->SetEstadoABM(kModificando, false, false);
      for (auto& [c, valor] : valores) c->setValor(valor);
      Grilla()->setEnabled(true);
    }
    cabecera = CabeceraInsertada;
  }
  // Lines are generated only under a header this edit wrote.
  if (!cabecera) return false;
  const bool generado = FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::CalificarConOwner(llamada));
  // The lines are reloaded whatever the routine returned, so the grid shows what the table holds.
  // The controller is rebuilt because the columns may depend on the header's choices, such as the
  // number of periods.
  ArmarLineas();
  CmdModificarItem->setEnabled(HayDetallesLocal());
  // The lines now reflect the values of the two lists, so those are locked to keep header and
  // lines in agreement.
  G::HabilitarControl(*adaptador3_, false);
  G::HabilitarControl(*adaptador4_, false);
  CmdGenerar->setEnabled(false);
  return generado;
}

void VentanaDocumentoCaja::CmdModificar_Click() {
  QDate fecha;
  // The number must be that of the document loaded: with 15 on screen and 16 typed but not yet
  // loaded, nothing happens.
  if (!cl || ModoEdicion != 0 || Numero() == 0 || NumeroMostrado() != Numero() || !FechaDeTarea(fecha)) return;
  // Refused, the controller has shown the document again (RefrescarDatosLocal).
  if (!cl->SetEstadoABM(kModificando, true, true)) return;
  cl->RegistrarAuditoriaDetallada();
  // Set after the controller accepts and not before: on a refusal RefrescarDatosLocal does its
  // work just while this is still 0.
  ModoEdicion = 2;
  const bool hay = HayDetallesLocal();
  CmdModificarItem->setEnabled(hay);
  CmdDetalleItem->setEnabled(hay);
  Grilla()->setEnabled(true);
  for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar}) boton(b)->setEnabled(false);
  HabilitarNavegacion(true);
  setWindowTitle(QStringLiteral("Modificación de ") + cl->pfsNomLogicoTabla);
}

void VentanaDocumentoCaja::MensajeRollback() {
  // The rollback comes before the message, so no locks are held while the user reads it.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
  plataforma::PedidoMensaje p;
  p.texto = QStringLiteral("Rollback");
  plataforma::interaccion().mostrarMensaje(p);
}

void VentanaDocumentoCaja::CmdGrabar_Click() {
  if (!cl || ModoEdicion == 0) return;
  if (!DatosCabeceraValidos()) return;
  // A document without lines is not saved; the user has to generate them first.
  if (!HayDetallesLocal()) {
    Func_NalvoErrores::MostrarMensaje(173, {QString::fromUtf8("ítems de ") + cl->pfsNomLogicoTabla});
    return;
  }
  boton(B::CmdImprimir)->setEnabled(true);
  // Writes the header as it stands on screen, inside the open transaction; the COMMIT comes
  // further down.
  if (!Func_NalvoABM::ModificarDatosABM(*cl, false, false)) return;
  const bool nuevo = ModoEdicion == 1;
  if (nuevo) {
    cl->sDominioSecuencia = tipo_.prefijoDominio + QString::number(Ejercicio());
    // Taken while the box still holds the provisional number, which is replaced a few lines below.
    cl->pfsClavePrimaria = cl->GetClavePrimariaRegistro();
    // A number of the domain that cannot be had, a failed re-keying or
    // increment: the save stops and nothing of it stays.
    const ProgramacionCaja::Numeracion n =
        ProgramacionCaja::NumerarNuevo(tipo_, Ejercicio(), Numero(), cl->pfsCamposINSERTTodos);
    if (n.numero == 0) {
      MensajeRollback();
      return;
    }
    // From here the box carries the definitive number, which the reload after the commit reads
    // through Numero().
    Mtb[1]->setText(QString::number(n.numero));
  }
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    MensajeRollback();
    return;
  }
  // The audit entry follows the COMMIT, so a save that was rolled back leaves none. An addition
  // and a modification are recorded by different calls.
  if (nuevo)
    cl->RegistrarAltaEnAuditoria();
  else
    cl->RegistrarModiEnAuditoria();
  Mtb[1]->setVisible(true);
  lblLabels[1]->setVisible(true);
  cl->SetEstadoABM(kBuscando, true, true);
  FyG_NalvoTimer::DetenerTimerModif(timerModif_);
  const long long numero = Numero();
  // Shows the document again as stored, without moving the focus to the grid.
  // ReiniciarVentana(false) then leaves edit mode and keeps it on screen.
  LevantaMaestroLocal(numero, false, false);
  ReiniciarVentana(false);
  Func_NalvoABM::PintarGrilla(*clItems_);
  boton(B::CmdAgregar)->setEnabled(true);
  boton(B::CmdBorrar)->setEnabled(true);
  G::DarFoco(boton(B::CmdAgregar));
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
}

std::optional<bool> VentanaDocumentoCaja::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  // Copied now because ReiniciarVentana sets ModoEdicion to 0 and the steps below still need to
  // know which edit was cancelled.
  const int estado = ModoEdicion;
  // When the cancellation is not accepted, the edit goes on with nothing rolled back.
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, true, estado)) return false;
  // Removes the provisional header and lines of an addition, or the changes and locks of a
  // modification, since neither has been committed.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  Mtb[1]->setVisible(true);
  lblLabels[1]->setVisible(true);
  // An open line window is cancelled along with its document, without asking a second time.
  if (cl->FormDetalle && cl->FormDetalle->isVisible()) cl->FormDetalle->CancelarDatosABMLocal(false);
  FyG_NalvoTimer::DetenerTimerModif(timerModif_);
  const long long numero = estado == 2 ? Numero() : 0;
  if (estado == 1 || estado == 2) {
    ReiniciarVentana(estado == 1);
    cl->SetEstadoABM(kBuscando, true, true);
    // A cancelled modification is read again after the rollback, so the screen drops the unsaved
    // values and returns to the stored ones. The number was saved above because the state change
    // may blank the box; a cancelled addition has nothing to return to and leaves the window
    // empty.
    if (estado == 2) {
      Mtb[1]->setText(QString::number(numero));
      LevantaMaestroLocal(numero, false, false);
      ReiniciarVentana(false);
    }
  } else {
    ReiniciarVentana(false);
  }
  // ReiniciarVentana(false) enables Modificar without looking at the number, so it is disabled
  // again when no document remains.
  if (Numero() == 0) boton(B::CmdModificar)->setEnabled(false);
  if (clItems_) Func_NalvoABM::PintarGrilla(*clItems_);
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  G::DarFoco(Mtb[1]);
  return true;
}

void VentanaDocumentoCaja::CmdCancel_Click() {
  if (ModoEdicion == 0) return;
  // A result without a value counts as not cancelled.
  if (!CancelarDatosABMLocal(true).value_or(false)) return;
  boton(B::CmdImprimir)->setEnabled(true);
  Nbx[0]->setValue(plataforma::Decimal(Ejercicio()));
}

void VentanaDocumentoCaja::RefrescarDatosLocal() {
  // Refused at "Modificar" (417, changed; 59, busy) or at "Borrar" (59):
  // the document as it now stands, with the buttons its state gives and the
  // focus on its number, as before the attempt; the two refusals leave the
  // same window, and trying again needs nothing typed again.
  if (!cl || ModoEdicion != 0) return;
  // Loads with the buttons a found document gets, which also moves the focus to the grid; the next
  // line brings it back to the number.
  LevantaMaestroLocal(Numero(), true, false);
  G::DarFoco(Mtb[1]);
}

void VentanaDocumentoCaja::CmdBorrar_Click() {
  QDate fecha;
  // Only the document on the screen is deleted.
  const long long numero = NumeroMostrado();
  if (!cl || ModoEdicion != 0 || numero == 0 || numero != Numero() || !FechaDeTarea(fecha)) return;
  // The question names the document it deletes.
  if (Func_NalvoErrores::MostrarMensaje(743, {TextoBorrado() + QStringLiteral(" %1").arg(numero)}) ==
      plataforma::RespSi) {
    // Ocupado is the one outcome that returns early, with the document still shown so the user can
    // try again. The others, and an answer other than yes, continue below, where the window is
    // emptied.
    switch (ProgramacionCaja::BorrarDocumento(tipo_, Ejercicio(), numero)) {
      case ProgramacionCaja::Borrado::Borrado:
        // BorrarDocumento has already committed at this point, so the audit entry records a
        // deletion that took place.
        cl->RegistrarBajaEnAuditoria();
        break;
      case ProgramacionCaja::Borrado::Ocupado:
        Func_NalvoErrores::MostrarMensaje(59);
        RefrescarDatosLocal();
        return;
      case ProgramacionCaja::Borrado::NoExiste:
        Func_NalvoErrores::MostrarMensaje(172, {cl->pfsNomLogicoTabla});
        break;
      case ProgramacionCaja::Borrado::Fallo:
        break;
    }
  }
  Mtb[1]->setText(QString());
  LevantaMaestroLocal(0, false, false);
  Mtb[1]->setText(QString());
  for (B b : {B::CmdModificar, B::CmdBorrar}) boton(b)->setEnabled(false);
  G::DarFoco(Mtb[1]);
}

void VentanaDocumentoCaja::CmdConsultar_Click() {
  // The number is the window's only lookup.
  if (!cl || ModoEdicion != 0) return;
  const long long numero = Buscar();
  // No document was chosen, so what is on screen stays.
  if (numero == 0) return;
  Mtb[1]->setText(QString::number(numero));
  LevantaMaestroLocal(numero, true, true);
}

void VentanaDocumentoCaja::CmdImprimir_Click() {
  if (!cl) return;
  Imprimir();
}

void VentanaDocumentoCaja::CmdModificarItem_Click() {
  setTextoPanel(1, QString());
  // The header has to be valid before a line is opened, and the click does nothing outside an edit
  // or without lines.
  if (!cl || ModoEdicion == 0 || !HayDetallesLocal() || !DatosCabeceraValidos()) return;
  const plataforma::Recordset* linea = LineaActual();
  if (!linea) return;
  // The position is kept as a number because the reload replaces the recordset that linea points
  // into.
  const int fila = linea->AbsolutePosition();
  AbrirLinea(true);
  // The whole set is read again, since correcting one line can change others, as with the headings
  // and results of the scheme.
  LevantaDetallesLocal(Numero());
  plataforma::Recordset* rs = clItems_->pfrecPrincipal();
  if (rs && rs->RecordCount() > 0) {
    // Returns to the line that was edited, or to the last one if there are now fewer: position 8
    // with 6 lines becomes 6. The model's row is one less than the position.
    rs->setAbsolutePosition(std::clamp(fila, 1, int(rs->RecordCount())));
    if (Grilla()->model()) Grilla()->setCurrentIndex(Grilla()->model()->index(rs->AbsolutePosition() - 1, 3));
  }
  Func_NalvoABM::PintarGrilla(*clItems_);
  MostrarPosicion();
}

void VentanaDocumentoCaja::CmdDetalleItem_Click() {
  if (!HayDetallesLocal()) return;
  setTextoPanel(1, QString());
  // The line opens for reading, so nothing is reloaded afterwards. The recordset is already on the
  // selected row through the connection made in seguirGrilla.
  AbrirLinea(false);
  Func_NalvoABM::PintarGrilla(*clItems_);
}
