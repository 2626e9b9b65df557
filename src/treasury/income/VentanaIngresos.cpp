// The frame of the income windows: their controls, the document controller
// completed and the three detail controllers built, the loading of a
// document and its sections, the active line list behind the arrows, the
// return to browsing, activation, closing and the inactivity timer.

#include "treasury/income/VentanaIngresos.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/FechaDefaultEjercicio.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/RegistroVentanas.h"
#include "forms/frmResources.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ReglasTesoreria.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;
using BE = BotonEstandar;

namespace {

const QColor kGrisClaro{224, 224, 224};

// Puts the owner in front of a table name. Table names in this window's queries go through here or
// through a controller's pfsNomFisicoTabla, which was itself filled from here.
QString q(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromUtf8(nombre)); }
QString n(long long valor) { return QString::number(valor); }

// A number shown in a box, or 0 when the box holds none.
long long numeroDe(const QString& texto) {
  // The conversion takes the whole text or nothing: " 15 " gives 15, while "12-3" and an empty box
  // give 0. The number box accepts the dash, so such a text can really be typed.
  bool ok = false;
  const long long v = texto.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

// The clearing grid's columns, the same in both windows.
const VentanaIngresos::Columna kColumnasClearing[10] = {
    {"ejercicio", "", 0},          {"docu_nro_ing", "", 0},   {"nro_orden_cle", "", 0},
    {"clering", "", 0},            {"desc_clearing", "Clearing", 9}, {"importe", "Importe", 10},
    {"estado", "", 0},             {"descr_estado", "Estado", 10},   {"origen_tipo", "Tipo de Origen", 8},
    {"origen_nro", "Nro. de Origen", 8}};

// "cantidad" is how many columns the grid shows and "campos" how many places the arrays get. The
// second must not be smaller, since the loop fills one place for each column.
void configurarColumnas(ClaseForm& c, const VentanaIngresos::Columna* columnas, int cantidad, int campos) {
  c.pfiCantCamposGrilla = cantidad;
  c.pfiCantCamposTabla = campos;
  // The arrays for names, titles and widths are sized before the loop writes to them.
  for (int codigo : {kArrayCampos, kArrayTitulos, kArrayAnchos}) c.ReDimArray(codigo, campos, false);
  for (int i = 0; i < cantidad; ++i)
    c.SetItemArrayCampoTabla(i, QString::fromUtf8(columnas[i].campo), QString::fromUtf8(columnas[i].titulo),
                             columnas[i].ancho);
}

// The line states as the grids show them.
const char* kEstadoLinea =
    "CASE %1 WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'A confirmar' WHEN 'C' THEN 'Confirmado' WHEN 'D' THEN 'Anulado' END";

}  // namespace

// Builds the parts that both twins have: tool bar, empty header box, three tabs and their
// connections. The header controls come later, when the twin calls crearControles and the methods
// that place them.
VentanaIngresos::VentanaIngresos(const Variante& variante, QWidget* padre) : VentanaABM(padre), variante_(variante) {
  // Tool bar.
  auto* Picture1 = new QHBoxLayout;
  const std::pair<const char*, const char*> botones[] = {
      {"CmdAgregar", "Agregar"},     {"CmdModificar", "Modificar"},     {"CmdBorrar", "Anular"},
      {"CmdGrabar", "Grabar"},       {"CmdCancel", "Cancelar"},         {"CmdConsultar", "Consultar"},
      {"CmdBuscar", "Buscar"},       {"CmdOrden", "Orden"},             {"CmdImprimir", "Imprimir"},
      {"CmdHerramientas", "Herramientas"}, {"CmdPrimero", "|<"},        {"CmdAnterior", "<"},
      {"CmdSiguiente", ">"},         {"CmdUltimo", ">|"},               {"CmdCerrar", "Cerrar"}};
  // The connections below reach these buttons through boton(), so the buttons have to exist before
  // them.
  for (const auto& [nombre, texto] : botones)
    Picture1->addWidget(agregarBoton(QString::fromUtf8(nombre), QString::fromUtf8(texto), this));
  Picture1->addStretch(1);

  auto* TimerModif = new QTimer(this);
  TimerModif->setObjectName(QStringLiteral("TimerModif"));

  // Header, filled by each twin.
  cabecera_ = new QGroupBox(this);
  cabecera_->setObjectName(QStringLiteral("rec_cabecera"));
  grillaCabecera_ = new QGridLayout(cabecera_);

  // Tabs: resources, clearing, observations.
  auto* tab = new QTabWidget(this);
  tab->setObjectName(QStringLiteral("SSTab1"));

  auto* recursos = new QWidget(tab);
  auto* rec0 = new QVBoxLayout(recursos);
  auto* grilla = new QTableView(recursos);
  grilla->setObjectName(QStringLiteral("Grilla"));
  CmdAgregarItem[0] = agregarBoton(QStringLiteral("CmdAgregarItem0"), QStringLiteral("Agregar &Pre."), recursos);
  CmdAgregarItem[1] = agregarBoton(QStringLiteral("CmdAgregarItem1"), QStringLiteral("Agregar &Ext."), recursos);
  CmdModificarItem = agregarBoton(QStringLiteral("CmdModificarItem"), QStringLiteral("Mod&ificar"), recursos);
  CmdCopiarItem = agregarBoton(QStringLiteral("CmdCopiarItem"), QStringLiteral("&Copiar Rec."), recursos);
  CmdDetalleItem = agregarBoton(QStringLiteral("CmdDetalleItem"), QStringLiteral("&Detalle"), recursos);
  CmdBorrarItem = agregarBoton(QStringLiteral("CmdBorrarItem"), QStringLiteral("B&orrar"), recursos);
  // In a DIN window this button is not created, so code that uses the pointer must test it first,
  // as the loop and the connection below do.
  if (!esDIN()) CmdImportarItem = agregarBoton(QStringLiteral("CmdImportarItem"), QStringLiteral("Impor&tar"), recursos);
  lblLabels[77] = new QLabel(QStringLiteral("Item 0 de 0"), recursos);
  lblLabels[77]->setObjectName(QStringLiteral("lblLabels77"));
  // The total is held twice: this hidden box keeps the number, and LblNbx shows it as text with
  // two decimals. LevantaDetallesLocal fills both together.
  NbxTotal = new numberBox(recursos);
  NbxTotal->setObjectName(QStringLiteral("NbxTotal"));
  NbxTotal->setDecimales(2);
  NbxTotal->setVisible(false);
  LblTotal = new QLabel(QStringLiteral("TOTAL:"), recursos);
  LblTotal->setObjectName(QStringLiteral("LblTotal"));
  LblNbx = new QLabel(QStringLiteral("0.00"), recursos);
  LblNbx->setObjectName(QStringLiteral("LblNbx"));
  LblNbx->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblNbx->setMinimumWidth(110);
  auto* fila0 = new QHBoxLayout;
  for (QPushButton* b : {CmdAgregarItem[0], CmdAgregarItem[1], CmdModificarItem, CmdCopiarItem, CmdDetalleItem,
                         CmdBorrarItem, CmdImportarItem})
    if (b) fila0->addWidget(b);
  fila0->addStretch(1);
  fila0->addWidget(lblLabels[77]);
  fila0->addSpacing(20);
  fila0->addWidget(LblTotal);
  fila0->addWidget(LblNbx);
  rec0->addWidget(grilla, 1);
  rec0->addLayout(fila0);
  tab->addTab(recursos, QStringLiteral("Recursos"));

  auto* clearing = new QWidget(tab);
  auto* rec1 = new QVBoxLayout(clearing);
  GrillaClearing = new QTableView(clearing);
  GrillaClearing->setObjectName(QStringLiteral("GrillaClearing"));
  CmdAgregarItemClearing = agregarBoton(QStringLiteral("CmdAgregarItemClearing"), QStringLiteral("&Agregar"), clearing);
  CmdModificarItemClearing =
      agregarBoton(QStringLiteral("CmdModificarItemClearing"), QStringLiteral("Mod&ificar"), clearing);
  CmdBorrarItemClearing = agregarBoton(QStringLiteral("CmdBorrarItemClearing"), QStringLiteral("B&orrar"), clearing);
  // The index of the clearing position label depends on the variant. mostrarPosicion uses the same
  // index, so the label must be stored under it.
  const int etiqueta = variante_.etiquetaClearing;
  lblLabels[size_t(etiqueta)] = new QLabel(QStringLiteral("Item 0 de 0"), clearing);
  lblLabels[size_t(etiqueta)]->setObjectName(QStringLiteral("lblLabels%1").arg(etiqueta));
  NbxTotalClearing = new numberBox(clearing);
  NbxTotalClearing->setObjectName(QStringLiteral("NbxTotalClearing"));
  NbxTotalClearing->setDecimales(2);
  NbxTotalClearing->setVisible(false);
  LblTotalCl = new QLabel(QStringLiteral("TOTAL:"), clearing);
  LblTotalCl->setObjectName(QStringLiteral("LblTotalCl"));
  LblNbxClearing = new QLabel(QStringLiteral("0.00"), clearing);
  LblNbxClearing->setObjectName(QStringLiteral("LblNbxClearing"));
  LblNbxClearing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblNbxClearing->setMinimumWidth(110);
  auto* fila1 = new QHBoxLayout;
  for (QPushButton* b : {CmdAgregarItemClearing, CmdModificarItemClearing, CmdBorrarItemClearing}) fila1->addWidget(b);
  fila1->addStretch(1);
  fila1->addWidget(lblLabels[size_t(etiqueta)]);
  fila1->addSpacing(20);
  fila1->addWidget(LblTotalCl);
  fila1->addWidget(LblNbxClearing);
  rec1->addWidget(GrillaClearing, 1);
  rec1->addLayout(fila1);
  tab->addTab(clearing, QStringLiteral("Clearing"));

  auto* observaciones = new QWidget(tab);
  auto* rec2 = new QVBoxLayout(observaciones);
  // Boxes 0, 1 and 2 carry the key of the observation row and are hidden later; the variant's box
  // holds the text. Its index must not be one of the first three, or a second box would take that
  // place.
  for (int i : {0, 1, 2, variante_.observacion}) {
    MtbObs[size_t(i)] = new MyTextBox(observaciones);
    MtbObs[size_t(i)]->setObjectName(QStringLiteral("MtbObs%1").arg(i));
  }
  MyTextBox* obs = MtbObs[size_t(variante_.observacion)];
  obs->setMultiLine(true);
  obs->setMaxLength(2000);
  obs->setKeysValidos(TodosLosCaracteres());
  rec2->addWidget(obs, 1);
  for (int i : {0, 1, 2}) rec2->addWidget(MtbObs[size_t(i)]);
  tab->addTab(observaciones, QStringLiteral("Observaciones"));

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(Picture1);
  principal->addWidget(cabecera_);
  principal->addWidget(tab, 1);
  principal->addWidget(BarradeEstado());
  resize(960, 680);

  // Standard buttons.
  connect(boton(BE::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(boton(BE::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(boton(BE::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(boton(BE::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(boton(BE::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(BE::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(boton(BE::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(boton(BE::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  // The argument of moverEnDetalle is the direction: 0 first, 1 previous, 2 next, 3 last. The
  // arrows walk the lines of the active list, not the documents.
  connect(boton(BE::CmdPrimero), &QAbstractButton::clicked, this, [this] { moverEnDetalle(0); });
  connect(boton(BE::CmdAnterior), &QAbstractButton::clicked, this, [this] { moverEnDetalle(1); });
  connect(boton(BE::CmdSiguiente), &QAbstractButton::clicked, this, [this] { moverEnDetalle(2); });
  connect(boton(BE::CmdUltimo), &QAbstractButton::clicked, this, [this] { moverEnDetalle(3); });
  connect(boton(BE::CmdOrden), &QAbstractButton::clicked, this, [this] {
    // The command goes to the active detail list, but carries the logical table name of the
    // document's controller.
    if (clDetalleActivo && cl) clDetalleActivo->EjecutarBotonMenu(0, cl->pfsNomLogicoTabla, QString());
  });
  connect(boton(BE::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1, QString(), QString());
  });

  // Line buttons.
  for (int i : {0, 1}) connect(CmdAgregarItem[size_t(i)], &QAbstractButton::clicked, this, [this, i] { CmdAgregarItem_Click(i); });
  connect(CmdModificarItem, &QAbstractButton::clicked, this, [this] { CmdModificarItem_Click(); });
  connect(CmdCopiarItem, &QAbstractButton::clicked, this, [this] { CmdCopiarItem_Click(); });
  connect(CmdDetalleItem, &QAbstractButton::clicked, this, [this] { CmdDetalleItem_Click(); });
  connect(CmdBorrarItem, &QAbstractButton::clicked, this, [this] { CmdBorrarItem_Click(); });
  if (CmdImportarItem) connect(CmdImportarItem, &QAbstractButton::clicked, this, [this] { CmdImportarItem_Click(); });
  connect(CmdAgregarItemClearing, &QAbstractButton::clicked, this, [this] { CmdAgregarItemClearing_Click(); });
  connect(CmdModificarItemClearing, &QAbstractButton::clicked, this, [this] { CmdModificarItemClearing_Click(); });
  connect(CmdBorrarItemClearing, &QAbstractButton::clicked, this, [this] { CmdBorrarItemClearing_Click(); });

  // Tabs, grids and timer.
  connect(tab, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });
  // The tabs getting or losing the focus make the shown tab's list the active one.
  tab->tabBar()->installEventFilter(this);
  // The grids are watched for focus, which changes the active list, and for the movement keys that
  // eventFilter takes over.
  for (QTableView* g : {grilla, GrillaClearing}) g->installEventFilter(this);
  connect(grilla, &QTableView::doubleClicked, this, [this] {
    if (CmdDetalleItem->isEnabled()) CmdDetalleItem_Click();
  });
  connect(TimerModif, &QTimer::timeout, this, [this, TimerModif] {
    FyG_NalvoTimer::ControlTiempoTranscurrido(*TimerModif, *this);
  });
  // Comes last because the detail controllers are tied to the two grids created above.
  construirDetalles();
}

VentanaIngresos::~VentanaIngresos() = default;

QPushButton* VentanaIngresos::agregarBoton(const QString& nombre, const QString& texto, QWidget* contenedor) {
  auto* b = new QPushButton(texto, contenedor);
  b->setObjectName(nombre);
  // In a dialog an auto-default button is pressed by Enter. These windows use Enter to go to the
  // next control, so it is switched off for every button made here.
  b->setAutoDefault(false);
  return b;
}

namespace {
// A control of an array, named by the array and its index.
template <class T, size_t N>
T* crearEn(std::array<T*, N>& arreglo, const char* prefijo, int indice, QWidget* padre) {
  // The parent owns the control and the array only points to it. The index is not checked, so it
  // must lie within the array. Prefix "Mtb" and index 3 give the object name "Mtb3".
  auto* c = new T(padre);
  c->setObjectName(QString::fromLatin1(prefijo) + QString::number(indice));
  arreglo[size_t(indice)] = c;
  return c;
}
}  // namespace

// Creates only the indexes that the twin lists; the other places stay as they were and are skipped
// elsewhere by null tests. It must run before armarFilaNumero, which uses text boxes 0, 1 and 3
// and combo 2.
void VentanaIngresos::crearControles(std::initializer_list<int> mtb, std::initializer_list<int> cbo,
                                     std::initializer_list<int> dtb, int ctb) {
  for (int i : mtb) crearEn(Mtb, "Mtb", i, cabecera_);
  for (int i : cbo)
    adaptadores_[size_t(i)] = std::make_unique<controles::AdaptadorComboBox>(crearEn(Cbo, "Cbo", i, cabecera_));
  for (int i : dtb) crearEn(Dtb, "Dtb", i, cabecera_);
  crearEn(Ctb, "Ctb", ctb, cabecera_);
  // The list of text boxes must contain 1, as the box is used here without a test. It stays hidden
  // but matters: its number is the key by which the clearing lines are read.
  Mtb[1]->setVisible(false);
}

// Lays out the first header row. MtbTapa shares one cell with the number box and starts hidden, so
// either can appear in the same place without moving the rest of the row.
void VentanaIngresos::armarFilaNumero(const QString& nombreTapa, const QString& nombreRelacionados) {
  MtbTapa = new MyTextBox(cabecera_);
  MtbTapa->setObjectName(nombreTapa);
  MtbTapa->setVisible(false);
  CmdDocuRelacionados = agregarBoton(nombreRelacionados, QStringLiteral("Doc. Relacionados"), cabecera_);
  connect(CmdDocuRelacionados, &QAbstractButton::clicked, this, [this] { CmdDocuRelacionados_Click(); });
  auto* numero = new QHBoxLayout;
  numero->setContentsMargins(0, 0, 0, 0);
  numero->addWidget(Mtb[3]);
  numero->addWidget(MtbTapa);
  QGridLayout* g = grillaCabecera_;
  g->addWidget(etiqueta(0, QStringLiteral("Ejercicio:"), Mtb[0]), 0, 0);
  g->addWidget(Mtb[0], 0, 1);
  g->addWidget(etiqueta(2, QStringLiteral("Documento Tipo:"), Cbo[2]), 0, 2);
  g->addWidget(Cbo[2], 0, 3);
  g->addWidget(etiqueta(3, QStringLiteral("Nº:"), Mtb[3]), 0, 4);
  g->addLayout(numero, 0, 5);
  g->addWidget(Mtb[1], 0, 6);
  g->addWidget(CmdDocuRelacionados, 0, 7);
}

// The label takes the given column and the control the next one, spread over "ancho" columns. A
// control at column 2 with width 3 fills columns 3 to 5, so the next label can start at 6.
void VentanaIngresos::ubicar(int indiceEtiqueta, const QString& texto, QWidget* control, int fila, int columna,
                             int ancho) {
  grillaCabecera_->addWidget(etiqueta(indiceEtiqueta, texto, control), fila, columna);
  grillaCabecera_->addWidget(control, fila, columna + 1, 1, ancho);
}

// Needs the header controls and cl to exist. A negative "modo" means that the control gets no
// validation entry.
void VentanaIngresos::registrarCabecera(std::initializer_list<RegistroCabecera> registros) {
  for (const RegistroCabecera& r : registros) {
    cl->AgregaControl(*r.control, r.clase, r.posicion, r.clave, -1, r.posicion);
    if (r.modo >= 0) cl->Controles->SetItemArrayValidacion(*r.control, r.modo);
  }
  // The collection point: its own message when the code is not found, and
  // the registry's other automatic check.
  controles::ComboTextBox& boca = *Ctb[size_t(variante_.bocaRecauda)];
  cl->Controles->SetItemArray(6, boca, 191);
  cl->Controles->SetItemArray(4, boca, true);
}

// The first label made for an index keeps its place in the array; a later one with that index is
// shown but not stored. This protects the position labels that the constructor put there. An index
// outside the array is not stored either.
QLabel* VentanaIngresos::etiqueta(int indice, const QString& texto, QWidget* control) {
  auto* l = new QLabel(texto, cabecera_);
  l->setObjectName(QStringLiteral("lblLabels%1").arg(indice));
  l->setBuddy(control);
  if (indice >= 0 && indice < int(lblLabels.size()) && !lblLabels[size_t(indice)]) lblLabels[size_t(indice)] = l;
  return l;
}

// The order is fixed: 0 resources, 1 clearing, 2 observations. It equals the order of the tabs,
// and GetDetalleActual uses the tab index directly as the index of the controller.
void VentanaIngresos::construirDetalles() {
  for (auto& d : clDetalles) d = std::make_unique<ClaseForm>();
  for (int i : {0, 1}) {
    // Each line grid follows its own list, not the document's recordset.
    QTableView* g = i == 0 ? Grilla() : GrillaClearing;
    // A table view has no selection model until it has a model, so this must come before the
    // connection to selectionModel().
    Func_NalvoABM::ModeloDeGrilla(*g);
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, i](const QModelIndex& actual, const QModelIndex&) {
              plataforma::Recordset* rs = clDetalles[size_t(i)]->pfrecPrincipal();
              // Grid rows count from 0 and recordset positions from 1, so row 4 is position 5. The
              // comparison avoids setting the position again when the recordset is already there,
              // as after a move that began in the recordset.
              if (rs && actual.isValid() && rs->AbsolutePosition() != actual.row() + 1)
                rs->setAbsolutePosition(actual.row() + 1);
              Grilla_CambioFila(i);
            });
  }
  // The resources list starts as the active one, matching the first tab.
  clDetalleActivo = clDetalles[0].get();
}

// Works on the model's columns, so the grid has to be loaded first. Of the ten clearing columns, 0
// to 3 and 6 have width 0 and are hidden, which leaves 4, 5, 7, 8 and 9. Columns beyond
// pfiCantCamposGrilla are hidden as well, so a query may fetch fields that the user does not see.
void VentanaIngresos::ocultarColumnasSinAncho(ClaseForm& c) {
  QTableView* g = c.pfGrillaPrincipal;
  if (!g || !g->model()) return;
  for (int i = 0; i < g->model()->columnCount(); ++i)
    g->setColumnHidden(i, i >= c.pfiCantCamposGrilla || c.GetItemArray(kArrayAnchos, i).toInt() == 0);
}

// ---------------------------------------------------------------------------
// Hooks

void VentanaIngresos::SetVariablesABMLocal() {
  // Sets up four controllers: cl for the document header and one for each detail. cl must already
  // exist, and its detail window is read below for the resource lines.
  cl->pfbRefrescarDatosABM = false;
  bMaestroAgregado = false;
  // The document itself is not browsed in a grid, although the controller is still given the
  // resources grid as its main one.
  cl->pfbHayGrilla = false;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfbTieneTablasAsociadas = true;
  cl->pfiCantCamposTabla = int(variante_.campos.size());
  cl->ReDimArray(kArrayCampos, cl->pfiCantCamposTabla, false);
  for (int i = 0; i < variante_.campos.size(); ++i) cl->SetItemArray(kArrayCampos, i, variante_.campos[i]);

  ClaseForm& recursos = *clDetalles[0];
  recursos.Version = 2;
  recursos.FormMaestro = this;
  recursos.pfsNomFisicoTabla = q("Recursos_Percibidos");
  recursos.pfsNomLogicoTabla = QStringLiteral("Recursos Percibidos");
  recursos.pfbHayGrilla = true;
  recursos.pfGrillaPrincipal = Grilla();
  configurarColumnas(recursos, variante_.columnasRecursos.data(), int(variante_.columnasRecursos.size()), 16);
  recursos.pfsCampoOrden = QStringLiteral("ejercicio");
  // Outside the DIN window the line dialog is taken from the document's controller; in the DIN
  // window it is not assigned here.
  if (!esDIN()) recursos.FormDetalle = cl->FormDetalle;

  ClaseForm& clearing = *clDetalles[1];
  clearing.Version = 2;
  clearing.FormMaestro = this;
  clearing.pfbHayGrilla = true;
  clearing.pfGrillaPrincipal = GrillaClearing;
  configurarColumnas(clearing, kColumnasClearing, 10, 10);
  clearing.pfsNomFisicoTabla = q("qmb_clering_comp");
  clearing.pfsNomLogicoTabla = QStringLiteral("Clearing de los redo");
  clearing.pfsCampoOrden = QStringLiteral("docu_nro_ing");
  clearing.pfsCampoOrdenSentido = 0;
  // The clearing-line dialog, once its library has registered it.
  if (RegistroVentanas::Existe(QStringLiteral("frmIngresosRecClrItems")))
    clearing.FormDetalle = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmIngresosRecClrItems"), this);

  ClaseForm& obs = *clDetalles[2];
  obs.Version = 2;
  obs.pfTipoBlanqueoControl = 2;
  obs.pfbHayGrilla = false;
  obs.pfsNomFisicoTabla = q("qmb_ingresos_obse");
  obs.pfsNomLogicoTabla = QStringLiteral("Observaciones de Ingresos");
  // Year -1 stands for no document, so this query returns the table's columns without rows.
  // CargarControlesLocal opens it to have a recordset for registering the observation controls.
  obs.pfsQuery = QStringLiteral(" SELECT * ") + QStringLiteral(" FROM ") + obs.pfsNomFisicoTabla +
                 QStringLiteral(" WHERE Ejercicio=-1");
  obs.pfsCampoOrden.clear();
}

void VentanaIngresos::PosCargarFormLocal() {
  // The form starts in the searching state with no document loaded, so the buttons that would
  // change or save one are switched off after it.
  cl->SetEstadoABM(kBuscando, true, true);
  for (BE b : {BE::CmdModificar, BE::CmdBorrar, BE::CmdGrabar, BE::CmdCancel}) boton(b)->setEnabled(false);
  // Hidden but still registered with the observations controller, for which they hold the key of
  // the row.
  for (int i : {0, 1, 2}) MtbObs[size_t(i)]->setVisible(false);
  SSTab1()->setCurrentIndex(0);
  querySeguimiento.clear();
}

void VentanaIngresos::CargarControlesLocal() {
  // The order matters. The header controls are registered before the field list is asked for, and
  // the combos are filled before InicializarBusqueda, which selects the document type in combo 2
  // by its code.
  RegistrarControlesCabecera();
  cl->GetCamposINSERT();
  CargarCombos();
  ConfigurarCampos();
  // A document that has not been annulled has no such date, so the box must accept being empty.
  Dtb[size_t(variante_.fechaAnulacion)]->setPermiteValueNull(true);
  InicializarBusqueda(true);

  // The registry needs an open recordset before the observation controls.
  ClaseForm& obs = *clDetalles[2];
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, obs.pfsQuery);
  // Without an open recordset the observation controls are left unregistered, while the header
  // prepared above stays usable.
  if (!rs->abierto()) return;
  obs.setPfrecPrincipal(rs);
  // The three hidden boxes are entered as key fields at positions 0 to 2, and the text follows at
  // position 3 as an ordinary field.
  for (int i : {0, 1, 2}) obs.AgregaControl(*MtbObs[size_t(i)], kAltaYModificacion, i, true, -1, i);
  obs.AgregaControl(*MtbObs[size_t(variante_.observacion)], kAltaYModificacion, 3, false, -1,
                    variante_.observacion);
}

void VentanaIngresos::VisualizarDatosLocal() {
  // Year and type are written again after the controls are filled, so the header still shows the
  // working year and the window's own type when there is no document to take them from.
  if (!cl) return;
  cl->VisualizarDatosViaControles();
  Mtb[0]->setText(QString::number(EjercicioActual));
  elegirCodigo(2, variante_.tipo);
}

void VentanaIngresos::CargarCombos() {
  using Func_NalvoGeneral::CargarComboDesdeTablaOQuery;
  CargarComboDesdeTablaOQuery(*Ctb[size_t(variante_.bocaRecauda)], QStringLiteral("BOCA_RECAUDADORA"), false);
  // Both combos offer the same two document types: 2 is the type of the document and the other
  // that of the regulating one. They are cleared first so that a second call does not double the
  // entries.
  for (int i : {2, variante_.regulador}) {
    Cbo[size_t(i)]->clear();
    controles::agregarItemCombo(*Cbo[size_t(i)], QStringLiteral("DIN"), QStringLiteral("DIN"));
    controles::agregarItemCombo(*Cbo[size_t(i)], QStringLiteral("REDO"), QStringLiteral("REDO"));
  }
  QComboBox* estado = Cbo[size_t(variante_.estado)];
  estado->clear();
  controles::agregarItemCombo(*estado, QStringLiteral("Regularizado"), QStringLiteral("R"));
  controles::agregarItemCombo(*estado, QStringLiteral("Anulado"), QStringLiteral("A"));
  // A combo selects its first entry by itself when one is added to an empty list. Setting -1
  // leaves them all without a choice, so no code is taken for one that the user picked.
  for (QComboBox* c : Cbo)
    if (c) c->setCurrentIndex(-1);
}

void VentanaIngresos::ConfigurarCampos() {
  // The box lets a dash through although numeroDe turns a text such as "12-3" into 0.
  Mtb[3]->setKeysValidos(QStringLiteral("0123456789-"));
  MyTextBox* juris = Mtb[size_t(variante_.jurisdiccion)];
  juris->setKeysValidos(QStringLiteral("0123456789"));
  juris->setMaxLength(10);
  Func_NalvoGeneral::SetFechaDefaultEjercicio(*Dtb[size_t(variante_.fechaRegistro)], QStringLiteral("N"));
}

// Built once and then reused. It takes the printable ASCII characters from 0x20 to 0x7E, the range
// 0xA0 to 0xFF and a few typographic signs; the control codes between the two ranges are left out.
QString VentanaIngresos::TodosLosCaracteres() {
  static const QString todos = [] {
    QString t;
    for (char16_t c = 0x20; c < 0x7F; ++c) t += QChar(c);
    for (char16_t c = 0xA0; c <= 0xFF; ++c) t += QChar(c);
    return t + QStringLiteral("–—‘’“”…€");
  }();
  return todos;
}

// Gives an empty text for an index that the twin did not create, so shared code may ask for a
// combo that only one window has.
QString VentanaIngresos::codigoCombo(int indice) const {
  const QComboBox* c = Cbo[size_t(indice)];
  return c ? controles::codigoItemCombo(*c, c->currentIndex()) : QString();
}

// Does nothing when the twin has no combo at that index.
void VentanaIngresos::elegirCodigo(int indice, const QString& codigo) {
  if (QComboBox* c = Cbo[size_t(indice)]) c->setCurrentIndex(controles::indiceComboPorCodigo(*c, codigo));
}

// ---------------------------------------------------------------------------
// Loading

void VentanaIngresos::GuardarClaveDocumento(bool Blanquear) {
  // Remembers the key of the document on the screen. The blank key of 0, empty and 0 has the same
  // values that InicializarBusqueda loads to show no document. The type is taken as the combo's
  // code and not as its visible text.
  if (Blanquear) {
    EjercicioDoc = 0;
    DocuTipoDoc.clear();
    DocuNroDoc = 0;
    return;
  }
  EjercicioDoc = int(numeroDe(Mtb[0]->Text()));
  DocuTipoDoc = codigoCombo(2);
  DocuNroDoc = numeroDe(Mtb[3]->Text());
}

// Loads the header by its key and then the three details. LlamadoDesdeMaestro says that the window
// itself asked, so focus and buttons are set too; the line dialogs call through
// LineasIngreso::LevantarMaestro with both flags false. MuestraCartel decides only whether a
// missing document is reported.
void VentanaIngresos::LevantaMaestroLocal(int ejercicio, const QString& docu_tipo, long long docu_nro,
                                          bool LlamadoDesdeMaestro, bool MuestraCartel) {
  const QString query = QStringLiteral("SELECT ") + cl->pfsCamposSELECT + QStringLiteral(" FROM ") + q("Ingresos") +
                        QStringLiteral(" WHERE ejercicio=") + n(ejercicio) + QStringLiteral(" AND Docu_Tipo=") +
                        plataforma::literalTextoSiempre(docu_tipo) + QStringLiteral(" AND Docu_Nro=") + n(docu_nro);
  cl->ArmarConsultaSimple(query, true);
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hay = rs && rs->RecordCount() > 0;
  if (!hay) {
    if (MuestraCartel) Func_NalvoErrores::MostrarMensaje(172, {cl->pfsNomLogicoTabla});
    if (LlamadoDesdeMaestro) {
      Func_NalvoGeneral::DarFoco(boton(BE::CmdImprimir));
      SetItemsActivo(-1);
      HabilitarNavegacionDetalle(true);
      // No document on the screen: nothing to print, modify or annul.
      for (BE b : {BE::CmdImprimir, BE::CmdModificar, BE::CmdBorrar}) boton(b)->setEnabled(false);
    }
  } else {
    if (LlamadoDesdeMaestro) {
      boton(BE::CmdImprimir)->setEnabled(true);
      // Runs after the header has been loaded, because the decision reads the state, the kind and
      // the order number of the document shown.
      DesHabBotonBorrarModif(QStringLiteral("M"));
      Grilla()->setEnabled(true);
      MostrarDescripciones(false);
      // In the collection window the focus goes to the resource lines, so the keys can move
      // through them at once. The DIN window leaves the focus where it is.
      if (!esDIN() && clDetalleActivo && clDetalleActivo->pfbHayGrilla) {
        Func_NalvoGeneral::DarFoco(Grilla());
        Func_NalvoABM::PintarGrilla(*clDetalleActivo);
      }
    }
    if (esDIN()) HabilitarNavegacionDetalle(true);
  }
  // The details come after the header because the clearing query takes its key from Mtb[1]. They
  // are loaded even when no document was found, which empties the lists that the previous document
  // had left.
  for (int d : {0, 1, 2}) LevantaDetallesLocal(ejercicio, docu_tipo, docu_nro, d);
}

// Reads one detail of the document: 0 resources, 1 clearing, 2 observations. It makes that detail
// active while it works and gives the place back to the shown tab at the end, so loading all three
// does not change which list the arrows move.
void VentanaIngresos::LevantaDetallesLocal(int ejercicio, const QString& docu_tipo, long long docu_nro, int detalle) {
  SetItemsActivo(detalle);
  ClaseForm& d = *clDetalleActivo;
  const plataforma::Recordset* anterior = d.pfrecPrincipal();
  // Taken before the recordset is replaced. It is true when the detail had rows or had not been
  // loaded yet, and it decides below whether an empty result must still be shown.
  const bool teniaFilas = !anterior || anterior->RecordCount() > 0;
  const QString tipo = plataforma::literalTextoSiempre(docu_tipo);
  // Clearing lines refer to the document's order number and not to its document number. An empty
  // box gives 0.
  const QString nroOrden = n(numeroDe(Mtb[1]->Text()));

  QString query;
  if (detalle == 0) {
    // The code is the AXT code padded to five digits, 12 giving 00012, or else the budget code
    // built from its parts: 1, 2, 3 and 14 give 0120314, the same form as
    // LineasIngreso::CodigoRecurso. The description makes the same choice, with AXT first.
    const QString codigo = QStringLiteral(
        "COALESCE(lpad(AXT.codigo_axt,5,'0'),"
        "    to_char(RP.tipo,'FM00') || to_char(RP.clase,'FM0') || to_char(RP.concepto,'FM00') || "
        "to_char(RP.subconcepto,'FM00')) codigoPE,"
        "COALESCE(AXT.descripcion,R.denominacion) denominacionPE,"
        "FP.descripcion forma_de_pago,Cl.descripcion clearing,importe,");
    // The joins are outer, so a line without a form of payment, clearing or AXT code still appears
    // in the grid.
    const QString desde =
        QStringLiteral(" FROM ") + q("recursos_percibidos") + QStringLiteral(" RP LEFT JOIN ") + q("recursos") +
        QStringLiteral(" R ON RP.ejercicio=R.anio_presup AND RP.tipo=R.tipo AND RP.clase=R.clase AND "
                       "RP.concepto=R.concepto AND RP.subconcepto=R.subconcepto LEFT JOIN ") +
        q("Formas_de_Pago") + QStringLiteral(" FP ON RP.forma_de_pago=FP.codigo LEFT JOIN ") + q("Clearing") +
        QStringLiteral(" Cl ON RP.Clearing=Cl.codigo LEFT JOIN ") + q("axt_recursos") +
        QStringLiteral(" AXT ON RP.ejercicio=AXT.ejercicio AND RP.codigo_axt=AXT.codigo_axt WHERE RP.ejercicio=") +
        n(ejercicio) + QStringLiteral(" AND RP.docu_tipo=") + tipo + QStringLiteral(" AND RP.docu_nro=") + n(docu_nro) +
        QStringLiteral(" ORDER BY RP.nro_orden");
    // The DIN query puts its two own columns first and translates the line state into words. The
    // other one returns the state as the stored letter, in last place.
    if (esDIN())
      query = QStringLiteral("SELECT RP.concepto_DI, RP.partida, ") + codigo +
              QString::fromLatin1(kEstadoLinea).arg(QStringLiteral("estado_recurso")) +
              QStringLiteral(" estado_recurso, RP.Nro_Orden, Tipo_Rec") + desde;
    else
      query = QStringLiteral("SELECT ") + codigo + QStringLiteral("RP.Nro_Orden, Tipo_Rec,RP.estado_recurso") + desde;
  } else if (detalle == 1) {
    query = QStringLiteral(" SELECT ejercicio,docu_nro_ing,nro_orden_cle,clering,c.descripcion as desc_clearing,importe,"
                           "estado, ") +
            QString::fromLatin1(kEstadoLinea).arg(QStringLiteral("estado")) +
            QStringLiteral(" descr_estado,origen_tipo,origen_nro  FROM ") + q("qmb_clering_comp") +
            QStringLiteral(" tcc JOIN ") + q("clearing") + QStringLiteral(" c ON tcc.clering=c.codigo WHERE ejercicio=") +
            n(EjercicioActual) + QStringLiteral(" AND docu_nro_ing=") + nroOrden +
            QStringLiteral(" ORDER BY tcc.clering, tcc.nro_orden_cle");
  } else {
    query = QStringLiteral(" SELECT * ") + QStringLiteral(" FROM ") + d.pfsNomFisicoTabla +
            QStringLiteral(" WHERE ejercicio=") + n(EjercicioActual) + QStringLiteral(" AND docu_tipo=") + tipo +
            QStringLiteral(" AND docu_nro=") + n(docu_nro);
  }
  // The controller keeps the text of its current query, replacing the one set when the form was
  // prepared.
  d.pfsQuery = query;

  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, query);
  if (!rs->abierto()) return;
  // An empty result replaces a list that had rows, so old lines do not stay on the screen. When
  // the list was already empty and the new result is empty too, grid and total are left alone, as
  // nothing would change.
  if (rs->RecordCount() > 0 || teniaFilas) {
    // The grid functions below receive only the controller, so the new recordset has to be in
    // place before they run.
    d.setPfrecPrincipal(rs);
    if (detalle < 2) {
      Func_NalvoABM::AnchoColumnasGrilla(d);
      Func_NalvoABM::CargaGrilla(d);
      ocultarColumnasSinAncho(d);
      // The total is summed by the database over the document's key and not from the grid.
      // COALESCE turns the null sum of no lines into 0.
      const QString total =
          detalle == 0
              ? QStringLiteral(" SELECT COALESCE(SUM(importe),0) FROM ") + q("Recursos_Percibidos") +
                    QStringLiteral(" RP  WHERE   RP.ejercicio=") + n(ejercicio) + QStringLiteral(" and RP.docu_tipo=") +
                    tipo + QStringLiteral(" and RP.docu_nro=") + n(docu_nro)
              : QStringLiteral(" SELECT COALESCE(SUM(importe),0) FROM ") + q("qmb_clering_comp") +
                    QStringLiteral(" C  WHERE   C.ejercicio=") + n(ejercicio) + QStringLiteral(" and C.docu_nro_ing=") +
                    nroOrden;
      const plataforma::Decimal importe =
          Func_NalvoGeneral::ObtenerValorSQL(total, plataforma::Valor(QStringLiteral("0"))).decimal();
      (detalle == 0 ? NbxTotal : NbxTotalClearing)->setValue(importe);
      (detalle == 0 ? LblNbx : LblNbxClearing)->setText(controles::textoNumero(importe, 2));
      mostrarPosicion(detalle);
    }
  }
  // The observation has no grid and is shown through its registered controls. This stands outside
  // the test above, so the box is refreshed after an empty result as well.
  if (detalle == 2) d.VisualizarDatosViaControles();
  HabilitarBotonesDetalle(true, false, detalle);
  SetItemsActivo(-1);
}

void VentanaIngresos::mostrarPosicion(int detalle) {
  // 77 is the resources label in both windows, while the clearing label has the index of the
  // variant. The text is made from the list's recordset, so call this after that has changed.
  QLabel* etiqueta = lblLabels[size_t(detalle == 0 ? 77 : variante_.etiquetaClearing)];
  etiqueta->setText(Func_NalvoGeneral::TextoPosicionRegistro(clDetalles[size_t(detalle)]->pfrecPrincipal(), 1));
}

// ---------------------------------------------------------------------------
// States

void VentanaIngresos::EntradaEnSeccion(int Seccion, bool MuestraCartel) {
  // The section guard runs a section again only to learn the buttons of the
  // shown document; the load then sets them as the window's own would.
  EntradaEnSeccion(Seccion, MuestraCartel, true);
}

// Decides both buttons anew, so it can switch them on as well as off. A wrong Modo shows an error,
// and the buttons are still set.
void VentanaIngresos::DesHabBotonBorrarModif(const QString& Modo) {
  if (Modo != QLatin1String("M") && Modo != QLatin1String("MD") && Modo != QLatin1String("D"))
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El parametro en DesHabBotonBorrarModif debe ser M, MD o D"),
                                           QStringLiteral("Error"));
  const QString estado = codigoCombo(variante_.estado);
  const bool buscando = cl && cl->IsBuscando();
  // Neither annulled ("A") nor regularised ("R").
  const bool vigente = estado != QLatin1String("A") && estado != QLatin1String("R");
  // A function and not a value, so the check runs only when the cheaper conditions before it in
  // the && chain already hold.
  const auto clearingLibre = [this] {
    return Glob_QMB::ClearingSinPendientes(int(numeroDe(Mtb[0]->Text())),
                                          Func_NalvoGeneral::NvlNumero(Mtb[1]->Text(), QStringLiteral("0")));
  };
  bool modificar = false;
  bool anular = false;
  if (esDIN()) {
    // The kind list offers no "E": a document of that kind is known by its row.
    QString tipo = codigoCombo(13);
    const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
    // The row is read only when the combo gives no code and the recordset stands on a row; a
    // position of 0 or less is not one.
    if (tipo.isEmpty() && rs && rs->RecordCount() > 0 && rs->AbsolutePosition() > 0)
      tipo = rs->campo(QStringLiteral("tipo_de_ingreso")).texto();
    // The DIN window is less strict about modifying than about annulling: a document in state "R"
    // of a kind other than "E" or "D" can be modified but not annulled. A document of kind "R"
    // cannot be annulled in any state.
    modificar = buscando && tipo != QLatin1String("E") && tipo != QLatin1String("D") && estado != QLatin1String("A");
    anular = buscando && vigente && tipo != QLatin1String("R") && clearingLibre();
  } else {
    // Outside the DIN window, state "R" or "A" rules out both actions, and annulling also needs
    // the clearing to have nothing pending.
    modificar = buscando && vigente;
    anular = buscando && vigente && clearingLibre();
  }
  boton(BE::CmdModificar)->setEnabled(modificar);
  boton(BE::CmdBorrar)->setEnabled(anular);
}

// Returns the window to browsing. TipoOperacion 0 is the value by which Mtb_KeyDown knows that
// typing a number begins a new search. With Blanquear false the document stays on the screen and
// only the controls change their state.
void VentanaIngresos::InicializarBusqueda(bool Blanquear) {
  TipoOperacion = 0;
  for (BE b : {BE::CmdConsultar, BE::CmdAgregar, BE::CmdCerrar}) boton(b)->setEnabled(true);
  for (BE b : {BE::CmdGrabar, BE::CmdCancel}) boton(b)->setEnabled(false);
  cl->DesHabControles(false, kGrisClaro);
  // The observation box is registered with the observations controller and not with cl, so the
  // call above does not reach it.
  MtbObs[size_t(variante_.observacion)]->setEnabled(false);
  Grilla()->setEnabled(true);
  if (Blanquear) {
    boton(BE::CmdModificar)->setEnabled(false);
    BlanquearCabecera(2);
    CmdDetalleItem->setEnabled(false);
    // The key of 0, empty and 0 stands for no document. The load then goes through its not-found
    // branch, which switches off printing, modifying and annulling, and the lists are emptied, all
    // without a message.
    LevantaMaestroLocal(0, QString(), 0, true, false);
  }
}

void VentanaIngresos::BlanquearCabecera(int TipoBlanqueo) {
  Func_NalvoGeneral::BlanquearControles(cl->Controles->controles(), TipoBlanqueo);
  MostrarDescripciones(true);
  // Clearing the controls may empty these two as well, and a search needs them: they are the fixed
  // part of the key, while the user types only the number.
  Mtb[0]->setText(QString::number(EjercicioActual));
  elegirCodigo(2, variante_.tipo);
}

// A negative number stands for the tab on the screen, and anything above 2 is ignored. The arrows
// are set again because they depend on whether the newly active list has rows. The observations
// have no grid to repaint.
void VentanaIngresos::SetItemsActivo(int DetalleActivo) {
  const int d = DetalleActivo < 0 ? GetDetalleActual() : DetalleActivo;
  if (d < 0 || d > 2) return;
  clDetalleActivo = clDetalles[size_t(d)].get();
  HabilitarFlechas();
  if (clDetalleActivo->pfbHayGrilla) Func_NalvoABM::PintarGrilla(*clDetalleActivo);
}

// The cast is needed only to call the non-const accessor from a const method; nothing is changed.
// Without tabs the resources list is assumed.
int VentanaIngresos::GetDetalleActual() const {
  const QTabWidget* t = const_cast<VentanaIngresos*>(this)->SSTab1();
  return t ? t->currentIndex() : 0;
}

// Ordering, searching and moving make sense only in a list with rows, so the six buttons go on and
// off together. For the observations they follow that detail's own recordset.
void VentanaIngresos::HabilitarFlechas() {
  const plataforma::Recordset* rs = clDetalleActivo ? clDetalleActivo->pfrecPrincipal() : nullptr;
  const bool hay = rs && rs->abierto() && rs->RecordCount() > 0;
  for (BE b : {BE::CmdOrden, BE::CmdBuscar, BE::CmdPrimero, BE::CmdUltimo, BE::CmdAnterior, BE::CmdSiguiente})
    if (QAbstractButton* bt = boton(b)) bt->setEnabled(hay);
}

void VentanaIngresos::moverEnDetalle(int como) {
  if (!clDetalleActivo) return;
  switch (como) {
    case 0: Func_NalvoABM::PrimerRegistroABM(*clDetalleActivo, false); break;
    case 1: Func_NalvoABM::AnteriorRegistroABM(*clDetalleActivo, false); break;
    case 2: Func_NalvoABM::SiguienteRegistroABM(*clDetalleActivo, false); break;
    default: Func_NalvoABM::UltimoRegistroABM(*clDetalleActivo, false); break;
  }
  // The income-by-collection window shows its header again after each move.
  if (variante_.visualizarAlMover && clDetalleActivo->pfbHayGrilla) VisualizarDatosLocal();
}

void VentanaIngresos::SSTab1_Click() {
  // Makes the list of the new tab active. While a document is being edited, the observation box is
  // enabled on reaching its tab, since InicializarBusqueda leaves it switched off.
  SetItemsActivo(-1);
  if (cl && cl->IsEditando() && GetDetalleActual() == 2) {
    MyTextBox* obs = MtbObs[size_t(variante_.observacion)];
    obs->setEnabled(true);
    Func_NalvoGeneral::DarFoco(obs);
  }
}

// ---------------------------------------------------------------------------
// Header events shared by the twins

void VentanaIngresos::conectarCabecera() {
  // Must be called after the twin has created its header: places without a control are skipped,
  // and a control created later would get no handlers.
  for (int i = 0; i < int(Mtb.size()); ++i) {
    MyTextBox* c = Mtb[size_t(i)];
    if (!c) continue;
    connect(c, &MyTextBox::Change, this, [this, i] { Mtb_Change(i); });
    connect(c, &MyTextBox::KeyDown, this, [this, i](int& tecla, int shift) { Mtb_KeyDown(i, tecla, shift); });
    connect(c, &MyTextBox::KeyPress, this, [this, i](int& tecla) {
      // 13 is Enter. The code arrives by reference and is set to 0 before moving on, so the sender
      // sees the key as used.
      if (tecla != 13) return;
      tecla = 0;
      Mtb_Enter(i);
    });
    // Focus arrives at the inner editor and not at the box around it, so the filter goes there.
    // eventFilter compares with Texto() for the same reason.
    c->Texto()->installEventFilter(this);
  }
  for (int i = 0; i < int(Cbo.size()); ++i) {
    QComboBox* c = Cbo[size_t(i)];
    if (!c) continue;
    // "activated" is sent when the user chooses an entry and not when code sets the index, so
    // loading a document does not count here as user activity.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this](int) {
      if (cl) cl->ControlDeTimer();
    });
    c->installEventFilter(this);
  }
  for (ComboTextBox* c : Ctb) {
    if (!c) continue;
    connect(c, &ComboTextBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
    connect(c, &ComboTextBox::KeyPress, this, [this](int& tecla) {
      if (tecla != 13) return;
      tecla = 0;
      if (cl) cl->ProximoControlEditable(true, false);
    });
    ConectarControlAConsultar(c);
    c->installEventFilter(this);
  }
  for (DateTimeBox* c : Dtb) {
    if (!c) continue;
    connect(c, &DateTimeBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
    // Enter arrives once here as a key press: one move to the next control.
    connect(c, &DateTimeBox::KeyPress, this, [this](int& tecla) {
      if (tecla != 13) return;
      tecla = 0;
      if (cl) cl->ProximoControlEditable(true, false);
    });
    c->installEventFilter(this);
  }
  // The cover box exists only if armarFilaNumero has run. It has its own Enter handler instead of
  // simply going to the next control.
  if (MtbTapa) {
    connect(MtbTapa, &MyTextBox::KeyPress, this, [this](int& tecla) {
      if (tecla != 13) return;
      tecla = 0;
      MtbTapa_Enter();
    });
    MtbTapa->Texto()->installEventFilter(this);
  }
}

void VentanaIngresos::Mtb_GotFocus(int Index) {
  if (cl) cl->SetControlEditableActual(*Mtb[size_t(Index)]);
}

void VentanaIngresos::Mtb_LostFocus(int) {}

void VentanaIngresos::Mtb_Change(int) {
  if (cl) cl->ControlDeTimer();
}

void VentanaIngresos::Mtb_KeyDown(int Index, int& KeyCode, int Shift) {
  // Only the number box while browsing is of interest: changing the number there means that
  // another document is wanted, so the one shown is cleared. During an edit the key passes
  // untouched.
  if (Index != 3 || TipoOperacion != 0) return;
  // The box reports the family's key codes; the edit test takes Qt's.
  int tecla = KeyCode;
  // The box sends 8 for Backspace and 46 for Delete, which Qt numbers differently. Digits have the
  // same value in both and need no change.
  if (tecla == 8) tecla = Qt::Key_Backspace;
  else if (tecla == 46) tecla = Qt::Key_Delete;
  Qt::KeyboardModifiers mods;
  // Shift is a sum of bits: 1 for Shift, 2 for Control and 4 for Alt, so 3 means Shift and Control
  // together.
  if (Shift & 1) mods |= Qt::ShiftModifier;
  if (Shift & 2) mods |= Qt::ControlModifier;
  if (Shift & 4) mods |= Qt::AltModifier;
  if (Func_NalvoGeneral::EsTeclaDeEdicion(tecla, QStringLiteral("0123456789"), mods)) LimpiarDocumentoMostrado();
}

// Clears the screen while the user is typing a new number. It is called from the key-down handler
// and must leave the focus and the caret in the number box as it found them.
void VentanaIngresos::LimpiarDocumentoMostrado() {
  // The key is typed where the caret stood: the load below moves the focus
  // away and back, which would leave the whole number selected.
  auto* caja = qobject_cast<QLineEdit*>(Mtb[3]->Texto());
  const int cursor = caja ? caja->cursorPosition() : -1;
  BlanquearCabecera(2);
  LevantaMaestroLocal(0, QString(), 0, true, false);
  HabilitarBotonesDetalle(true, true, 0);
  // The observation of the document whose number stood in the box.
  const QString condicion = QStringLiteral(" FROM ") + q("qmb_ingresos_obse") + QStringLiteral(" WHERE ejercicio=") +
                            n(numeroDe(Mtb[0]->Text())) + QStringLiteral("    AND docu_tipo=") +
                            plataforma::literalTextoSiempre(codigoCombo(2)) + QStringLiteral("    AND docu_nro=") +
                            n(numeroDe(Mtb[3]->Text()));
  // The row is counted first, so the observation box is written only when there is an observation
  // for that key.
  if (Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(" SELECT COUNT(1) ") + condicion,
                                         plataforma::Valor(QStringLiteral("0")))
          .entero() > 0)
    MtbObs[size_t(variante_.observacion)]->setText(
        Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(" SELECT observaciones ") + condicion).texto());
  Func_NalvoGeneral::DarFoco(Mtb[3]);
  // Runs after the focus has returned, because taking the focus would change the caret again. The
  // value -1 means that the inner editor is not a line edit and there is no caret to restore.
  if (caja && cursor >= 0) caja->setCursorPosition(cursor);
}

void VentanaIngresos::Mtb_Enter(int) {
  if (cl) cl->ProximoControlEditable(true, false);
}

void VentanaIngresos::Cbo_GotFocus(int Index) {
  // The controller is given the combo's adapter and not the QComboBox itself, the same adapter
  // that crearControles made for that index.
  if (cl) cl->SetControlEditableActual(adaptador(Index));
}

void VentanaIngresos::Cbo_Enter(int) {
  if (cl) cl->ProximoControlEditable(true, false);
}

// ---------------------------------------------------------------------------
// Activation, keys, closing

void VentanaIngresos::showEvent(QShowEvent* evento) {
  // Runs on each show, but the first-time work inside Form_Activate is protected by its own flag.
  VentanaABM::showEvent(evento);
  Form_Activate();
}

void VentanaIngresos::Form_Activate() {
  frmResources::Instancia().GetInfoResources(*this);
  if (!cl) return;
  // Both flags must hold. primeraActivacion_ is cleared before the work starts, so another
  // activation caused by that work does not repeat it. If cl is still missing, the method has
  // already returned and the first-time work waits for the next activation.
  if (cl->pfbCargandoForm && primeraActivacion_) {
    primeraActivacion_ = false;
    PrimeraActivacion();
    MostrarDescripciones(true);
    Mtb[0]->setText(QString::number(EjercicioActual));
    HabilitarSeccion(0, true, true, true);
    // Set after HabilitarSeccion, so the window's own type is the one left selected whatever the
    // section did to the combo.
    elegirCodigo(2, variante_.tipo);
    for (int d : {0, 1, 2}) HabilitarBotonesDetalle(true, true, d);
  }
  cl->pfbCargandoForm = false;
}

void VentanaIngresos::closeEvent(QCloseEvent* evento) {
  // While an edit is open the close button is off, and so is the frame's.
  if (isVisible() && !boton(BE::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
  // The recordsets are released only once the closing has been accepted; after a refusal the
  // window goes on using them.
  if (evento->isAccepted())
    for (auto& d : clDetalles) d->setPfrecPrincipal(nullptr);
}

// Turns Qt's focus and key events into the handlers of the form. Focus events are only observed
// and still go on to the base class; a handled Enter in a combo and the movement keys in a grid
// end here.
bool VentanaIngresos::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
    const bool entra = tipo == QEvent::FocusIn;
    for (int i = 0; i < int(Mtb.size()); ++i)
      if (Mtb[size_t(i)] && objeto == Mtb[size_t(i)]->Texto()) entra ? Mtb_GotFocus(i) : Mtb_LostFocus(i);
    for (int i = 0; i < int(Cbo.size()); ++i)
      if (Cbo[size_t(i)] && objeto == Cbo[size_t(i)] && entra) Cbo_GotFocus(i);
    for (ComboTextBox* c : Ctb)
      if (c && objeto == c && entra && cl) cl->SetControlEditableActual(*c);
    for (DateTimeBox* c : Dtb)
      if (c && objeto == c && entra && cl) cl->SetControlEditableActual(*c);
    if (MtbTapa && objeto == MtbTapa->Texto()) entra ? MtbTapa_GotFocus() : MtbTapa_LostFocus();
    // Runs when the tab bar gains the focus and also when it loses it, so the active list always
    // matches the shown tab afterwards.
    if (SSTab1() && objeto == SSTab1()->tabBar()) SetItemsActivo(-1);
    if (entra && objeto == Grilla()) Grilla_GotFocus();
    if (entra && objeto == GrillaClearing) GrillaClearing_GotFocus();
  } else if (tipo == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    for (int i = 0; i < int(Cbo.size()); ++i)
      if (Cbo[size_t(i)] && objeto == Cbo[size_t(i)] && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // The event is consumed after the move; passed on, Enter would also reach the combo and
        // the dialog.
        Cbo_Enter(i);
        return true;
      }
    if (objeto == Grilla() || objeto == GrillaClearing) {
      // Both grids send every key to the same handler, which acts on the key code alone.
      Grilla_KeyDown(k->key());
      const int t = k->key();
      // These four keys are held back from the table view, which would otherwise move the current
      // row by itself as well. Other keys go on to it.
      if (t == Qt::Key_PageUp || t == Qt::Key_PageDown || t == Qt::Key_Up || t == Qt::Key_Down) return true;
    }
  }
  return VentanaABM::eventFilter(objeto, evento);
}
