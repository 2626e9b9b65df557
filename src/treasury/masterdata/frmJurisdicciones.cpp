/*
 * Shows the jurisdictions as a tree of ten-character codes and lets a clerk add, rename, delete,
 * print or choose them. One recordset, held by cl, feeds the tree; picking a node moves it to that
 * node's row, and the boxes and buttons are then set from the row. Adding and modifying open an
 * edit during which the tree is disabled, and saving or cancelling both end it through FinEdicion.
 * Writes go through cl's session, so a row and the flag of its root are committed or rolled back
 * together.
 */
#include "treasury/masterdata/frmJurisdicciones.h"

#include "controls/MyTextBox.h"
#include "controls/frmBuscar_EnArbol.h"
#include "controls/frmBuscar_EnGrilla.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/frmResources.h"
#include "forms/frmSeleccion.h"
#include "lookups/CargaArbol.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using controles::MyTextBox;
using B = BotonEstandar;

namespace {

// Numbers of messages shown through MostrarMensaje. Numbers 36, 9 and 10 are asked as questions:
// the reload or the cancellation goes ahead only on RespSi or RespAceptar.
constexpr int kMensajeNoElegible = 35;
constexpr int kMensajeCambiado = 36;
constexpr int kMensajeCodigoAsignado = 120;
constexpr int kMensajeDenominacion = 12;
constexpr int kJurCancelaAlta = 9;
constexpr int kJurCancelaModificacion = 10;

// New codes under this root have the form 11101NN000, so its first five digits serve as their
// prefix. Adding a child sets the root's seleccionable to N, and deleting the last one sets it
// back to S.
const QString kRaizProgramas = QStringLiteral("1110100000");
// Cannot be modified or deleted here whatever its seleccionable says, and it is not one of the
// roots that take new entries.
const QString kRaizFija = QStringLiteral("1110200000");
const QColor kColorFijo(0xE0, 0xE0, 0xE0);
const QString kStatus = QStringLiteral("Seleccione una Jurisdicción.");

// The roots under which jurisdictions are added.
bool EsRaizDeAlta(const QString& codigo) {
  return codigo == kRaizProgramas || codigo == QLatin1String("1120000000") || codigo == QLatin1String("1130000000") ||
         codigo == QLatin1String("1200000000") || codigo == QLatin1String("2000000000");
}

QString Tabla() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("JURISDICCIONES")); }

// An item without a colour of its own has a NoBrush foreground whose colour means nothing, so the
// style is tested first. A null item counts as not grey. CmdAceptar is disabled on grey items.
bool EsGris(const QTreeWidgetItem* nodo) {
  return nodo && nodo->foreground(0).style() != Qt::NoBrush &&
         nodo->foreground(0).color().rgb() == Func_NalvoArbol::kGrisClaro.rgb();
}

}  // namespace

frmJurisdicciones::frmJurisdicciones(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmJurisdicciones"));
  setWindowTitle(QStringLiteral("Altas, Bajas y Modificaciones de Jurisdicciones"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  auto* Picture1 = ArmadoVentana::BarraDeArbol(*this, false);

  TimerModif = new QTimer(this);
  TimerModif->setObjectName(QStringLiteral("TimerModif"));

  auto* PictureGrilla = new QWidget(this);
  PictureGrilla->setObjectName(QStringLiteral("PictureGrilla"));
  auto* capa = new QVBoxLayout(PictureGrilla);
  capa->setContentsMargins(0, 0, 0, 0);
  arbol_ = new QTreeWidget(PictureGrilla);
  arbol_->setObjectName(QStringLiteral("Arbol"));
  arbol_->setHeaderHidden(true);
  // A double click chooses the node through SeleccionarNodo, which does its own expanding; the
  // tree's default would toggle it as well.
  arbol_->setExpandsOnDoubleClick(false);
  // Lets eventFilter take Enter before the tree handles it.
  arbol_->installEventFilter(this);
  capa->addWidget(arbol_);

  auto* rec = new QGroupBox(this);
  rec->setObjectName(QStringLiteral("rec_datos"));
  rec_datos_ = rec;
  auto* campos = new QGridLayout(rec);
  const QString etiquetas[] = {QStringLiteral("Jurisdicción:"), QStringLiteral("Denominación:")};
  for (int i = 0; i < 2; ++i) {
    auto* caja = new MyTextBox(rec);
    caja->setObjectName(QStringLiteral("Textfields%1").arg(i));
    auto* etiqueta = new QLabel(etiquetas[i], rec);
    etiqueta->setObjectName(QStringLiteral("lblLabels%1").arg(i));
    etiqueta->setBuddy(caja);
    campos->addWidget(etiqueta, i, 0);
    campos->addWidget(caja, i, 1);
    Textfields << caja;
  }
  // Ten is the full width of a code, the same ten characters cut from a node's text to find its
  // row.
  Textfields[0]->setMaxLength(10);
  Textfields[1]->setMaxLength(100);
  campos->setColumnStretch(1, 1);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(2, 2, 2, 2);
  principal->addLayout(Picture1);
  principal->addWidget(PictureGrilla, 1);
  principal->addWidget(rec);
  principal->addWidget(BarradeEstado());
  resize(720, 520);
  setKeyPreview(true);

  const std::pair<B, void (frmJurisdicciones::*)()> procedimientos[] = {
      {B::CmdAgregar, &frmJurisdicciones::CmdAgregar_Click},   {B::CmdModificar, &frmJurisdicciones::CmdModificar_Click},
      {B::CmdBorrar, &frmJurisdicciones::CmdBorrar_Click},     {B::CmdGrabar, &frmJurisdicciones::CmdGrabar_Click},
      {B::CmdCancel, &frmJurisdicciones::CmdCancel_Click},     {B::CmdBuscar, &frmJurisdicciones::CmdBuscar_Click},
      {B::CmdArbol, &frmJurisdicciones::CmdArbol_Click},       {B::CmdImprimir, &frmJurisdicciones::CmdImprimir_Click},
      {B::CmdAceptar, &frmJurisdicciones::SeleccionarNodo}};
  // The method pointer is copied into each lambda by name because a structured binding cannot be
  // captured directly in C++17, and the table is gone once the constructor returns.
  for (const auto& [b, proc] : procedimientos)
    connect(boton(b), &QAbstractButton::clicked, this, [this, proc = proc] { (this->*proc)(); });
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  // Cancelling only hides the window and leaves pfEstadoAceptarCancelar as it was, while
  // SeleccionarNodo sets it to 0 on acceptance. CmdCerrar goes through closeEvent instead, which
  // can refuse.
  connect(boton(B::CmdCancelar), &QAbstractButton::clicked, this, [this] { hide(); });
  // The four moves walk the tree, and the row follows the node.
  Func_NalvoJurisdicciones::ConectarBotonesArbol(*this);
  // Both signals are needed: a click on the node that is already current raises only itemClicked,
  // and a move with the keyboard raises only currentItemChanged. A click on another node runs the
  // handler twice, finding the same row.
  connect(arbol_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* nodo) { Arbol_NodeClick(nodo); });
  connect(arbol_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nodo) {
    // ReconstruirArbol turns updates off while it loads, so changes of the current item in a
    // half-built tree do not move the recordset.
    if (nodo && arbol_->updatesEnabled()) Arbol_NodeClick(nodo);
  });
  connect(arbol_, &QTreeWidget::itemDoubleClicked, this, [this] { SeleccionarNodo(); });
  for (MyTextBox* caja : Textfields) {
    connect(caja, &MyTextBox::Change, this, [this] {
      // Only a modification runs the idle timer, because it holds a row lock; typing during an
      // addition has nothing to report.
      if (cl && cl->IsModificando()) cl->ControlDeTimer();
    });
    // Enter in the name does nothing of its own: F5 saves.
    connect(caja, &MyTextBox::KeyPress, this, [](int& tecla) {
      if (tecla == 13) tecla = 0;
    });
  }
  HabiDesCamposLocal(false);
}

// True when the window was opened to choose a jurisdiction, with or without editing. It decides
// whether CmdAceptar and CmdCancelar are shown.
bool frmJurisdicciones::EsSeleccion() const {
  return cl && (cl->pfTipoClase == kFormSeleccion || cl->pfTipoClase == kFormABMSeleccion);
}

// Describes the table to cl. Three columns are handled but only two have a title, a width and a
// box: seleccionable is written by the code and never typed.
void frmJurisdicciones::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->pfbHayArbol = true;
  cl->pfiCantCamposGrilla = 2;
  cl->pfiCantControlesEditables = 2;
  cl->ReDimArray(kArrayCampos, 3, false);
  cl->SetItemArray(kArrayCampos, 0, QStringLiteral("jurisdiccion"));
  cl->SetItemArray(kArrayCampos, 1, QStringLiteral("denominacion"));
  cl->SetItemArray(kArrayCampos, 2, QStringLiteral("seleccionable"));
  // The order must match the values built by DatosAAgregarLocal, since the INSERT pairs them by
  // position.
  cl->pfsCamposINSERT = QStringLiteral("jurisdiccion,denominacion,seleccionable");
  cl->ReDimArray(kArrayTitulos, 2, false);
  cl->SetItemArray(kArrayTitulos, 0, QStringLiteral("Jurisdicción"));
  cl->SetItemArray(kArrayTitulos, 1, QStringLiteral("Denominación"));
  cl->ReDimArray(kArrayAnchos, 2, false);
  cl->SetItemArray(kArrayAnchos, 0, 10);
  cl->SetItemArray(kArrayAnchos, 1, 50);
  for (B b : {B::CmdAceptar, B::CmdCancelar}) {
    boton(b)->setVisible(EsSeleccion());
    boton(b)->setEnabled(EsSeleccion());
  }
}

void frmJurisdicciones::PosCargarFormLocal() { ReconstruirArbol(QString(), 0); }

// Turns the window into a plain picker. modoArbol_ is set before the rebuild because
// VisualizarDatosLocal reads it to leave the editing buttons alone.
void frmJurisdicciones::InitArbol(bool, std::optional<int>) {
  modoArbol_ = true;
  for (B b : {B::CmdPrimero, B::CmdUltimo, B::CmdAnterior, B::CmdSiguiente, B::CmdAgregar, B::CmdModificar,
              B::CmdBorrar, B::CmdGrabar, B::CmdCancel, B::CmdImprimir})
    boton(b)->hide();
  for (B b : {B::CmdAceptar, B::CmdCancelar}) {
    boton(b)->show();
    boton(b)->setEnabled(true);
  }
  // The tree takes the room of the record's boxes.
  rec_datos_->hide();
  ReconstruirArbol(QString(), 0);
  // Set again after the rebuild: Arbol_NodeClick enables the button only while cl is in its
  // searching state, and here the node's colour alone decides.
  boton(B::CmdAceptar)->setEnabled(!EsGris(arbol_->currentItem()));
}

// Takes the code from the recordset's row and not from the tree. It is empty when there is no
// recordset, no rows, or the cursor stands before the first or past the last row, so a non-empty
// result also proves that the row can be read.
QString frmJurisdicciones::CodigoActual() const {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return {};
  return rs->campo(QStringLiteral("jurisdiccion")).texto();
}

QTreeWidgetItem* frmJurisdicciones::NodoActual() const { return arbol_->currentItem(); }

// A node's text starts with its code, so the first ten characters are compared. Returns nullptr
// for an empty or unknown code.
QTreeWidgetItem* frmJurisdicciones::NodoDeCodigo(const QString& codigo) const {
  if (codigo.isEmpty()) return nullptr;
  for (QTreeWidgetItem* n : controles::NodosDelArbol(*arbol_))
    if (n->text(0).left(10) == codigo) return n;
  return nullptr;
}

// Reloads the rows and the tree, then stands on the node of codigo. When that code is empty or
// gone, the node at position indice is taken, kept within the list: with 5 nodes, an index of 9
// gives the one at 4. An empty tree selects nothing.
void frmJurisdicciones::ReconstruirArbol(const QString& codigo, int indice) {
  if (!cl) return;
  std::shared_ptr<plataforma::Recordset> rs = cl->recordsetPrincipal();
  // A recordset that has just been opened is not queried a second time. Marking it as read below
  // makes the next rebuild query again.
  if (rs && rs->abierto() && !cl->recordsetRecienAbierto()) rs->Requery();
  cl->marcarRecordsetLeido();
  arbol_->setUpdatesEnabled(false);
  Func_NalvoJurisdicciones::CargarArbolJurisdicciones(*arbol_, rs);
  // The loader can leave a different recordset in rs; cl must hold the one the tree was built
  // from, or picking a node would search other rows.
  if (rs != cl->recordsetPrincipal()) cl->setPfrecPrincipal(rs);
  QTreeWidgetItem* nodo = NodoDeCodigo(codigo);
  const QList<QTreeWidgetItem*> nodos = controles::NodosDelArbol(*arbol_);
  if (!nodo && !nodos.isEmpty()) nodo = nodos.value(std::clamp(indice, 0, int(nodos.size()) - 1));
  // The current node is set while updates are still off, so the signal handler ignores it; the
  // explicit call below then moves the recordset once, when the tree is complete.
  if (nodo) arbol_->setCurrentItem(nodo);
  arbol_->setUpdatesEnabled(true);
  if (nodo) Arbol_NodeClick(nodo);
}

// Brings the recordset to the node's row and refreshes boxes and buttons. Mouse, keyboard, search
// and rebuild all end here, which keeps the tree and the recordset on the same code.
void frmJurisdicciones::Arbol_NodeClick(QTreeWidgetItem* nodo) {
  if (!cl || !nodo) return;
  if (arbol_->currentItem() != nodo) {
    // Without the blocker, setting the current item would raise currentItemChanged and enter this
    // method again.
    const QSignalBlocker quieto(arbol_);
    arbol_->setCurrentItem(nodo);
  }
  if (plataforma::Recordset* rs = cl->pfrecPrincipal(); rs && rs->RecordCount() > 0) {
    // Starting from the first row lets Find reach codes that lie before the current one.
    rs->MoveFirst();
    rs->Find(QStringLiteral("jurisdiccion = ") + plataforma::literalTextoSiempre(nodo->text(0).left(10)));
  }
  VisualizarDatosLocal();
  boton(B::CmdAceptar)->setEnabled(!EsGris(nodo) && (cl->IsBuscando()));
}

void frmJurisdicciones::SeleccionarNodoLocal(QTreeWidget*&, QTreeWidgetItem* nodo) { Arbol_NodeClick(nodo); }

// Counts the rows of ESTRUC_PROG for the code, with 0 as the default value. A positive count
// forbids deleting the jurisdiction and, for the programmes' root, adding under it.
bool frmJurisdicciones::TieneEstructuraProgramatica(const QString& jurisdiccion) {
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral(" SELECT COUNT(1) as canti_estruc_prog FROM ") +
          Func_NalvoOwner::CalificarConOwner(QStringLiteral("ESTRUC_PROG")) +
          QStringLiteral(" WHERE jurisdiccion = ") + plataforma::literalTextoSiempre(jurisdiccion),
      plataforma::Valor(0));
  return v.entero() > 0;
}

void frmJurisdicciones::VisualizarDatosLocal() {
  if (!cl) return;
  const QString codigo = CodigoActual();
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  Textfields[0]->setText(codigo);
  // rs is read only when codigo is not empty, which CodigoActual returns only for a row that
  // exists.
  Textfields[1]->setText(codigo.isEmpty() ? QString() : rs->campo(QStringLiteral("denominacion")).texto());
  // The buttons below depend on the row only while searching; during an edit, or in the plain
  // picker, they are left as they are.
  if (modoArbol_ || !cl->IsBuscando()) return;
  const QString seleccionable = codigo.isEmpty() ? QString() : rs->campo(QStringLiteral("seleccionable")).texto();
  // Adding needs one of the fixed roots as the current row. The programmes' root has a further
  // condition: it takes no children once it has rows in ESTRUC_PROG itself.
  boton(B::CmdAgregar)->setEnabled(EsRaizDeAlta(codigo) &&
                                   !(codigo == kRaizProgramas && TieneEstructuraProgramatica(kRaizProgramas)));
  const bool cambiable = !codigo.isEmpty() && codigo != kRaizProgramas && codigo != kRaizFija &&
                         seleccionable == QLatin1String("S");
  boton(B::CmdModificar)->setEnabled(cambiable);
  boton(B::CmdBorrar)->setEnabled(cambiable);
}

void frmJurisdicciones::HabiDesCamposLocal(bool hab) {
  for (MyTextBox* caja : Textfields) caja->setEnabled(hab);
}

void frmJurisdicciones::DesHabFormABMLocal(bool Habilitar) {
  if (!cl) return;
  if (Habilitar) Func_NalvoABM::HabilitarBotonesABM(*cl);
  else Func_NalvoABM::DeshabilitarBotonesABM(*cl);
}

// Both returns the key condition and leaves it in cl.
std::optional<QString> frmJurisdicciones::ClavePrimariaRegistroLocal() {
  const QString clave = QStringLiteral("jurisdiccion=") + plataforma::literalTextoSiempre(CodigoActual());
  if (cl) cl->pfsClavePrimaria = clave;
  return clave;
}

// Values for pfsCamposINSERT, in its order. A new jurisdiction is created with seleccionable S,
// which also makes it modifiable and deletable later.
std::optional<QString> frmJurisdicciones::DatosAAgregarLocal() {
  return plataforma::literalTexto(Textfields[0]->Text().trimmed()) + QStringLiteral(",") +
         plataforma::literalTexto(Textfields[1]->Text().trimmed()) + QStringLiteral(",'S'");
}

// Only the name really changes: CmdModificar is enabled only on rows whose seleccionable is
// already S. The code is never rewritten.
std::optional<QString> frmJurisdicciones::DatosAModificarLocal() {
  return QStringLiteral("denominacion= ") + plataforma::literalTexto(Textfields[1]->Text().trimmed()) +
         QStringLiteral(",seleccionable= 'S' ");
}

// Builds a condition from the values last read, which CmdModificar_Click uses to see whether the
// row is still as shown. An empty value becomes IS NULL, because an equality never matches NULL in
// SQL. Without a current row the condition is empty.
std::optional<QString> frmJurisdicciones::DatosNoModificadosLocal() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->Eof() || rs->Bof()) return QString();
  const QString codigo = rs->campo(QStringLiteral("jurisdiccion")).texto();
  const QString nombre = rs->campo(QStringLiteral("denominacion")).texto();
  return (codigo.isEmpty() ? QStringLiteral("jurisdiccion IS NULL AND ")
                           : QStringLiteral("jurisdiccion=") + plataforma::literalTextoSiempre(codigo) +
                                 QStringLiteral(" AND ")) +
         (nombre.isEmpty() ? QStringLiteral("denominacion IS NULL ")
                           : QStringLiteral("denominacion=") + plataforma::literalTextoSiempre(nombre));
}

// Takes the highest code under the root and adds one to its counter. For the programmes' root the
// counter is the sixth and seventh digits: after 1110107000, "07" gives 8 and the result is
// 1110108000. For the others it is the last three: after 1120000012 comes 1120000013. The root
// matches its own pattern with counter zero, so the first child gets 1. Gaps below the highest
// code are not filled, and an empty result means the counter is exhausted at 99 or 999.
QString frmJurisdicciones::ProximoCodigoJurisdiccion(const QString& raiz) {
  const bool programas = raiz == kRaizProgramas;
  const QString patron = programas ? QStringLiteral("11101__000") : raiz.left(7) + QStringLiteral("___");
  const QString ultimo = Func_NalvoGeneral::ObtenerValorSQL(
                             QStringLiteral("SELECT max(jurisdiccion) FROM ") + Tabla() +
                                 QStringLiteral(" WHERE jurisdiccion LIKE ") + plataforma::literalTextoSiempre(patron),
                             plataforma::Valor(raiz))
                             .texto();
  if (programas) {
    const int n = ultimo.mid(5, 2).toInt() + 1;
    if (n > 99) return {};
    return raiz.left(5) + QString::number(n).rightJustified(2, u'0') + QStringLiteral("000");
  }
  const int n = ultimo.mid(7, 3).toInt() + 1;
  if (n > 999) return {};
  return raiz.left(7) + QString::number(n).rightJustified(3, u'0');
}

// A name made only of spaces counts as missing. The message is shown and the focus returned here,
// so the caller only has to stop.
bool frmJurisdicciones::DenominacionIngresada() {
  if (!Textfields[1]->Text().trimmed().isEmpty()) return true;
  Func_NalvoErrores::MostrarMensaje(kMensajeDenominacion);
  Func_NalvoGeneral::DarFoco(Textfields[1]);
  return false;
}

void frmJurisdicciones::CmdAgregar_Click() {
  if (!cl || !cl->IsBuscando() || !boton(B::CmdAgregar)->isEnabled()) return;
  const QString raiz = CodigoActual();
  // Worked out before any state changes, so that a root with no codes left leaves the window as it
  // was.
  const QString codigo = ProximoCodigoJurisdiccion(raiz);
  if (codigo.isEmpty()) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("No quedan códigos libres bajo la jurisdicción ") + raiz + QStringLiteral("."),
        QStringLiteral("Jurisdicciones"));
    return;
  }
  // Enables both boxes; InicioEdicion then disables the code again, so it must come last.
  HabiDesCamposLocal(true);
  cl->SetEstadoABM(kAgregando, true, true);
  Func_NalvoABM::InicioEdicionABM(*cl);
  Textfields[0]->setText(codigo);
  Textfields[1]->setText(QString());
  InicioEdicion();
}

void frmJurisdicciones::InicioEdicion() {
  // Only the name is edited: the code shows, grey; the tree waits.
  Textfields[0]->setEnabled(false);
  controles::pintarCaja(Textfields[0], kColorFijo, Qt::black);
  // With the tree disabled, the recordset cannot be moved off the row being edited. FinEdicion
  // undoes this and the button changes below.
  arbol_->setEnabled(false);
  for (B b : {B::CmdArbol, B::CmdImprimir}) boton(b)->setEnabled(false);
  for (B b : {B::CmdAceptar, B::CmdCancelar}) boton(b)->setVisible(false);
  Func_NalvoGeneral::DarFoco(Textfields[1]);
}

// Writes the flag of the programmes' root, whatever row is current. It runs on cl's session
// without a COMMIT: the caller commits it together with the insert or delete that made it
// necessary, or rolls both back.
bool frmJurisdicciones::ActualizarSeleccionable(const QString& valor) {
  return FyG_Nalvo::EjecutarSQL(QStringLiteral(" UPDATE ") + Tabla() + QStringLiteral(" SET seleccionable = ") +
                                    plataforma::literalTextoSiempre(valor) + QStringLiteral(" WHERE jurisdiccion = ") +
                                    plataforma::literalTextoSiempre(kRaizProgramas),
                                true, std::nullopt, &cl->sesion());
}

void frmJurisdicciones::CmdModificar_Click() {
  if (!cl || !cl->IsBuscando() || !boton(B::CmdModificar)->isEnabled()) return;
  const QString clave = ClavePrimariaRegistroLocal().value_or(QString());
  // Compares the stored row with the values on screen before locking it. If another user changed
  // or removed it, no edit starts, and the clerk is offered a reload that stays on the same code.
  if (!Func_NalvoErrores::ExisteRegistroSinCambios(cl->pfsNomFisicoTabla, clave,
                                                   DatosNoModificadosLocal().value_or(QString()))) {
    const int r = Func_NalvoErrores::MostrarMensaje(kMensajeCambiado);
    if (r == plataforma::RespSi || r == plataforma::RespAceptar) ReconstruirArbol(CodigoActual(), 0);
    return;
  }
  // Locks the row on the window's connection (message 59 when another
  // holds it) and starts the idle count.
  if (!cl->AccionModificar()) return;
  HabiDesCamposLocal(true);
  Func_NalvoABM::InicioEdicionABM(*cl);
  VisualizarDatosLocal();
  InicioEdicion();
}

// Saves an addition or a modification. On failure it returns before FinEdicion, so the edit stays
// open with what was typed.
void frmJurisdicciones::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  if (!DenominacionIngresada()) return;
  plataforma::Conexion& s = cl->sesion();
  const QString codigo = Textfields[0]->Text().trimmed();
  if (cl->IsAgregando()) {
    // The row and its group's flag are one change.
    if (!Func_NalvoABM::AgregarDatosABM(*cl, false, &s)) return;
    // True for any new code under 11101, not just the first. For later children the flag is N
    // already and is simply written again.
    const bool primerHijo = codigo.startsWith(kRaizProgramas.left(5)) && codigo != kRaizProgramas;
    if (primerHijo && !ActualizarSeleccionable(QStringLiteral("N"))) {
      FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, &s);
      return;
    }
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, &s)) return;
    // The audit entry comes after the COMMIT, so an addition that was rolled back is not recorded.
    cl->RegistrarAltaEnAuditoria();
    Func_NalvoErrores::MostrarMensaje(kMensajeCodigoAsignado, {codigo});
  } else {
    // The idle timer is stopped so that it cannot run out during the save, and started again if
    // the save fails, because the edit then goes on.
    FyG_NalvoTimer::DetenerTimerModif(TimerModif);
    if (!Func_NalvoABM::ModificarDatosABM(*cl, true, true, &s)) {
      FyG_NalvoTimer::IniciarTimerModif(TimerModif, MinutosTimerABM);
      return;
    }
    cl->RegistrarModiEnAuditoria();
  }
  // The edit ends before the rebuild: VisualizarDatosLocal sets the row's buttons only in the
  // searching state.
  FinEdicion();
  ReconstruirArbol(codigo, 0);
  arbol_->setFocus();
}

// Common end of saving and cancelling. The state changes first, because the closing call to
// VisualizarDatosLocal depends on it, and CmdAceptar and CmdCancelar come back only if the window
// was opened for choosing. The transaction is already settled by the caller.
void frmJurisdicciones::FinEdicion() {
  FyG_NalvoTimer::DetenerTimerModif(TimerModif);
  cl->SetEstadoABM(kBuscando, true, true);
  Func_NalvoABM::FinEdicionABM(*cl);
  HabiDesCamposLocal(false);
  arbol_->setEnabled(true);
  for (B b : {B::CmdArbol, B::CmdImprimir}) boton(b)->setEnabled(true);
  for (B b : {B::CmdAceptar, B::CmdCancelar}) {
    boton(b)->setVisible(EsSeleccion());
    boton(b)->setEnabled(EsSeleccion());
  }
  setTextoPanel(1, kStatus);
  VisualizarDatosLocal();
}

// Returns true when no edit is left open, including when there was none, and false when the clerk
// prefers to go on. With MostrarCartel false it cancels without asking.
std::optional<bool> frmJurisdicciones::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl || !cl->IsEditando()) return true;
  // Stopped while the question is on screen, and started again only for a modification, since an
  // addition runs no timer.
  FyG_NalvoTimer::DetenerTimerModif(TimerModif);
  if (MostrarCartel) {
    const int r = Func_NalvoErrores::MostrarMensaje(cl->IsAgregando() ? kJurCancelaAlta : kJurCancelaModificacion);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) {
      if (cl->IsModificando()) FyG_NalvoTimer::IniciarTimerModif(TimerModif, MinutosTimerABM);
      Func_NalvoGeneral::DarFoco(Textfields[1]);
      return false;
    }
  }
  // Gives back the row lock of a modification.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, &cl->sesion());
  FinEdicion();
  // The tree was disabled during the edit, so its current node is still the one the edit began on;
  // this puts that row's values back in the boxes.
  Arbol_NodeClick(arbol_->currentItem());
  arbol_->setFocus();
  return true;
}

void frmJurisdicciones::CmdCancel_Click() { CancelarDatosABMLocal(true); }

// Returns the text that explains why the jurisdiction must stay, or an empty string when nothing
// in ESTRUC_PROG or DEPENDENCIAS refers to it.
QString frmJurisdicciones::MotivoParaNoBorrar(const QString& jurisdiccion) {
  const QString literal = plataforma::literalTextoSiempre(jurisdiccion);
  if (TieneEstructuraProgramatica(jurisdiccion))
    return QStringLiteral("La jurisdicción ") + jurisdiccion + QStringLiteral(" tiene estructura programática.");
  const plataforma::Valor dependencias = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT count(*) FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("DEPENDENCIAS")) +
          QStringLiteral(" WHERE jurisdiccion = ") + literal,
      plataforma::Valor(0));
  if (dependencias.entero() > 0)
    return QStringLiteral("La jurisdicción ") + jurisdiccion + QStringLiteral(" tiene dependencias.");
  return {};
}

void frmJurisdicciones::CmdBorrar_Click() {
  if (!cl || !cl->IsBuscando() || !boton(B::CmdBorrar)->isEnabled()) return;
  const QString codigo = CodigoActual();
  if (const QString motivo = MotivoParaNoBorrar(codigo); !motivo.isEmpty()) {
    Func_NalvoErrores::MostrarMensajeError(motivo, QStringLiteral("Jurisdicciones"));
    return;
  }
  // The parent's code is copied now because rebuilding the tree replaces its nodes. A top-level
  // node gives an empty code, which makes the final rebuild stand on the first node.
  QTreeWidgetItem* padre = NodoActual() ? NodoActual()->parent() : nullptr;
  const QString codigoPadre = padre ? padre->text(0).left(10) : QString();
  plataforma::Conexion& s = cl->sesion();
  // Message 8, the row lock, the delete; given up, the lock is released.
  if (!cl->AccionBorrar(&s, false, true)) {
    cl->pfEstadoABM = kBuscando;
    VisualizarDatosLocal();
    return;
  }
  cl->pfEstadoABM = kBuscando;
  // The reasons read again once the row is ours: another clerk may have hung
  // something under it while message 8 was up.
  if (const QString motivo = MotivoParaNoBorrar(codigo); !motivo.isEmpty()) {
    // The delete has already run on this session, so the ROLLBACK brings the row back as well as
    // freeing it.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, &s);
    Func_NalvoErrores::MostrarMensajeError(motivo, QStringLiteral("Jurisdicciones"));
    ReconstruirArbol(codigo, 0);
    return;
  }
  // The root of the programmes takes entries again when its last child goes.
  bool ok = true;
  if (codigoPadre == kRaizProgramas) {
    // Counted on the session that made the delete, so the row just removed is no longer included.
    // If 1110101000 was the only child, the count is 0 and the root's flag returns to S; with
    // children left, the flag is not touched.
    const plataforma::Valor quedan = Func_NalvoGeneral::ObtenerValorSQL(
        QStringLiteral("SELECT count(*) FROM ") + Tabla() + QStringLiteral(" WHERE jurisdiccion LIKE '11101%' AND "
                                                                           "jurisdiccion <> ") +
            plataforma::literalTextoSiempre(kRaizProgramas),
        plataforma::Valor(0), &s);
    ok = quedan.entero() > 0 || ActualizarSeleccionable(QStringLiteral("S"));
  }
  // A failure in the flag or in the COMMIT undoes the delete too, and the tree is rebuilt on the
  // code that is still there.
  if (!ok || !FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, &s)) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, &s);
    ReconstruirArbol(codigo, 0);
    return;
  }
  ReconstruirArbol(codigoPadre, 0);
  arbol_->setFocus();
}

// Accepts the current node for the form that asked for it. The button, a double click and Enter
// all arrive here, so the conditions are checked again instead of relying on the button's state
// alone.
void frmJurisdicciones::SeleccionarNodo() {
  if (!cl) return;
  QTreeWidgetItem* nodo = NodoActual();
  if (!nodo) return;
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  bool elegible = botonUsable(B::CmdAceptar) && rs && !CodigoActual().isEmpty() &&
                  rs->campo(QStringLiteral("seleccionable")).texto() == QLatin1String("S");
  if (elegible) {
    const plataforma::Valor desde = rs->campo(QStringLiteral("vigente_desde"));
    const plataforma::Valor hasta = rs->campo(QStringLiteral("vigente_hasta"));
    // A jurisdiction is valid for the years from vigente_desde to vigente_hasta, both included,
    // and a null in either one lifts the check. With 2020 to 2023, the year 2023 is accepted and
    // 2024 is not.
    elegible = hasta.esNulo() || desde.esNulo() || (desde.entero() <= EjercicioActual && EjercicioActual <= hasta.entero());
  }
  if (elegible) {
    QWidget* origen = cl->FormOrigen.data();
    if (!origen) {
      Func_NalvoErrores::MostrarMensajeError(
          QStringLiteral("Error Interno. Falta definir FormOrigen (en la invocación a la Ayuda)."), QStringLiteral("ERROR"));
      return;
    }
    bool acepta = true;
    // The calling form may implement OrigenSeleccionNodo to refuse a node; one that does not
    // accepts any eligible node. After a refusal the window stays open.
    if (auto* veto = dynamic_cast<OrigenSeleccionNodo*>(origen)) {
      int nivel = controles::NivelNodo(nodo);
      QString texto = CodigoActual();
      acepta = veto->CumpleCondicionesSeleccionNodo(nivel, texto, cl->sIdentifTarea);
    }
    if (acepta) {
      hide();
      // Tells the caller that a node was accepted; the recordset is still on the chosen row.
      cl->pfEstadoAceptarCancelar = 0;
    }
  } else if (cl->pfTipoClase == kFormABMSeleccion) {
    Func_NalvoErrores::MostrarMensaje(kMensajeNoElegible);
  }
  nodo->setExpanded(true);
}

void frmJurisdicciones::CmdBuscar_Click() {
  if (!cl) return;
  ClaseForm& c = *cl;
  // Keeps the last text searched for in cl, so the next search can begin from it.
  const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                         [&c](const QString& v) { c.SetUltimoDatoABuscar(v); }, [] {}};
  controles::frmBuscar_EnArbol::Buscar(*arbol_, this, QStringLiteral("Buscar"), QString(), &enlace, true, true, 99);
  arbol_->setFocus();
  // The search works on the tree alone, so the recordset is brought to the node it stopped at.
  Arbol_NodeClick(arbol_->currentItem());
}

// Reads the table again and stays on the same code if it still exists, otherwise goes to the first
// node.
void frmJurisdicciones::CmdArbol_Click() {
  ReconstruirArbol(CodigoActual(), 0);
  arbol_->setFocus();
}

void frmJurisdicciones::CmdImprimir_Click() {
  using namespace Func_NalvoImpresion;
  if (!cl) return;
  RPT_Inicializar(true);
  // The year printed comes from the server's date, not from this computer's clock or from
  // EjercicioActual.
  RPT_AgregarFormula(QStringLiteral("ejercicio= ") + QString::number(Func_NalvoGeneral::FechaServidor(false).date().year()));
  RPT_SetFiltroYOrden(QString(), QStringLiteral("Jurisdicción"));
  RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de Jurisdicciones"), QStringLiteral("Hol_jurisdicciones.rpt"),
                      nullptr, 1, 0);
}

void frmJurisdicciones::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // The rest runs only on the first show after loading; the flag is cleared at the end, so hiding
  // and showing the window again keeps the node and the last search.
  if (!cl || !cl->pfbCargandoForm) return;
  arbol_->setFocus();
  frmResources::Instancia().GetInfoResources(*this);
  if (QTreeWidgetItem* nodo = arbol_->currentItem()) boton(B::CmdAceptar)->setEnabled(!EsGris(nodo));
  // In this window the first item of kArrayAnchosTexto is used as a text to search for on opening.
  // It is stored in cl before the search, which reads it through enlace; blank text or an empty
  // tree skips the search.
  const QString texto = cl->GetArrayLen(kArrayAnchosTexto) > 0 ? cl->GetItemArray(kArrayAnchosTexto, 0).toString()
                                                                : QString();
  if (!texto.trimmed().isEmpty() && arbol_->topLevelItemCount() > 0) {
    ClaseForm& c = *cl;
    cl->SetUltimoDatoABuscar(texto);
    const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                           [&c](const QString& v) { c.SetUltimoDatoABuscar(v); }, [] {}};
    controles::frmBuscar_EnArbol::Buscar(*arbol_, this, QStringLiteral("Buscar"), QString(), &enlace, false, false, 99);
    Arbol_NodeClick(arbol_->currentItem());
  }
  if (!modoArbol_) setTextoPanel(1, kStatus);
  cl->pfbCargandoForm = false;
}

void frmJurisdicciones::closeEvent(QCloseEvent* evento) {
  // An open edit is ended with its own buttons.
  if (!boton(B::CmdCerrar)->isEnabled() || (cl && cl->IsEditando())) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

// Enter on the tree chooses the node as a double click does. Returning true stops the key there,
// so the tree does not act on it too.
bool frmJurisdicciones::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == arbol_ && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      SeleccionarNodo();
      return true;
    }
  }
  return VentanaABM::eventFilter(objeto, evento);
}

// Opens the window for maintenance: kFormABM is not a selection type, so CmdAceptar and
// CmdCancelar stay hidden. The table, query, order and session are set before EjecutarABM, which
// receives cl already described.
void AbrirJurisdicciones() {
  auto cl = std::make_unique<ClaseForm>();
  cl->pfsNomFisicoTabla = Tabla();
  cl->pfsNomLogicoTabla = QStringLiteral("Jurisdicciones");
  cl->pfsQuery = QStringLiteral("SELECT * FROM ") + Tabla();
  cl->pfsCampoOrden = QStringLiteral("jurisdiccion");
  cl->sIdentifTarea = QStringLiteral("JURISDICCIONES");
  cl->pfTipoClase = kFormABM;
  // Its commits stay apart from whatever the main connection holds.
  cl->pfsession = ConexionAuxiliar.get();
  // The first loaded form becomes the parent; with none loaded, value(0) gives a null pointer and
  // the window has no parent.
  const QList<QWidget*> cargados = plataforma::formulariosCargados();
  cl->EjecutarABM(new frmJurisdicciones(cargados.value(0)), QStringLiteral("JURISDICCIONES"), false);
  Func_NalvoGeneral::LiberarClaseForm(cl);
}
