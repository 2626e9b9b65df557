#pragma once
// The user's menu as a tree of nodes: submenus, separators and tasks, each
// sibling list in item order. The main window builds it once, prunes it and
// makes its menu bar from it; nothing shows the tree itself.

#include <QString>
#include <memory>
#include <vector>

struct NodoMenu {
  QString Key;   // "n" and the row's running number
  QString Text;  // the entry's title; "-" is a separator
  // Task: two-digit item and three-digit task code ("01138").
  // Submenu or separator: two-digit item and the menu that holds it.
  QString Tag;
  int item = 0;
  NodoMenu* padre = nullptr;  // null for a node of the first level
  std::vector<std::unique_ptr<NodoMenu>> hijos;
};

class ArbolMenu {
 public:
  // The nodes of the first level, in order.
  const std::vector<std::unique_ptr<NodoMenu>>& raices() const { return raiz_.hijos; }
  bool vacio() const { return raiz_.hijos.empty(); }
  int cantidadNodos() const;
  void limpiar();

  // Adds a node under `padre` (null: first level) among its siblings by
  // item number: after every sibling whose item is not greater.
  NodoMenu* agregar(NodoMenu* padre, int item, const QString& clave, const QString& texto, const QString& tag);
  // Adds a node as the last child of `padre` (null: first level).
  NodoMenu* agregarAlFinal(NodoMenu* padre, const QString& texto, const QString& tag);
  // Removes the node and everything below it; answers its next sibling.
  NodoMenu* quitar(NodoMenu* nodo);

  // The siblings of a node (the first level for a node without parent).
  std::vector<std::unique_ptr<NodoMenu>>& hermanos(NodoMenu* nodo);
  NodoMenu* siguiente(NodoMenu* nodo);
  NodoMenu* anterior(NodoMenu* nodo);

  // "n" and one more than the highest number any key has carried.
  QString claveNueva();

 private:
  NodoMenu raiz_;
  int ultimoNumero_ = 0;
};
