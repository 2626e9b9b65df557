/*
 * Drives the record window shared by beneficiaries, assignees and garnishments from a Descripcion
 * that gives the table, the key, the control indexes and the texts. The building helpers create
 * numbered controls, and terminarVentana lays them out and wires the buttons. After that the
 * controller's state (searching, adding or modifying) decides what each action does: Enter on a
 * header code goes through ApretoEnterSeccion, which loads a record or opens the next section.
 * Saving and deactivating hold row locks until a COMMIT or ROLLBACK, and then load the record
 * again by the same Enter path.
 */
#include "treasury/payees/VentanaPagador.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "forms/frmResources.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Conexion.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ReglasComprobante.h"
#include "treasury/payees/frmFechaMotivosBaja.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using controles::numberBox;
namespace G = Func_NalvoGeneral;
using B = BotonEstandar;

namespace {

const QString kMotivos = QStringLiteral("MOTIVOS_SITUACION_QMB");

QString Q(const QString& tabla) { return Func_NalvoOwner::CalificarConOwner(tabla); }

// A key-down that changes a code: a digit (also of the keypad), Backspace
// or Delete.
bool teclaQueEdita(int tecla) {
  // These are virtual-key numbers, not Qt::Key values: 96 to 105 are the keypad digits, and 46 is
  // Delete, though as a character it would be a full stop. The test therefore suits KeyDown and
  // not KeyPress.
  return (tecla >= '0' && tecla <= '9') || (tecla >= 96 && tecla <= 105) || tecla == 8 || tecla == 46;
}

// A missing control reads as an empty code, so callers may pass an index that the window at hand
// does not use.
QString textoDe(const controles::ControlEdicion* c) { return c ? c->valor().trimmed() : QString(); }

}  // namespace

VentanaPagador::VentanaPagador(Descripcion descripcion, QWidget* padre)
    : VentanaABM(padre), d_(std::move(descripcion)) {
  timerModif_ = new QTimer(this);
  timerModif_->setObjectName(QStringLiteral("TimerModif"));
  // The signal is application-wide, so each open payee window receives it and has to drop focus
  // changes that belong to other windows. Focus may land on an inner editor of a compound control,
  // hence the ancestor test besides the plain comparison.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    if (!cl || !cl->Controles || !actual || actual->window() != this) return;
    for (controles::ControlEdicion* c : cl->Controles->controles())
      if (c->widget() == actual || c->widget()->isAncestorOf(actual)) {
        cl->SetControlEditableActual(*c);
        return;
      }
  });
}

VentanaPagador::~VentanaPagador() = default;

// The typed maps are searched first and the list adapters last. If a list shares its index with
// another control, the other one is returned; CargarControlesLocal goes straight to the adapters
// for its 'C' entries for that reason.
controles::ControlEdicion* VentanaPagador::control(int indice) const {
  if (auto* c = Mtb.value(indice)) return c;
  if (auto* c = Ctb.value(indice)) return c;
  if (auto* c = Dtb.value(indice)) return c;
  if (auto* c = Nbx.value(indice)) return c;
  auto a = adaptadores_.find(indice);
  return a != adaptadores_.end() ? a->second.get() : nullptr;
}

// ---------------------------------------------------------------------------
// Building

MyTextBox* VentanaPagador::crearTexto(int indice, QWidget* padre) {
  auto* c = new MyTextBox(padre);
  c->setObjectName(QStringLiteral("Mtb(%1)").arg(indice));
  Mtb.insert(indice, c);
  // The same object is passed twice: as the edit control the controller works with, and as the
  // widget whose concrete type conectarControl finds by casting.
  conectarControl(indice, c, c);
  return c;
}

ComboTextBox* VentanaPagador::crearCodigo(int indice, QWidget* padre) {
  auto* c = new ComboTextBox(padre);
  c->setObjectName(QStringLiteral("Ctb(%1)").arg(indice));
  Ctb.insert(indice, c);
  conectarControl(indice, c, c);
  return c;
}

DateTimeBox* VentanaPagador::crearFecha(int indice, QWidget* padre, bool admiteVacio) {
  auto* c = new DateTimeBox(padre);
  c->setObjectName(QStringLiteral("Dtb(%1)").arg(indice));
  c->setCheckBox(admiteVacio);
  c->setPermiteValueNull(admiteVacio);
  Dtb.insert(indice, c);
  conectarControl(indice, c, c);
  return c;
}

QComboBox* VentanaPagador::crearLista(int indice, QWidget* padre) {
  auto* c = new QComboBox(padre);
  c->setObjectName(QStringLiteral("Cbo(%1)").arg(indice));
  Cbo.insert(indice, c);
  // A QComboBox is no ControlEdicion, so an adapter stands in for it and the map owns that
  // adapter. Moving the unique_ptr into the map does not move the adapter itself, so its address
  // stays the same.
  auto adaptador = std::make_unique<controles::AdaptadorComboBox>(c);
  conectarControl(indice, adaptador.get(), c);
  adaptadores_[indice] = std::move(adaptador);
  return c;
}

numberBox* VentanaPagador::crearImporte(int indice, QWidget* padre) {
  auto* c = new numberBox(padre);
  c->setObjectName(QStringLiteral("Nbx(%1)").arg(indice));
  c->setDecimales(2);
  Nbx.insert(indice, c);
  conectarControl(indice, c, c);
  return c;
}

// The first label made for an index is the one kept in lblLabels; a later one is displayed but not
// registered. etiquetaAuxiliar, by contrast, replaces the entry, and TextoIndicacion depends on
// that.
QLabel* VentanaPagador::crearEtiqueta(int indice, const QString& texto, QWidget* padre, QWidget* control) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QStringLiteral("lblLabels(%1)").arg(indice));
  if (control) l->setBuddy(control);
  if (!lblLabels.contains(indice)) lblLabels.insert(indice, l);
  return l;
}

// The label goes in `columna` and the control in the next one, spanning `ancho` columns: columna 2
// with ancho 3 puts the label in column 2 and the control in columns 3 to 5. An empty text leaves
// the label's cell free. The layout must already belong to a widget, because the label takes its
// parent from it.
void VentanaPagador::fila(QGridLayout* g, int f, int columna, int indice, const QString& texto, QWidget* control,
                          int ancho) {
  if (!texto.isEmpty()) g->addWidget(crearEtiqueta(indice, texto, g->parentWidget(), control), f, columna);
  g->addWidget(control, f, columna + 1, 1, ancho);
}

// Needs the frame made by crearEncabezado. Call it after the visible label of the same index, so
// that this entry is the one left in lblLabels.
void VentanaPagador::etiquetaAuxiliar(int indice, const QString& texto) {
  auto* l = new QLabel(texto, auxiliares_);
  l->setObjectName(QStringLiteral("lblLabels(%1)").arg(indice));
  auxiliares_->layout()->addWidget(l);
  lblLabels.insert(indice, l);
}

void VentanaPagador::cargarSiNo(QComboBox* c) {
  controles::agregarItemCombo(*c, QStringLiteral("Si"), QStringLiteral("S"));
  controles::agregarItemCombo(*c, QStringLiteral("No"), QStringLiteral("N"));
  c->setCurrentIndex(-1);
}

// The order and the count matter: AjustarComboSituacion takes "Baja" out by its position, 2, and
// tells whether it is present by a count of 2 or 3. Index -1 leaves nothing chosen.
void VentanaPagador::cargarSituaciones(QComboBox* c) {
  controles::agregarItemCombo(*c, QStringLiteral("Habilitado"), QStringLiteral("H"));
  controles::agregarItemCombo(*c, QStringLiteral("No Habilitado"), QStringLiteral("N"));
  controles::agregarItemCombo(*c, QStringLiteral("Baja"), QStringLiteral("B"));
  c->setCurrentIndex(-1);
}

// Uses four indexes in a row: with primero 20, the situation is 20, its date 21, the reason 22 and
// the remark 23. The idxSituacion, idxFechaSituacion and idxMotivo of the description have to name
// these same positions, since the deactivation reads the controls through them.
QGroupBox* VentanaPagador::marcoSituacion(QWidget* padre, int primero, bool observacionMultilinea) {
  auto* marco = new QGroupBox(padre);
  marco->setObjectName(QStringLiteral("Frame5"));
  auto* g = new QGridLayout(marco);
  fila(g, 0, 0, primero, QStringLiteral("Situación:"), crearLista(primero, marco));
  fila(g, 1, 0, primero + 1, QStringLiteral("Fecha de situación:"), crearFecha(primero + 1, marco, true));
  fila(g, 2, 0, primero + 2, QStringLiteral("Motivo de situación:"), crearCodigo(primero + 2, marco));
  MyTextBox* observacion = crearTexto(primero + 3, marco);
  observacion->setMultiLine(observacionMultilinea);
  fila(g, 3, 0, primero + 3, QStringLiteral("Observación de situación:"), observacion);
  g->setColumnStretch(1, 1);
  return marco;
}

// Takes nine indexes in a row, primero to primero + 8. The box at primero + 2 sits beside the
// street number without a caption, so a prompt for it has to come from an auxiliary label.
void VentanaPagador::paginaDomicilio(QWidget* pagina, int primero) {
  auto* g = new QGridLayout(pagina);
  fila(g, 0, 0, primero, QStringLiteral("Calle:"), crearTexto(primero, pagina), 3);
  fila(g, 1, 0, primero + 1, QStringLiteral("Nº:"), crearTexto(primero + 1, pagina));
  g->addWidget(crearTexto(primero + 2, pagina), 1, 2);
  fila(g, 2, 0, primero + 3, QStringLiteral("Piso:"), crearTexto(primero + 3, pagina));
  fila(g, 2, 2, primero + 4, QStringLiteral("Dpto:"), crearTexto(primero + 4, pagina));
  fila(g, 3, 0, primero + 5, QStringLiteral("Localidad:"), crearCodigo(primero + 5, pagina), 3);
  fila(g, 4, 0, primero + 6, QStringLiteral("Código Postal:"), crearTexto(primero + 6, pagina));
  fila(g, 5, 0, primero + 7, QStringLiteral("Provincia:"), crearCodigo(primero + 7, pagina), 3);
  fila(g, 6, 0, primero + 8, QStringLiteral("País:"), crearTexto(primero + 8, pagina), 3);
  g->setRowStretch(7, 1);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
}

// The payee's own code is followed, at idxCodigo + 1, by its descriptive field. The Enter flow
// relies on that neighbour: it puts the focus there when an addition reaches the data.
QGroupBox* VentanaPagador::encabezadoConBeneficiario(const QString& etiquetaCodigo, const QString& etiquetaDato) {
  QGroupBox* encabezado = crearEncabezado();
  auto* g = new QGridLayout(encabezado);
  fila(g, 0, 0, d_.idxProveedor, QStringLiteral("Proveedor:"), crearTexto(d_.idxProveedor, encabezado));
  fila(g, 0, 2, d_.idxRazonSocial, QStringLiteral("Razón Social:"), crearTexto(d_.idxRazonSocial, encabezado));
  fila(g, 0, 4, d_.idxTipoProveedor, QStringLiteral("Tipo:"), crearLista(d_.idxTipoProveedor, encabezado));
  fila(g, 1, 0, d_.idxBeneficiario, QStringLiteral("Beneficiario:"), crearTexto(d_.idxBeneficiario, encabezado));
  fila(g, 1, 2, d_.idxNombreBeneficiario, QStringLiteral("Apellido y Nombres:"),
       crearTexto(d_.idxNombreBeneficiario, encabezado), 3);
  fila(g, 2, 0, d_.idxCodigo, etiquetaCodigo, crearTexto(d_.idxCodigo, encabezado));
  fila(g, 2, 2, d_.idxCodigo + 1, etiquetaDato, crearTexto(d_.idxCodigo + 1, encabezado), 3);
  g->setColumnStretch(3, 1);
  return encabezado;
}

void VentanaPagador::paginaImportes(QWidget* pagina, const QString& etiquetaImporte) {
  auto* g = new QGridLayout(pagina);
  fila(g, 0, 0, d_.idxImporte, etiquetaImporte, crearImporte(d_.idxImporte, pagina));
  fila(g, 1, 0, d_.idxCancelado, QStringLiteral("Monto cancelado:"), crearImporte(d_.idxCancelado, pagina));
  numberBox* saldo = crearImporte(d_.idxSaldo, pagina);
  // The balance is a subtraction and may fall below zero: 100.00 with 120.00 cancelled leaves
  // -20.00.
  saldo->setPermiteNegativos(true);
  fila(g, 2, 0, d_.idxSaldo, QStringLiteral("Saldo adeudado:"), saldo);
  Nbx.value(d_.idxCancelado)->setPermiteNegativos(true);
  Nbx.value(d_.idxImporte)->setPermiteNegativos(false);
  g->setRowStretch(3, 1);
  g->setColumnStretch(2, 1);
}

QPushButton* VentanaPagador::agregarBoton(const QString& nombre, const QString& texto, const QString& ayuda) {
  return ArmadoVentana::CrearBoton(*this, nullptr, nombre, texto, ayuda);
}

// Besides the header box it creates the tabs and the hidden frame of auxiliary labels. It must
// therefore run before agregarPagina, etiquetaAuxiliar and terminarVentana, which use them.
QGroupBox* VentanaPagador::crearEncabezado() {
  auto* g = new QGroupBox(this);
  g->setObjectName(QStringLiteral("PicLegajos(0)"));
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  Tabs = tabs_;
  // tabBarClicked answers the clerk's click and not setCurrentIndex, so clicPestania can change
  // the page itself without being called again.
  connect(tabs_->tabBar(), &QTabBar::tabBarClicked, this, [this](int pagina) { clicPestania(pagina); });
  // Labels that only give prompts, for controls whose caption differs.
  auxiliares_ = new QGroupBox(QStringLiteral("lbllabels auxiliares"), this);
  auxiliares_->setObjectName(QStringLiteral("Frame7"));
  auxiliares_->setLayout(new QHBoxLayout);
  auxiliares_->setVisible(false);
  return g;
}

QWidget* VentanaPagador::agregarPagina(const QString& titulo) {
  auto* p = new QWidget(tabs_);
  // The header already bears number 0, so the first page, added while count() is still 0, becomes
  // PicLegajos(1).
  p->setObjectName(QStringLiteral("PicLegajos(%1)").arg(tabs_->count() + 1));
  tabs_->addTab(p, titulo);
  return p;
}

// Call it last. It places the header and the tabs, and at its end it walks the finished Mtb and
// Ctb maps to attach the consult button; a code box created later would not be attached.
void VentanaPagador::terminarVentana(QWidget* encabezado) {
  auto* barra = new QHBoxLayout;
  barra->addWidget(agregarBoton(QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"), QStringLiteral("Cerrar")));
  for (const auto& [n, t] : {std::pair{"CmdPrimero", "|<"}, {"CmdAnterior", "<"}, {"CmdSiguiente", ">"},
                             {"CmdUltimo", ">|"}})
    barra->addWidget(agregarBoton(QString::fromLatin1(n), QString::fromLatin1(t), QString()));
  barra->addSpacing(8);
  barra->addWidget(agregarBoton(QStringLiteral("CmdAgregar"), QStringLiteral("Agregar"), QStringLiteral("Agregar")));
  barra->addWidget(
      agregarBoton(QStringLiteral("CmdModificar"), QStringLiteral("Modificar"), QStringLiteral("Modificar")));
  barra->addWidget(agregarBoton(QStringLiteral("CmdBorrar"), QStringLiteral("Baja"), QStringLiteral("Baja [Alt+B]")));
  CmdModiPrioridad =
      agregarBoton(QStringLiteral("CmdModiPrioridad"), QStringLiteral("Prioridad"), QStringLiteral("Prioridad [Alt+P]"));
  // The caption carries no mnemonic, so the shortcut that the tooltip promises is set by hand.
  CmdModiPrioridad->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  barra->addWidget(CmdModiPrioridad);
  barra->addSpacing(8);
  for (const auto& [n, t] : {std::pair{"CmdBuscar", "Buscar"}, {"CmdOrden", "Orden"}, {"CmdConsultar", "Consultar"},
                             {"CmdImprimir", "Imprimir"}, {"CmdHerramientas", "Herramientas"}})
    barra->addWidget(agregarBoton(QString::fromLatin1(n), QString::fromLatin1(t), QString()));
  barra->addStretch(1);
  for (const auto& [n, t] : {std::pair{"CmdGrabar", "Grabar"}, {"CmdCancel", "Cancelar"}, {"CmdAceptar", "Aceptar"},
                             {"CmdCancelar", "Cancelar"}})
    barra->addWidget(agregarBoton(QString::fromLatin1(n), QString::fromLatin1(t), QString()));
  // This pair serves the window when it is opened to select a payee, and CancelarEdicion shows it
  // again in that mode. CmdCancelar, which leaves the selection, is not CmdCancel, which gives up
  // an edit.
  boton(B::CmdAceptar)->setVisible(false);
  boton(B::CmdCancelar)->setVisible(false);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(encabezado);
  principal->addWidget(tabs_, 1);
  principal->addWidget(auxiliares_);
  principal->addWidget(BarradeEstado());

  // close() passes through closeEvent, which refuses while an edit is open.
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(CmdModiPrioridad, &QAbstractButton::clicked, this, [this] { CmdModiPrioridad_Click(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(0);
  });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  // hide() does not go through closeEvent, so the window and its controls remain as they are for
  // whoever opened it.
  connect(boton(B::CmdAceptar), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->pfEstadoAceptarCancelar = 0;
    hide();
  });
  connect(boton(B::CmdCancelar), &QAbstractButton::clicked, this, [this] { hide(); });
  // The controller is handed over as a function that reads `cl` at the moment of use, because it
  // may still be unset while the buttons are being wired.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return cl; }, true);
  // The consult button looks up the header codes and the code boxes.
  for (int i : {d_.idxProveedor, d_.idxBeneficiario, d_.idxCodigo})
    if (Mtb.value(i)) ConectarControlAConsultar(Mtb.value(i));
  for (ComboTextBox* c : Ctb) ConectarControlAConsultar(c);
  resize(760, 560);
}

// The casts are needed because KeyPress and Change are reached through each control class's own
// signals. The key arrives by reference, which lets the handlers swallow it by setting it to 0.
// KeyDown is wired for text boxes alone, since the header codes are text boxes; lists have their
// Enter caught by the event filter.
void VentanaPagador::conectarControl(int indice, controles::ControlEdicion* c, QWidget* w) {
  // Changes that arrive before there is a controller are ignored. The balance follows the amount
  // only during an edit, as CargarRegistro works it out itself after filling the boxes.
  auto alCambiar = [this, indice] {
    if (!cl) return;
    cl->ControlDeTimer();
    if (indice == d_.idxImporte && cl->IsEditando()) CalcularSaldo();
  };
  if (auto* t = qobject_cast<MyTextBox*>(w)) {
    connect(t, &MyTextBox::KeyDown, this, [this, indice](int& tecla, int) { teclaCodigo(indice, tecla); });
    connect(t, &MyTextBox::KeyPress, this, [this, indice, c](int& tecla) { teclaEnter(indice, tecla, c); });
    connect(t, &MyTextBox::Change, this, alCambiar);
  } else if (auto* t = qobject_cast<ComboTextBox*>(w)) {
    connect(t, &ComboTextBox::KeyPress, this, [this, indice, c](int& tecla) { teclaEnter(indice, tecla, c); });
    connect(t, &ComboTextBox::Change, this, alCambiar);
  } else if (auto* t = qobject_cast<DateTimeBox*>(w)) {
    connect(t, &DateTimeBox::KeyPress, this, [this, indice, c](int& tecla) { teclaEnter(indice, tecla, c); });
    connect(t, &DateTimeBox::Change, this, alCambiar);
  } else if (auto* t = qobject_cast<numberBox*>(w)) {
    connect(t, &numberBox::KeyPress, this, [this, indice, c](int& tecla) { teclaEnter(indice, tecla, c); });
    connect(t, &numberBox::Change, this, alCambiar);
  } else if (auto* t = qobject_cast<QComboBox*>(w)) {
    t->installEventFilter(this);
  }
}

// ---------------------------------------------------------------------------
// Hooks

void VentanaPagador::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  // An edit may disable the payee, which every save naming him relies on
  // (Glob_QMB::TomarPagador): it keeps them out while it lasts.
  cl->pfbModificarExcluyeReferencias = true;
  // This holds the last index and not the number of fields: ten fields give 9. ReDimArray takes
  // the same upper bound, so both have to change together.
  cl->pfiCantCamposTabla = int(d_.campos.size()) - 1;
  cl->ReDimArray(kArrayCampos, int(d_.campos.size()) - 1, false);
  for (int i = 0; i < d_.campos.size(); ++i) cl->SetItemArray(kArrayCampos, i, d_.campos[i]);
  // The controller's physical name wins; the owner-qualified name from the description is used
  // only when that one is empty. The queries on the payee's own table use this member.
  tablaFisica_ = cl->pfsNomFisicoTabla.isEmpty() ? Q(d_.tabla) : cl->pfsNomFisicoTabla;
}

void VentanaPagador::PosCargarFormLocal() {
  boton(B::CmdBorrar)->setToolTip(QStringLiteral("Baja [Alt+B]"));
  CmdModiPrioridad->setToolTip(QStringLiteral("Prioridad [Alt+P]"));
}

void VentanaPagador::CargarControlesLocal() {
  for (const Registro& r : Registros()) {
    controles::ControlEdicion* c = control(r.indice);
    // control() would return a text box or another typed control that has the same index, so
    // entries marked 'C' are taken from the adapters directly. An entry with no control behind it
    // is skipped.
    if (r.arreglo == 'C') {
      auto a = adaptadores_.find(r.indice);
      c = a != adaptadores_.end() ? a->second.get() : nullptr;
    }
    if (!c) continue;
    // The row's own code is the one registered as key. The index passed last comes back as the
    // entry's Index, by which HabilitarDatos tells header codes from data and TextoIndicacion
    // finds the label.
    cl->AgregaControl(*c, r.clase, ColumnaDe(r.indice), r.indice == d_.idxCodigo, r.pagina, r.indice);
  }
  cl->GetCamposINSERT();
  ConfigurarValidaciones();
  // Names and remarks may carry quotes (O'Higgins): they reach SQL escaped.
  for (MyTextBox* t : Mtb)
    if (!t->KeysValidos().isEmpty() && t->KeysValidos() != QLatin1String("0123456789") &&
        !t->KeysValidos().contains(u'\''))
      t->setKeysValidos(t->KeysValidos() + QStringLiteral("'\""));
  CargarCombos();
}

void VentanaPagador::VisualizarDatosLocal() {
  cl->VisualizarDatosViaControles();
  SetEstadoBotones(false);
}

void VentanaPagador::DesHabFormABMLocal(bool Habilitar) {
  CmdModiPrioridad->setEnabled(Habilitar && PermiteModificarPrioridad());
}

// An empty supplier is reported first, since the later checks need one. For assignees and
// garnishments the supplier's state is read again at the moment of saving, because it may have
// changed since its code was entered; beneficiaries are not held to this here.
std::optional<bool> VentanaPagador::DatosValidosLocal() {
  controles::ControlEdicion* proveedor = control(d_.idxProveedor);
  if (proveedor->esNulo()) {
    G::TestIntegridadExistencia(*cl, *proveedor, false, QString());
    return false;
  }
  if (d_.tipo != QLatin1String("B") && !ProveedorHabilitado(true)) {
    G::DarFoco(proveedor->widget());
    return false;
  }
  return cl->ValidacionDeControles();
}

std::optional<bool> VentanaPagador::DatoValidoLocal(int Index) { return ValidarCampo(Index); }

// Only the reason is checked here, against its table; other indexes pass.
bool VentanaPagador::ValidarCampo(int indice) {
  if (indice == d_.idxMotivo) {
    // A reason added meanwhile (also through the deactivation dialog) is known.
    RecargarMotivos();
    return G::TestIntegridadFK(*cl, *Ctb.value(indice), false, 190);
  }
  return true;
}

// The clerk may answer that the edit goes on, so the result comes from the state afterwards: true
// only if no edit is open any more.
std::optional<bool> VentanaPagador::CancelarDatosABMLocal(bool MostrarCartel) {
  CancelarEdicion(MostrarCartel);
  return !cl->IsEditando();
}

QString VentanaPagador::TextoIndicacion(controles::ControlEdicion& c) {
  // The auxiliary labels give the prompts of boxes whose own caption
  // differs or is missing; the others are named by their own label.
  const int registro = cl && cl->Controles ? cl->Controles->indiceDe(c) : -1;
  // The entry's Index leads to the label. A label outside the auxiliary frame is left to the base
  // class, as is a control that is not registered.
  QLabel* auxiliar = registro >= 0 ? lblLabels.value(cl->Controles->entrada(registro).Index) : nullptr;
  if (auxiliar && auxiliar->parentWidget() == auxiliares_) {
    QString texto = auxiliar->text().remove('&').trimmed();
    // The last character is taken to be the caption's colon, so "Motivo:" gives "Motivo". An
    // auxiliary text has to end in one, or it loses a letter.
    texto.chop(1);
    return texto;
  }
  return VentanaABM::TextoIndicacion(c);
}

// ---------------------------------------------------------------------------
// Activation, keys, tabs

void VentanaPagador::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // What follows runs on the first showing only: the flag is cleared at the end, so hiding the
  // window and showing it again keeps the record on screen.
  if (!cl || !cl->pfbCargandoForm) return;
  frmResources::Instancia().GetInfoResources(*this);
  CmdModiPrioridad->setEnabled(false);
  // These boxes show what is read from other tables or worked out from other boxes, so they are
  // closed to typing.
  for (int i : {d_.idxRazonSocial, d_.idxTipoProveedor, d_.idxNombreBeneficiario, d_.idxSaldo})
    if (controles::ControlEdicion* c = control(i)) G::HabilitarControl(*c, false);
  CargarRegistroSinBlanquear(codigoTexto(d_.idxCodigo), false);
  tabs_->setCurrentIndex(0);
  G::DarFoco(Mtb.value(d_.idxProveedor));
  cl->pfbCargandoForm = false;
}

// The Close button's state doubles as the test for an open edit, because SetEstadoBotones enables
// it only while searching. Enabling that button elsewhere would also let the window be closed in
// the middle of an edit.
void VentanaPagador::closeEvent(QCloseEvent* evento) {
  // An open edit ends with its own buttons, never with the window.
  if (!boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

bool VentanaPagador::eventFilter(QObject* objeto, QEvent* evento) {
  // Enter in a list moves on, as in the boxes.
  if (evento->type() == QEvent::KeyPress) {
    // The list's index is looked up from its pointer; -1 marks a combo that is not one of the
    // numbered lists.
    if (auto* c = qobject_cast<QComboBox*>(objeto); c && Cbo.key(c, -1) >= 0) {
      const int k = static_cast<QKeyEvent*>(evento)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // teclaEnter expects the character code 13, whichever of the two Enter keys was pressed.
        // Returning true stops the combo from handling the key as well.
        int tecla = 13;
        const int indice = Cbo.key(c, -1);
        auto a = adaptadores_.find(indice);
        teclaEnter(indice, tecla, a != adaptadores_.end() ? a->second.get() : nullptr);
        return true;
      }
    }
  }
  return VentanaABM::eventFilter(objeto, evento);
}

// The same section numbers are used by HabilitarSeccion and ApretoEnterSeccion, where 3 stands for
// the data. The first match wins, so 2 is returned only for a code whose index is not also the
// beneficiary's.
int VentanaPagador::seccionDe(int indice) const {
  if (indice == d_.idxProveedor) return 0;
  if (indice == d_.idxBeneficiario) return 1;
  if (indice == d_.idxCodigo) return 2;
  return -1;
}

bool VentanaPagador::encabezadoCon(int indice) const { return seccionDe(indice) >= 0; }

void VentanaPagador::teclaCodigo(int indice, int& tecla) {
  // Only keys that alter the code count; arrows or Tab leave the shown record alone.
  if (!cl || !encabezadoCon(indice) || !teclaQueEdita(tecla)) return;
  if (cl->IsBuscando()) {
    // A new search: what was shown no longer belongs to the code.
    BlanquearDatos(2);
    // Forcing the buttons off keeps the clerk from printing, modifying or deactivating the former
    // record under a half-typed code. They return when a load finds exactly one row.
    SetEstadoBotones(true);
    // The other header codes are emptied so that one code alone drives the search. The box being
    // typed in is left out, since it is receiving the key.
    for (int i : {d_.idxProveedor, d_.idxBeneficiario, d_.idxCodigo})
      if (i != indice && Mtb.value(i)) Mtb.value(i)->setText(QString());
  } else if (cl->IsAgregando()) {
    if (indice == d_.idxProveedor) CargarProveedor(true, true);
    else if (indice == d_.idxBeneficiario && d_.idxNombreBeneficiario >= 0) CargarBeneficiario(true, true);
  }
}

// Setting the key to 0 consumes it before the control sees it. A header code starts its section's
// checks; any other control passes to the next editable one.
void VentanaPagador::teclaEnter(int indice, int& tecla, controles::ControlEdicion* origen) {
  if (tecla != 13 || !cl) return;
  tecla = 0;
  const int seccion = seccionDe(indice);
  if (seccion >= 0) {
    ApretoEnterSeccion(seccion);
    return;
  }
  // For this one index Enter is consumed but does not move the focus.
  if (indice == d_.idxSinEnter) return;
  // The controller counts "next" from its current control, so it is first told which one the key
  // came from.
  if (origen && cl->Controles->indiceDe(*origen) >= 0) cl->SetControlEditableActual(*origen);
  cl->ProximoControlEditable(true, false);
}

// Outside an edit the tab widget changes pages by itself and this does nothing. During an edit the
// page is brought forward first and then its first field gets the focus, since a field on a hidden
// page cannot show it. CmdModificar_Click also calls it to place the cursor.
void VentanaPagador::clicPestania(int pagina) {
  if (!cl || !cl->IsEditando() || pagina < 0 || pagina >= int(d_.primerCampoPagina.size())) return;
  tabs_->setCurrentIndex(pagina);
  if (controles::ControlEdicion* c = control(d_.primerCampoPagina[size_t(pagina)])) G::DarFoco(c->widget());
}

void VentanaPagador::focoEn(int indice) {
  if (controles::ControlEdicion* c = control(indice)) G::DarFoco(c->widget());
}

// ---------------------------------------------------------------------------
// Shared procedures

QString VentanaPagador::codigoTexto(int indice) const { return textoDe(control(indice)); }

// A blank code becomes "0", which keeps the conditions built by joining text valid: "cod_prov="
// would otherwise end with nothing after the sign.
QString VentanaPagador::numeroDe(int indice) const {
  return Func_NalvoGeneral::NvlNumero(codigoTexto(indice), QStringLiteral("0"));
}

QString VentanaPagador::tipoProveedor() const {
  QComboBox* c = Cbo.value(d_.idxTipoProveedor);
  return c ? controles::codigoItemCombo(*c, c->currentIndex()).trimmed() : QString();
}

// The payees of an internal supplier take no part in priorities.
bool VentanaPagador::GrupoConPrioridad() const {
  return !d_.campoGrupo.isEmpty() && tipoProveedor() != QLatin1String("3");
}

// Whatever the group field is, unless it is exactly "cod_prov", the value comes from the
// beneficiary's code.
QString VentanaPagador::ValorGrupo() const {
  return numeroDe(d_.campoGrupo == QLatin1String("cod_prov") ? d_.idxProveedor : d_.idxBeneficiario);
}

// Sets the buttons from the controller's state and the loaded recordset, so it has to be called
// again after each change of either. Navigation, order and search stay off, as the window loads
// one row by its key.
void VentanaPagador::SetEstadoBotones(bool bForzarDeshabilitar) {
  for (B b : {B::CmdPrimero, B::CmdUltimo, B::CmdSiguiente, B::CmdAnterior, B::CmdOrden, B::CmdBuscar})
    boton(b)->setEnabled(false);
  CmdModiPrioridad->setEnabled(false);
  const bool buscando = cl && cl->IsBuscando();
  boton(B::CmdAgregar)->setEnabled(buscando);
  boton(B::CmdCerrar)->setEnabled(buscando);
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  QComboBox* situacion = Cbo.value(d_.idxSituacion);
  const bool dadoDeBaja =
      situacion && controles::codigoItemCombo(*situacion, situacion->currentIndex()).trimmed() == QLatin1String("B");
  const bool unaFila = rs && rs->abierto() && rs->RecordCount() == 1;
  // Acting on a record needs four things at once: no forced disabling, a situation other than B,
  // exactly one loaded row and the searching state. A search that found nothing has 0 rows and
  // leaves the three buttons off.
  for (B b : {B::CmdImprimir, B::CmdModificar, B::CmdBorrar})
    boton(b)->setEnabled(!bForzarDeshabilitar && !dadoDeBaja && unaFila && buscando);
  const bool editando = cl && cl->IsEditando();
  boton(B::CmdGrabar)->setEnabled(editando);
  boton(B::CmdCancel)->setEnabled(editando);
  // The header codes are opened here in every state. A caller that needs some closed, as an
  // addition does, must close them after this call.
  for (int i : {d_.idxProveedor, d_.idxBeneficiario, d_.idxCodigo})
    if (MyTextBox* t = Mtb.value(i)) G::HabilitarControl(*t, true);
}

void VentanaPagador::RefrescarEstadoControles() {
  // SetEstadoBotones comes second because it opens the header codes again, whatever the previous
  // call made of them.
  cl->DesHabControles(false);
  SetEstadoBotones(false);
}

// "Baja" is offered only while searching, so that a deactivated payee can be displayed. During an
// edit it is taken out, which leaves CmdBorrar_Click as the way to deactivate. No chosen value is
// lost by removing it, since a deactivated row cannot be opened for modification. Call this after
// the state has changed, not before.
void VentanaPagador::AjustarComboSituacion() {
  QComboBox* c = Cbo.value(d_.idxSituacion);
  if (!c || !cl) return;
  if (cl->IsBuscando() && c->count() == 2) {
    controles::agregarItemCombo(*c, QStringLiteral("Baja"), QStringLiteral("B"));
  } else if (cl->IsEditando() && c->count() == 3) {
    c->removeItem(2);
  }
}

// The names beside the codes, the supplier type and the balance are emptied separately; the two
// Cargar calls with true only blank and do not query. The priority is cleared here for type 0
// alone, used when an addition starts or is given up. For a search that finds no row,
// CargarRegistro clears it.
void VentanaPagador::BlanquearDatos(int tipoBlanqueo) {
  G::BlanquearControles(cl->Controles->controles(), tipoBlanqueo);
  CargarProveedor(true, true);
  if (d_.idxNombreBeneficiario >= 0) CargarBeneficiario(true, true);
  if (numberBox* s = Nbx.value(d_.idxSaldo)) s->setValue(plataforma::Decimal());
  if (MyTextBox* p = Mtb.value(d_.idxPrioridad); p && tipoBlanqueo == 0) p->setText(QString());
}

// Returns false when only blanking and for an unknown code, and true for an empty one. An empty
// code therefore does not stop Enter while searching; while adding, ProveedorHabilitado refuses it
// next, because the name box is empty. The type is asked for only once the name is found.
bool VentanaPagador::CargarProveedor(bool SoloBlanquear, bool MostrarMensaje) {
  if (MyTextBox* r = Mtb.value(d_.idxRazonSocial)) r->setText(QString());
  if (QComboBox* t = Cbo.value(d_.idxTipoProveedor)) t->setCurrentIndex(-1);
  if (SoloBlanquear) return false;
  const QString codigo = codigoTexto(d_.idxProveedor);
  if (codigo.isEmpty()) return true;
  const QString condicion = QStringLiteral("cod_prov=") + plataforma::literalTextoSiempre(codigo);
  const QString razon = Func_NalvoSQL::ValorCampoTabla(QStringLiteral("Proveedores"), QStringLiteral("Razon_Social"),
                                                       condicion);
  if (!razon.isEmpty()) {
    Mtb.value(d_.idxRazonSocial)->setText(razon);
    const QString tipo = Func_NalvoSQL::ValorCampoTabla(QStringLiteral("Proveedores"), QStringLiteral("Tipo_Prov"),
                                                        condicion);
    QComboBox* c = Cbo.value(d_.idxTipoProveedor);
    c->setCurrentIndex(controles::indiceComboPorCodigo(*c, tipo));
    return true;
  }
  if (MostrarMensaje) Func_NalvoErrores::MostrarMensaje(210, {QStringLiteral("Proveedor")});
  return false;
}

// Answers as CargarProveedor does: an empty code is accepted and an unknown one is not. A window
// without a beneficiary name box gets false at once.
bool VentanaPagador::CargarBeneficiario(bool SoloBlanquear, bool MostrarMensaje) {
  MyTextBox* nombre = Mtb.value(d_.idxNombreBeneficiario);
  if (!nombre) return false;
  nombre->setText(QString());
  if (SoloBlanquear) return false;
  const QString codigo = codigoTexto(d_.idxBeneficiario);
  if (codigo.isEmpty()) return true;
  const QString apynom = Func_NalvoSQL::ValorCampoTabla(
      QStringLiteral("Beneficiarios"), QStringLiteral("Apynom"),
      QStringLiteral("cod_ben=") + plataforma::literalTextoSiempre(codigo));
  if (!apynom.isEmpty()) {
    nombre->setText(apynom);
    return true;
  }
  if (MostrarMensaje) Func_NalvoErrores::MostrarMensaje(210, {QStringLiteral("Beneficiario")});
  return false;
}

// Relies on CargarProveedor having run: an empty name means no valid supplier and is refused
// without a message. State 2 is a deactivated supplier and is refused for each payee kind; type 3,
// internal, only for assignees and garnishments.
bool VentanaPagador::ProveedorHabilitado(bool MostrarMensaje) {
  if (codigoTexto(d_.idxRazonSocial).isEmpty()) return false;
  const QString codigo = codigoTexto(d_.idxProveedor);
  const QString estado = Func_NalvoSQL::ValorCampoTabla(
      QStringLiteral("Proveedores"), QStringLiteral("cod_estado"),
      QStringLiteral("cod_Prov=") + plataforma::literalTextoSiempre(codigo));
  if (estado.trimmed() == QLatin1String("2")) {
    if (MostrarMensaje) Func_NalvoErrores::MostrarMensaje(373, {QStringLiteral("dado de Baja"), d_.nombre});
    return false;
  }
  // Internal suppliers receive no assignments nor garnishments.
  if (d_.tipo != QLatin1String("B")) {
    const auto tipo = G::ObtenerValorSQL(QStringLiteral("SELECT tipo_prov FROM ") + Q(QStringLiteral("Proveedores")) +
                                         QStringLiteral(" WHERE cod_Prov=") + numeroDe(d_.idxProveedor));
    if (tipo.entero(-1) == 3) {
      if (MostrarMensaje) Func_NalvoErrores::MostrarMensaje(373, {QStringLiteral("Interno"), d_.nombre});
      return false;
    }
  }
  return true;
}

bool VentanaPagador::ProveedorTieneBeneficiarios(bool MostrarMensaje) {
  const auto n = G::ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + Q(QStringLiteral("Beneficiarios")) +
                                        QStringLiteral(" WHERE cod_prov=") + numeroDe(d_.idxProveedor),
                                    plataforma::Valor(QStringLiteral("0")));
  if (n.entero() > 0) return true;
  if (MostrarMensaje)
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El Proveedor no tiene Beneficiarios"),
                                           QStringLiteral("Error"));
  return false;
}

// The wider test runs first so that the clerk is told which of the two is lacking: beneficiaries
// at all, or enabled ones. NOT IN is not true for a null, so a row without a situation is not
// counted.
bool VentanaPagador::ProveedorTieneBeneficiariosHabilitados(bool MostrarMensaje) {
  if (!ProveedorTieneBeneficiarios(MostrarMensaje)) return false;
  const auto n = G::ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + Q(QStringLiteral("Beneficiarios")) +
                                        QStringLiteral(" WHERE cod_prov=") + numeroDe(d_.idxProveedor) +
                                        QStringLiteral(" AND situacion NOT IN ('B','N')"),
                                    plataforma::Valor(QStringLiteral("0")));
  if (n.entero() > 0) return true;
  if (MostrarMensaje)
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El Proveedor no tiene Beneficiarios Habilitados"),
                                           QStringLiteral("Error"));
  return false;
}

// The situation is read from the database on each call, not from the screen. That is why
// CmdGrabar_Click can ask again once it holds the beneficiary's row, first silently and then,
// after letting go, with the message. An empty name box is refused without a message.
bool VentanaPagador::BeneficiarioHabilitado(bool MostrarMensaje) {
  if (codigoTexto(d_.idxNombreBeneficiario).isEmpty()) return false;
  const QString situacion = Func_NalvoSQL::ValorCampoTabla(
      QStringLiteral("Beneficiarios"), QStringLiteral("situacion"),
      QStringLiteral("cod_ben=") + plataforma::literalTextoSiempre(codigoTexto(d_.idxBeneficiario)));
  if (situacion != QLatin1String("B") && situacion != QLatin1String("N")) return true;
  if (MostrarMensaje)
    Func_NalvoErrores::MostrarMensaje(
        383, {situacion == QLatin1String("N") ? QStringLiteral("No Habilitado") : QStringLiteral("Baja")});
  return false;
}

// Loads one row by its key and refreshes everything that depends on it. A blank code becomes 0,
// and callers pass "0" on purpose to empty the window, which rests on no payee having that code.
void VentanaPagador::CargarRegistro(const QString& codigo, bool MostrarMensaje) {
  const QString numero = Func_NalvoGeneral::NvlNumero(codigo, QStringLiteral("0"));
  cl->pfsQuery = QStringLiteral(" SELECT * ") + QStringLiteral(" FROM ") + tablaFisica_ + QStringLiteral(" WHERE ") +
                 d_.campoClave + QStringLiteral("=") + numero;
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery, QString(), &cl->sesion());
  // The recordset has to be in place before RefrescarEstadoControles, whose buttons depend on its
  // number of rows.
  cl->setPfrecPrincipal(rs);
  RefrescarEstadoControles();
  VisualizarDatosLocal();
  const bool hay = rs->abierto() && rs->RecordCount() > 0;
  if (!hay) {
    if (MostrarMensaje) Func_NalvoErrores::MostrarMensaje(210, {d_.nombre});
    BlanquearDatos(2);
  }
  // These come after the display because they read boxes it has just filled: the amounts for the
  // balance and the codes for the names. With no row, the two loads only blank their boxes.
  CalcularSaldo();
  CargarProveedor(!hay, true);
  if (d_.idxNombreBeneficiario >= 0) CargarBeneficiario(!hay, true);
  if (MyTextBox* p = Mtb.value(d_.idxPrioridad); p && !hay) p->setText(QString());
}

// While searching, the load runs with blanking type 2. The controller's former value is put back
// afterwards, so the change lasts for this load only.
void VentanaPagador::CargarRegistroSinBlanquear(const QString& codigo, bool MostrarMensaje) {
  const int antes = cl->pfTipoBlanqueoControl;
  if (cl->IsBuscando()) cl->pfTipoBlanqueoControl = 2;
  CargarRegistro(codigo, MostrarMensaje);
  cl->pfTipoBlanqueoControl = antes;
}

// The amount less what is cancelled: 1500.00 with 400.00 cancelled leaves 1100.00. A window that
// has a balance box must have the other two as well; paginaImportes creates all three.
void VentanaPagador::CalcularSaldo() {
  numberBox* saldo = Nbx.value(d_.idxSaldo);
  if (!saldo) return;
  saldo->setValue(Nbx.value(d_.idxImporte)->Value() - Nbx.value(d_.idxCancelado)->Value());
}

void VentanaPagador::HabilitarDatos(bool habilitar) {
  // The row's data: every registered control after the header codes; the
  // row's own code and the never-typed ones only while browsing.
  const bool buscando = cl->IsBuscando();
  for (int i = 0; i < cl->Controles->Count(); ++i) {
    const ClaseControles::Entrada& e = cl->Controles->entrada(i);
    if (encabezadoCon(e.Index)) continue;
    const bool noTipeado = e.Tipo == kNoEditable || e.Tipo == kSoloEscritura;
    G::HabilitarControl(*e.Control, habilitar && (!noTipeado || buscando));
  }
  // During an addition the code box stays closed, because CmdGrabar_Click takes the number from
  // the sequence.
  if (MyTextBox* c = Mtb.value(d_.idxCodigo)) G::HabilitarControl(*c, habilitar && buscando);
  // Disabling the tab widget closes its pages too, whatever the state of each control. This is why
  // CancelarEdicion has to enable it again.
  tabs_->setEnabled(habilitar);
}

// With `exclusiva` the other sections of 0 to 3 are closed first, by calls that are not exclusive
// themselves, which ends the recursion. Section 0 opened this way at the start of an addition
// leaves 1, 2 and 3 shut. The focus moves only to a section that is being opened.
void VentanaPagador::HabilitarSeccion(int seccion, bool habilitar, bool exclusiva, bool darFoco) {
  if (exclusiva)
    for (int i = 0; i <= 3; ++i)
      if (i != seccion) HabilitarSeccion(i, false, false, true);
  const bool buscando = cl->IsBuscando();
  auto codigo = [&](int indice, bool h) {
    MyTextBox* t = Mtb.value(indice);
    if (!t) return;
    G::HabilitarControl(*t, h);
    if (h && darFoco) G::DarFoco(t);
  };
  switch (seccion) {
    case 0: codigo(d_.idxProveedor, habilitar); break;
    // In the beneficiaries' window this is the row's own code, so it opens only while searching;
    // in the others it is the code of the payee the row hangs from and can be typed in an
    // addition.
    case 1: codigo(d_.idxBeneficiario, habilitar && (d_.tipo != QLatin1String("B") || buscando)); break;
    case 2: if (d_.tipo != QLatin1String("B")) codigo(d_.idxCodigo, habilitar && buscando); break;
    // No focus is given for the data; the caller chooses the first field.
    case 3: HabilitarDatos(habilitar); break;
    default: break;
  }
}

// Filling the list again may disturb what the box shows, so the code is kept aside and written
// back. A blank box needs no lookup and is not reloaded.
void VentanaPagador::RecargarMotivos() {
  ComboTextBox* m = Ctb.value(d_.idxMotivo);
  const QString codigo = m->Text();
  if (codigo.trimmed().isEmpty()) return;
  G::CargarComboDesdeTablaOQuery(*m, kMotivos, false);
  m->setText(codigo);
}

// Does nothing during an edit, so the button cannot be turned on then.
void VentanaPagador::ActualizarBotonPrioridad() {
  if (!cl->IsBuscando()) return;
  const bool permite = PermiteModificarPrioridad();
  CmdModiPrioridad->setEnabled(permite);
}

// The Enter flow of the assignee and garnishment windows; beneficiaries
// have their own.
void VentanaPagador::ApretoEnterSeccion(int seccion) {
  if (!cl) return;
  switch (seccion) {
    case 0:
      if (!CargarProveedor(false, true)) {
        focoEn(d_.idxProveedor);
        return;
      }
      if (cl->IsAgregando()) {
        // The tests stop at the first that fails, so the clerk gets one message. Only when all
        // three pass does the flow close the supplier and open the beneficiary; from then on the
        // supplier cannot be altered in this addition.
        if (ProveedorHabilitado(true) && ProveedorTieneBeneficiarios(true) &&
            ProveedorTieneBeneficiariosHabilitados(true)) {
          HabilitarSeccion(0, false, false, true);
          HabilitarSeccion(1, true, false, true);
        } else {
          focoEn(d_.idxProveedor);
        }
      } else if (cl->IsBuscando()) {
        focoEn(d_.idxBeneficiario);
      }
      return;
    case 1:
      if (!CargarBeneficiario(false, true)) {
        focoEn(d_.idxBeneficiario);
        return;
      }
      if (cl->IsAgregando()) {
        if (!BeneficiarioHabilitado(true)) {
          focoEn(d_.idxBeneficiario);
          return;
        }
        // The beneficiary must belong to the supplier accepted before. For supplier 12 and
        // beneficiary 340 it counts the rows with both codes, and 0 refuses the pair even though
        // each code exists.
        const auto n = G::ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + Q(QStringLiteral("beneficiarios")) +
                                              QStringLiteral(" WHERE cod_prov=") + numeroDe(d_.idxProveedor) +
                                              QStringLiteral(" AND cod_ben=") + numeroDe(d_.idxBeneficiario),
                                          plataforma::Valor(QStringLiteral("0")));
        if (n.entero() <= 0) {
          Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El Beneficiario no pertenece al Proveedor seleccionado."),
                                                 QStringLiteral("Error"));
          focoEn(d_.idxBeneficiario);
          return;
        }
        HabilitarSeccion(1, false, false, true);
        HabilitarSeccion(3, true, false, true);
        // Opening the data gives no focus, so the cursor is placed on the descriptive field that
        // follows the payee's code.
        focoEn(d_.idxCodigo + 1);
      } else if (cl->IsBuscando()) {
        if (!codigoTexto(d_.idxBeneficiario).isEmpty()) {
          const auto prov = G::ObtenerValorSQL(QStringLiteral("SELECT cod_prov FROM ") +
                                               Q(QStringLiteral("beneficiarios")) + QStringLiteral(" WHERE cod_ben=") +
                                               numeroDe(d_.idxBeneficiario));
          // While searching the order is reversed: the beneficiary's row gives the supplier, whose
          // code is written first because CargarProveedor reads it from the box. A null supplier
          // leaves the box empty.
          Mtb.value(d_.idxProveedor)->setText(prov.esNulo() ? QString() : QString::number(prov.entero()));
          CargarProveedor(false, true);
          ActualizarBotonPrioridad();
        }
        focoEn(d_.idxCodigo);
      }
      return;
    case 2:
      // Outside a search this section does nothing, and an empty code keeps what is on screen. The
      // saving and deactivating paths that end here thus need the controller back in the searching
      // state.
      if (!cl->IsBuscando() || codigoTexto(d_.idxCodigo).isEmpty()) return;
      CargarRegistroSinBlanquear(codigoTexto(d_.idxCodigo), true);
      if (!codigoTexto(d_.idxBeneficiario).isEmpty()) ActualizarBotonPrioridad();
      focoEn(d_.idxCodigo);
      return;
    default: return;
  }
}

// ---------------------------------------------------------------------------
// Operations

void VentanaPagador::CmdAgregar_Click() {
  if (!cl || !cl->IsBuscando()) return;
  tabs_->setCurrentIndex(0);
  // PuedeAgregar is asked before the state changes, so a refusal leaves the window searching with
  // its record untouched.
  if (!PuedeAgregar() || !cl->AccionAgregar()) return;
  InicializarAlta();
}

void VentanaPagador::InicializarAlta() {
  // Runs once the controller is already adding: AjustarComboSituacion then takes "Baja" out, and
  // of the sections only the supplier is left open. Each further section opens when the one before
  // is accepted with Enter.
  BlanquearDatos(0);
  AjustarComboSituacion();
  HabilitarSeccion(0, true, true, true);
  if (QComboBox* l = Cbo.value(d_.idxLeyenda)) l->setCurrentIndex(controles::indiceComboPorCodigo(*l, QStringLiteral("N")));
}

void VentanaPagador::CmdModificar_Click() {
  if (!cl || !cl->IsBuscando() || !boton(B::CmdModificar)->isEnabled()) return;
  if (!cl->AccionModificar()) return;
  cl->RegistrarAuditoriaDetallada();
  AjustarComboSituacion();
  // The page does not change; the call puts the cursor on its first field.
  clicPestania(tabs_->currentIndex());
}

void VentanaPagador::CmdCancel_Click() {
  // The beneficiaries' and assignees' windows ask before an edit is given
  // up; the garnishments' gives it up at once.
  CancelarEdicion(d_.preguntaAlCancelar);
}

void VentanaPagador::CancelarEdicion(bool MostrarCartel) {
  if (!cl || !cl->IsEditando()) return;
  // The state is noted before the cancellation changes it, since what to show afterwards depends
  // on whether an addition or a modification was given up. If the clerk declines to cancel, the
  // method returns and the edit goes on.
  cl->pfEstadoABMAnterior = cl->pfEstadoABM;
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, true)) return;
  FyG_NalvoTimer::DetenerTimerModif(timerModif_);
  cl->pfEstadoAceptarCancelar = 0;
  if (cl->pfEstadoABMAnterior == kAgregando) {
    BlanquearDatos(0);
    // An abandoned addition has no row to go back to, so the window is emptied through key 0. A
    // modification reads its row again, which discards what was typed.
    CargarRegistro(QStringLiteral("0"), false);
    focoEn(d_.tipo == QLatin1String("B") ? d_.idxProveedor : d_.idxBeneficiario);
  } else {
    CargarRegistroSinBlanquear(codigoTexto(d_.idxCodigo), false);
    focoEn(d_.idxCodigo);
  }
  // An addition left before the data section was opened still has its tabs disabled.
  tabs_->setEnabled(true);
  if (cl->IsFormABMSeleccion()) {
    boton(B::CmdAceptar)->setVisible(true);
    boton(B::CmdCancelar)->setVisible(true);
  }
  // The state is searching again, so "Baja" returns to the list; the buttons come last because
  // they read the situation and the state.
  AjustarComboSituacion();
  SetEstadoBotones(false);
}

// The order is what keeps this consistent: validation without locks, the beneficiary's row, the
// family's lock, the number, the row, the sequence step, then the commit. Taking the beneficiary
// after the family's lock would make the other saves of the family wait behind it.
void VentanaPagador::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  if (!DatosValidosLocal().value_or(true)) return;
  // An assignee or garnishment is added to an enabled beneficiary only. The
  // window told at the beneficiary's code; a deactivation may have been
  // saved since, or be under way. The beneficiary's row is taken first
  // (before the family's lock, so nothing else is held while this waits)
  // and read again: a deactivation that holds it has ended by then, and one
  // that comes after is refused until this save ends. The refusal is told
  // once the row is let go.
  if (cl->IsAgregando() && d_.idxNombreBeneficiario >= 0 &&
      (!Glob_QMB::TomarPagador(QStringLiteral("beneficiarios"), QStringLiteral("cod_ben"),
                               codigoTexto(d_.idxBeneficiario)) ||
       !BeneficiarioHabilitado(false))) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    BeneficiarioHabilitado(true);
    return;
  }
  // One save of the family at a time, additions and modifications alike.
  if (!Bloqueos::FilaSemaforo(d_.semaforo)) return;
  cl->pfEstadoABMAnterior = cl->pfEstadoABM;
  const bool agregando = cl->IsAgregando();
  MyTextBox* codigo = Mtb.value(d_.idxCodigo);
  MyTextBox* prioridad = Mtb.value(d_.idxPrioridad);
  if (agregando) {
    cl->sDominioSecuencia = d_.dominio;
    // The number is read for update and without waiting, so a busy sequence ends the save instead
    // of hanging the window. The read does not move the sequence on; IncrementarSecuencia does
    // that after the row is written, in the same transaction.
    const QString numero = Func_NalvoSecuencias::ObtenerSecuencia(
        d_.dominio, Func_NalvoSecuencias::ModoLectura::ParaActualizarSinEspera,
        Func_NalvoSecuencias::AltaDominio{1, d_.descripcionDominio});
    // No number to use (busy or failed read): nothing is saved under it.
    if (!Func_NalvoSecuencias::EsNumeroValido(numero)) {
      FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
      return;
    }
    codigo->setText(numero);
    // The first payee of a group gets its priority: if supplier 12 has no row with one, the new
    // row takes 1; if it has, the new row gets none. The family's lock is held by now, so two
    // additions cannot both count 0.
    if (prioridad && GrupoConPrioridad() &&
        G::ContarRegistros(tablaFisica_, d_.campoGrupo + QStringLiteral("=") + ValorGrupo() +
                                             QStringLiteral(" AND NOT prioridad IS NULL ")) == 0)
      prioridad->setText(QStringLiteral("1"));
  }
  // The code is kept because the box is written again after the save, and the reload below looks
  // the record up by it.
  const QString guardado = codigo->Text();
  if (!cl->AccionGrabar(nullptr, false)) {
    // The number read is not used; a modification keeps its own key.
    if (agregando) {
      codigo->setText(QString());
      if (prioridad) prioridad->setText(QString());
    }
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    return;
  }
  if (agregando && !Func_NalvoSecuencias::IncrementarSecuencia(d_.dominio)) {
    // A number committed without its domain moving on would be given again.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    // The window is emptied so that it does not go on showing a row that was undone.
    CargarRegistro(QStringLiteral("0"), false);
    return;
  }
  FyG_Nalvo::EjecutarSQL(QStringLiteral(" COMMIT "));
  // The addition enters the audit only after the commit, so one that was rolled back leaves no
  // entry here.
  if (agregando) cl->RegistrarAltaEnAuditoria();
  AjustarComboSituacion();
  codigo->setText(guardado);
  // Shows the saved row as the database has it, through the same path as Enter on its code:
  // section 1 for beneficiaries, 2 for the others.
  ApretoEnterSeccion(d_.tipo == QLatin1String("B") ? 1 : 2);
  G::DarFoco(codigo);
}

// "BORRAR" means a call from within a deactivation. There the result is true only once a new
// holder has been written, and the caller repeats until that happens. From the button the result
// is true in each case, and the transaction is ended here.
bool VentanaPagador::CambiarPrioridad(const QString& modo) {
  const bool borrando = modo == QLatin1String("BORRAR");
  const QString grupo = ValorGrupo();
  const int elegido = Func_NalvoInvocaciones::AbrirPrioridades(cl->Tag.toString().toUpper(), tablaFisica_,
                                                              grupo.toInt());
  if (elegido <= 0) {
    // From the button: the listed rows are released at once.
    if (!borrando) FyG_Nalvo::EjecutarSQL(QStringLiteral(" COMMIT "));
    return !borrando;
  }
  const QString actual = G::ObtenerValorSQL(QStringLiteral("SELECT ") + d_.campoClave + QStringLiteral(" FROM ") +
                                                tablaFisica_ + QStringLiteral(" WHERE ") + d_.campoGrupo +
                                                QStringLiteral("=") + grupo + QStringLiteral(" AND prioridad=1 ") +
                                                QStringLiteral(" ORDER BY ") + d_.campoClave)
                             .texto();
  // The chosen payee already holds the priority, so there is nothing to write. Within a
  // deactivation this does not count as a new holder.
  if (actual == QString::number(elegido)) {
    if (!borrando) FyG_Nalvo::EjecutarSQL(QStringLiteral(" COMMIT "));
    return !borrando;
  }
  // Whoever holds the priority in the group (none, or more than one) loses
  // it and the chosen one takes it, in one step.
  const QStringList bloque = {
      QStringLiteral("UPDATE ") + tablaFisica_ + QStringLiteral(" SET prioridad=NULL WHERE ") + d_.campoGrupo +
          QStringLiteral("=") + grupo + QStringLiteral(" AND prioridad=1"),
      QStringLiteral("UPDATE ") + tablaFisica_ + QStringLiteral(" SET prioridad=1 WHERE ") + d_.campoClave +
          QStringLiteral("=") + QString::number(elegido)};
  // The two updates must keep their order. With 340 holding the priority and 355 chosen, the first
  // sets 340 to null and the second sets 355 to 1; the other way round, the clearing would take it
  // from 355 too.
  bool ok;
  if (borrando) {
    // Inside the deactivation, which commits it with the row.
    FyG_Nalvo::BloqueSQL b;
    ok = FyG_Nalvo::EjecutarSQL(bloque[0]) && FyG_Nalvo::EjecutarSQL(bloque[1]) && !b.fallido();
  } else {
    ok = FyG_Nalvo::EjecutarSQLConCommit(bloque);
  }
  if (!ok) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No se puede actualizar Prioridad"), QStringLiteral("Error"));
    if (!borrando) FyG_Nalvo::EjecutarSQL(QStringLiteral(" ROLLBACK "));
    return !borrando;
  }
  // The record is loaded again because the shown priority may have just changed.
  if (!borrando) ApretoEnterSeccion(d_.tipo == QLatin1String("B") ? 1 : 2);
  return true;
}

void VentanaPagador::CmdModiPrioridad_Click() {
  if (!cl || !cl->IsBuscando() || !CmdModiPrioridad->isEnabled() || d_.campoGrupo.isEmpty()) return;
  // An empty mode makes CambiarPrioridad commit or roll back by itself.
  CambiarPrioridad(QString());
}

void VentanaPagador::CmdBorrar_Click() {
  if (!cl || !cl->IsBuscando() || !boton(B::CmdBorrar)->isEnabled()) return;
  if (!PuedeDarDeBaja()) return;
  {
    // The row is locked before the questions: a "No", or the date and
    // reason given up, gives it back at once.
    plataforma::TomaProvisional toma(cl->sesion());
    if (cl->SetEstadoABM(kBorrando, true, true)) darDeBaja();
  }
  // Runs however the deactivation ended, and after the block, so that `toma` is already gone. The
  // reload then replaces what darDeBaja wrote in the controls, situation B and an empty priority,
  // with what the row really holds.
  cl->SetEstadoABM(kBuscando, true, true);
  SetEstadoBotones(false);
  ApretoEnterSeccion(d_.tipo == QLatin1String("B") ? 1 : 2);
  focoEn(d_.idxCodigo);
}

// The deactivation, from the confirmed question to the commit: the row in
// situation B with its date and reason and, when it held the group's
// priority, the new holder, all in one transaction. Abandoned anywhere, it
// leaves the row and the priorities as they were.
void VentanaPagador::darDeBaja() {
  // Both answers are accepted, since the message may be answered with Yes or with OK.
  const int r = Func_NalvoErrores::MostrarMensaje(371, {d_.confirmacionBaja});
  if (r != plataforma::RespSi && r != plataforma::RespAceptar) return;
  if (!frmFechaMotivosBaja::Mostrar(*cl, QStringLiteral("Motivos del Registro de Quimbalda"), kMotivos, kMotivos,
                                    *Dtb.value(d_.idxFechaSituacion), *Ctb.value(d_.idxMotivo), 0))
    return;
  // The window's rule again, now that the row is ours (the lock taken
  // before the questions, which a payee added under this one waits for):
  // another clerk may have added one while the dialog was open.
  if (!PuedeDarDeBaja()) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    return;
  }
  // The dialog may have used a reason added meanwhile, so the list is read again before the row is
  // saved; the chosen code survives the reload.
  RecargarMotivos();
  AjustarComboSituacion();
  QComboBox* situacion = Cbo.value(d_.idxSituacion);
  situacion->setCurrentIndex(controles::indiceComboPorCodigo(*situacion, QStringLiteral("B")));
  MyTextBox* prioridad = Mtb.value(d_.idxPrioridad);
  const bool conPrioridad = prioridad && GrupoConPrioridad();
  // Has to be read before the box is emptied, as it decides whether a new holder is needed.
  const bool teniaPrioridad = conPrioridad && !prioridad->Text().trimmed().isEmpty();
  // A deactivated payee keeps no priority.
  if (conPrioridad) prioridad->setText(QString());
  cl->RegistrarAuditoriaDetallada();
  // The row and its detailed audit stand or fall together: if either fails, the rollback undoes
  // both.
  if (!Func_NalvoABM::ModificarDatosABM(*cl, false, true) || !cl->GrabarAuditoriaDetallada(false)) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    return;
  }
  if (teniaPrioridad) {
    // Another holder is needed only among those the list can offer.
    const long long quedan = G::ContarRegistros(tablaFisica_, d_.campoGrupo + QStringLiteral("=") + ValorGrupo() +
                                                                 QStringLiteral(" AND situacion='H'"));
    // The row is already in situation B inside this transaction, so it does not count itself. If
    // 340 leaves and 355 is enabled, the count is 1 and a new holder is asked for; if 340 was
    // alone, it is 0 and the group stays without a priority.
    if (quedan > 0) {
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Debe reasignar la Prioridad"), QStringLiteral("Aviso"));
      // CambiarPrioridad gives false when nothing new was chosen or the update failed. The clerk
      // can try again as often as needed; the row's lock is held meanwhile.
      while (!CambiarPrioridad(QStringLiteral("BORRAR"))) {
        plataforma::PedidoMensaje p;
        p.texto = QStringLiteral("Debe reasignar la Prioridad");
        p.titulo = QStringLiteral("Error");
        p.botones = plataforma::ReintentarCancelar;
        p.icono = plataforma::IconoCritico;
        p.botonDefault = 256;
        // Cancel gives the whole deactivation up.
        if (plataforma::interaccion().mostrarMensaje(p) != plataforma::RespReintentar) {
          FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
          return;
        }
      }
    }
  }
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral(" COMMIT "))) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    return;
  }
  // Noted only once the commit has succeeded, so a deactivation that was given up or undone does
  // not reach it.
  cl->RegistrarBajaEnAuditoria();
  tabs_->setCurrentIndex(0);
}

void VentanaPagador::CmdConsultar_Click() {
  if (!cl) return;
  // The control is the one last registered for consulting. Its index is searched by pointer, first
  // in the text boxes and then in the code boxes; -1 falls through to the end, which only returns
  // the focus.
  QWidget* consultado = cl->pfControlConsultar;
  int indice = -1;
  for (int i : Mtb.keys())
    if (Mtb.value(i) == consultado) indice = i;
  for (int i : Ctb.keys())
    if (Ctb.value(i) == consultado) indice = i;
  auto volver = [&] { G::DarFoco(consultado); };
  // A code counts as confirmed only when its name is shown beside it; one typed but not yet looked
  // up does not narrow the lists.
  const auto mostrado = [&](int codigo, int nombre) {
    return !codigoTexto(codigo).isEmpty() && !codigoTexto(nombre).isEmpty();
  };
  if (indice == d_.idxProveedor) {
    bool acepto = false;
    const QString v = Func_NalvoInvocaciones::SeleccionarDeTabla(
        QStringLiteral("Proveedores"), Q(QStringLiteral("Proveedores")),
        {QStringLiteral("cod_prov"), QStringLiteral("razon_social"),
         QStringLiteral("CASE tipo_prov WHEN 0 THEN 'Consultor' WHEN 1 THEN 'Contratista' WHEN 2 THEN 'General' WHEN 3 "
                        "THEN 'Interno' END AS tipo_prov ")},
        QStringLiteral("cod_prov"), {6, 42, 8},
        {QStringLiteral("Proveedor"), QStringLiteral("Razón Social"), QStringLiteral("Tipo")}, 0,
        codigoTexto(d_.idxProveedor), false, QString(), 0, acepto);
    // During an edit the supplier may already be accepted and its box closed. The list can then be
    // looked at, but the choice is not taken.
    if (cl->IsEditando() && !Mtb.value(indice)->isEnabled()) return volver();
    Mtb.value(indice)->setText(v);
    if (acepto) ApretoEnterSeccion(0);
    else volver();
    return;
  }
  if (indice == d_.idxBeneficiario && cl->IsAgregando() && d_.tipo != QLatin1String("B")) {
    bool acepto = false;
    // With a confirmed supplier the list shows only its enabled beneficiaries; otherwise those of
    // any supplier with a code above 0.
    const QString condicion = mostrado(d_.idxProveedor, d_.idxRazonSocial)
                                  ? QStringLiteral("cod_prov=") + numeroDe(d_.idxProveedor) +
                                        QStringLiteral(" AND situacion='H'")
                                  : QStringLiteral("cod_prov>0");
    const QString v = Func_NalvoInvocaciones::SeleccionarDeTabla(
        QStringLiteral("Beneficiarios"), Q(QStringLiteral("BENEFICIARIOS")),
        {QStringLiteral("cod_ben"), QStringLiteral("apynom"),
         QStringLiteral("CASE situacion WHEN 'H' THEN 'Habilitado' WHEN 'N' THEN 'No habilitado' WHEN 'B' THEN 'Baja' "
                        "END AS situacion ")},
        QStringLiteral("cod_ben"), {7, 41, 8},
        {QStringLiteral("Beneficiario"), QStringLiteral("Apellido y Nombres"), QStringLiteral("Situación")}, 0,
        codigoTexto(d_.idxBeneficiario), false, condicion, 0, acepto);
    if (!Mtb.value(indice)->isEnabled()) return volver();
    Mtb.value(indice)->setText(v);
    // The choice goes through the same checks as a typed code, so one picked from the wider list
    // still has to be enabled and belong to the supplier.
    if (acepto) ApretoEnterSeccion(1);
    else volver();
    return;
  }
  if ((indice == d_.idxBeneficiario || indice == d_.idxCodigo) && cl->IsBuscando()) {
    // The payee search: the listing's filter, preset with what is shown.
    const bool propio = indice == d_.idxCodigo;
    // The row's own code is searched with this window's kind, the beneficiary's code with "B".
    // This picks the filter window that is created by name below.
    const QString tipo = propio ? d_.tipo : QStringLiteral("B");
    const QString filtro = tipo == QLatin1String("B")   ? QStringLiteral("frmFiltroBeneficiarios")
                           : tipo == QLatin1String("C") ? QStringLiteral("frmFiltroCesionarios")
                                                        : QStringLiteral("frmFiltroEmbargos");
    // What is shown narrows the search from the start: supplier 12 and beneficiary 340 give
    // "(H)P.cod_prov=12,(H)B.cod_ben=340". The beneficiary is added only when searching for the
    // row's own code.
    QStringList previas;
    if (mostrado(d_.idxProveedor, d_.idxRazonSocial))
      previas << QStringLiteral("(H)P.cod_prov=") + numeroDe(d_.idxProveedor);
    if (propio && d_.idxNombreBeneficiario >= 0 && mostrado(d_.idxBeneficiario, d_.idxNombreBeneficiario))
      previas << QStringLiteral("(H)B.cod_ben=") + numeroDe(d_.idxBeneficiario);
    VentanaFiltro* ventana = RegistroVentanas::Crear<VentanaFiltro>(filtro, this);
    if (!ventana) {
      RegistroVentanas::AvisarNoDisponible();
      return volver();
    }
    int codigo = 0;
    QString condicion;
    Func_NalvoInvocaciones::SeleccionarBeneficiarioCesionarioEmbargo(*ventana, tipo, codigo, previas.join(u','),
                                                                   false, condicion);
    // The filter window was created with this one as parent and would otherwise live as long as
    // it, one more for each search.
    delete ventana;
    // 0 means that nothing was chosen. It leaves the boxes as they were.
    if (codigo != 0) {
      Mtb.value(indice)->setText(QString::number(codigo));
      ApretoEnterSeccion(seccionDe(indice));
      // For the own code the focus stays on it; for a beneficiary the Enter flow has already
      // placed it.
      if (propio) focoEn(indice);
      return;
    }
    return volver();
  }
  if (d_.consultasParametricas.contains(indice)) {
    // value() returns a temporary; binding it by const reference keeps it alive to the end of the
    // block, so both names stay valid through the call.
    const auto& [titulo, tabla] = d_.consultasParametricas.value(indice);
    ComboTextBox* c = Ctb.value(indice);
    const QString v = Func_NalvoInvocaciones::SeleccionarParametrica(titulo, tabla, tabla, *c);
    c->setText(v);
  }
  volver();
}

void VentanaPagador::CmdImprimir_Click() {
  if (!cl || !cl->IsBuscando() || !boton(B::CmdImprimir)->isEnabled()) return;
  // The report calls work on shared settings: they are initialised first, then take the selection
  // and the formulas, and the last call prints with them. Initialising later would discard what
  // was set.
  Func_NalvoImpresion::RPT_Inicializar(true);
  Func_NalvoImpresion::RPT_SetFormulaSeleccion(SeleccionFicha());
  // The title goes between single quotes, so it must not contain one itself.
  Func_NalvoImpresion::RPT_AgregarFormula(QStringLiteral("Titulo='") + d_.tituloFicha + QStringLiteral("'"));
  Func_NalvoImpresion::RPT_AgregarFormula(QStringLiteral("Ejercicio= ") + QString::number(EjercicioActual) + QStringLiteral(" "));
  Func_NalvoImpresion::RPT_ImprimirReporte(this, cl, d_.tituloFicha, d_.plantillaFicha, nullptr, 1, 0, QString());
}
