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

class CargaPorNiveles {
 public:
  // Clears the tree; the hourglass shows until the load ends.
  explicit CargaPorNiveles(QTreeWidget& arbol, bool saltearNiveles = false);
  ~CargaPorNiveles();
  CargaPorNiveles(const CargaPorNiveles&) = delete;
  CargaPorNiveles& operator=(const CargaPorNiveles&) = delete;

  // A node of `nivel` (1 a root) under the last node of the level above; a
  // node whose level above has no node yet goes to the top. Levels below 1
  // add nothing (null).
  //
  // With saltearNiveles (codes whose levels may be skipped, as in the chart
  // of accounts, where a bank's accounts hang from the bank without a
  // sixth-level group): a node makes the remembered deeper nodes stale, and
  // goes under the nearest level above that still has a node.
  QTreeWidgetItem* Agregar(const QString& texto, int nivel, std::optional<QColor> color = std::nullopt);
  // A node under a given parent (null: a root), remembered at `nivel`.
  QTreeWidgetItem* AgregarBajo(QTreeWidgetItem* padre, const QString& texto, int nivel,
                               std::optional<QColor> color = std::nullopt);

  // Puts the nodes into the tree. Expanded: every node, or only the nodes
  // of the levels up to `hastaNivel` (0: none). The first node becomes the
  // selected one.
  void Terminar(int expandirHastaNivel);
  static constexpr int kExpandirTodo = 1000;

 private:
  QTreeWidget& arbol_;
  QList<QTreeWidgetItem*> raices_;
  QVector<QTreeWidgetItem*> ultimos_;
  QVector<QTreeWidgetItem*> aExpandir_;
  int expandirHasta_ = 0;
  int numero_ = 0;
  bool saltearNiveles_ = false;
  bool terminada_ = false;
  bool actualizaba_ = true;
};

// "<code> - <name>", as every tree shows an entry.
inline QString TextoNodo(const QString& codigo, const QString& nombre) {
  return codigo + QStringLiteral(" - ") + nombre;
}

}  // namespace Func_NalvoArbol
