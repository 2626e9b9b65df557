/*
 * Builds the cancellation window, moves it between browsing, adding and modifying, and loads a
 * cancellation from the database into its controls. iModo steers much of it: what Cancelacion()
 * returns, where condicionOrdenes() looks for the orders and what habilitarEntrada() enables.
 * Loading runs from LevantaMaestroLocal() to LevantaDetallesLocal(), which fills the two
 * recordsets that the grids, the totals and the button states read. Callers change the mode and
 * the data first and call habilitarEntrada() after them, since it works out the buttons from both.
 */
#include "treasury/refunds/FrmCancelOrdenDevol.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/GuardasCancelacion.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;
using plataforma::Decimal;
using plataforma::literalNumero;

namespace {

// Numbers of the messages LevantaMaestroLocal() shows. The first takes two texts, the thing sought
// and its year; the second takes the kind's text from textoTipo().
constexpr int kNoExiste = 408;
constexpr int kOtroTipo = 649;

// The result is pasted straight into the SQL text, so pass fixed table names, as the calls here
// do, and not user input.
QString q(const char* tabla) { return CalificarConOwner(QString::fromUtf8(tabla)); }

// The kinds' texts of message 649, by the letter of egresos.tipo_cance.
QString textoTipo(const QString& tipo) {
  if (tipo == QLatin1String("A")) return QStringLiteral("Deudas de Ejercicios Anteriores");
  if (tipo == QLatin1String("D")) return QStringLiteral("Orden de Devolución");
  if (tipo == QLatin1String("P")) return QStringLiteral("Orden de Pago");
  if (tipo == QLatin1String("R")) return QStringLiteral("Orden de Regulación Presupuestaria");
  if (tipo == QLatin1String("E")) return QStringLiteral("Orden de Regulación Extra Presupuestaria");
  // A letter with no text of its own is shown as it is, so the message still names something.
  return tipo;
}

// Binds a recordset to a grid. Titles pair with the query's fields by position, so a change in a
// SELECT's column order must be matched in its list of titles. A closed recordset gives a grid
// with no columns and no result behind it, which is how limpiar() empties the grids.
void mostrarEnGrilla(QTableView& grilla, plataforma::Recordset& rs, const QStringList& titulos, int visibles) {
  ModeloRecordset& m = Func_NalvoABM::ModeloDeGrilla(grilla);
  QVector<ModeloRecordset::Columna> columnas;
  // A field past the last title gets no column at all. The order query has six fields and five
  // titles, so its ejercicio stays in the recordset without being shown.
  for (int i = 0; i < titulos.size() && rs.abierto(); ++i)
    columnas << Func_NalvoABM::ColumnaSegunCampo(rs, i, titulos[i]);
  m.setColumnas(columnas);
  m.vincular(rs.abierto() ? rs.resultado() : nullptr);
  // Sets the flag both ways, so a column hidden by an earlier load comes back when it falls below
  // the limit. With visibles at 5, columns 0 to 4 show and any from 5 on are hidden.
  for (int i = 0; i < m.columnCount(); ++i) grilla.setColumnHidden(i, i >= visibles);
}

}  // namespace

// Creates the controls in code, lays them out and then wires them. The buttons must exist before
// the connect calls further down, which fetch the standard ones through boton(). Nothing is loaded
// here; the starting values come in PosCargarFormLocal().
FrmCancelOrdenDevol::FrmCancelOrdenDevol(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("FrmCancelOrdenDevol"));
  auto* barra = new QHBoxLayout;
  const std::pair<const char*, const char*> botones[] = {
      {"CmdAgregar", "Agregar"},     {"CmdModificar", "Modificar"}, {"CmdBorrar", "Anular"},
      {"CmdGrabar", "Grabar"},       {"CmdCancel", "Cancelar"},     {"CmdConsultar", "Consultar"},
      {"CmdBuscar", "Buscar"},       {"CmdOrden", "Orden"},         {"CmdImprimir", "Imprimir"},
      {"CmdRegistrar", "Registrar"}, {"CmdAnular", "Anular pagado"}, {"CmdPrimero", "|<"},
      {"CmdAnterior", "<"},          {"CmdSiguiente", ">"},         {"CmdUltimo", ">|"},
      {"CmdCerrar", "Cerrar"}};
  for (const auto& [nombre, texto] : botones) barra->addWidget(agregarBoton(QString::fromUtf8(nombre), QString::fromUtf8(texto)));
  barra->addStretch(1);

  auto* cabeza = new QGroupBox(this);
  auto* g = new QGridLayout(cabeza);
  Nbx0 = new controles::numberBox(cabeza);
  Nbx0->setObjectName(QStringLiteral("Nbx0"));
  // No decimals and no thousands separator, so a year reads 2024 and not 2.024.
  Nbx0->setDecimales(0);
  Nbx0->setSeparadorMiles(QString());
  Mtb2 = new controles::MyTextBox(cabeza);
  Mtb2->setObjectName(QStringLiteral("Mtb2"));
  Mtb1 = new controles::MyTextBox(cabeza);
  Mtb1->setObjectName(QStringLiteral("Mtb1"));
  Mtb4 = new controles::MyTextBox(cabeza);
  Mtb4->setObjectName(QStringLiteral("Mtb4"));
  // With digits alone let in, the later toLongLong() calls meet either a number or an empty box,
  // which converts to 0.
  for (auto* m : {Mtb1, Mtb2, Mtb4}) m->setKeysValidos(QStringLiteral("0123456789"));
  lblProveedor = new QLabel(cabeza);
  lblEstado = new QLabel(cabeza);
  lblPagado = new QLabel(cabeza);
  lblDin = new QLabel(cabeza);
  lblProveedor->setObjectName(QStringLiteral("lblProveedor"));
  lblEstado->setObjectName(QStringLiteral("lblEstado"));
  lblPagado->setObjectName(QStringLiteral("lblPagado"));
  lblDin->setObjectName(QStringLiteral("lblDin"));
  auto etiqueta = [cabeza](const QString& t, QWidget* w) {
    auto* l = new QLabel(t, cabeza);
    l->setBuddy(w);
    return l;
  };
  g->addWidget(etiqueta(QStringLiteral("Ejercicio:"), Nbx0), 0, 0);
  g->addWidget(Nbx0, 0, 1);
  g->addWidget(etiqueta(QStringLiteral("Cancelación:"), Mtb2), 0, 2);
  g->addWidget(Mtb2, 0, 3);
  g->addWidget(etiqueta(QStringLiteral("REPA:"), Mtb1), 0, 4);
  g->addWidget(Mtb1, 0, 5);
  g->addWidget(new QLabel(QStringLiteral("Estado:"), cabeza), 0, 6);
  g->addWidget(lblEstado, 0, 7);
  g->addWidget(etiqueta(QStringLiteral("Proveedor:"), Mtb4), 1, 0);
  g->addWidget(Mtb4, 1, 1);
  g->addWidget(lblProveedor, 1, 2, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Pagado:"), cabeza), 1, 6);
  g->addWidget(lblPagado, 1, 7);
  g->addWidget(new QLabel(QStringLiteral("DIN:"), cabeza), 2, 6);
  g->addWidget(lblDin, 2, 7);

  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(140);
  grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The mnemonics of the order and voucher buttons all differ (A, R, C and then E, I, D, O, N),
  // since both groups are on screen together. Keep a new button's letter off that list.
  cmdAgregarOrdenPago = agregarBoton(QStringLiteral("cmdAgregarOrdenPago"), QStringLiteral("&Agregar"));
  cmdBorrarOrdenPago = agregarBoton(QStringLiteral("cmdBorrarOrdenPago"), QStringLiteral("Bo&rrar"));
  cmdConfirmarOrdenPago = agregarBoton(QStringLiteral("cmdConfirmarOrdenPago"), QStringLiteral("&Confirmar"));
  auto* botonesOrden = new QVBoxLayout;
  for (auto* b : {cmdAgregarOrdenPago, cmdBorrarOrdenPago, cmdConfirmarOrdenPago}) botonesOrden->addWidget(b);
  botonesOrden->addStretch(1);
  auto* filaOrdenes = new QHBoxLayout;
  filaOrdenes->addWidget(grilla, 1);
  filaOrdenes->addLayout(botonesOrden);
  NbxTotalOrdenes = new controles::numberBox(this);
  NbxTotalOrdenes->setObjectName(QStringLiteral("NbxTotal7"));
  NbxTotalComprobantes = new controles::numberBox(this);
  NbxTotalComprobantes->setObjectName(QStringLiteral("NbxTotal4"));
  for (auto* n : {NbxTotalOrdenes, NbxTotalComprobantes}) {
    n->setDecimales(2);
    // Both totals are display only; the Totalizar methods write them from the recordsets.
    Func_NalvoGeneral::HabilitarControl(*n, false);
  }
  auto* filaTotal = new QHBoxLayout;
  filaTotal->addStretch(1);
  filaTotal->addWidget(new QLabel(QStringLiteral("Total órdenes:"), this));
  filaTotal->addWidget(NbxTotalOrdenes);

  auto* tab = new QTabWidget(this);
  tab->setObjectName(QStringLiteral("SSTab1"));
  auto* pagina = new QWidget(tab);
  auto* rec = new QVBoxLayout(pagina);
  GrillaComprobantes = new QTableView(pagina);
  GrillaComprobantes->setObjectName(QStringLiteral("GrillaItems0"));
  GrillaComprobantes->setSelectionBehavior(QAbstractItemView::SelectRows);
  rec->addWidget(GrillaComprobantes, 1);
  auto* botonesItems = new QHBoxLayout;
  CmdAgregarItem0 = agregarBoton(QStringLiteral("CmdAgregarItem0"), QStringLiteral("Agr&egar"));
  CmdModificarItem0 = agregarBoton(QStringLiteral("CmdModificarItem0"), QStringLiteral("Mod&ificar"));
  CmdDetalleItem0 = agregarBoton(QStringLiteral("CmdDetalleItem0"), QStringLiteral("&Detalle"));
  CmdBorrarItem0 = agregarBoton(QStringLiteral("CmdBorrarItem0"), QStringLiteral("B&orrar"));
  cmdAnularItem0 = agregarBoton(QStringLiteral("cmdAnularItem0"), QStringLiteral("A&nular"));
  cmdDIN0 = agregarBoton(QStringLiteral("cmdDIN0"), QStringLiteral("DIN de Deuda Interna"));
  for (auto* b : {CmdAgregarItem0, CmdModificarItem0, CmdDetalleItem0, CmdBorrarItem0, cmdAnularItem0, cmdDIN0})
    botonesItems->addWidget(b);
  botonesItems->addStretch(1);
  botonesItems->addWidget(new QLabel(QStringLiteral("Total comprobantes:"), pagina));
  botonesItems->addWidget(NbxTotalComprobantes);
  // The buttons and the total in this row were created as children of the window. Adding the row
  // to the page's layout makes the page their parent, so they show and hide with the tab.
  rec->addLayout(botonesItems);
  tab->addTab(pagina, QStringLiteral("Comprobantes"));
  txtObservaciones = new QTextEdit(tab);
  txtObservaciones->setObjectName(QStringLiteral("txtObservaciones"));
  // Remarks are plain text: formatting is dropped from pasted text, which matches the
  // setPlainText() used when loading.
  txtObservaciones->setAcceptRichText(false);
  tab->addTab(txtObservaciones, QStringLiteral("Observaciones"));

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(cabeza);
  principal->addLayout(filaOrdenes, 1);
  principal->addLayout(filaTotal);
  principal->addWidget(tab, 1);
  principal->addWidget(BarradeEstado());
  resize(900, 640);

  using B = BotonEstandar;
  connect(boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { CmdCerrar_Click(); });
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(boton(B::CmdRegistrar), &QAbstractButton::clicked, this, [this] { CmdRegistrar_Click(); });
  connect(boton(B::CmdAnular), &QAbstractButton::clicked, this, [this] { CmdAnular_Click(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] { CmdBuscar_Click(); });
  connect(boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] { CmdOrden_Click(); });
  connect(boton(B::CmdPrimero), &QAbstractButton::clicked, this, [this] { Navegar(0); });
  connect(boton(B::CmdAnterior), &QAbstractButton::clicked, this, [this] { Navegar(1); });
  connect(boton(B::CmdSiguiente), &QAbstractButton::clicked, this, [this] { Navegar(2); });
  connect(boton(B::CmdUltimo), &QAbstractButton::clicked, this, [this] { Navegar(3); });
  boton(B::CmdRegistrar)->setToolTip(QStringLiteral("Registrar el pagado"));
  boton(B::CmdAnular)->setToolTip(QStringLiteral("Anular el pagado"));
  connect(CmdBorrarItem0, &QAbstractButton::clicked, this, [this] { CmdBorrarItem_Click(); });
  connect(cmdAnularItem0, &QAbstractButton::clicked, this, [this] { cmdAnularItem_Click(); });
  connect(cmdDIN0, &QAbstractButton::clicked, this, [this] { cmdDIN_Click(); });
  connect(cmdAgregarOrdenPago, &QAbstractButton::clicked, this, [this] { cmdAgregarOrdenPago_Click(); });
  connect(cmdBorrarOrdenPago, &QAbstractButton::clicked, this, [this] { cmdBorrarOrdenPago_Click(); });
  connect(cmdConfirmarOrdenPago, &QAbstractButton::clicked, this, [this] { cmdConfirmarOrdenPago_Click(); });
  connect(CmdAgregarItem0, &QAbstractButton::clicked, this, [this] { CmdAgregarItem_Click(); });
  // Modify and detail share one handler; the flag says whether the voucher may be edited.
  connect(CmdModificarItem0, &QAbstractButton::clicked, this, [this] { CmdModificarItem_Click(true); });
  connect(CmdDetalleItem0, &QAbstractButton::clicked, this, [this] { CmdModificarItem_Click(false); });
  // Runs an action when Enter (key 13) is pressed in a box. The key arrives by reference and is
  // set to 0 once used. The action is captured by value because this helper has returned long
  // before a key is pressed.
  auto alEnter = [this](controles::MyTextBox* caja, auto accion) {
    connect(caja, &controles::MyTextBox::KeyPress, this, [accion](int& tecla) {
      if (tecla != 13) return;
      tecla = 0;
      accion();
    });
  };
  // The number and REPA boxes search only while browsing. In a new entry Mtb2 holds the
  // provisional number, and a search would replace the data being entered.
  alEnter(Mtb2, [this] {
    if (iModo == 0) LevantaMaestroLocal(Ejercicio(), Cancelacion(), true, false);
  });
  // The last argument says that the number is a REPA, which LevantaMaestroLocal() first turns into
  // a cancellation number.
  alEnter(Mtb1, [this] {
    if (iModo == 0) LevantaMaestroLocal(Ejercicio(), Mtb1->Text().trimmed().toLongLong(), true, true);
  });
  alEnter(Mtb4, [this] {
    if (iModo == 1) AceptarProveedor();
  });
  // This fires for changes made by code as well as by typing. The methods here raise
  // cambiandoProveedor_ around their own writes to the box so that the two can be told apart; do
  // the same for any new setText() on Mtb4.
  connect(Mtb4, &controles::MyTextBox::Change, this, [this] { CambioDeProveedor(); });
}

FrmCancelOrdenDevol::~FrmCancelOrdenDevol() = default;

// The window owns the button. Auto-default is turned off because in a QDialog such a button
// answers Enter, which here belongs to the search boxes.
QPushButton* FrmCancelOrdenDevol::agregarBoton(const QString& nombre, const QString& texto) {
  auto* b = new QPushButton(texto, this);
  b->setObjectName(nombre);
  b->setAutoDefault(false);
  return b;
}

// Sufijo must be exactly "Devol", "Regul" or "Regul_Ex". This method falls back to orden_devol,
// while the column methods below fall back to the regul names, so table and columns agree for
// those three values alone.
QString FrmCancelOrdenDevol::tablaOrdenes() const {
  if (Sufijo == QLatin1String("Regul")) return q("regul_gastos");
  if (Sufijo == QLatin1String("Regul_Ex")) return q("regul_gastos_ex");
  return q("orden_devol");
}
// The off-budget table keeps the budget one's column names.
QString FrmCancelOrdenDevol::columnaNumero() const {
  return Sufijo == QLatin1String("Devol") ? QStringLiteral("nro_devol") : QStringLiteral("nro_regul");
}
QString FrmCancelOrdenDevol::columnaEstado() const {
  return Sufijo == QLatin1String("Devol") ? QStringLiteral("estado_devol") : QStringLiteral("estado_regul");
}
QString FrmCancelOrdenDevol::columnaFecha() const {
  return Sufijo == QLatin1String("Devol") ? QStringLiteral("fech_devol") : QStringLiteral("fech_regul");
}

// While adding, the number is the provisional one whatever the box holds; otherwise it is read
// from the box, and an empty box gives 0. Queries use this method, so iModo has to be right before
// they run.
long long FrmCancelOrdenDevol::Cancelacion() const {
  return iModo == 1 ? provisorio_ : Mtb2->Text().trimmed().toLongLong();
}
// An empty, zero or negative year falls back to the current one, so queries always get a positive
// year as long as EjercicioActual is positive.
int FrmCancelOrdenDevol::Ejercicio() const {
  const long long a = Nbx0->Value().parteEntera();
  return a > 0 ? int(a) : EjercicioActual;
}

// ---------------------------------------------------------------------------
// Hooks

void FrmCancelOrdenDevol::SetVariablesABMLocal() {
  cl->pfbHayGrilla = true;
  cl->pfGrillaPrincipal = Grilla();
}

// limpiar() comes before habilitarEntrada() because the latter reads the supplier code, the
// payment label and the voucher count that the former resets.
void FrmCancelOrdenDevol::PosCargarFormLocal() {
  setWindowTitle(QStringLiteral("Cancelación de ") + cl->pfsNomLogicoTabla);
  Nbx0->setValue(Decimal(EjercicioActual));
  limpiar();
  habilitarEntrada();
  Func_NalvoGeneral::DarFoco(Mtb2);
}

void FrmCancelOrdenDevol::GetParametrosEntradaLocal() {
  // A launcher asked for one cancellation: year and number.
  const int anio = cl->GetItemArray(kArrayAnchosTexto, 0).toInt();
  const long long numero = cl->GetItemArray(kArrayAnchosTexto, 1).toLongLong();
  // A missing or non-numeric parameter converts to 0, and the window then stays empty and ready
  // for a search.
  if (anio <= 0 || numero <= 0) return;
  Nbx0->setValue(Decimal(anio));
  Mtb2->setText(QString::number(numero));
  LevantaMaestroLocal(anio, numero, true, false);
}

// Empties what a loaded cancellation leaves on screen. The year, the number box and the mode are
// left alone, as are bProveedorInterno and bTieneDeudaInterna, so callers set those themselves. It
// does not refresh the buttons either: habilitarEntrada() must follow.
void FrmCancelOrdenDevol::limpiar() {
  ordenes_.cerrar();
  comprobantes_.cerrar();
  // Rebinding right after closing detaches the grid models from the old results.
  mostrarEnGrilla(*Grilla(), ordenes_, {}, 0);
  mostrarEnGrilla(*GrillaComprobantes, comprobantes_, {}, 0);
  for (QLabel* l : {lblProveedor, lblEstado, lblPagado, lblDin}) l->clear();
  // Clearing the supplier box raises its Change signal; the flag marks this as a change made by
  // code.
  cambiandoProveedor_ = true;
  Mtb4->setText(QString());
  Mtb1->setText(QString());
  cambiandoProveedor_ = false;
  txtObservaciones->clear();
  bAnulada = false;
  codProvCargado_ = 0;
  // With the recordsets closed the sums run over nothing and both totals return to zero.
  TotalizarOrdenes();
  TotalizarComprobantes();
}

// Which controls and buttons the mode allows.
void FrmCancelOrdenDevol::habilitarEntrada() {
  using B = BotonEstandar;
  const bool browsing = iModo == 0;
  // The supplier code doubles as the mark that something is loaded: limpiar() sets it to 0 and
  // LevantaMaestroLocal() fills it.
  const bool cargada = browsing && codProvCargado_ != 0;
  boton(B::CmdAgregar)->setEnabled(browsing);
  boton(B::CmdModificar)->setEnabled(cargada && !bAnulada);
  // Saved once the procedures made the vouchers (or the clerk did).
  boton(B::CmdGrabar)->setEnabled(iModo == 2 || (iModo == 1 && CantidadComprobantes() > 0));
  boton(B::CmdBorrar)->setEnabled(cargada && !bAnulada);
  boton(B::CmdImprimir)->setEnabled(cargada);
  // The payment state is read back from the label, so the word "Registrado" written by
  // mostrarCabecera() is part of this test. Changing that text there without changing it here
  // would leave registering enabled and annulling disabled.
  const bool registrado = cargada && !bAnulada && lblPagado->text().startsWith(QStringLiteral("Registrado"));
  boton(B::CmdRegistrar)->setEnabled(cargada && !bAnulada && !registrado);
  boton(B::CmdAnular)->setEnabled(registrado);
  for (B b : {B::CmdBuscar, B::CmdOrden, B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo})
    boton(b)->setEnabled(browsing);
  boton(B::CmdConsultar)->setEnabled(browsing || (iModo == 1 && CantidadComprobantes() == 0));
  boton(B::CmdCancel)->setEnabled(!browsing);
  boton(B::CmdCerrar)->setEnabled(browsing);
  Func_NalvoGeneral::HabilitarControl(*Mtb2, browsing);
  Func_NalvoGeneral::HabilitarControl(*Mtb1, browsing);
  Func_NalvoGeneral::HabilitarControl(*Nbx0, browsing);
  // The supplier is fixed once vouchers exist, because they were made for that supplier's orders.
  Func_NalvoGeneral::HabilitarControl(*Mtb4, iModo == 1 && CantidadComprobantes() == 0);
  txtObservaciones->setReadOnly(browsing);
  // Orders can be added, removed or confirmed between two points: after the supplier's savepoint
  // was set and before the first voucher exists.
  const bool ordenes = iModo == 1 && bSavePointProv && CantidadComprobantes() == 0;
  cmdAgregarOrdenPago->setEnabled(ordenes);
  // The last order cannot be removed: with two orders the button is on, with one it is off.
  cmdBorrarOrdenPago->setEnabled(ordenes && CantidadOrdenes() > 1);
  cmdConfirmarOrdenPago->setEnabled(ordenes);
  HabilitarBotonesItems();
}

// Runs from habilitarEntrada() and also each time the current voucher row changes, since annulling
// depends on the state of that row.
void FrmCancelOrdenDevol::HabilitarBotonesItems() {
  const bool hay = CantidadComprobantes() > 0;
  CmdDetalleItem0->setEnabled(hay);
  CmdModificarItem0->setEnabled(hay && iModo != 0);
  // Vouchers are added by hand once the procedures have made theirs, or
  // for an internal supplier.
  CmdAgregarItem0->setEnabled(iModo != 0 && CantidadOrdenes() > 0 && (hay || bProveedorInterno));
  // A voucher is deleted only from a new entry; a saved one is annulled,
  // while its payment is modified, unless already annulled or replaced.
  CmdBorrarItem0->setEnabled(hay && iModo == 1);
  const QModelIndex actual = GrillaComprobantes->currentIndex();
  // Column 8 of the voucher query is estado. With no current row the first one is used, and with
  // no vouchers the recordset is not read at all.
  const long long estado = hay ? comprobantes_.valor(actual.isValid() ? actual.row() : 0, 8).entero() : 0;
  cmdAnularItem0->setEnabled(hay && iModo == 2 && estado != 2 && estado != 3);
  // Entered while the new cancellation carries internal debt; shown later.
  cmdDIN0->setEnabled(iModo == 1 ? bTieneDeudaInterna : !NroDin().isEmpty());
}

// ---------------------------------------------------------------------------
// Loading

QString FrmCancelOrdenDevol::condicionOrdenes(const QString& alias) const {
  // Builds the WHERE condition that picks the orders of the current cancellation, from one of
  // three places according to the mode and to bAnulada. The condition does not limit the year of
  // the order row itself, so the caller must add that, as LevantaDetallesLocal() does.
  const QString a = alias + '.';
  const QString anio = literalNumero(static_cast<long long>(Ejercicio()));
  if (iModo == 1)
    // Only this user's taken rows.
    return a + columnaNumero() + QStringLiteral(" IN (SELECT nro_op FROM ") + q("tmp_cancelaciones") +
           QStringLiteral(" WHERE usuario=") + literalNumero(static_cast<long long>(CodUsuario)) +
           QStringLiteral(" AND ejercicio=") + anio + QStringLiteral(" AND nro_cance=") + literalNumero(Cancelacion()) +
           ')';
  // For an annulled cancellation the link is taken from egresos_anulaciones and not from the
  // order's own nro_cance.
  if (bAnulada)
    return a + columnaNumero() + QStringLiteral(" IN (SELECT nro_op FROM ") + q("egresos_anulaciones") +
           QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND nro_cance=") + literalNumero(Cancelacion()) +
           ')';
  // The plain case: with alias op and cancellation 120 this compares op.nro_cance with 120.
  return a + QStringLiteral("nro_cance=") + literalNumero(Cancelacion());
}

// Finds a cancellation by its number or by its REPA, checks that it is of this window's kind and
// fills the screen. On failure it clears the screen, with a message if asked, and returns false.
// Call it with iModo at 0: the queries that follow take their number from Cancelacion(), which in
// a new entry would return the provisional one.
bool FrmCancelOrdenDevol::LevantaMaestroLocal(int ejercicio, long long numero, bool muestraCartel, bool nroEsRepa) {
  const QString anio = literalNumero(static_cast<long long>(ejercicio));
  long long n = numero;
  // The REPA is looked up among the year's vouchers, taking the one with the lowest nro_orden.
  // When none matches, n becomes 0 and goes on to the header query like any other number.
  if (nroEsRepa)
    n = ObtenerValorSQL(QStringLiteral("SELECT nro_cance FROM ") + q("comprobantes") + QStringLiteral(" WHERE ejercicio=") +
                            anio + QStringLiteral(" AND docu_tipo='REPA' AND docu_nro=") + literalNumero(numero) +
                            QStringLiteral(" ORDER BY nro_orden LIMIT 1"),
                        plataforma::Valor(QStringLiteral("0")))
            .entero();
  // The outer join keeps the header when the supplier has no row in proveedores; the name and type
  // are then null.
  plataforma::Recordset cab;
  FyG_Nalvo::CargarRecordset(cab, QStringLiteral("SELECT e.estado, e.tipo_cance, e.cod_prov, e.observaciones, "
                                                 "p.razon_social, p.tipo_prov FROM ") +
                                      q("egresos") + QStringLiteral(" e LEFT JOIN ") + q("proveedores") +
                                      QStringLiteral(" p ON p.cod_prov=e.cod_prov WHERE e.ejercicio=") + anio +
                                      QStringLiteral(" AND e.nro_cance=") + literalNumero(n));
  // idTipoCance carries its SQL quotes, so "'D'" is cut to D before it is compared with the
  // column.
  const QString tipo = idTipoCance.mid(1, 1);
  // The closed and empty cases are tested first, so the field is read only when there is a row.
  if (!cab.abierto() || cab.RecordCount() == 0 || cab.campo(QStringLiteral("tipo_cance")).texto() != tipo) {
    if (muestraCartel) {
      if (cab.abierto() && cab.RecordCount() > 0)
        Func_NalvoErrores::MostrarMensaje(kOtroTipo, {textoTipo(cab.campo(QStringLiteral("tipo_cance")).texto())});
      else
        Func_NalvoErrores::MostrarMensaje(kNoExiste,
                                          {QStringLiteral("La cancelación"), QStringLiteral("el ejercicio ") + anio});
    }
    limpiar();
    habilitarEntrada();
    return false;
  }
  // Year and number go into their boxes before anything else is read, because mostrarCabecera()
  // and LevantaDetallesLocal() get them back through Ejercicio() and Cancelacion(). After a search
  // by REPA 55 that belongs to cancellation 120, the box shows 120.
  Nbx0->setValue(Decimal(ejercicio));
  Mtb2->setText(QString::number(n));
  // Must be set before LevantaDetallesLocal(), since condicionOrdenes() chooses its table by it.
  bAnulada = cab.campo(QStringLiteral("estado")).texto() == QLatin1String("A");
  codProvCargado_ = cab.campo(QStringLiteral("cod_prov")).entero();
  // Type 3 marks an internal supplier. The default of -2 can never equal it, so a supplier without
  // a type is not taken for internal.
  bProveedorInterno = cab.campo(QStringLiteral("tipo_prov")).entero(-2) == 3;
  cambiandoProveedor_ = true;
  Mtb4->setText(QString::number(codProvCargado_));
  cambiandoProveedor_ = false;
  lblProveedor->setText(cab.campo(QStringLiteral("razon_social")).texto());
  lblEstado->setText(bAnulada ? QStringLiteral("Anulada") : QStringLiteral("Normal"));
  txtObservaciones->setPlainText(cab.campo(QStringLiteral("observaciones")).texto());
  mostrarCabecera();
  const QString repa = ObtenerValorSQL(QStringLiteral("SELECT max(docu_nro) FROM ") + q("comprobantes") +
                                       QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND nro_cance=") +
                                       literalNumero(n) + QStringLiteral(" AND docu_tipo='REPA'"))
                           .texto();
  Mtb1->setText(repa);
  // Details first, buttons second: habilitarEntrada() counts the vouchers loaded here.
  LevantaDetallesLocal();
  habilitarEntrada();
  return true;
}

// The payment state (its last registration row) and the DIN.
void FrmCancelOrdenDevol::mostrarCabecera() {
  const QString donde = QStringLiteral(" WHERE ejercicio=") + literalNumero(static_cast<long long>(Ejercicio())) +
                        QStringLiteral(" AND nro_cance=") + literalNumero(Cancelacion());
  plataforma::Recordset pagado;
  FyG_Nalvo::CargarRecordset(pagado, QStringLiteral("SELECT estado, to_char(fecha,'DD/MM/YYYY') FROM ") +
                                         q("egresos_pagado") + donde + QStringLiteral(" ORDER BY nro_orden DESC LIMIT 1"));
  // The row with the highest nro_orden decides. If row 1 is a registration and row 2 has state A,
  // the label says "Anulado" with the date of row 2; any state other than A reads as "Registrado".
  if (!pagado.abierto() || pagado.RecordCount() == 0)
    lblPagado->setText(QStringLiteral("No registrado"));
  else
    lblPagado->setText((pagado.valor(0, 0).texto() == QLatin1String("A") ? QStringLiteral("Anulado ")
                                                                          : QStringLiteral("Registrado ")) +
                       pagado.valor(0, 1).texto());
  lblDin->setText(ObtenerValorSQL(QStringLiteral("SELECT max(din) FROM ") + q("comprobantes") + donde).texto());
}

// Reloads orders and vouchers for the current year, number and mode, then refreshes both grids and
// totals. It leaves the buttons to the caller.
void FrmCancelOrdenDevol::LevantaDetallesLocal() {
  const QString anio = literalNumero(static_cast<long long>(Ejercicio()));
  // Field positions matter: TotalizarOrdenes() reads the amount at position 2.
  FyG_Nalvo::CargarRecordset(
      ordenes_, QStringLiteral("SELECT to_char(op.") + columnaFecha() + QStringLiteral(",'DD/MM/YYYY') AS fecha, op.") +
                    columnaNumero() + QStringLiteral(" AS numero, op.importe_total, op.tipo_doc, op.nro_doc, op.ejercicio FROM ") +
                    tablaOrdenes() + QStringLiteral(" op WHERE op.ejercicio=") + anio + QStringLiteral(" AND ") +
                    condicionOrdenes(QStringLiteral("op")) + QStringLiteral(" ORDER BY op.") + columnaNumero());
  mostrarEnGrilla(*Grilla(), ordenes_,
                  {QStringLiteral("Fecha"), DescrTipoOrden, QStringLiteral("Total"), QStringLiteral("Doc. Resp."),
                   QStringLiteral("Nro Doc. Resp.")},
                  5);
  // Here too the fields are read by position: importe is 7 and estado is 8. nro_orden comes last,
  // without a title, so it is in the recordset but not in the grid.
  FyG_Nalvo::CargarRecordset(
      comprobantes_, QStringLiteral("SELECT to_char(fecha_de_registro,'DD/MM/YYYY'), tipo_ben, nro_ben, cuenta, origen_tipo, "
                                    "origen_nro, to_char(fecha,'DD/MM/YYYY'), importe, estado, nro_orden FROM ") +
                         q("VisComprobantes") + QStringLiteral(" WHERE ejercicio=") + anio +
                         QStringLiteral(" AND nro_cance=") + literalNumero(Cancelacion()) + QStringLiteral(" ORDER BY nro_orden"));
  mostrarEnGrilla(*GrillaComprobantes, comprobantes_,
                  {QStringLiteral("Fecha de registro"), QStringLiteral("Tipo de Beneficiario"),
                   QStringLiteral("Nro. de beneficiario"), QStringLiteral("Cuenta"), QStringLiteral("Tipo de Origen"),
                   QStringLiteral("Nro. de Origen"), QStringLiteral("Fecha"), QStringLiteral("Importe"),
                   QStringLiteral("Estado")},
                  9);
  // This method runs on every reload, so the connection is made unique; otherwise the slot would
  // run once more per row change after each load. Qt can check that for a member function but not
  // for a lambda, so keep the method pointer.
  if (auto* seleccion = GrillaComprobantes->selectionModel())
    connect(seleccion, &QItemSelectionModel::currentRowChanged, this, &FrmCancelOrdenDevol::HabilitarBotonesItems,
            Qt::UniqueConnection);
  TotalizarOrdenes();
  TotalizarComprobantes();
}

// The exact sum is kept in totalOrdenes_ for TotalOrdenes(), apart from the box, which shows two
// decimals. Orders of 100.50 and 49.50 give 150.00; a closed recordset gives zero.
void FrmCancelOrdenDevol::TotalizarOrdenes() {
  Decimal total;
  for (int i = 0; ordenes_.abierto() && i < ordenes_.RecordCount(); ++i) total = total + ordenes_.valor(i, 2).decimal();
  totalOrdenes_ = total;
  NbxTotalOrdenes->setValue(total);
}

void FrmCancelOrdenDevol::TotalizarComprobantes() {
  // Annulled vouchers (estado 3 replaced, 4 annulled) pay nothing.
  Decimal total;
  for (int i = 0; comprobantes_.abierto() && i < comprobantes_.RecordCount(); ++i) {
    const long long estado = comprobantes_.valor(i, 8).entero();
    if (estado != 3 && estado != 4) total = total + comprobantes_.valor(i, 7).decimal();
  }
  NbxTotalComprobantes->setValue(total);
}

// ---------------------------------------------------------------------------
// Modes

void FrmCancelOrdenDevol::CmdAgregar_Click() {
  // The checks come before any change to the screen, so a refusal at one of them leaves the loaded
  // cancellation as it was.
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  // The task name is built from the kind: for "Regul_Ex" it is CANCE_REGUL_EX.
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, Ejercicio(), QStringLiteral("CANCE_") + Sufijo.toUpper(), true)) return;
  if (!Glob_QMB::SinOtroUsuarioCancelando() || !Glob_QMB::SinCancelacionGuardada()) return;
  if (!cl->SetEstadoABM(kAgregando, true, true)) return;
  iModo = 1;
  // limpiar() does not touch these flags, so values left by the previous entry or load are reset
  // here.
  bSavePointProv = false;
  bTieneDeudaInterna = false;
  bProveedorInterno = false;
  Nbx0->setValue(Decimal(EjercicioActual));
  limpiar();
  // The same provisional number for every entry of one user.
  // Ten to the width of nro_cance (eight digits) minus the user's code.
  provisorio_ = 100000000LL - CodUsuario;
  // User 37 gets 100000000 - 37 = 99999963. The box is hidden because this is not a final number;
  // CancelarDatosABMLocal() shows it again.
  Mtb2->setText(QString::number(provisorio_));
  Mtb2->setVisible(false);
  setWindowTitle(QStringLiteral("Cancelación de ") + cl->pfsNomLogicoTabla);
  habilitarEntrada();
  Func_NalvoGeneral::DarFoco(Mtb4);
}

void FrmCancelOrdenDevol::CmdModificar_Click() {
  // Only a loaded cancellation that is not annulled can be modified, the same condition that
  // enables the button.
  if (codProvCargado_ == 0 || bAnulada) return;
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, Ejercicio(), QStringLiteral("CANCE_") + Sufijo.toUpper(), true)) return;
  if (!Glob_QMB::SinOtroUsuarioCancelando()) return;
  // The cancellation's row, locked without waiting (59 when another user has it).
  if (!Bloqueos::ConAviso(Bloqueos::Cancelacion(Ejercicio(), Cancelacion(), Bloqueos::Modo::SinEspera, false))) return;
  cl->RegistrarAuditoriaDetallada();
  // The mode changes only once the row lock is held, so a refused lock leaves the window browsing.
  iModo = 2;
  setWindowTitle(QStringLiteral("Modificación de ") + cl->pfsNomLogicoTabla);
  habilitarEntrada();
}

// Leaves the new entry or the modification and returns to browsing. When the cancel does not go
// ahead it returns false with mode and screen untouched.
std::optional<bool> FrmCancelOrdenDevol::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, true)) return false;
  // The rollback took the savepoint, the locks and the work rows with it.
  bSavePointProv = false;
  // Remembered before the mode is reset, because the reload below needs iModo at 0: in mode 1
  // Cancelacion() would return the provisional number and condicionOrdenes() would look in the
  // work table.
  const bool agregaba = iModo == 1;
  iModo = 0;
  Mtb2->setVisible(true);
  setWindowTitle(QStringLiteral("Cancelación de ") + cl->pfsNomLogicoTabla);
  if (agregaba) {
    // A new entry has nothing saved to return to, so the provisional number and the data are
    // cleared.
    Mtb2->setText(QString());
    limpiar();
  } else {
    // A modification goes back to the stored data, which drops unsaved remarks. No message is
    // asked for if the row cannot be found.
    LevantaMaestroLocal(Ejercicio(), Cancelacion(), false, false);
  }
  habilitarEntrada();
  return true;
}

void FrmCancelOrdenDevol::CmdCancel_Click() { CancelarDatosABMLocal(true); }

void FrmCancelOrdenDevol::CmdCerrar_Click() {
  if (iModo != 0) return;
  close();
}

// A visible window refuses to close while an entry or modification is open, so the user has to
// save or cancel first. A hidden window is let through in any mode.
void FrmCancelOrdenDevol::closeEvent(QCloseEvent* evento) {
  if (isVisible() && iModo != 0) {
    evento->ignore();
    return;
  }
  ordenes_.cerrar();
  comprobantes_.cerrar();
  VentanaABM::closeEvent(evento);
}
