#pragma once
// Filling a tree control from rows that come in code order. Every load
// numbers its nodes from 1 (key "1n", "2n", ...), puts each node under the
// last node added one level up, and adds the nodes to the control in one
// step at the end, with its drawing suspended, so a chart of thousands of
// accounts is drawn once.

#include <QColor>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace Func_NalvoArbol {

// The colours the loaders paint.
inline const QColor kGrisClaro{0xC0, 0xC0, 0xC0};
inline const QColor kNegro{0, 0, 0};
inline const QColor kVerde{0, 0x80, 0};

// A node's key ("<n>n"), empty for a node no loader added.
QString ClaveNodo(const QTreeWidgetItem& nodo);
// A node's tag: a text a loader keeps with the node (the chart keeps the
// account's cta_fisica); empty when none was set.
QString TagNodo(const QTreeWidgetItem& nodo);
void FijarTagNodo(QTreeWidgetItem& nodo, const QString& tag);

// What a node shows: its text, its colour (none: the tree's own) and the
// tag a loader keeps with it.
struct DatosNodo {
  QString texto;
  std::optional<QColor> color;
  QString tag;
};
// Makes the node of row `fila` of a loader's result.
using HacerNodo = std::function<DatosNodo(int fila)>;

struct PlanArbol;

class CargaPorNiveles {
 public:
  // Clears the tree; the hourglass shows until the load ends.
  explicit CargaPorNiveles(QTreeWidget& arbol, bool saltearNiveles = false);
  // A load whose rows are added by number (AgregarFila) and made into nodes
  // by `hacer`. A large one (more than LimiteInmediato() rows) makes only
  // the nodes shown at the end (the roots and the branches opened): each
  // other branch is made when it is first opened (by the user, the keys or
  // a search that reaches it), and all of them when something walks every
  // node (NodosDelArbol).
  CargaPorNiveles(QTreeWidget& arbol, bool saltearNiveles, HacerNodo hacer);
  ~CargaPorNiveles();
  CargaPorNiveles(const CargaPorNiveles&) = delete;
  CargaPorNiveles& operator=(const CargaPorNiveles&) = delete;

  // An entry of `nivel` (1 a root) under the last entry of the level above;
  // an entry whose level above has none yet goes to the top. Levels below 1
  // add nothing (-1); otherwise the entry's number in the load, from 0.
  //
  // With saltearNiveles (codes whose levels may be skipped, as in the chart
  // of accounts, where a bank's accounts hang from the bank without a
  // sixth-level group): an entry makes the remembered deeper entries stale,
  // and goes under the nearest level above that still has one.
  int Agregar(const QString& texto, int nivel, std::optional<QColor> color = std::nullopt);
  // The same for row `fila` of the result, made by the load's `hacer`.
  int AgregarFila(int fila, int nivel);
  // The branches above entry `entrada` are open at the end.
  void AbrirCamino(int entrada);

  // Puts the nodes into the tree. Expanded: every node, or only the nodes
  // of the levels up to `hastaNivel` (0: none). The first node becomes the
  // selected one. A large load by rows opens, instead of every node, only
  // its roots.
  void Terminar(int expandirHastaNivel);
  static constexpr int kExpandirTodo = 1000;

  // Rows a load by rows makes at once; above it, branches wait to be opened.
  static int LimiteInmediato();
  static void FijarLimiteInmediato(int filas);  // for the tests

 private:
  int AgregarEntrada(int fila, int nivel);

  QTreeWidget& arbol_;
  std::shared_ptr<PlanArbol> plan_;
  QVector<int> ultimos_;
  bool saltearNiveles_ = false;
  bool terminada_ = false;
  bool actualizaba_ = true;
};

// "<code> - <name>", as every tree shows an entry.
inline QString TextoNodo(const QString& codigo, const QString& nombre) {
  return codigo + QStringLiteral(" - ") + nombre;
}

}  // namespace Func_NalvoArbol
