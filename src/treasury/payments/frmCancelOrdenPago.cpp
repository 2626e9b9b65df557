/*
 * Builds and runs the window in which payment orders are cancelled: a head, a grid of orders, and
 * tabs with vouchers, tax deductions and observations. The main data object cl drives the head and
 * the order grid, while each detail grid follows a ClaseForm of its own in clDetalles.
 * clDetalleActual points at the detail of the current tab, and the navigation and sort buttons act
 * on it. The constructor creates and connects the controls; the hooks then set up tables, columns
 * and modes, and the first activation resets the view. Sufijo selects the kind of order and so the
 * tables, the title and the lists offered.
 */
#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/Func_NalvoValoresDefault.h"
#include "forms/RegistroVentanas.h"
#include "forms/frmResources.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/listings/frmFiltroEgresosCancelaciones.h"
#include "treasury/listings/frmFiltroProveedores.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;

namespace {

const QColor kGrisClaro{224, 224, 224};

// Columns of the main grid: field name given to the controller, title, width.
struct ColumnaGrilla {
  const char* campo;
  const char* titulo;
  int ancho;
};
// The position in this table is the column number. CargarControlesLocal registers the head
// controls with numbers 0 to 5, which line up with the first six entries, so a change of order
// here must be repeated there. Nro_OP appears twice, first without title or width and then as the
// titled "Orden de Pago" column.
const ColumnaGrilla kColumnasOrdenes[14] = {
    {"Ejercicio", "", 0},          {"Nro_OP", "", 0},
    {"Nro_Cance", "", 0},          {"Estado", "", 0},
    {"Cod_Prov", "", 0},           {"razon_social", "", 0},
    {"Fech_Op", "Fecha", 6},       {"Nro_Op", "Orden de Pago", 8},
    {"Importe_Total", "Total", 10}, {"Importe_Liquido", "Líquido", 10},
    {"importe_bonificacion", "Bonificación", 8}, {"importe_deduccion", "Deducción", 7},
    {"desc_docu_resp", "Doc. Resp.", 6}, {"nro_docu_resp", "Nro Doc. Resp.", 8}};
const ColumnaGrilla kColumnasComprobantes[11] = {
    {"fecha_de_registro", "Fecha de registro", 7}, {"tipo_ben", "Tipo de Beneficiario", 4},
    {"nro_ben", "Nro. de beneficiario", 6},         {"cuenta", "Cuenta", 8},
    {"tipo_doc", "", 0},                            {"docu_nro", "", 0},
    {"origen_tipo", "Tipo de Origen", 4},           {"origen_nro", "Nro. de Origen", 6},
    {"fecha", "Fecha", 7},                          {"importe", "Importe", 9},
    {"estado", "", 0}};
const ColumnaGrilla kColumnasDeducciones[10] = {
    {"op.ejercicio", "", 0},         {"op.nro_op", "Orden de Pago", 9},
    {"opd.codigo_deduc", "", 0},     {"op.importe_total", "", 0},
    {"op.importe_liquido", "", 0},   {"deduccion", "", 0},
    {"d.descripcion", "Nombre Deducción", 11}, {"opd.comprob_deduc", "Comprobante", 8},
    {"opd.importe_reten ", "Importe", 8}, {"opd.cuenta ", "Cuenta", 8}};

// N is deduced from the array itself, so the field counts can't drift from the table: 14 for
// orders, 11 for vouchers, 10 for deductions. The three arrays are sized before the loop writes
// entry 0 to N-1 into them. The texts go through fromUtf8 because some titles carry accents.
template <size_t N>
void configurarColumnas(ClaseForm& c, const ColumnaGrilla (&columnas)[N]) {
  c.pfiCantCamposGrilla = int(N);
  c.pfiCantCamposTabla = int(N);
  for (int codigo : {kArrayCampos, kArrayTitulos, kArrayAnchos}) c.ReDimArray(codigo, int(N), false);
  for (size_t i = 0; i < N; ++i)
    c.SetItemArrayCampoTabla(int(i), QString::fromUtf8(columnas[i].campo), QString::fromUtf8(columnas[i].titulo),
                             columnas[i].ancho);
}

}  // namespace

// Controls are created first, then connected, and the detail objects come near the end. Many
// handlers test cl before using it, because signals can arrive while there is no main data object.
// Widgets belong to their Qt parents; the combo adapters belong to the window and are destroyed
// before the combos they wrap.
frmCancelOrdenPago::frmCancelOrdenPago(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmCancelOrdenPago"));

  // Tool bar.
  auto* Picture1 = new QHBoxLayout;
  const std::pair<const char*, const char*> botones[] = {
      {"CmdAgregar", "Agregar"},   {"CmdModificar", "Modificar"}, {"CmdBorrar", "Anular"},
      {"CmdGrabar", "Grabar"},     {"CmdCancel", "Cancelar"},     {"CmdConsultar", "Consultar"},
      {"CmdBuscar", "Buscar"},     {"CmdOrden", "Orden"},         {"CmdImprimir", "Imprimir"},
      {"CmdHerramientas", "Herramientas"}, {"CmdRegistrar", "Registrar"}, {"CmdAnular", "Anular pagado"},
      {"CmdPrimero", "|<"},        {"CmdAnterior", "<"},          {"CmdSiguiente", ">"},
      {"CmdUltimo", ">|"},         {"CmdCerrar", "Cerrar"}};
  // The label doubles as the tooltip; CargarControlesLocal later replaces the tooltips of
  // CmdBorrar, CmdRegistrar and CmdAnular.
  for (const auto& [nombre, texto] : botones)
    Picture1->addWidget(agregarBoton(QString::fromUtf8(nombre), QString::fromUtf8(texto), QString::fromUtf8(texto)));
  Picture1->addStretch(1);

  auto* TimerModif = new QTimer(this);
  TimerModif->setObjectName(QStringLiteral("TimerModif"));

  // Head.
  auto* s = new QGroupBox(this);
  s->setObjectName(QStringLiteral("s"));
  auto* cabeza = new QGridLayout(s);
  auto etiqueta = [s](const QString& texto, QWidget* control) {
    auto* l = new QLabel(texto, s);
    l->setBuddy(control);
    return l;
  };
  Nbx0 = new numberBox(s);
  Nbx0->setObjectName(QStringLiteral("Nbx0"));
  // The index is the control's own number, not a running count: just 1, 2 and 4 are created for
  // Mtb, as 3 and 6 are for Cbo and 11 and 12 for Dtb. Loops over these arrays must list the
  // numbers instead of running through the whole range.
  for (int i : {1, 2, 4}) {
    Mtb[size_t(i)] = new MyTextBox(s);
    Mtb[size_t(i)]->setObjectName(QStringLiteral("Mtb%1").arg(i));
  }
  TextfieldsDesc4 = new MyTextBox(s);
  TextfieldsDesc4->setObjectName(QStringLiteral("TextfieldsDesc4"));
  for (int i : {3, 6}) {
    Cbo[size_t(i)] = new QComboBox(s);
    Cbo[size_t(i)]->setObjectName(QStringLiteral("Cbo%1").arg(i));
    adaptadores_[size_t(i)] = std::make_unique<controles::AdaptadorComboBox>(Cbo[size_t(i)]);
  }
  for (int i : {11, 12}) {
    Dtb[size_t(i)] = new DateTimeBox(s);
    Dtb[size_t(i)]->setObjectName(QStringLiteral("Dtb%1").arg(i));
  }
  // Totals 7 to 10 go below the order grid, and 4 goes into the voucher page further down. Placing
  // it in that page's layout makes Qt move it from the window to the page.
  for (int i : {4, 7, 8, 9, 10}) {
    NbxTotal[size_t(i)] = new numberBox(this);
    NbxTotal[size_t(i)]->setObjectName(QStringLiteral("NbxTotal%1").arg(i));
    NbxTotal[size_t(i)]->setDecimales(2);
  }
  cabeza->addWidget(etiqueta(QStringLiteral("Ejercicio:"), Nbx0), 0, 0);
  cabeza->addWidget(Nbx0, 0, 1);
  cabeza->addWidget(etiqueta(QStringLiteral("Cancelación:"), Mtb[2]), 0, 2);
  cabeza->addWidget(Mtb[2], 0, 3);
  cabeza->addWidget(etiqueta(QStringLiteral("REPA:"), Mtb[1]), 0, 4);
  cabeza->addWidget(Mtb[1], 0, 5);
  cabeza->addWidget(etiqueta(QStringLiteral("Estado:"), Cbo[3]), 0, 6);
  cabeza->addWidget(Cbo[3], 0, 7);
  cabeza->addWidget(etiqueta(QStringLiteral("Proveedor:"), Mtb[4]), 1, 0);
  cabeza->addWidget(Mtb[4], 1, 1);
  cabeza->addWidget(TextfieldsDesc4, 1, 2, 1, 4);
  cabeza->addWidget(etiqueta(QStringLiteral("Fecha de Anulación:"), Dtb[11]), 1, 6);
  cabeza->addWidget(Dtb[11], 1, 7);
  cabeza->addWidget(etiqueta(QStringLiteral("Pagado:"), Cbo[6]), 2, 0);
  cabeza->addWidget(Cbo[6], 2, 1);
  cabeza->addWidget(etiqueta(QStringLiteral("Fecha:"), Dtb[12]), 2, 2);
  cabeza->addWidget(Dtb[12], 2, 3);
  cmdHistorial = agregarBoton(QStringLiteral("cmdHistorial"), QStringLiteral("Hist. Pagado"), {});
  Cmd_abrirExplorer = agregarBoton(QStringLiteral("Cmd_abrirExplorer"), QStringLiteral("Abrir Explorer"), {});
  cabeza->addWidget(cmdHistorial, 2, 4);
  cabeza->addWidget(Cmd_abrirExplorer, 2, 5);

  // Orders.
  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(150);
  auto* botonesOrden = new QVBoxLayout;
  cmdAgregarOrdenPago = agregarBoton(QStringLiteral("cmdAgregarOrdenPago"), QStringLiteral("&Agregar"), {});
  cmdBorrarOrdenPago = agregarBoton(QStringLiteral("cmdBorrarOrdenPago"), QStringLiteral("Bo&rrar"), {});
  cmdConfirmarOrdenPago = agregarBoton(QStringLiteral("cmdConfirmarOrdenPago"), QStringLiteral("&Confirmar"), {});
  botonesOrden->addWidget(cmdAgregarOrdenPago);
  botonesOrden->addWidget(cmdBorrarOrdenPago);
  botonesOrden->addWidget(cmdConfirmarOrdenPago);
  botonesOrden->addStretch(1);
  auto* filaOrdenes = new QHBoxLayout;
  filaOrdenes->addWidget(grilla, 1);
  filaOrdenes->addLayout(botonesOrden);
  auto* filaTotales = new QHBoxLayout;
  filaTotales->addWidget(new QLabel(QStringLiteral("Totales:"), this));
  for (int i : {7, 8, 9, 10}) filaTotales->addWidget(NbxTotal[size_t(i)]);

  // Tabs.
  auto* tab = new QTabWidget(this);
  tab->setObjectName(QStringLiteral("SSTab1"));
  // Both pages share the grid, the position label and a modify button; page 0 alone gets the other
  // voucher buttons and the total. The labels are numbered from 88, so page 0 has lblLabels(88)
  // and page 1 has lblLabels(89).
  for (int i = 0; i < 2; ++i) {
    auto* pagina = new QWidget(tab);
    auto* rec = new QVBoxLayout(pagina);
    GrillaItems[size_t(i)] = new QTableView(pagina);
    GrillaItems[size_t(i)]->setObjectName(QStringLiteral("GrillaItems%1").arg(i));
    lblPosicionItems[size_t(i)] = new QLabel(QStringLiteral("0 de 0"), pagina);
    lblPosicionItems[size_t(i)]->setObjectName(QStringLiteral("lblLabels(%1)").arg(88 + i));
    auto* botonesItems = new QHBoxLayout;
    CmdModificarItem[size_t(i)] = agregarBoton(QStringLiteral("CmdModificarItem%1").arg(i), QStringLiteral("Mod&ificar"), {});
    if (i == 0) {
      rec->addWidget(new QLabel(QStringLiteral("Fecha de registro | Beneficiario: Tipo, Número | Cuenta | "
                                               "Origen: Tipo, Número | Fecha | Importe"),
                                pagina));
      CmdAgregarItem0 = agregarBoton(QStringLiteral("CmdAgregarItem0"), QStringLiteral("Agr&egar"), {});
      CmdBorrarItem0 = agregarBoton(QStringLiteral("CmdBorrarItem0"), QStringLiteral("B&orrar"), {});
      CmdDetalleItem0 = agregarBoton(QStringLiteral("CmdDetalleItem0"), QStringLiteral("&Detalle"), {});
      cmdAnularItem0 = agregarBoton(QStringLiteral("cmdAnularItem0"), QStringLiteral("A&nular"), {});
      cmdDIN0 = agregarBoton(QStringLiteral("cmdDIN0"), QStringLiteral("DIN de Deuda Interna"), {});
      cmdImportarCheq0 = agregarBoton(QStringLiteral("cmdImportarCheq0"), QStringLiteral("Importar Cheques"), {});
      for (QPushButton* b : {CmdAgregarItem0, CmdModificarItem[0], CmdBorrarItem0, CmdDetalleItem0, cmdAnularItem0,
                             cmdDIN0, cmdImportarCheq0})
        botonesItems->addWidget(b);
      botonesItems->addStretch(1);
      botonesItems->addWidget(new QLabel(QStringLiteral("Total comprobantes:"), pagina));
      botonesItems->addWidget(NbxTotal[4]);
    } else {
      botonesItems->addWidget(CmdModificarItem[1]);
      botonesItems->addStretch(1);
    }
    botonesItems->addWidget(lblPosicionItems[size_t(i)]);
    rec->addWidget(GrillaItems[size_t(i)], 1);
    rec->addLayout(botonesItems);
    tab->addTab(pagina, i == 0 ? QStringLiteral("Comprobantes") : QStringLiteral("Deducciones Impositivas"));
  }
  txtObservaciones = new QTextEdit(tab);
  txtObservaciones->setObjectName(QStringLiteral("txtObservaciones"));
  txtObservaciones->setAcceptRichText(false);
  tab->addTab(txtObservaciones, QStringLiteral("Observaciones"));

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(Picture1);
  principal->addWidget(s);
  principal->addLayout(filaOrdenes, 1);
  principal->addLayout(filaTotales);
  principal->addWidget(tab, 1);
  principal->addWidget(BarradeEstado());
  resize(1000, 720);

  // Buttons.
  using B = BotonEstandar;
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { CmdCerrar_Click(); });
  connect(boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  // The arguments 0 to 3 mean first, previous, next and last in moverEnDetalle. These buttons move
  // through the lines of the active detail, not through the orders in the main grid.
  connect(boton(B::CmdPrimero), &QAbstractButton::clicked, this, [this] { moverEnDetalle(0); });
  connect(boton(B::CmdAnterior), &QAbstractButton::clicked, this, [this] { moverEnDetalle(1); });
  connect(boton(B::CmdSiguiente), &QAbstractButton::clicked, this, [this] { moverEnDetalle(2); });
  connect(boton(B::CmdUltimo), &QAbstractButton::clicked, this, [this] { moverEnDetalle(3); });
  // Sorting acts on the active detail, whereas the tools button below acts on the main object. If
  // an edit is under way, save and cancel are switched on again afterwards, so that the user can
  // still finish or abandon it whatever the sort did to the buttons.
  connect(boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!clDetalleActual) return;
    clDetalleActual->EjecutarBotonMenu(0);
    if (cl && cl->IsEditando())
      for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(true);
  });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  connect(Cmd_abrirExplorer, &QAbstractButton::clicked, this, [this] { Cmd_abrirExplorer_Click(); });
  connect(cmdAgregarOrdenPago, &QAbstractButton::clicked, this, [this] { cmdAgregarOrdenPago_Click(); });
  connect(cmdBorrarOrdenPago, &QAbstractButton::clicked, this, [this] { cmdBorrarOrdenPago_Click(); });
  conectarGrabacionYPagado();

  // Head boxes.
  for (int i : {1, 2, 4}) {
    MyTextBox* caja = Mtb[size_t(i)];
    // The key is passed by reference, so the handler can alter what the box goes on to process.
    connect(caja, &MyTextBox::KeyPress, this, [this, i](int& tecla) { Mtb_KeyPress(i, tecla); });
    connect(caja, &MyTextBox::KeyDown, this, [this, i](int& tecla, int shift) { Mtb_KeyDown(i, tecla, shift); });
    connect(caja, &MyTextBox::Change, this, [this, i] {
      if (cl) cl->ControlDeTimer();
      if (i == 4) Mtb4_Change();
    });
    ConectarControlAConsultar(caja);
    caja->installEventFilter(this);
  }
  connect(Nbx0, &numberBox::KeyDown, this, [this](int& tecla, int) { Nbx0_KeyDown(tecla); });
  for (QComboBox* c : {Cbo[3], Cbo[6]}) c->installEventFilter(this);
  // Connected after the pages are added, because adding the first page to a QTabWidget already
  // emits currentChanged, and the detail objects don't exist until construirDetalles runs. The -1
  // asks SetItemsActivo to work the detail out from the current tab.
  connect(tab, &QTabWidget::currentChanged, this, [this](int) { SetItemsActivo(-1); });
  // The edit-inactivity timer never gives an edit of this window up.
  connect(TimerModif, &QTimer::timeout, this, [] {});
  construirDetalles();
  // The confirmation and the voucher and deduction lines.
  conectarLineas();
}

frmCancelOrdenPago::~frmCancelOrdenPago() = default;

// The button starts as a child of the window, and Qt moves it to the page whose layout takes it.
// An empty help text leaves it without a tooltip. Auto-default is off so that, in a dialog, Enter
// pressed in a field doesn't trigger a button.
QPushButton* frmCancelOrdenPago::agregarBoton(const QString& nombre, const QString& texto, const QString& ayuda) {
  auto* b = new QPushButton(texto, this);
  b->setObjectName(nombre);
  if (!ayuda.isEmpty()) b->setToolTip(ayuda);
  b->setAutoDefault(false);
  return b;
}

// With Sufijo "EA" the name to qualify is orden_pagoEA; with an empty one it is plain orden_pago.
QString frmCancelOrdenPago::tablaOrdenes() const {
  return Func_NalvoOwner::CalificarConOwner(QStringLiteral("orden_pago") + Sufijo);
}

// Creates three detail objects, but just the first two have a grid and a position label here. Code
// that indexes GrillaItems or lblPosicionItems must therefore stop at 1, while closeEvent goes
// through all the details.
void frmCancelOrdenPago::construirDetalles() {
  for (int i = 0; i < 3; ++i) clDetalles[size_t(i)] = std::make_unique<ClaseForm>();
  for (int i = 0; i < 2; ++i) {
    // The detail grids follow their own recordsets, not the main one.
    QTableView* g = GrillaItems[size_t(i)];
    // Must come before the connection: a QTableView has no selection model until it has a model.
    // Setting another model later would also bring a new selection model, and this connection
    // would no longer serve the grid.
    Func_NalvoABM::ModeloDeGrilla(*g);
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, i](const QModelIndex& actual, const QModelIndex&) {
              plataforma::Recordset* rs = clDetalles[size_t(i)]->pfrecPrincipal();
              // Recordset positions count from 1 and grid rows from 0, so row 4 is position 5.
              // Leaving when they already agree avoids moving the recordset again when the grid
              // has merely followed it.
              if (!rs || !actual.isValid() || rs->AbsolutePosition() == actual.row() + 1) return;
              rs->setAbsolutePosition(actual.row() + 1);
              mostrarPosicionDetalle(i);
            });
  }
  // Vouchers are the active detail until a tab change or SetItemsActivo says otherwise.
  clDetalleActual = clDetalles[0].get();
}

// ---------------------------------------------------------------------------
// Hooks

void frmCancelOrdenPago::SetVariablesABMLocal() {
  iCantCuentasCheque = 0;
  aCuentasCheque = {QString()};
  aNrosCheque = {QString()};
  // cl is used without a test from here on, so the main object must exist before this hook is
  // called.
  cl->pfbHayGrilla = true;
  cl->pfGrillaPrincipal = Grilla();
  configurarColumnas(*cl, kColumnasOrdenes);

  ClaseForm& comprobantes = *clDetalles[0];
  comprobantes.Version = 2;
  // The link to this window makes it the master of the detail; the deductions below get the same.
  comprobantes.FormMaestro = this;
  comprobantes.pfbHayGrilla = true;
  configurarColumnas(comprobantes, kColumnasComprobantes);
  comprobantes.pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(QStringLiteral("Comprobantes"));
  comprobantes.pfsNomLogicoTabla = QStringLiteral("Comprobantes de la Orden de Pago");
  comprobantes.pfsCampoOrden.clear();
  comprobantes.pfsCampoOrdenSentido = 0;
  comprobantes.pfGrillaPrincipal = GrillaItems[0];

  ClaseForm& deducciones = *clDetalles[1];
  deducciones.Version = 2;
  deducciones.FormMaestro = this;
  deducciones.pfbHayGrilla = true;
  configurarColumnas(deducciones, kColumnasDeducciones);
  // Sufijo is read at this point, so it must be set before the hook runs: "EA" gives
  // orden_pagoEA_deduc, an empty one orden_pago_deduc. The voucher table above doesn't depend on
  // it.
  deducciones.pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(QStringLiteral("orden_pago") + Sufijo + QStringLiteral("_deduc"));
  deducciones.pfsNomLogicoTabla = QStringLiteral("Deducciones de las ordenes de pago");
  deducciones.pfsCampoOrden = QStringLiteral("nro_op");
  deducciones.pfsCampoOrdenSentido = 0;
  deducciones.pfGrillaPrincipal = GrillaItems[1];
}

void frmCancelOrdenPago::CargarControlesLocal() {
  // The third argument lines up with the positions in kColumnasOrdenes: exercise 0, order 1,
  // cancellation 2, state 3, supplier 4 and supplier name 5. The supplier's code and name share
  // the last argument, 4. GetCamposINSERT is called once all six are registered.
  cl->AgregaControl(*Nbx0, kSoloEscritura, 0, true, -1, 0);
  cl->AgregaControl(*Mtb[1], kSoloEscritura, 1, false, -1, 1);
  cl->AgregaControl(*Mtb[2], kFueraDeInsert, 2, true, -1, 2);
  cl->AgregaControl(*adaptadores_[3], kFueraDeInsert, 3, false, -1, 3);
  cl->AgregaControl(*Mtb[4], kSoloAlta, 4, false, -1, 4);
  cl->AgregaControl(*TextfieldsDesc4, kFueraDeInsert, 5, false, -1, 4);
  cl->GetCamposINSERT();
  Mtb[2]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[1]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[4]->setKeysValidos(QStringLiteral("0123456789"));
  Nbx0->setDecimales(0);
  // Without a thousands separator a year reads 2024 and not as a grouped amount.
  Nbx0->setSeparadorMiles(QString());
  for (int i : {4, 7, 8, 9, 10}) Func_NalvoGeneral::HabilitarControl(*NbxTotal[size_t(i)], false);
  for (QPushButton* b : {cmdAgregarOrdenPago, cmdBorrarOrdenPago, cmdConfirmarOrdenPago}) b->setEnabled(false);
  for (int i : {11, 12}) Func_NalvoGeneral::HabilitarControl(*Dtb[size_t(i)], false);
  adaptadores_[6]->habilitar(false);
  // Runs after the controls are registered, since it enables and disables them through cl. The
  // buttons that need a loaded voucher or deduction are switched off after it.
  EstablecerModoConsulta();
  // Nothing shown yet: no voucher or deduction to act on.
  for (QPushButton* b : {CmdAgregarItem0, CmdModificarItem[0], CmdModificarItem[1], CmdBorrarItem0, CmdDetalleItem0,
                         cmdAnularItem0, cmdDIN0, cmdImportarCheq0})
    b->setEnabled(false);
  // Form_Activate later gives both dates an empty value, which they must be allowed to hold by
  // then.
  for (int i : {11, 12}) Dtb[size_t(i)]->setPermiteValueNull(true);
  boton(BotonEstandar::CmdBorrar)->setToolTip(QStringLiteral("Anulación de la cancelación [Alt+B]"));
  boton(BotonEstandar::CmdRegistrar)->setToolTip(QStringLiteral("Registrar el pagado"));
  boton(BotonEstandar::CmdAnular)->setToolTip(QStringLiteral("Anular el pagado"));
  boton(BotonEstandar::CmdRegistrar)->setEnabled(false);
  boton(BotonEstandar::CmdAnular)->setEnabled(false);
  // The internal-supplier flag is worked out again whenever a row is shown or the supplier box
  // loses focus with text in it.
  bProveedorInterno = false;
  bHayDeudaInterna = false;
  vNroDin = QVariant();
}

void frmCancelOrdenPago::PosCargarFormLocal() {
  CargarCombosEstado();
  // The state is set before the four buttons are disabled, so that the disabling has the last
  // word. The combos are filled earlier still, ready to receive a state.
  cl->SetEstadoABM(kBuscando, true, true);
  for (BotonEstandar b : {BotonEstandar::CmdImprimir, BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar,
                          BotonEstandar::CmdCancel})
    boton(b)->setEnabled(false);
}

void frmCancelOrdenPago::VisualizarDatosLocal() {
  if (!cl) return;
  // Showing a row is no change of the supplier; while adding, an empty list
  // leaves the supplier being typed where it is.
  const bool antes = cambiandoProveedor_;
  // The previous value is kept and put back at the end, not simply cleared, so that a caller that
  // had already raised the flag finds it still raised. It has to be up before the texts change,
  // because each change of Mtb[4] calls Mtb4_Change.
  cambiandoProveedor_ = true;
  // These three texts are copied first because VisualizarDatosViaControles overwrites the boxes.
  // When adding, the provisional number is always restored, but supplier and name are restored
  // just when the list is missing or empty; with at least one order, those of the row stay.
  const QString proveedor = Mtb[4]->Text();
  const QString nombre = TextfieldsDesc4->Text();
  const QString provisorio = Mtb[2]->Text();
  cl->VisualizarDatosViaControles();
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  if (iModoEdicion == 1) {
    // The orders being taken carry no number yet: the box keeps the
    // provisional one the entry works under.
    Mtb[2]->setText(provisorio);
    if (!rs || rs->RecordCount() == 0) {
      Mtb[4]->setText(proveedor);
      TextfieldsDesc4->setText(nombre);
    }
  }
  cambiandoProveedor_ = antes;
  // Worked out from the final text of the box, after any restoring, because text set by code
  // doesn't cause the focus change that triggers the same test in eventFilter.
  bProveedorInterno = esProveedorInterno(Func_NalvoGeneral::NvlNumero(Mtb[4]->Text(), QStringLiteral("0")).toLongLong());
}

void frmCancelOrdenPago::DesHabFormABMLocal(bool Habilitar) {
  boton(BotonEstandar::CmdImprimir)->setEnabled(false);
  // The observations follow the flag inverted: true locks the text and false opens it. Printing
  // stays off either way.
  txtObservaciones->setEnabled(!Habilitar);
}

// The answer is about the active detail, so it can change with the tab. A detail without a
// recordset counts as having no lines.
bool frmCancelOrdenPago::HayDetallesLocal() const {
  const plataforma::Recordset* rs = clDetalleActual ? clDetalleActual->pfrecPrincipal() : nullptr;
  return rs && rs->RecordCount() > 0;
}

// ---------------------------------------------------------------------------
// Frame procedures

void frmCancelOrdenPago::EstablecerModoConsulta() {
  // Mode 0 stands for no entry in progress; VisualizarDatosLocal gives mode 1 its special
  // treatment of the number and supplier.
  iModoEdicion = 0;
  for (BotonEstandar b : {BotonEstandar::CmdConsultar, BotonEstandar::CmdAgregar, BotonEstandar::CmdCerrar})
    boton(b)->setEnabled(true);
  boton(BotonEstandar::CmdImprimir)->setEnabled(false);
  if (cl) cl->DesHabControles(false, kGrisClaro);
  Nbx0->setValue(plataforma::Decimal(EjercicioActual));
  // With no box chosen CmdConsultar_Click does nothing, until the cancellation or the supplier box
  // gets the focus and eventFilter records it here.
  if (cl) cl->pfControlConsultar = nullptr;
  // Comes after DesHabControles, which handles the head controls as a group, so that the
  // cancellation number ends up open for typing.
  Func_NalvoGeneral::HabilitarControl(*Mtb[2], true);
}

// Prepares the head for a new cancellation: the current year, no line buttons, no paid state, the
// user's default values and a provisional number. The number is written last, so the defaults
// can't replace it.
void frmCancelOrdenPago::PrepararAlta() {
  Nbx0->setValue(plataforma::Decimal(EjercicioActual));
  for (QAbstractButton* b : {boton(BotonEstandar::CmdModificar), boton(BotonEstandar::CmdBorrar)}) b->setEnabled(false);
  for (QPushButton* b : {CmdDetalleItem0, CmdAgregarItem0, CmdModificarItem[0], CmdModificarItem[1], CmdBorrarItem0,
                         cmdDIN0, cmdAnularItem0})
    b->setEnabled(false);
  Cbo[6]->setCurrentIndex(-1);
  Func_NalvoGeneral::CargarValoresDefault(UsuarioActual, QStringLiteral("Quimbalda"), *cl);
  // The same number for every entry of one user: the backup relies on it.
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const int campo = rs ? rs->indiceCampo(QStringLiteral("nro_cance")) : -1;
  // Without a recordset, or without a nro_cance field in it, the number is derived from the user:
  // code 37 gives 100000000 - 37 = 99999963. VisualizarDatosLocal keeps the number in the box
  // while orders are being added.
  Mtb[2]->setText(QString::number(rs && campo >= 0 ? Func_NalvoSecuencias::NumeroProvisorio(*rs, campo)
                                                   : 100000000LL - CodUsuario));
}

void frmCancelOrdenPago::HabilitarBotonesDetalle(bool soloDetalle) {
  const bool r = HayDetallesLocal();
  CmdDetalleItem0->setEnabled(r);
  // With soloDetalle true the delete and modify buttons keep the state they had; just the detail
  // button follows the line count.
  if (!soloDetalle) {
    CmdBorrarItem0->setEnabled(r);
    CmdModificarItem[0]->setEnabled(r);
  }
  for (BotonEstandar b : {BotonEstandar::CmdOrden, BotonEstandar::CmdBuscar, BotonEstandar::CmdPrimero,
                          BotonEstandar::CmdUltimo, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente})
    boton(b)->setEnabled(r);
  // Inverted with respect to the others: cheques can be imported just while the active detail has
  // no lines.
  cmdImportarCheq0->setEnabled(!r);
}

void frmCancelOrdenPago::HabilitarNavegacion(bool habilitar) {
  // Without an open recordset the buttons are left exactly as they are, not disabled. Otherwise a
  // request to enable holds only if there are lines to move through.
  if (!clDetalleActual || !clDetalleActual->pfrecPrincipal() || !clDetalleActual->pfrecPrincipal()->abierto()) return;
  const bool activo = habilitar && HayDetallesLocal();
  for (BotonEstandar b : {BotonEstandar::CmdPrimero, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente,
                          BotonEstandar::CmdUltimo, BotonEstandar::CmdOrden, BotonEstandar::CmdBuscar})
    boton(b)->setEnabled(activo);
}

void frmCancelOrdenPago::CargarCombosEstado() {
  // Emptying first keeps a second call from doubling the entries.
  Cbo[3]->clear();
  controles::agregarItemCombo(*Cbo[3], QStringLiteral("Normal"), QStringLiteral("N"));
  controles::agregarItemCombo(*Cbo[3], QStringLiteral("Anulada"), QStringLiteral("A"));
  Cbo[6]->clear();
  controles::agregarItemCombo(*Cbo[6], QStringLiteral("No registrado"), QStringLiteral("N"));
  controles::agregarItemCombo(*Cbo[6], QStringLiteral("Registrado"), QStringLiteral("R"));
  controles::agregarItemCombo(*Cbo[6], QStringLiteral("Anulado"), QStringLiteral("A"));
  // A QComboBox selects the first item it receives, which would show "No registrado" before
  // anything is known; -1 leaves the box blank. The state combo above isn't reset this way.
  Cbo[6]->setCurrentIndex(-1);
}

// Covers "C", a loaded voucher, which the state combo doesn't offer. An unknown code gives an
// empty text; the comparison is case-sensitive.
QString frmCancelOrdenPago::DescripcionEstado(const QString& estado) {
  if (estado == QStringLiteral("N")) return QStringLiteral("Normal");
  if (estado == QStringLiteral("A")) return QStringLiteral("Anulado");
  if (estado == QStringLiteral("C")) return QStringLiteral("Comprobante Cargado");
  return {};
}

void frmCancelOrdenPago::tituloSegunTipo() {
  setWindowTitle(Sufijo == QStringLiteral("EA") ? QStringLiteral("Cancelación de Deudas de Ejercicios Anteriores")
                                                : QStringLiteral("Cancelación de Ordenes de Pago"));
}

// ---------------------------------------------------------------------------
// Events

void frmCancelOrdenPago::showEvent(QShowEvent* evento) {
  // Qt sends this event each time the window is shown, so Form_Activate guards its one-time part
  // itself.
  VentanaABM::showEvent(evento);
  Form_Activate();
}

void frmCancelOrdenPago::Form_Activate() {
  if (!cl) return;
  // Both flags are needed: the form must still be loading and this must be the first activation.
  // Showing the window again therefore doesn't wipe the year, the dates or the current tab.
  if (cl->pfbCargandoForm && primeraActivacion_) {
    primeraActivacion_ = false;
    frmResources::Instancia().GetInfoResources(*this);
    SSTab1()->setCurrentIndex(0);
    SetItemsActivo(0);
    bSavePointCanceEstablecido = false;
    // The title is set from the kind just when the cancellation number is open for typing;
    // otherwise the present title stays.
    if (Mtb[2]->isEnabled()) tituloSegunTipo();
    move(x(), 0);
    txtObservaciones->setEnabled(false);
    Nbx0->setValue(plataforma::Decimal(EjercicioActual));
    Func_NalvoGeneral::DarFoco(Mtb[2]);
    Dtb[12]->setValue(QString());
    Dtb[11]->setValue(QString());
  }
  cl->pfbCargandoForm = false;
}

void frmCancelOrdenPago::closeEvent(QCloseEvent* evento) {
  // Closed from the title bar while editing: refused, as the close button is disabled.
  if (isVisible() && !boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  // The details let go of their recordsets before the base class handles the close. Code that may
  // run afterwards has to accept a null recordset, as the row-change handler in construirDetalles
  // does.
  for (auto& d : clDetalles) d->setPfrecPrincipal(nullptr);
  VentanaABM::closeEvent(evento);
}

bool frmCancelOrdenPago::Form_KeyDown(QKeyEvent* evento) { return VentanaABM::Form_KeyDown(evento); }

bool frmCancelOrdenPago::eventFilter(QObject* objeto, QEvent* evento) {
  // The line grids get the first chance at the event; what they consume goes no further. Whatever
  // isn't consumed here ends in the base class filter.
  if (eventoGrillaItems(objeto, evento)) return true;
  if (evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    // Enter in a combo moves on, as Tab does.
    if ((objeto == Cbo[3] || objeto == Cbo[6]) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      focusNextChild();
      return true;
    }
  } else if (evento->type() == QEvent::FocusIn && cl) {
    for (int i : {1, 2, 4})
      if (objeto == Mtb[size_t(i)]) {
        // Each of the three boxes becomes the current editable control, but the order number, box
        // 1, can't be looked up. Passing through it keeps the previous target: from supplier to
        // order number, the query button still opens the supplier list.
        cl->SetControlEditableActual(*Mtb[size_t(i)]);
        if (i != 1) cl->pfControlConsultar = Mtb[size_t(i)];
      }
  } else if (evento->type() == QEvent::FocusOut && cl && objeto == Mtb[4] && !Mtb[4]->Text().isEmpty()) {
    // Tested on leaving the box, when the code is complete, instead of at each digit typed.
    bProveedorInterno = esProveedorInterno(Func_NalvoGeneral::NvlNumero(Mtb[4]->Text(), QStringLiteral("0")).toLongLong());
  }
  return VentanaABM::eventFilter(objeto, evento);
}

void frmCancelOrdenPago::moverEnDetalle(int como) {
  if (!clDetalleActual) return;
  switch (como) {
    case 0: Func_NalvoABM::PrimerRegistroABM(*clDetalleActual, true); break;
    case 1: Func_NalvoABM::AnteriorRegistroABM(*clDetalleActual, true); break;
    case 2: Func_NalvoABM::SiguienteRegistroABM(*clDetalleActual, true); break;
    default: Func_NalvoABM::UltimoRegistroABM(*clDetalleActual, true); break;
  }
  // Refreshes the label of whichever of the two grid details is active.
  for (int i = 0; i < 2; ++i)
    if (clDetalleActual == clDetalles[size_t(i)].get()) mostrarPosicionDetalle(i);
}

void frmCancelOrdenPago::mostrarPosicionDetalle(int detalle) {
  // Before the first load the label keeps its design text.
  if (const plataforma::Recordset* rs = clDetalles[size_t(detalle)]->pfrecPrincipal())
    lblPosicionItems[size_t(detalle)]->setText(Func_NalvoGeneral::TextoPosicionRegistro(rs, 1));
}

void frmCancelOrdenPago::SetItemsActivo(int detalle) {
  // A negative number means the current tab. Just tab 1 gives the deductions; the observations,
  // tab 2, have no lines of their own and fall back to the vouchers.
  if (detalle < 0) detalle = SSTab1() && SSTab1()->currentIndex() == 1 ? 1 : 0;
  clDetalleActual = clDetalles[size_t(detalle)].get();
}

void frmCancelOrdenPago::cargarDetalle(int detalle, const QString& query) {
  ClaseForm& d = *clDetalles[size_t(detalle)];
  // The query must be in place before the recordset is opened from it, and the grid is filled
  // before it is painted. The position label comes last, since it reads the new recordset.
  d.pfsQuery = query;
  d.AbrirRecordsetPrincipal();
  Func_NalvoABM::CargaGrilla(d);
  Func_NalvoABM::PintarGrilla(d);
  mostrarPosicionDetalle(detalle);
}

void frmCancelOrdenPago::CmdConsultar_Click() {
  if (!cl || !cl->pfControlConsultar) return;
  if (cl->pfControlConsultar == Mtb[4]) {
    // The typed code is the starting value, and the same variable is read after the list closes.
    // If it is 0 then, there is no supplier to use and the focus returns to the box.
    int codigo = int(Func_NalvoGeneral::NvlNumero(Mtb[4]->Text(), QStringLiteral("0")).toLongLong());
    frmFiltroProveedores filtro(this);
    filtro.EvaluaCantRegistros = true;
    Func_NalvoInvocaciones::SeleccionarProveedor(filtro, QStringLiteral("CONSULTA_PROVEEDORES"), codigo,
                                                 QStringLiteral("QMB") + Sufijo, QString());
    if (codigo == 0) {
      Func_NalvoGeneral::DarFoco(Mtb[4]);
      return;
    }
    Mtb[4]->setText(QString::number(codigo));
    QString nombre;
    // A supplier that passes is accepted, with the internal flag already updated when
    // AceptarProveedor runs. One that fails leaves its code in the box and whatever name the check
    // supplied, and isn't accepted.
    if (ValidarProveedorCancelacion(Mtb[4]->Text(), nombre)) {
      Func_NalvoGeneral::DarFoco(Mtb[4]);
      bProveedorInterno = esProveedorInterno(codigo);
      TextfieldsDesc4->setText(nombre);
      AceptarProveedor();
      return;
    }
    TextfieldsDesc4->setText(nombre);
  } else if (cl->pfControlConsultar == Mtb[2]) {
    // The year's cancellations of the window's kind, narrowed by their filter.
    frmFiltroEgresosCancelaciones filtro(this);
    int anio = EjercicioActual;
    long long nro = 0;
    // An empty suffix is passed on as "OP", while "EA" goes unchanged. The year starts at the
    // current one, and the chosen year and number are then loaded as text. The focus returns to
    // the number whether or not a choice was made.
    if (Glob_QMB::SeleccionarCancelacion(filtro, anio, nro, {}, Sufijo.isEmpty() ? QStringLiteral("OP") : Sufijo)) {
      QString ejercicio = QString::number(anio), numero = QString::number(nro);
      LevantaMaestroLocal(ejercicio, numero, false, true, false);
    }
    Func_NalvoGeneral::DarFoco(Mtb[2]);
  }
}

void frmCancelOrdenPago::Cmd_abrirExplorer_Click() {
  // The intranet page on capital expenditure, from the workstation's settings.
  QSettings ajustes;
  // The default applies just when the key is absent; a stored value, even an empty one, is used as
  // it is. QSettings finds its store through the organisation and application names set for the
  // program.
  const QString pagina =
      ajustes.value(QStringLiteral("Intranet/PaginaGastos"), QStringLiteral("http://intranet/gastos")).toString();
  QDesktopServices::openUrl(QUrl(pagina));
}
