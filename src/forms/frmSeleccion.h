#pragma once
// The generic pick window: the rows of a query in a grid, or a tree of
// nodes the caller fills, ending with one choice or none. Its form
// controller runs it (EjecutarSeleccion, EjecutarSeleccionArbol) and reads
// the choice after the window has gone; the window only decides which
// node may be chosen and marks the run as accepted.

#include "controls/frmBuscar_EnArbol.h"
#include "forms/VentanaABM.h"

class QHBoxLayout;
class QTreeWidgetItem;

// A window that opens a tree lookup and has the last word on the node
// chosen. `Nivel` is 0 for a root.
class OrigenSeleccionNodo {
 public:
  virtual ~OrigenSeleccionNodo() = default;
  virtual bool CumpleCondicionesSeleccionNodo(int& Nivel, QString& Texto, const QString& NombreTarea) = 0;
};

// A node's text colour as the selection rules compare it (0xRRGGBB; a node
// with no colour of its own is 0, black).
int ColorDeNodo(const QTreeWidgetItem& nodo);
// The system's window-text colour as a selection colour: it stands for the
// nodes that keep the tree's own text colour.
constexpr int kColorTextoVentana = int(0x80000008u);
// Whether a node may be chosen: only leaves when soloUltimoNivel, otherwise
// only nodes of `color` unless it is 0.
bool NodoElegible(const QTreeWidgetItem& nodo, bool soloUltimoNivel, int color);

class frmSeleccion : public VentanaABM, public controles::ReceptorNodoBuscado {
  Q_OBJECT

 public:
  explicit frmSeleccion(QWidget* padre = nullptr);

  bool SelecSoloUltimoNivel = false;
  int colorSeleccion = 0;

  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool) override {}
  void InitArbol(bool seleccionarSoloUltimoNivel, std::optional<int> seleccionarPorColor) override;

  // The tree search tells of each hit; the list has nothing to add.
  void SeleccionarNodoLocal(QTreeWidget*&, QTreeWidgetItem*) override {}

  // The acceptance step.
  void SeleccionarNodo();

  void CmdCerrar_Click();
  void CmdCancelar_Click();
  void CmdAceptar_Click();
  void CmdBuscar_Click();
  void CmdOrden_Click();
  void CmdPrimero_Click();
  void CmdAnterior_Click();
  void CmdSiguiente_Click();
  void CmdUltimo_Click();

  // Runs whenever the window becomes active.
  void Form_Activate();

  // The tree highlights the node under the pointer.
  bool HotTracking() const { return hotTracking_; }

 protected:
  // The one test of whether a node may be chosen; the click, Enter, the
  // double click and the accept all ask it.
  virtual bool NodoSeleccionable(const QTreeWidgetItem& nodo) const;
  // The message that refuses a node.
  virtual int MensajeNodoRechazado() const;
  void Arbol_NodeClick(QTreeWidgetItem* nodo);

  // The tool bar, for windows that add buttons to it.
  QHBoxLayout* Picture1 = nullptr;
  // On opening the tree stands on its first node, or on the node the
  // opener selected.
  bool posicionarEnPrimero_ = true;
  // Whether the last text of array 3 is searched too.
  bool buscarUltimoTexto_ = false;

  bool Form_KeyDown(QKeyEvent* evento) override;
  void Grilla_RowColChange() override;
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool formaArbol() const;
  // The run ends with the current row or node chosen.
  void aceptar();
  // A node that may not be chosen: message, and its children shown.
  void rechazarNodo(QTreeWidgetItem* nodo);
  void Arbol_DblClick(QTreeWidgetItem* nodo);
  void Arbol_Enter();
  void Arbol_MouseMove(const QPoint& punto);
  void Grilla_Aceptar();

  QTableView* grilla_;
  QTreeWidget* arbol_;
  QMetaObject::Connection avisoCompleto_;
  bool hotTracking_ = false;
  // Shown and not yet activated: the first activation gives the list the keys.
  bool recienMostrada_ = false;
};
