/*
 * Lets the user choose one entry from a list, shown either as a grid over the controller's
 * recordset or, after InitArbol, as a tree. Both views share one layout cell, and whether the grid
 * is hidden decides the form that the other methods follow. Clicks, double clicks and Enter lead
 * to aceptar, which hides the window and sets the controller's accepted state; NodoElegible holds
 * the rule for tree nodes. Form_Activate prepares the view each time the window becomes active,
 * with extra positioning while pfbCargandoForm is set. Work on the data goes through cl, which may
 * be null, so the methods test it before use.
 */
#include "forms/frmSeleccion.h"

#include "controls/frmBuscar_EnGrilla.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/ModeloRecordset.h"
#include "forms/frmResources.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kMensajeNodoNoElegible = 188;

// Paints the node under the pointer underlined and highlighted while the
// tree's hot tracking is on, and like any other node while it is off.
class DelegadoHotTracking : public QStyledItemDelegate {
 public:
  // The flag is held by reference, so a change to hotTracking_ shows at the next repaint without
  // telling the delegate.
  DelegadoHotTracking(const bool& activo, QObject* padre) : QStyledItemDelegate(padre), activo_(activo) {}
  void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
    QStyleOptionViewItem o(opcion);
    if (!activo_) {
      o.state &= ~QStyle::State_MouseOver;
    } else if (o.state & QStyle::State_MouseOver) {
      o.font.setUnderline(true);
      // The background is filled before the base class paints, so the text lands on top of it.
      pintor->fillRect(o.rect, o.palette.color(QPalette::Highlight).lighter(170));
    }
    QStyledItemDelegate::paint(pintor, o, indice);
  }

 private:
  const bool& activo_;
};
}  // namespace

// The colour comes back as 0xRRGGBB without alpha. A node with no foreground of its own gives 0,
// the same as a black one, which is why NodoElegible looks at the brush style when it must tell
// them apart.
int ColorDeNodo(const QTreeWidgetItem& nodo) {
  const QBrush pincel = nodo.foreground(0);
  if (pincel.style() == Qt::NoBrush) return 0;
  return int(pincel.color().rgb() & 0xFFFFFFu);
}

// The rules are tried in order. With soloUltimoNivel a node without children is eligible whatever
// its colour. Otherwise kColorTextoVentana asks for a node with no colour of its own, 0 admits any
// node, and another value must equal the node's colour: 0xFF0000 admits only pure red nodes.
bool NodoElegible(const QTreeWidgetItem& nodo, bool soloUltimoNivel, int color) {
  if (soloUltimoNivel) return nodo.childCount() == 0;
  if (color == kColorTextoVentana) return nodo.foreground(0).style() == Qt::NoBrush;
  return color == 0 || ColorDeNodo(nodo) == color;
}

frmSeleccion::frmSeleccion(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmSeleccion"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  Picture1 = new QHBoxLayout;
  Picture1->setSpacing(2);
  auto agregar = [&](const char* nombre) {
    return ArmadoVentana::CrearBoton(*this, Picture1, QString::fromLatin1(nombre), QString());
  };
  agregar("CmdCerrar");
  Picture1->addSpacing(12);
  for (const char* nombre : {"CmdPrimero", "CmdAnterior", "CmdSiguiente", "CmdUltimo"}) agregar(nombre);
  Picture1->addSpacing(12);
  agregar("CmdOrden");
  agregar("CmdBuscar");
  Picture1->addStretch(1);
  agregar("CmdAceptar");
  agregar("CmdCancelar");
  Picture1->addStretch(2);

  // The grid lies in front of the tree; hiding it uncovers the tree.
  auto* PictureGrilla = new QWidget(this);
  PictureGrilla->setObjectName(QStringLiteral("PictureGrilla"));
  PictureGrilla->setAutoFillBackground(true);
  QPalette fondo = PictureGrilla->palette();
  fondo.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  PictureGrilla->setPalette(fondo);
  auto* capas = new QGridLayout(PictureGrilla);
  capas->setContentsMargins(0, 0, 0, 0);
  arbol_ = new QTreeWidget(PictureGrilla);
  arbol_->setObjectName(QStringLiteral("Arbol"));
  arbol_->setHeaderHidden(true);
  // Double clicks are answered by Arbol_DblClick, which expands a node itself when it is not
  // accepted; the built-in expansion would interfere with that.
  arbol_->setExpandsOnDoubleClick(false);
  // Without tracking, move events arrive only while a button is held. The filter goes on the
  // viewport because that is the widget that receives the tree's mouse events.
  arbol_->viewport()->setMouseTracking(true);
  arbol_->viewport()->setAttribute(Qt::WA_Hover);
  arbol_->viewport()->installEventFilter(this);
  arbol_->setItemDelegate(new DelegadoHotTracking(hotTracking_, arbol_));
  grilla_ = new QTableView(PictureGrilla);
  grilla_->setObjectName(QStringLiteral("Grilla"));
  grilla_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  capas->addWidget(arbol_, 0, 0);
  capas->addWidget(grilla_, 0, 0);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(2);
  principal->addLayout(Picture1);
  principal->addWidget(PictureGrilla, 1);
  principal->addWidget(BarradeEstado());
  setFixedSize(516, 401);

  // The buttons are looked up by object name, so this has to follow their creation.
  frmResources::Instancia().GetInfoResources(*this);
  // Both forms route every key through the window first.
  setKeyPreview(true);

  const std::pair<BotonEstandar, void (frmSeleccion::*)()> procedimientos[] = {
      {BotonEstandar::CmdCerrar, &frmSeleccion::CmdCerrar_Click},
      {BotonEstandar::CmdCancelar, &frmSeleccion::CmdCancelar_Click},
      {BotonEstandar::CmdAceptar, &frmSeleccion::CmdAceptar_Click},
      {BotonEstandar::CmdBuscar, &frmSeleccion::CmdBuscar_Click},
      {BotonEstandar::CmdOrden, &frmSeleccion::CmdOrden_Click},
      {BotonEstandar::CmdPrimero, &frmSeleccion::CmdPrimero_Click},
      {BotonEstandar::CmdAnterior, &frmSeleccion::CmdAnterior_Click},
      {BotonEstandar::CmdSiguiente, &frmSeleccion::CmdSiguiente_Click},
      {BotonEstandar::CmdUltimo, &frmSeleccion::CmdUltimo_Click}};
  for (const auto& [b, proc] : procedimientos)
    connect(boton(b), &QAbstractButton::clicked, this, [this, proc = proc] { (this->*proc)(); });

  connect(grilla_, &QTableView::doubleClicked, this, [this] { Grilla_Aceptar(); });
  connect(grilla_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
    for (BotonEstandar b : {BotonEstandar::CmdPrimero, BotonEstandar::CmdUltimo, BotonEstandar::CmdSiguiente,
                            BotonEstandar::CmdAnterior})
      boton(b)->setEnabled(false);
  });
  connect(arbol_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* nodo) { Arbol_NodeClick(nodo); });
  // Collapsing can hide the current node. The collapsed one becomes current instead, and
  // CmdAceptar is judged again for it.
  connect(arbol_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* nodo) {
    arbol_->setCurrentItem(nodo);
    Arbol_NodeClick(nodo);
  });
  connect(arbol_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* nodo) { Arbol_DblClick(nodo); });
}

// isHidden tells whether the grid itself was hidden, not whether it is on screen, so the answer
// also holds before the window is shown. isVisible would be false then for both forms.
bool frmSeleccion::formaArbol() const { return grilla_->isHidden(); }

// Hiding the grid is what turns formaArbol true. When no colour is given, colorSeleccion becomes
// 0, which NodoElegible reads as no colour restriction.
void frmSeleccion::InitArbol(bool seleccionarSoloUltimoNivel, std::optional<int> seleccionarPorColor) {
  for (BotonEstandar b : {BotonEstandar::CmdPrimero, BotonEstandar::CmdUltimo, BotonEstandar::CmdAnterior,
                          BotonEstandar::CmdSiguiente, BotonEstandar::CmdOrden})
    boton(b)->hide();
  grilla_->hide();
  SelecSoloUltimoNivel = seleccionarSoloUltimoNivel;
  colorSeleccion = seleccionarPorColor.value_or(0);
}

void frmSeleccion::VisualizarDatosLocal() {
  // The list has no data fields: the controller's display shows nothing.
  if (!cl) return;
  cl->VisualizarDatosViaControles();
  Func_NalvoGeneral::MostrarPosicionEnBarra(*this, cl->pfrecPrincipal());
  // A list read by parts counts its rows again once the last is in.
  auto* modelo = qobject_cast<ModeloRecordset*>(grilla_->model());
  // The connection is kept in avisoCompleto_ so that repeated displays do not stack one more
  // handler each time.
  if (modelo && !avisoCompleto_)
    avisoCompleto_ = connect(modelo, &ModeloRecordset::resultadoCompleto, this, [this] {
      // The signal comes later than this call, so cl is tested again.
      if (cl) Func_NalvoGeneral::MostrarPosicionEnBarra(*this, cl->pfrecPrincipal());
    });
}

// Runs at each activation of the window, not only the first. pfbCargandoForm and recienMostrada_
// mark the work meant for opening, and both are cleared at the end, so coming back from a message
// box keeps the user's node and focus.
void frmSeleccion::Form_Activate() {
  if (!cl) return;
  QAbstractButton* aceptar = boton(BotonEstandar::CmdAceptar);
  if (!formaArbol()) {
    const plataforma::Recordset* rs = cl->pfrecPrincipal();
    const bool hayFilas = rs && rs->HayFilas();
    aceptar->setEnabled(hayFilas);
    // Opened, the list takes the keys, so Enter chooses the current row
    // without a click on it first.
    if (recienMostrada_ && hayFilas) grilla_->setFocus();
  } else {
    if (cl->pfbCargandoForm && arbol_->topLevelItemCount() > 0) {
      QTreeWidgetItem* nodo = arbol_->currentItem();
      // An existing current node is kept unless posicionarEnPrimero_ asks for the first one.
      if (posicionarEnPrimero_ || !nodo) nodo = arbol_->topLevelItem(0);
      arbol_->setCurrentItem(nodo);
      aceptar->setEnabled(NodoSeleccionable(*nodo));
      arbol_->setFocus();
    }
    // A window kept loaded may have shown an empty tree before.
    arbol_->setEnabled(arbol_->topLevelItemCount() > 0);
    if (arbol_->topLevelItemCount() == 0) aceptar->setEnabled(false);
    // In tree form this array holds texts to locate, searched one after another on opening.
    if (cl->pfbCargandoForm && !cl->GetArrayVacio(kArrayAnchosTexto, 0)) {
      ClaseForm& c = *cl;
      const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                             [&c](const QString& v) { c.SetUltimoDatoABuscar(v); }, [] {}};
      // Unless the window says otherwise, the last element is not a text
      // to locate.
      const int ultimo = cl->GetArrayLen(kArrayAnchosTexto) + (buscarUltimoTexto_ ? 1 : 0);
      for (int i = 0; i < ultimo; ++i) {
        const QString texto = cl->GetItemArray(kArrayAnchosTexto, i).toString();
        if (texto.isEmpty()) continue;
        // No argument of Buscar carries the text itself. The getter in enlace returns what is
        // stored here, so the store must come first.
        cl->SetUltimoDatoABuscar(texto);
        controles::frmBuscar_EnArbol::Buscar(*arbol_, this, QStringLiteral("Buscar"), QString(), &enlace, false,
                                             false, 99);
        update();
      }
      // The searches may have moved the current node, so the button is judged again.
      if (QTreeWidgetItem* nodo = arbol_->currentItem()) aceptar->setEnabled(NodoSeleccionable(*nodo));
    }
  }
  cl->pfbCargandoForm = false;
  recienMostrada_ = false;
  Func_NalvoGeneral::MostrarPosicionEnBarra(*this, cl->pfrecPrincipal());
}

void frmSeleccion::showEvent(QShowEvent* evento) {
  // A list of many or wide columns is widened to show them all, so its
  // key column never hides behind a sideways scroll bar.
  if (!formaArbol() && cl) Func_NalvoGeneral::EnsancharParaGrilla(*this, *grilla_);
  VentanaABM::showEvent(evento);
  recienMostrada_ = true;
}

void frmSeleccion::changeEvent(QEvent* evento) {
  VentanaABM::changeEvent(evento);
  // ActivationChange is sent both when the window gains and when it loses activation;
  // isActiveWindow leaves only the gain.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmSeleccion::closeEvent(QCloseEvent* evento) {
  // Holds for the title bar's close box and for CmdCerrar_Click, which both pass through here.
  // CmdCancelar_Click hides the window directly and does not.
  if (!boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

// Cancelling hides the window too but leaves pfEstadoAceptarCancelar as it was, so the 0 written
// here is what marks a choice.
void frmSeleccion::aceptar() {
  hide();
  if (cl) cl->pfEstadoAceptarCancelar = 0;
}

void frmSeleccion::SeleccionarNodo() {
  if (!cl) return;
  // In grid form nodo stays null, both node checks are passed over and the current row is accepted
  // as it is.
  QTreeWidgetItem* nodo = formaArbol() ? arbol_->currentItem() : nullptr;
  bool ok = true;
  // Pressed through its key while disabled, the button still accepts only
  // a node the rule allows.
  if (nodo && !NodoSeleccionable(*nodo)) {
    Func_NalvoErrores::MostrarMensaje(MensajeNodoRechazado());
    ok = false;
  }
  // The origin window decides only over a node the list itself allows: a
  // parent refused above stays refused.
  if (ok && formaArbol() && nodo) {
    // The cast gives null when there is no origin window or it does not implement
    // OrigenSeleccionNodo, and then ok stays true.
    if (auto* origen = dynamic_cast<OrigenSeleccionNodo*>(cl->FormOrigen.data())) {
      // Level and text are handed over as local copies, so the origin cannot alter the node
      // through them.
      int nivel = controles::NivelNodo(nodo);
      QString texto = nodo->text(0);
      ok = origen->CumpleCondicionesSeleccionNodo(nivel, texto, cl->ausNombreTarea);
    }
  }
  if (ok) aceptar();
}

bool frmSeleccion::NodoSeleccionable(const QTreeWidgetItem& nodo) const {
  return NodoElegible(nodo, SelecSoloUltimoNivel, colorSeleccion);
}

int frmSeleccion::MensajeNodoRechazado() const { return kMensajeNodoNoElegible; }

void frmSeleccion::rechazarNodo(QTreeWidgetItem* nodo) {
  Func_NalvoErrores::MostrarMensaje(MensajeNodoRechazado());
  // A refused parent is opened with its first child in view, so the user can go on choosing below
  // it.
  if (nodo->childCount() > 0) {
    arbol_->expandItem(nodo);
    arbol_->scrollToItem(nodo->child(0));
  }
}

void frmSeleccion::Arbol_NodeClick(QTreeWidgetItem* nodo) {
  // The null test serves CmdBuscar_Click, which passes the current item even when the tree has
  // none.
  if (nodo) boton(BotonEstandar::CmdAceptar)->setEnabled(NodoSeleccionable(*nodo));
}

void frmSeleccion::Arbol_DblClick(QTreeWidgetItem* nodo) {
  if (!nodo) return;
  // In last-level mode a leaf goes straight to aceptar, without the question to the origin window
  // that SeleccionarNodo asks.
  if (SelecSoloUltimoNivel) {
    if (nodo->childCount() > 0) rechazarNodo(nodo);
    else aceptar();
    return;
  }
  if (!NodoSeleccionable(*nodo)) {
    rechazarNodo(nodo);
    return;
  }
  CmdAceptar_Click();
  // aceptar hides the window, so being still visible here means the node was not accepted; it is
  // opened instead.
  if (isVisible() && nodo->childCount() > 0) {
    arbol_->expandItem(nodo);
    arbol_->scrollToItem(nodo->child(0));
  }
}

void frmSeleccion::Arbol_Enter() {
  QTreeWidgetItem* nodo = arbol_->currentItem();
  if (!nodo) return;
  if (SelecSoloUltimoNivel) {
    if (nodo->childCount() > 0) rechazarNodo(nodo);
    else aceptar();
  } else if (boton(BotonEstandar::CmdAceptar)->isEnabled()) {
    SeleccionarNodo();
  }
}

bool frmSeleccion::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == arbol_->viewport() && evento->type() == QEvent::MouseMove)
    Arbol_MouseMove(static_cast<QMouseEvent*>(evento)->position().toPoint());
  // The move is only observed; the event continues to the base class.
  return VentanaABM::eventFilter(objeto, evento);
}

// Only the nodes that may be chosen react to the pointer.
void frmSeleccion::Arbol_MouseMove(const QPoint& punto) {
  if (!SelecSoloUltimoNivel) return;
  QTreeWidgetItem* nodo = arbol_->itemAt(punto);
  // Over empty space the flag keeps its last value, as no node is there to judge.
  if (!nodo) return;
  const bool activo = nodo->childCount() == 0;
  // Repaints only when the answer changes: going from a leaf to a parent turns the flag off and
  // repaints once, while going from leaf to leaf returns here.
  if (activo == hotTracking_) return;
  hotTracking_ = activo;
  arbol_->viewport()->update();
}

void frmSeleccion::Grilla_Aceptar() {
  // A double click reaches this even when CmdAceptar cannot be used, so the button is asked first.
  if (botonUsable(BotonEstandar::CmdAceptar)) CmdAceptar_Click();
}

// Returning true means the key is used up and does not reach the focused control. The move keys
// count only in the kBuscando state, where Page Up and Page Down go to the first and last record
// rather than by a page.
bool frmSeleccion::Form_KeyDown(QKeyEvent* evento) {
  if (!cl) return false;
  const int tecla = evento->key();
  if (cl->pfEstadoABM == kBuscando) {
    bool movio = true;
    switch (tecla) {
      case Qt::Key_PageUp: CmdPrimero_Click(); break;
      case Qt::Key_PageDown: CmdUltimo_Click(); break;
      case Qt::Key_Up: CmdAnterior_Click(); break;
      case Qt::Key_Down: CmdSiguiente_Click(); break;
      default: movio = false;
    }
    // The grid must not move the row a second time; the tree still moves
    // its own selection.
    if (movio) return !formaArbol();
  }
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    QWidget* foco = focusWidget();
    // The focus may sit on a widget inside the grid, so its descendants count as the grid.
    if (foco && (foco == grilla_ || grilla_->isAncestorOf(foco))) {
      Grilla_Aceptar();
      return true;
    }
    if (foco && (foco == arbol_ || arbol_->isAncestorOf(foco))) {
      Arbol_Enter();
      return true;
    }
  }
  return VentanaABM::Form_KeyDown(evento);
}

void frmSeleccion::Grilla_RowColChange() {
  if (!cl) return;
  Func_NalvoABM::HabilitarBotonesABM(*cl);
  VisualizarDatosLocal();
  Func_NalvoGeneral::MostrarPosicionEnBarra(*this, cl->pfrecPrincipal());
}

void frmSeleccion::CmdCerrar_Click() { close(); }

void frmSeleccion::CmdCancelar_Click() { hide(); }

void frmSeleccion::CmdAceptar_Click() { SeleccionarNodo(); }

void frmSeleccion::CmdBuscar_Click() {
  if (!cl) return;
  if (!formaArbol()) {
    // pfControlBuscar names the control to search, so it is set before BuscarEnEstructuras is
    // called.
    cl->pfControlBuscar = grilla_;
    cl->BuscarEnEstructuras();
    return;
  }
  cl->DesHabControlABuscar(arbol_, true, QString(), QStringLiteral("Buscar"));
  cl->pfControlBuscar = arbol_;
  cl->BuscarEnEstructuras();
  arbol_->setFocus();
  // A search can change the current node without a click, so the click handler is called by hand
  // to bring CmdAceptar up to date.
  Arbol_NodeClick(arbol_->currentItem());
}

void frmSeleccion::CmdOrden_Click() {
  if (cl) cl->EjecutarBotonMenu(0, QString(), QString());
}

// Reached from its button and, in the kBuscando state, from Page Up in Form_KeyDown; the next
// three moves pair with Up, Down and Page Down in the same way.
void frmSeleccion::CmdPrimero_Click() {
  if (cl) Func_NalvoABM::PrimerRegistroABM(*cl, true);
}
void frmSeleccion::CmdAnterior_Click() {
  if (cl) Func_NalvoABM::AnteriorRegistroABM(*cl, true);
}
void frmSeleccion::CmdSiguiente_Click() {
  if (cl) Func_NalvoABM::SiguienteRegistroABM(*cl, true);
}
void frmSeleccion::CmdUltimo_Click() {
  if (cl) Func_NalvoABM::UltimoRegistroABM(*cl, true);
}
