/*
 * Builds the window for tax retention documents, with eight header fields above three grids, and
 * decides which buttons the current document, row and edit mode allow. A typed number, a pick from
 * the filter or a reload ends in LevantaMaestroLocal, which opens the header query, shows it and
 * then has LevantaDetallesLocal fill each tab for the same key. Button rules hang on lModoEdicion,
 * which is 0 when nothing is being edited and must be set before a load, because the load reads
 * it. clItemsActivo points at the ClaseForm of the tab shown, and the sort, search and movement
 * buttons act through it. SetVariablesABMLocal has to describe tables and columns before the first
 * load.
 */
#include "treasury/retentions/frmREIM.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/frmResources.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "forms/VentanaFiltro.h"
#include "treasury/retentions/ReglasREIM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;
using Func_NalvoGeneral::NvlNumero;
using Func_NalvoOwner::CalificarConOwner;

namespace {

const QColor kGrisClaro{224, 224, 224};
constexpr int kDocumentoInexistente = 408;

// One grid column: field name, heading and width. A width of 0 keeps the column in the recordset
// but hides it, as LevantaDetallesLocal does for ejercicio. Entries follow the order of the SELECT
// for their tab, because columns are hidden by index: moving one without the other would hide the
// wrong column.
struct Columna {
  const char* campo;
  const char* titulo;
  int ancho;
};
// The lines with their vouchers; the columns after 14 are read, not shown.
const Columna kRetenciones[15] = {
    {"ejercicio", "", 0},         {"docu_tipo", "", 0},         {"docu_nro", "", 0},
    {"fecha_de_registro", "Fecha de Registro", 6}, {"retencion", "Retención", 14}, {"codigo", "Código", 4},
    {"origen_tipo", "Tipo", 4},   {"origen_nro", "Número", 9},  {"cuenta", "Cuenta", 8},
    {"fecha", "Fecha", 6},        {"importe", "Importe", 9},    {"origen_tipo_dep", "", 0},
    {"origen_nro_dep", "", 0},    {"dec_estado", "Estado", 7},  {"estado", "", 0}};
const Columna kComposicion[9] = {
    {"ejercicio", "", 0}, {"docu_tipo", "", 0}, {"docu_nro", "", 0}, {"REIM", "Documento", 7},
    {"retencion", "Retención", 8}, {"codigo", "Código", 8}, {"importe", "Importe", 8}, {"fecha", "Fecha", 6},
    {"estado", "Estado", 6}};
const Columna kRelacion[6] = {{"REIM", "Documento", 7}, {"retencion", "Retención", 8}, {"codigo", "Código", 8},
                              {"origen_tipo", "Tipo", 4}, {"origen_nro", "Número", 6}, {"cuenta", "Cuenta", 8}};

// Copies a column table into a ClaseForm. N is deduced from the array, so adding a row to a table
// resizes everything with it. The three arrays get their size before the loop writes into them.
template <size_t N>
void columnas(ClaseForm& c, const Columna (&cols)[N]) {
  c.pfiCantCamposGrilla = int(N);
  c.pfiCantCamposTabla = int(N);
  for (int codigo : {kArrayCampos, kArrayTitulos, kArrayAnchos}) c.ReDimArray(codigo, int(N), false);
  for (size_t i = 0; i < N; ++i)
    c.SetItemArrayCampoTabla(int(i), QString::fromUtf8(cols[i].campo), QString::fromUtf8(cols[i].titulo),
                             cols[i].ancho);
}

// A number typed or shown as text: its trimmed digits, or "0".
QString normalizado(const QString& texto) {
  // The result goes unquoted into SQL, so text that is not a whole 64-bit number must not get
  // through: " 15 " gives "15", while "", "12a" or a number too long for 64 bits gives "0".
  bool ok = false;
  const QString t = texto.trimmed();
  t.toLongLong(&ok);
  return ok ? t : QStringLiteral("0");
}

// Counts a missing ClaseForm, a missing recordset and a closed one as 0 rows, so callers can test
// for rows without checking each of these first.
int filas(const ClaseForm* c) {
  const plataforma::Recordset* rs = c ? c->pfrecPrincipal() : nullptr;
  return rs && rs->abierto() ? rs->RecordCount() : 0;
}

}  // namespace

// Creates the controls, wires their signals and gives each grid its ClaseForm. No data is read
// here; the tables and columns are set later in SetVariablesABMLocal.
frmREIM::frmREIM(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmREIM"));
  setWindowTitle(QStringLiteral("Retenciones Impositivas"));

  auto* Picture1 = new QHBoxLayout;
  // The object name and the caption can differ: CmdBorrar is shown as "Anular", since the document
  // is voided and not deleted.
  const std::pair<const char*, const char*> botones[] = {
      {"CmdAgregar", "Agregar"},     {"CmdModificar", "Modificar"}, {"CmdBorrar", "Anular"},
      {"CmdGrabar", "Grabar"},       {"CmdCancel", "Cancelar"},     {"CmdConsultar", "Consultar"},
      {"CmdBuscar", "Buscar"},       {"CmdOrden", "Orden"},         {"CmdImprimir", "Imprimir"},
      {"CmdHerramientas", "Herramientas"}, {"CmdPrimero", "|<"},    {"CmdAnterior", "<"},
      {"CmdSiguiente", ">"},         {"CmdUltimo", ">|"},           {"CmdCerrar", "Cerrar"}};
  for (const auto& [nombre, texto] : botones)
    Picture1->addWidget(agregarBoton(QString::fromUtf8(nombre), QString::fromUtf8(texto)));
  Picture1->addStretch(1);
  auto* TimerModif = new QTimer(this);
  TimerModif->setObjectName(QStringLiteral("TimerModif"));

  // Header.
  auto* cabecera = new QGroupBox(this);
  auto* g = new QGridLayout(cabecera);
  auto etiqueta = [cabecera](const QString& texto, QWidget* control) {
    auto* l = new QLabel(texto, cabecera);
    l->setBuddy(control);
    return l;
  };
  Nbx0 = new numberBox(cabecera);
  Nbx0->setObjectName(QStringLiteral("Nbx0"));
  Cbo1 = new QComboBox(cabecera);
  Cbo1->setObjectName(QStringLiteral("Cbo1"));
  Mtb2 = new MyTextBox(cabecera);
  Mtb2->setObjectName(QStringLiteral("Mtb2"));
  Cbo6 = new QComboBox(cabecera);
  Cbo6->setObjectName(QStringLiteral("Cbo6"));
  // The slot equals the digit in the combo's name, which is also its column index in the header.
  // CargarControlesLocal hands over these adapters in place of the combos themselves.
  adaptadores_[1] = std::make_unique<controles::AdaptadorComboBox>(Cbo1);
  adaptadores_[6] = std::make_unique<controles::AdaptadorComboBox>(Cbo6);
  // Slots follow the header column numbers too, so 6 is skipped: that column is the state, shown
  // in Cbo6.
  for (int i : {3, 4, 5, 7}) {
    Dtb[size_t(i)] = new DateTimeBox(cabecera);
    Dtb[size_t(i)]->setObjectName(QStringLiteral("Dtb%1").arg(i));
  }
  g->addWidget(etiqueta(QStringLiteral("Ejercicio:"), Nbx0), 0, 0);
  g->addWidget(Nbx0, 0, 1);
  g->addWidget(etiqueta(QStringLiteral("Documento Tipo:"), Cbo1), 0, 2);
  g->addWidget(Cbo1, 0, 3);
  g->addWidget(etiqueta(QStringLiteral("Nº:"), Mtb2), 0, 4);
  g->addWidget(Mtb2, 0, 5);
  g->addWidget(etiqueta(QStringLiteral("Fecha de emisión:"), Dtb[3]), 0, 6);
  g->addWidget(Dtb[3], 0, 7);
  g->addWidget(etiqueta(QStringLiteral("Desde:"), Dtb[4]), 1, 0);
  g->addWidget(Dtb[4], 1, 1);
  g->addWidget(etiqueta(QStringLiteral("Hasta:"), Dtb[5]), 1, 2);
  g->addWidget(Dtb[5], 1, 3);
  g->addWidget(etiqueta(QStringLiteral("Estado:"), Cbo6), 1, 4);
  g->addWidget(Cbo6, 1, 5);
  g->addWidget(etiqueta(QStringLiteral("Fecha de Anulación:"), Dtb[7]), 1, 6);
  g->addWidget(Dtb[7], 1, 7);

  // Tabs.
  auto* tab = new QTabWidget(this);
  tab->setObjectName(QStringLiteral("SSTab1"));
  const char* titulos[3] = {"Retenciones", "Composición", "Relación"};
  for (int i = 0; i < 3; ++i) {
    auto* pagina = new QWidget(tab);
    auto* rec = new QVBoxLayout(pagina);
    GrillaItems[size_t(i)] = new QTableView(pagina);
    GrillaItems[size_t(i)]->setObjectName(QStringLiteral("GrillaItems%1").arg(i));
    if (i == 0) {
      // The grid's own headers are off: labels name the columns.
      rec->addWidget(new QLabel(QStringLiteral("Fecha de Registro | Retención | Código | Comprobante: Tipo, Número | "
                                               "Cuenta | Fecha | Importe | Estado"),
                                pagina));
      GrillaItems[0]->horizontalHeader()->hide();
    }
    rec->addWidget(GrillaItems[size_t(i)], 1);
    if (i == 0) {
      auto* fila = new QHBoxLayout;
      CmdAgregarItem0 = agregarBoton(QStringLiteral("CmdAgregarItem0"), QStringLiteral("Agr&egar"));
      CmdModificarItem0 = agregarBoton(QStringLiteral("CmdModificarItem0"), QStringLiteral("Mod&ificar"));
      CmdDetalleItem0 = agregarBoton(QStringLiteral("CmdDetalleItem0"), QStringLiteral("&Detalle"));
      CmdBorrarItem0 = agregarBoton(QStringLiteral("CmdBorrarItem0"), QStringLiteral("B&orrar"));
      cmdAnularItem0 = agregarBoton(QStringLiteral("cmdAnularItem0"), QStringLiteral("Anular"));
      for (QPushButton* b : {CmdAgregarItem0, CmdModificarItem0, CmdDetalleItem0, CmdBorrarItem0, cmdAnularItem0})
        fila->addWidget(b);
      fila->addStretch(1);
      // Filled by LevantaDetallesLocal from ReglasREIM::TotalLineas, not by adding up the grid
      // rows.
      NbxTotal8 = new numberBox(pagina);
      NbxTotal8->setObjectName(QStringLiteral("NbxTotal8"));
      NbxTotal8->setDecimales(2);
      fila->addWidget(new QLabel(QStringLiteral("Total comprobantes:"), pagina));
      fila->addWidget(NbxTotal8);
      rec->addLayout(fila);
    }
    tab->addTab(pagina, QString::fromUtf8(titulos[i]));
  }

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(Picture1);
  principal->addWidget(cabecera);
  principal->addWidget(tab, 1);
  principal->addWidget(BarradeEstado());
  resize(980, 620);

  using B = BotonEstandar;
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { CmdCerrar_Click(); });
  connect(boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(boton(B::CmdPrimero), &QAbstractButton::clicked, this, [this] { moverEnItems(0); });
  connect(boton(B::CmdAnterior), &QAbstractButton::clicked, this, [this] { moverEnItems(1); });
  connect(boton(B::CmdSiguiente), &QAbstractButton::clicked, this, [this] { moverEnItems(2); });
  connect(boton(B::CmdUltimo), &QAbstractButton::clicked, this, [this] { moverEnItems(3); });
  // Sorting works on the tab shown. In modes 1 and 2 Grabar and Cancelar are switched on again
  // afterwards, whatever state the sort left them in, so an edit in progress can still be saved or
  // dropped.
  connect(boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!clItemsActivo) return;
    clItemsActivo->EjecutarBotonMenu(0);
    formatoColumnas();
    if (lModoEdicion == 1 || lModoEdicion == 2)
      for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(true);
  });
  connect(boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    // The grid search over the tab shown, the found row made current.
    if (!clItemsActivo || !clItemsActivo->pfGrillaPrincipal) return;
    clItemsActivo->pfControlBuscar = clItemsActivo->pfGrillaPrincipal.data();
    clItemsActivo->BuscarEnEstructuras();
    if (clItemsActivo == aClItems[0].get()) ReglasFilaActual();
  });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  connect(CmdAgregarItem0, &QAbstractButton::clicked, this, [this] { CmdAgregarItem_Click(); });
  connect(CmdModificarItem0, &QAbstractButton::clicked, this, [this] { CmdModificarItem_Click(); });
  connect(CmdDetalleItem0, &QAbstractButton::clicked, this, [this] { CmdDetalleItem_Click(); });
  connect(cmdAnularItem0, &QAbstractButton::clicked, this, [this] { cmdAnularItem_Click(); });
  // "B&orrar" has no action: a voucher is never deleted here.
  connect(GrillaItems[0], &QTableView::doubleClicked, this, [this] {
    if (CmdDetalleItem0->isEnabled() && CmdDetalleItem0->isVisible()) CmdDetalleItem_Click();
  });
  connect(Mtb2, &MyTextBox::KeyDown, this, [this](int& tecla, int) { Mtb2_KeyDown(tecla); });
  connect(Mtb2, &MyTextBox::KeyPress, this, [this](int& tecla) { Mtb2_KeyPress(tecla); });
  // Needed for eventFilter to see Mtb2 gain the focus, which is what arms the Consultar button.
  Mtb2->installEventFilter(this);
  connect(Dtb[5], &DateTimeBox::KeyDown, this, [this](int& tecla, int) {
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == 13) GenerarHasta();
  });
  // Connected after the tabs are added: the first addTab emits currentChanged, and at that moment
  // aClItems holds no objects for SetItemsActivo to point at.
  connect(tab, &QTabWidget::currentChanged, this, [this](int) { SetItemsActivo(-1); });
  // The inactivity timer does nothing when it ticks in this window.
  connect(TimerModif, &QTimer::timeout, this, [] {});

  // An empty stand-by object, so that clItemsActivo points at something before a tab is chosen. It
  // has no recordset, so filas gives 0 for it.
  clVacio_ = std::make_unique<ClaseForm>();
  for (int i = 0; i < 3; ++i) {
    aClItems[size_t(i)] = std::make_unique<ClaseForm>();
    QTableView* grilla = GrillaItems[size_t(i)];
    // Runs before selectionModel() is read: a view without a model has no selection model, and a
    // later setModel would create a new one and leave this connection behind.
    Func_NalvoABM::ModeloDeGrilla(*grilla);
    connect(grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, i](const QModelIndex& actual, const QModelIndex&) {
              plataforma::Recordset* rs = aClItems[size_t(i)]->pfrecPrincipal();
              if (!rs || !actual.isValid()) return;
              // Grid rows count from 0 and recordset positions from 1, so row 0 is position 1. The
              // comparison avoids moving a recordset that is already there, as happens when the
              // recordset moved first and the grid followed.
              if (rs->AbsolutePosition() != actual.row() + 1) rs->setAbsolutePosition(actual.row() + 1);
              if (i == 0) ReglasFilaActual();
            });
  }
  clItemsActivo = clVacio_.get();
}

// The ClaseForm objects and combo adapters are released by their unique_ptr members; the widgets
// belong to their Qt parents and need no delete.
frmREIM::~frmREIM() = default;

// The button is owned by the window as its Qt parent. Auto-default is turned off because in a
// dialog such a button can be pressed by Enter, and Enter in Mtb2 has to start a load instead.
QPushButton* frmREIM::agregarBoton(const QString& nombre, const QString& texto) {
  auto* b = new QPushButton(texto, this);
  b->setObjectName(nombre);
  b->setAutoDefault(false);
  return b;
}

// ---------------------------------------------------------------------------
// Hooks

void frmREIM::SetVariablesABMLocal() {
  vectoresCheque.Vaciar();
  struct Tab {
    const char* tabla;
    const char* logico;
    const char* orden;
  };
  // One row per tab, in tab order. The sort fields here last only until the first load, when
  // LevantaDetallesLocal sets its own. For the third tab the rows are read from
  // TMP_QMB_REIM_RI_RPT and not from the view named here.
  const Tab tabs[3] = {{"QMB_VisREIM", "Retenciones", ""},
                       {"QMB_VisREIMComposicion", "Composición del REIM", "REIM"},
                       {"qmb_visreimcomposicionRel", "Relación de la Comp. del REIM", "REIM"}};
  for (int i = 0; i < 3; ++i) {
    ClaseForm& c = *aClItems[size_t(i)];
    c.Version = 2;
    c.FormMaestro = this;
    c.pfbHayGrilla = true;
    c.pfsCampoOrdenSentido = 0;
    c.pfsNomFisicoTabla = CalificarConOwner(QString::fromUtf8(tabs[i].tabla));
    c.pfsNomLogicoTabla = QString::fromUtf8(tabs[i].logico);
    c.pfsCampoOrden = QString::fromUtf8(tabs[i].orden);
    c.pfGrillaPrincipal = GrillaItems[size_t(i)];
  }
  columnas(*aClItems[0], kRetenciones);
  columnas(*aClItems[1], kComposicion);
  columnas(*aClItems[2], kRelacion);
  // The header has no grid: its row is shown through the controls registered in
  // CargarControlesLocal.
  cl->pfbHayGrilla = false;
  cl->pfiCantCamposGrilla = 8;
  cl->pfiCantCamposTabla = 8;
  cl->ReDimArray(kArrayCampos, 8, false);
  // The position in this list is the number that CargarControlesLocal passes to AgregaControl:
  // "estado" is 6 and goes with Cbo6, "fecha_anula" is 7 and goes with Dtb[7]. Changing the order
  // here means changing those numbers too.
  const char* campos[8] = {"Ejercicio", "Docu_Tipo", "Docu_Nro", "Fecha_de_registro",
                           "fecha_desde", "fecha_hasta", "estado", "fecha_anula"};
  for (int i = 0; i < 8; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromUtf8(campos[i]));
  clItemsActivo = clVacio_.get();
}

void frmREIM::PosCargarFormLocal() {
  // The combos are filled first, so they have entries before the window enters the search state.
  // The buttons are switched off last, after SetEstadoABM, so that its own button changes cannot
  // leave them on while no document is loaded.
  CargarCombos();
  cl->SetEstadoABM(kBuscando, true, true);
  for (BotonEstandar b : {BotonEstandar::CmdImprimir, BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar,
                          BotonEstandar::CmdCancel})
    boton(b)->setEnabled(false);
}

void frmREIM::CargarControlesLocal() {
  // The three controls passed with true are exercise, type and number, the same fields that
  // LevantaMaestroLocal uses to find a document. The controls are registered before
  // GetCamposINSERT is called.
  cl->AgregaControl(*Nbx0, kSoloEscritura, 0, true);
  cl->AgregaControl(*adaptadores_[1], kSoloEscritura, 1, true);
  cl->AgregaControl(*Mtb2, kSoloEscritura, 2, true);
  cl->AgregaControl(*Dtb[3], kSoloEscritura, 3, false);
  cl->AgregaControl(*Dtb[4], kSoloEscritura, 4, false);
  cl->AgregaControl(*Dtb[5], kSoloAlta, 5, false);
  cl->AgregaControl(*adaptadores_[6], kSoloEscritura, 6, false);
  cl->AgregaControl(*Dtb[7], kFueraDeInsert, 7, false);
  cl->GetCamposINSERT();
  // The total is calculated, so it cannot be typed over.
  Func_NalvoGeneral::HabilitarControl(*NbxTotal8, false);
  // An exercise is a year: without decimals or a thousands separator 2024 reads as 2024 and not as
  // 2.024,00.
  Nbx0->setDecimales(0);
  Nbx0->setSeparadorMiles(QString());
  Mtb2->setKeysValidos(QStringLiteral("0123456789"));
  // Comes after the controls are registered, because it ends in a load that shows its result
  // through them.
  RestablecerVentana();
  boton(BotonEstandar::CmdBorrar)->setToolTip(QStringLiteral("Anular [Alt+B]"));
  // The voiding date may be blank, so the box has to accept null.
  Dtb[7]->setPermiteValueNull(true);
}

void frmREIM::VisualizarDatosLocal() {
  if (cl) cl->VisualizarDatosViaControles();
}

// The argument is ignored: printing goes off in both cases, and LevantaMaestroLocal turns it on
// again when a document is found outside mode 1.
void frmREIM::DesHabFormABMLocal(bool) { boton(BotonEstandar::CmdImprimir)->setEnabled(false); }

// ---------------------------------------------------------------------------
// Frame

void frmREIM::CargarCombos() {
  // Each combo is cleared first, so a second call does not duplicate its entries. The rules in
  // this window compare the one-letter codes N, A and D, not the captions. Index -1 in Cbo6 means
  // that no document is shown.
  Cbo6->clear();
  controles::agregarItemCombo(*Cbo6, QStringLiteral("Normal"), QStringLiteral("N"));
  controles::agregarItemCombo(*Cbo6, QStringLiteral("Anulado"), QStringLiteral("A"));
  controles::agregarItemCombo(*Cbo6, QStringLiteral("Depositado"), QStringLiteral("D"));
  Cbo6->setCurrentIndex(-1);
  Cbo1->clear();
  controles::agregarItemCombo(*Cbo1, QStringLiteral("REIM"), QStringLiteral("REIM"));
  Cbo1->setCurrentIndex(0);
}

// Gives the code behind the caption, or an empty string when nothing is selected. An empty state
// matches none of N, A and D, so tests for equality fail on it while tests such as != "A" pass.
QString frmREIM::EstadoDocumento() const {
  return Cbo6->currentIndex() < 0 ? QString() : controles::codigoItemCombo(*Cbo6, Cbo6->currentIndex());
}

// An empty box counts as document 0.
long long frmREIM::NroDocumento() const { return NvlNumero(Mtb2->Text(), QStringLiteral("0")).toLongLong(); }

int frmREIM::EjercicioDocumento() const { return int(Nbx0->Value().parteEntera()); }

// Takes the window back to its idle state. The fields are emptied by loading the key 0, "", 0
// through the normal path, with the not-found message turned off.
void frmREIM::RestablecerVentana() {
  // Set before the load below, which reads it for the buttons and for the way the relation rows
  // are written.
  lModoEdicion = 0;
  for (BotonEstandar b : {BotonEstandar::CmdConsultar, BotonEstandar::CmdAgregar, BotonEstandar::CmdCerrar})
    boton(b)->setEnabled(true);
  for (BotonEstandar b : {BotonEstandar::CmdModificar, BotonEstandar::CmdImprimir}) boton(b)->setEnabled(false);
  Cbo1->setCurrentIndex(0);
  if (cl) cl->DesHabControles(false, kGrisClaro);
  CmdBorrarItem0->setVisible(true);
  cmdAnularItem0->setVisible(true);
  Mtb2->setVisible(true);
  // Variables and not literals, because LevantaMaestroLocal takes both by reference and rewrites
  // them in normalized form.
  QString anio = QStringLiteral("0");
  QString nro = QStringLiteral("0");
  LevantaMaestroLocal(anio, QString(), nro, false);
  Nbx0->setValue(plataforma::Decimal(EjercicioActual));
  // Consultar ignores clicks until Mtb2 gets the focus again and eventFilter sets this pointer.
  if (cl) cl->pfControlConsultar = nullptr;
  // The controls were greyed above, so the number box has to be opened again for the next search.
  Func_NalvoGeneral::HabilitarControl(*Mtb2, true);
}

// Qt sends a show event each time the window is shown, so the starting tab, focus and exercise are
// set just once, under primeraActivacion_. If cl is still null the flag stays set and the next
// show tries again.
void frmREIM::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  frmResources::Instancia().GetInfoResources(*this);
  if (!cl || !primeraActivacion_) return;
  primeraActivacion_ = false;
  SSTab1()->setCurrentIndex(0);
  SetItemsActivo(-1);
  Func_NalvoGeneral::DarFoco(Mtb2);
  Nbx0->setValue(plataforma::Decimal(EjercicioActual));
  // Cleared last, so the form counts as loading until the tab, focus and exercise are in place.
  cl->pfbCargandoForm = false;
}

// While the window is visible, a disabled Cerrar button also blocks the title bar and the
// keyboard, so closing cannot bypass the state that disabled it.
void frmREIM::closeEvent(QCloseEvent* evento) {
  if (isVisible() && !boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  // The tabs let go of their recordsets before the base class handles the close.
  for (auto& c : aClItems) c->setPfrecPrincipal(nullptr);
  VentanaABM::closeEvent(evento);
}

// Focus on Mtb2 makes it the target of Consultar. The event is passed on to the base class in the
// end, so the box still receives its focus normally.
bool frmREIM::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Mtb2 && cl) {
    if (evento->type() == QEvent::FocusIn) {
      cl->SetControlEditableActual(*Mtb2);
      boton(BotonEstandar::CmdConsultar)->setEnabled(true);
      cl->pfControlConsultar = Mtb2;
    }
  }
  return VentanaABM::eventFilter(objeto, evento);
}

// Once a document is shown, typing a new number must not leave the old rows beside it. Loading
// number 0 empties the header and the tabs.
void frmREIM::Mtb2_KeyDown(int& tecla) {
  // Nothing shown: nothing to clear.
  if (!cl || !cl->IsBuscando() || filas(cl) == 0) return;
  // Any key but the arrows, Enter and the modifiers starts a new search.
  switch (tecla) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Return:
    case Qt::Key_Enter: case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case 13: case 37: case 38:
    case 39: case 40: case 16: case 17: case 18:
      return;
    default: break;
  }
  // Mtb2 is itself a header control and the load can overwrite it, so its text is kept and put
  // back afterwards.
  const QString tecleado = Mtb2->Text();
  QString anio = QString::number(EjercicioActual);
  QString nro = QStringLiteral("0");
  LevantaMaestroLocal(anio, QStringLiteral("REIM"), nro, false);
  Mtb2->setText(tecleado);
  Func_NalvoGeneral::DarFoco(Mtb2);
}

// Enter loads the document typed, using the exercise in Nbx0, and reports it if it does not exist.
// Setting tecla to 0 through the reference marks the key as used.
void frmREIM::Mtb2_KeyPress(int& tecla) {
  if (tecla != 13) return;
  tecla = 0;
  QString anio = QString::number(EjercicioDocumento());
  QString nro = Mtb2->Text();
  LevantaMaestroLocal(anio, controles::codigoItemCombo(*Cbo1, Cbo1->currentIndex()), nro, true);
  Func_NalvoGeneral::DarFoco(Mtb2);
}

void frmREIM::CmdConsultar_Click() {
  // Works only if Mtb2 was the last field armed by eventFilter; after RestablecerVentana the
  // pointer is null and the click does nothing.
  if (!cl || cl->pfControlConsultar != Mtb2) return;
  // The filter window comes from a registry by name and may not be there, in which case the user
  // is told and nothing changes. The unique_ptr deletes it on leaving, and Qt then removes it from
  // its parent.
  std::unique_ptr<VentanaFiltro> filtro(RegistroVentanas::Crear<VentanaFiltro>(QStringLiteral("frmFiltroEgresosRetImpos"), this));
  if (!filtro) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  const int nro = Glob_QMB::SeleccionarREIM(*filtro, QString(), QString());
  // 0 means that nothing was chosen, so the document on screen stays.
  if (nro == 0) return;
  Mtb2->setText(QString::number(nro));
  QString anio = QString::number(EjercicioActual);
  QString numero = QString::number(nro);
  LevantaMaestroLocal(anio, QStringLiteral("REIM"), numero, false);
}

// The buttons pass 0 for first, 1 for previous, 2 for next and 3 for last. The row rules are
// reapplied only for the first tab, since they depend on its recordset.
void frmREIM::moverEnItems(int como) {
  if (!clItemsActivo) return;
  switch (como) {
    case 0: Func_NalvoABM::PrimerRegistroABM(*clItemsActivo, false); break;
    case 1: Func_NalvoABM::AnteriorRegistroABM(*clItemsActivo, false); break;
    case 2: Func_NalvoABM::SiguienteRegistroABM(*clItemsActivo, false); break;
    default: Func_NalvoABM::UltimoRegistroABM(*clItemsActivo, false); break;
  }
  if (clItemsActivo == aClItems[0].get()) ReglasFilaActual();
}

// ---------------------------------------------------------------------------
// Loading

int frmREIM::GetDetalleActual() const {
  // SSTab1 is not const, hence the cast; only the index is read.
  QTabWidget* tab = const_cast<frmREIM*>(this)->SSTab1();
  return tab ? tab->currentIndex() : 0;
}

// A negative argument means the tab shown: with "Composición" in front, -1 selects aClItems[1].
// QTabWidget itself returns -1 when it has no current page, so the range is checked a second time
// and falls back to 0.
void frmREIM::SetItemsActivo(int DetalleActivo) {
  if (DetalleActivo < 0) DetalleActivo = GetDetalleActual();
  if (DetalleActivo < 0 || DetalleActivo > 2) DetalleActivo = 0;
  clItemsActivo = aClItems[size_t(DetalleActivo)].get();
  HabilitarFlechas();
  if (filas(clItemsActivo) > 0) Func_NalvoABM::PintarGrilla(*clItemsActivo);
}

void frmREIM::HabilitarFlechas() { ActualizarNavegacion(); }

void frmREIM::ActualizarNavegacion() {
  // Six buttons follow the rows of the active tab alone: changing to an empty tab switches them
  // off even if the others have rows.
  const bool hay = filas(clItemsActivo) > 0;
  for (BotonEstandar b : {BotonEstandar::CmdOrden, BotonEstandar::CmdBuscar, BotonEstandar::CmdPrimero,
                          BotonEstandar::CmdUltimo, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente})
    boton(b)->setEnabled(hay);
}

// Unlike ActualizarNavegacion, this lets the caller force the buttons off. Passing true is not
// enough to turn them on, since the tab must have rows as well, and with no recordset they stay as
// they are.
void frmREIM::HabilitarNavegacion(bool bHabilitar) {
  if (!clItemsActivo || !clItemsActivo->pfrecPrincipal()) return;
  const bool activo = bHabilitar && filas(clItemsActivo) > 0;
  for (BotonEstandar b : {BotonEstandar::CmdOrden, BotonEstandar::CmdBuscar, BotonEstandar::CmdPrimero,
                          BotonEstandar::CmdUltimo, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente})
    boton(b)->setEnabled(activo);
}

// Sets the line buttons by mode: all five off in mode 0, and in mode 2 just detail and voiding, if
// the data allows it. Other modes leave them alone. In a load of the first tab it runs before
// ReglasFilaActual, which then refines the result for the current row.
void frmREIM::HabilitarBotonesItems() {
  switch (lModoEdicion) {
    case 0:
      for (QPushButton* b : {CmdAgregarItem0, CmdModificarItem0, CmdBorrarItem0, CmdDetalleItem0, cmdAnularItem0})
        b->setEnabled(false);
      break;
    case 2: {
      for (QPushButton* b : {CmdAgregarItem0, CmdModificarItem0, CmdBorrarItem0}) b->setEnabled(false);
      CmdDetalleItem0->setEnabled(filas(aClItems[0].get()) > 0);
      const plataforma::Recordset* rs = clItemsActivo ? clItemsActivo->pfrecPrincipal() : nullptr;
      bool anulable = false;
      // Bof and Eof are tested because a field can be read only on a current row. The test for the
      // field itself is needed because the relation query does not select estado.
      if (rs && rs->abierto() && rs->RecordCount() > 0 && !rs->Bof() && !rs->Eof() && rs->indiceCampo("estado") >= 0) {
        QString estado = rs->campo(QStringLiteral("estado")).texto();
        // A line with no state is treated as voided, so it cannot be voided again. With "N" and
        // both _dep fields null the button goes on; with "N" and origen_nro_dep filled it stays
        // off.
        if (estado.isEmpty()) estado = QStringLiteral("A");
        anulable = estado == QLatin1String("N") && rs->campo(QStringLiteral("origen_tipo_dep")).esNulo() &&
                   rs->campo(QStringLiteral("origen_nro_dep")).esNulo();
      }
      cmdAnularItem0->setEnabled(anulable);
      break;
    }
    default: break;
  }
}

// Decides the line buttons from the current row of the first tab, whichever tab is shown. Without
// a current row it leaves them untouched, so LevantaDetallesLocal switches them off itself when
// the tab is empty.
void frmREIM::ReglasFilaActual() {
  const plataforma::Recordset* rs = aClItems[0]->pfrecPrincipal();
  if (!rs || !rs->abierto() || rs->RecordCount() == 0 || rs->Bof() || rs->Eof()) return;
  const QString documento = EstadoDocumento();
  // A line has a voucher when origen_tipo is filled. For example, a row with importe 500, no
  // origen_tipo and a document in state "N" allows adding but not modifying, detail or voiding.
  const bool conComprobante = !rs->campo(QStringLiteral("origen_tipo")).texto().isEmpty();
  QString estado = rs->campo(QStringLiteral("estado")).texto();
  if (estado.isEmpty()) estado = QStringLiteral("A");
  // A zero or negative amount has nothing to attach a voucher to, and one voucher per line is the
  // limit. Adding and modifying are both closed on a voided document.
  CmdAgregarItem0->setEnabled(rs->campo(QStringLiteral("importe")).decimal() > plataforma::Decimal() &&
                              documento != QLatin1String("A") && !conComprobante);
  CmdModificarItem0->setEnabled(documento != QLatin1String("A") && conComprobante && lModoEdicion == 1);
  CmdDetalleItem0->setEnabled(conComprobante);
  cmdAnularItem0->setEnabled(conComprobante && lModoEdicion == 2 && estado == QLatin1String("N") &&
                             rs->campo(QStringLiteral("origen_tipo_dep")).esNulo() &&
                             rs->campo(QStringLiteral("origen_nro_dep")).esNulo());
}

void frmREIM::formatoColumnas() {
  // Codes and voucher numbers read as whole numbers: the grids show them
  // as the database gives them, without decimals or grouping.
}

// Loads the document with this key into the header and the three tabs, then sets the main buttons
// from its state. Both reference arguments come back normalized. With MuestraCartel false a
// missing document just leaves the window empty.
void frmREIM::LevantaMaestroLocal(QString& ejercicio, const QString& docuTipo, QString& docuNro, bool MuestraCartel) {
  if (!cl) return;
  Cbo1->setCurrentIndex(0);
  ejercicio = normalizado(ejercicio);
  docuNro = normalizado(docuNro);
  // The type is the one text value and goes through literalTextoSiempre; the two numbers were
  // normalized just above. The multi-argument arg replaces the markers in one pass, so a % inside
  // a value is not taken for another marker.
  cl->pfsQuery = QStringLiteral(" SELECT %1 FROM %2 WHERE Ejercicio = %3 AND Docu_Tipo=%4 AND Docu_Nro=%5")
                     .arg(cl->pfsCamposSELECT, cl->pfsNomFisicoTabla, ejercicio,
                          plataforma::literalTextoSiempre(docuTipo), docuNro);
  // The header is opened with no sort field, since it is looked up by key, and the field is
  // restored for later use.
  const QString orden = cl->pfsCampoOrden;
  cl->pfsCampoOrden.clear();
  cl->AbrirRecordsetPrincipal();
  cl->pfsCampoOrden = orden;
  const bool hay = filas(cl) > 0;
  // Exercise 0 is the key used to empty the window, so it raises no message even when one is asked
  // for.
  if (MuestraCartel && ejercicio != QLatin1String("0") && !hay)
    Func_NalvoErrores::MostrarMensaje(kDocumentoInexistente,
                                      {QStringLiteral("El REIM Nro. ") + docuNro, QStringLiteral("el ejercicio ") + ejercicio});
  boton(BotonEstandar::CmdImprimir)->setEnabled(lModoEdicion != 1 && hay);
  VisualizarDatosLocal();
  // With no document only Consultar stays on, as a way to look for another. The state is cleared
  // as well, because EstadoDocumento reads it from Cbo6.
  if (!hay) {
    for (BotonEstandar b : {BotonEstandar::CmdBorrar, BotonEstandar::CmdModificar, BotonEstandar::CmdConsultar})
      boton(b)->setEnabled(b == BotonEstandar::CmdConsultar);
    Cbo6->setCurrentIndex(-1);
  }
  Nbx0->setValue(plataforma::Decimal(EjercicioActual));
  Cbo1->setCurrentIndex(0);
  // Runs even when no header was found: the same key then replaces the rows of the previous
  // document. The tabs use the key passed in, not the boxes, which have just been reset.
  for (int i = 0; i < 3; ++i) LevantaDetallesLocal(ejercicio, docuTipo, docuNro, i);
  const QString estado = hay ? EstadoDocumento() : QString();
  // Read after the header is shown, so the state is that of the new document. Outside editing, "N"
  // allows modifying and voiding, "D" only modifying, and "A" or an empty state neither.
  boton(BotonEstandar::CmdModificar)
      ->setEnabled((estado == QLatin1String("N") || estado == QLatin1String("D")) && lModoEdicion != 1 &&
                   lModoEdicion != 2);
  boton(BotonEstandar::CmdBorrar)->setEnabled(estado == QLatin1String("N") && lModoEdicion != 1);
}

// Loads one tab, or the one shown if Detalle is negative. It sets the query, opens the recordset,
// fills the grid and hides columns, in that order, since each step uses the result of the one
// before.
void frmREIM::LevantaDetallesLocal(QString& ejercicio, const QString& docuTipo, QString& docuNro, int Detalle) {
  if (Detalle < 0) Detalle = GetDetalleActual();
  ejercicio = normalizado(ejercicio);
  docuNro = normalizado(docuNro);
  ClaseForm& c = *aClItems[size_t(Detalle)];
  const QString condicion = QStringLiteral(" WHERE Ejercicio = %1 AND docu_tipo =%2 AND docu_nro=%3")
                                .arg(ejercicio, plataforma::literalTextoSiempre(docuTipo), docuNro);
  switch (Detalle) {
    case 0:
      // The first fifteen fields match kRetenciones one by one. The five after estado have no
      // entry there: they can be read from the recordset but never appear in the grid.
      c.pfsQuery = QStringLiteral(
                       "SELECT ejercicio,docu_tipo,docu_nro,fecha_de_registro,retencion,codigo,origen_tipo,origen_nro,"
                       "cuenta,fecha,importe,origen_tipo_dep,origen_nro_dep,dec_estado, estado,cod_ret,banco,sucursal,"
                       "cuenta_ban,orden FROM ") +
                   c.pfsNomFisicoTabla + condicion;
      // Set again on each load, so a sort chosen with the Orden button does not survive a reload.
      c.pfsCampoOrden = QStringLiteral("fecha_de_registro");
      break;
    case 1:
      c.pfsQuery = QStringLiteral("SELECT ejercicio,docu_tipo,docu_nro,REIM,retencion,codigo,importe,fecha,estado FROM ") +
                   c.pfsNomFisicoTabla + condicion;
      c.pfsCampoOrden = QStringLiteral("REIM,fecha");
      break;
    default:
      // The relation rows are filled right before they are read: in the
      // open work while the document is worked on (one not yet saved has
      // them too), committed apart while it is only shown.
      ReglasREIM::CargarRelacion(ejercicio.toInt(), docuNro.toLongLong(), lModoEdicion != 0);
      // The only filter is the user, so that people working at the same time read their own rows.
      // The document is not in the condition: it depends on CargarRelacion having just filled the
      // table for this key.
      c.pfsQuery = QStringLiteral(" SELECT V.REIM,V.retencion,V.codigo,V.origen_tipo,V.origen_nro,V.Cuenta FROM %1 V "
                                  " WHERE V.Usuario = %2")
                       .arg(CalificarConOwner(QStringLiteral("TMP_QMB_REIM_RI_RPT")), QString::number(CodUsuario));
      c.pfsCampoOrden = QStringLiteral("V.REIM,V.fecha");
      break;
  }
  c.AbrirRecordsetPrincipal();
  HabilitarBotonesItems();
  Func_NalvoABM::CargaGrilla(c);
  QTableView* grilla = GrillaItems[size_t(Detalle)];
  if (grilla->model())
    for (int i = 0; i < grilla->model()->columnCount(); ++i)
      grilla->setColumnHidden(i, i >= c.pfiCantCamposGrilla || c.GetItemArray(kArrayAnchos, i).toInt() == 0);
  if (Detalle == 0) {
    NbxTotal8->setValue(ReglasREIM::TotalLineas(ejercicio.toInt(), docuNro.toLongLong()));
    if (filas(&c) == 0)
      for (QPushButton* b : {CmdBorrarItem0, CmdModificarItem0, CmdDetalleItem0}) b->setEnabled(false);
    else {
      Func_NalvoABM::PintarGrilla(c);
      ReglasFilaActual();
    }
  }
  // Points clItemsActivo back to the tab on screen, which need not be the one just loaded, and
  // refreshes the movement buttons for it.
  SetItemsActivo(-1);
}

void frmREIM::recargar(bool todo) {
  QString anio = QString::number(EjercicioDocumento());
  QString nro = Mtb2->Text();
  const QString tipo = controles::codigoItemCombo(*Cbo1, Cbo1->currentIndex());
  if (todo) LevantaMaestroLocal(anio, tipo, nro, false);
  else LevantaDetallesLocal(anio, tipo, nro, 0);
  if (clItemsActivo && filas(clItemsActivo) > 0) Func_NalvoABM::PintarGrilla(*clItemsActivo);
}
