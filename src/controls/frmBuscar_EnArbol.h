#pragma once
// Finds nodes of a tree whose text holds a typed value. The walk goes in
// the order of the tree's node list (parents before their children, in the
// order they were added), forward or backward from the node selected when
// a cycle began, wraps at both ends and says when it is back at that node.
// Each hit is selected, scrolled into view and handed to the calling
// window. Without being shown it runs one forward step for the remembered
// text.

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace controles {

class MyTextBox;
struct EnlaceBuscador;

// What a window that shows a tree offers the search: it is told of each hit
// and may leave another tree in place of the searched one.
class ReceptorNodoBuscado {
 public:
  virtual ~ReceptorNodoBuscado() = default;
  virtual void SeleccionarNodoLocal(QTreeWidget*& Arbol, QTreeWidgetItem* Nodo) = 0;
};

// A tree whose branches are made when first opened (a chart of thousands
// of accounts) keeps what makes them as a child object of the tree; whoever
// walks every node asks it to make the branches still pending first.
class RamasPendientes : public QObject {
 public:
  using QObject::QObject;
  virtual void CompletarTodas() = 0;
};
// Makes the pending branches of the tree, if it has any.
void CompletarRamas(const QTreeWidget& arbol);

// The tree's nodes in the order of its node list (pending branches made
// first).
QList<QTreeWidgetItem*> NodosDelArbol(const QTreeWidget& arbol);
// 0 for a root, one more per ancestor.
int NivelNodo(const QTreeWidgetItem* nodo);

class frmBuscar_EnArbol : public QDialog {
  Q_OBJECT

 public:
  // MaxProfBusqueda 99 (or 0) means no depth limit; otherwise only nodes of
  // a depth below it can match.
  static void Buscar(QTreeWidget& Arbol, QWidget* frm, const QString& titulo, const QString& Descripcion,
                     const EnlaceBuscador* cl, bool MuestraBuscador, bool MuestraError, int MaxProfBusqueda);

  MyTextBox* text1;
  QLabel* Label1;
  QPushButton* CmdSiguiente;
  QPushButton* CmdAnterior;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  frmBuscar_EnArbol(QTreeWidget& arbol, QWidget* frm);
  void BuscarPorDesc(const QString& strcod, int BotonApretado, bool enLaVuelta = false);
  void Ini_Var_Busqueda();
  void PosicionBuscar();
  int indiceSeleccionado() const;

  QTreeWidget* arbol_;
  QWidget* form_;
  int maxProfundidad_ = 99;
  int posicion_ = 0;
  int anterior_ = 0;
  int inicio_ = 0;
  bool vuelta_ = false;
  bool encontrado_ = false;
  bool mostrarMensajes_ = true;

  static QString ultimoTexto_;
};

}  // namespace controles
