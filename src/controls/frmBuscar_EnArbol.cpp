/*
 * Walks the nodes of a tree for a text, one hit per press of a button or key. Buscar sets up the
 * dialog from the selected node and either shows it or runs a single forward step. BuscarPorDesc
 * keeps its place between presses in posicion_, a 1-based index of the next node to look at, while
 * inicio_ marks where the cycle began and anterior_ holds the last direction, 0 meaning that no
 * cycle is running. Indexes refer to the list from NodosDelArbol, which is read again for each
 * step.
 */
#include "controls/frmBuscar_EnArbol.h"

#include "controls/MyTextBox.h"
#include "controls/frmBuscar_EnGrilla.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace controles {

using Func_NalvoErrores::MostrarMensaje;

// Shared by all searches of the process, so a search without a link still starts with the last
// text.
QString frmBuscar_EnArbol::ultimoTexto_;

void CompletarRamas(const QTreeWidget& arbol) {
  // RamasPendientes declares no Q_OBJECT, so dynamic_cast is what recognises it among the direct
  // children.
  for (QObject* hijo : arbol.children())
    if (auto* r = dynamic_cast<RamasPendientes*>(hijo)) r->CompletarTodas();
}

QList<QTreeWidgetItem*> NodosDelArbol(const QTreeWidget& arbol) {
  // Pending branches come first; made later, they would shift the indexes that the search keeps.
  CompletarRamas(arbol);
  QList<QTreeWidgetItem*> nodos;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&arbol)); *it; ++it) nodos << *it;
  return nodos;
}

int NivelNodo(const QTreeWidgetItem* nodo) {
  int nivel = 0;
  // A null node gives 0, as a root does; the child of a root's child gives 2.
  for (auto* p = nodo ? nodo->parent() : nullptr; p; p = p->parent()) ++nivel;
  return nivel;
}

frmBuscar_EnArbol::frmBuscar_EnArbol(QTreeWidget& arbol, QWidget* frm)
    : QDialog(frm), arbol_(&arbol), form_(frm) {
  setWindowIcon(QApplication::windowIcon());
  Label1 = new QLabel(this);
  text1 = new MyTextBox(this);
  text1->setObjectName(QStringLiteral("text1"));
  CmdAnterior = new QPushButton(QStringLiteral("&Anterior"), this);
  CmdAnterior->setObjectName(QStringLiteral("CmdAnterior"));
  CmdSiguiente = new QPushButton(QStringLiteral("&Siguiente"), this);
  CmdSiguiente->setObjectName(QStringLiteral("CmdSiguiente"));
  CmdSiguiente->setToolTip(QStringLiteral("Siguiente [Alt+S]"));
  CmdAnterior->setToolTip(QStringLiteral("Anterior [Alt+A]"));
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(Label1);
  capa->addWidget(text1);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdAnterior);
  botones->addWidget(CmdSiguiente);
  capa->addLayout(botones);
  for (auto* b : {CmdAnterior, CmdSiguiente}) {
    // Enter is handled in eventFilter, so no button may take it as the dialog's default.
    b->setAutoDefault(false);
    b->setEnabled(false);
  }
  connect(text1, &MyTextBox::Change, this, [this] {
    const bool hay = !text1->Text().trimmed().isEmpty();
    CmdSiguiente->setEnabled(hay);
    CmdAnterior->setEnabled(hay);
  });
  connect(CmdSiguiente, &QPushButton::clicked, this, [this] { BuscarPorDesc(text1->Text(), 1); });
  connect(CmdAnterior, &QPushButton::clicked, this, [this] { BuscarPorDesc(text1->Text(), 2); });
  // Runs after all controls exist; findChildren also reaches the widgets inside text1, where the
  // typing takes place.
  for (auto* w : findChildren<QWidget*>()) w->installEventFilter(this);
  installEventFilter(this);
}

void frmBuscar_EnArbol::Buscar(QTreeWidget& Arbol, QWidget* frm, const QString& titulo, const QString& Descripcion,
                               const EnlaceBuscador* cl, bool MuestraBuscador, bool MuestraError, int MaxProfBusqueda) {
  frmBuscar_EnArbol dlg(Arbol, frm);
  dlg.maxProfundidad_ = MaxProfBusqueda == 0 ? 99 : MaxProfBusqueda;
  dlg.setWindowTitle(titulo.isEmpty() ? QStringLiteral("Buscar") : titulo);
  dlg.Label1->setText(Descripcion.isEmpty() ? QStringLiteral("Dato a buscar:") : Descripcion);
  dlg.Ini_Var_Busqueda();
  // Comes after Ini_Var_Busqueda, which turns the messages on again.
  dlg.mostrarMensajes_ = MuestraError;
  dlg.posicion_ = dlg.indiceSeleccionado();
  // Without a selected node there is no place to start, so the search ends before anything is
  // shown.
  if (dlg.posicion_ == 0) {
    Arbol.setFocus();
    return;
  }
  dlg.inicio_ = dlg.posicion_;
  dlg.PosicionBuscar();
  // A link with a getter overrides the shared text, even with an empty one.
  if (cl && cl->GetUltimoDatoABuscar) ultimoTexto_ = cl->GetUltimoDatoABuscar();
  dlg.text1->setText(ultimoTexto_);
  if (MuestraBuscador) {
    plataforma::interaccion().ejecutarModal(dlg);
    ultimoTexto_ = dlg.text1->Text();
    if (cl && cl->SetUltimoDatoABuscar) cl->SetUltimoDatoABuscar(ultimoTexto_);
  } else {
    dlg.BuscarPorDesc(dlg.text1->Text(), 1);
    ultimoTexto_ = dlg.text1->Text();
  }
}

void frmBuscar_EnArbol::Ini_Var_Busqueda() {
  anterior_ = 0;
  posicion_ = 0;
  inicio_ = 0;
  vuelta_ = false;
  encontrado_ = false;
  mostrarMensajes_ = true;
}

void frmBuscar_EnArbol::PosicionBuscar() {
  if (!form_) return;
  // Centred across the window and level with its top: a form at x 100 and 800 wide puts a 300-wide
  // dialog at x 350.
  move(form_->x() + (form_->width() - width()) / 2, form_->y());
}

int frmBuscar_EnArbol::indiceSeleccionado() const {
  const auto elegidos = arbol_->selectedItems();
  if (elegidos.isEmpty()) return 0;
  // indexOf gives -1 for a node that is not in the list, which becomes 0, the same as no
  // selection.
  return static_cast<int>(NodosDelArbol(*arbol_).indexOf(elegidos.first())) + 1;
}

void frmBuscar_EnArbol::BuscarPorDesc(const QString& strcod, int BotonApretado, bool enLaVuelta) {
  int i = posicion_;
  // A new cycle begins at the selected node. That node is looked at but never taken as a hit, so
  // the first hit is another one.
  if (anterior_ == 0) {
    anterior_ = BotonApretado;
    vuelta_ = false;
    inicio_ = indiceSeleccionado();
    posicion_ = inicio_;
    i = inicio_;
  } else if (BotonApretado != anterior_) {
    anterior_ = BotonApretado;
    // posicion_ already points one past the last hit, so a turn has to step over it: after a
    // forward hit at 5 it is 6, and going back starts at 4.
    i += BotonApretado == 1 ? 2 : -2;
  }
  const QString buscado = strcod.trimmed();
  const int paso = BotonApretado == 1 ? 1 : -1;
  bool acierto = false;
  QList<QTreeWidgetItem*> nodos = NodosDelArbol(*arbol_);
  while (i >= 1 && i <= nodos.size() && !acierto) {
    QTreeWidgetItem* nodo = nodos[i - 1];
    // With a limit of 1 only roots, at level 0, can match.
    const bool candidato = maxProfundidad_ == 99 || NivelNodo(nodo) < maxProfundidad_;
    const bool coincide = candidato && !nodo->text(0).isEmpty() && nodo->text(0).contains(buscado, Qt::CaseInsensitive);
    // A match at the start is only noted, so that the closing message can tell that the text
    // exists.
    if (i == inicio_ && coincide) encontrado_ = true;
    if (coincide && i != inicio_) {
      acierto = true;
      arbol_->clearSelection();
      arbol_->setCurrentItem(nodo);
      nodo->setSelected(true);
      // Goes to the top first, so the view reaches the hit from above whichever way the search
      // runs.
      arbol_->scrollToItem(nodos.first());
      arbol_->scrollToItem(nodo);
      if (auto* receptor = dynamic_cast<ReceptorNodoBuscado*>(form_)) {
        // The window may put another tree in arbol_, so the node list is read again and nodo is
        // not used after this call.
        receptor->SeleccionarNodoLocal(arbol_, nodo);
        nodos = NodosDelArbol(*arbol_);
      } else {
        Func_NalvoErrores::MostrarMensajeError(
            QStringLiteral("Debería definirse en el Formulario ") + (form_ ? form_->objectName() : QString()) +
                QStringLiteral(", el procedimiento público de nombre SeleccionarNodoLocal para que pueda ser ejecutado por el buscador."),
            QStringLiteral("Error Interno"));
      }
      encontrado_ = true;
    } else if (i == inicio_ && vuelta_) {
      if (mostrarMensajes_) MostrarMensaje(encontrado_ ? 81 : 82);
      posicion_ = -1;
      break;
    }
    i += paso;
  }
  if (posicion_ != -1) {
    // Past the hit or past an end of the list, which is where the next press goes on.
    posicion_ = i;
  } else {
    Ini_Var_Busqueda();
  }
  // One turn at most per step, even if the window changed the tree.
  if (acierto || posicion_ == -1 || enLaVuelta || anterior_ == 0) return;
  if (i > nodos.size()) {
    // With 10 nodes and a start at 7, a forward search without hits sees 7 to 10, turns here, then
    // sees 1 to 7 and stops.
    vuelta_ = true;
    posicion_ = 1;
    BuscarPorDesc(text1->Text(), 1, true);
  } else if (i <= 0) {
    vuelta_ = true;
    posicion_ = static_cast<int>(nodos.size());
    BuscarPorDesc(text1->Text(), 2, true);
  }
}

bool frmBuscar_EnArbol::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
  auto* k = static_cast<QKeyEvent*>(e);
  // The keypad modifier is left out, so Enter on the keypad counts as a plain Enter.
  const auto mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (k->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
  if (enter || (mods == Qt::AltModifier && k->key() == Qt::Key_S)) {
    if (CmdSiguiente->isEnabled()) BuscarPorDesc(text1->Text(), 1);
    // Consumed even when the button is disabled, so the key does nothing else in the dialog.
    return true;
  }
  if (mods == Qt::AltModifier && k->key() == Qt::Key_A) {
    if (CmdAnterior->isEnabled()) BuscarPorDesc(text1->Text(), 2);
    return true;
  }
  return QDialog::eventFilter(objeto, e);
}

}  // namespace controles
