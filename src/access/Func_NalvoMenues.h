#pragma once
// The user's menu: read from the administration system's menu tables in one
// query with the user's rights already applied, built into a tree, pruned
// of the submenus left empty, and turned into the main window's menu bar.

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ArbolMenu;
class QMenuBar;
struct NodoMenu;

namespace Func_NalvoMenues {

// One entry reachable from the user's root menu, depth first.
struct FilaMenu {
  QString titulo;
  int nivel = 1;          // 1 for the entries of the root menu
  QString menu;           // the menu that holds the entry
  QString menuHijo;       // the submenu it opens; empty for a task or a separator
  int item = 0;
  std::optional<int> codigo;  // task code; none when the entry places no task with a code
  QString tarea;          // task placed on the entry; empty when none
  bool acceso = false;    // the user may open that task
};

// Whether a task code opens, for each code met while building; a code
// placed in several entries follows the last one.
using AccesoPorCodigo = std::map<int, bool>;

// The query that reads the menu of `usuario` in `sistema`, with each task's
// code and the user's access to it.
QString SQLMenuUsuario(const QString& sistema, const QString& usuario);

// Reads the user's menu and builds the tree. False (tree untouched) when the
// user has no menu rows. An entry that places no task is reported with
// message 85 and left out.
bool CargarMenuUsuario(ArbolMenu& arbol, const QString& sistema, const QString& usuario,
                       AccesoPorCodigo* accesos = nullptr);
// Builds the tree from rows in depth-first order: tasks the user may not
// open and entries without a task are left out; entries deeper than five
// levels are not shown.
AccesoPorCodigo ArmarArbolMenu(const std::vector<FilaMenu>& filas, ArbolMenu& arbol);

// The first submenu of the first level: where the main window adds its exit
// entry. None when the user's menu has no submenu left.
NodoMenu* NodoInicialMenu(ArbolMenu& arbol);

// Removes the submenus that hold no task, and the entries that are neither
// tasks nor separators nor submenus. Separators stay.
void PodarMenu(ArbolMenu& arbol);
// The step for one node; answers the node the walk goes on with.
NodoMenu* PodarNodo(ArbolMenu& arbol, NodoMenu* nodo);

// Characters 3 to 5 of the Tag are a number and the node is no separator.
bool EsNodoTarea(const NodoMenu* nodo);
// Its Text is "-", or its Tag begins with "Separador".
bool EsNodoSeparador(const NodoMenu* nodo);
// The task code in the Tag of a task node; -1 for any other node.
int CodigoNodo(const NodoMenu* nodo);

// Fills `barra` from the tree: a submenu per node with children, a
// separator per "-" leaf (runs collapse to one), an entry per task leaf.
// Choosing an entry calls `alElegir` with the entry's own task code.
void ArmarBarraMenu(QMenuBar& barra, const ArbolMenu& arbol, const std::function<void(int)>& alElegir);

// The title with "&" before the first of its letters a to z that no earlier
// sibling took, so Alt and that letter (or the letter in an open menu)
// reaches it; an "&" of the title itself is shown as it is.
QString TextoConAcelerador(const QString& titulo, QString& letrasUsadas);

}  // namespace Func_NalvoMenues
