#pragma once
// The budget and accounting classifiers as trees: the level of a code
// (which of its digit groups are not zero), the loaders that draw a
// classifier's rows in a window's tree, and the first, last, next and
// previous buttons of the tree windows.

#include <QString>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class VentanaABM;

namespace plataforma {
class Recordset;
}

namespace Func_NalvoJurisdicciones {

// 1 when character 2 is "0", 2 when character 3 is, ... 6 for character 7;
// 7 when none of characters 2 to 7 is "0".
int NivelCodigo(const QString& codigo);
// 1 when character 2 is "0", else 2.
int NivelCodigoDosNiveles(const QString& codigo);
int NivelRecurso(int clase, int concepto, int subconcepto);
// How many of the groups 1 | 2 | 3 | 4-5 | 6-7 | 8-10 are not all zeros.
int NivelJurisdiccion(const QString& jurisdiccion);

// Resources (tipo, clase, concepto, subconcepto, denominacion): level-1
// rows grey, the others black.
void CargarArbolRecursos(QTreeWidget& arbol, plataforma::Recordset& rs);
// Codes with totalling flags (codigo, denominacion, totalizadora): totals
// grey; levels 1 and 2 shown expanded.
void CargarArbolCuentas(QTreeWidget& arbol, plataforma::Recordset& rs);
// Jurisdictions in force in the working year. When `rs` is missing or is
// not a query on jurisdictions it is replaced by the loader's own query.
// Grey: not selectable, or not in force in the working year.
void CargarArbolJurisdicciones(QTreeWidget& arbol, std::shared_ptr<plataforma::Recordset>& rs);

// A window whose tree shows the entry the user clicks.
class VentanaArbolNavegable {
 public:
  virtual ~VentanaArbolNavegable() = default;
  virtual void Arbol_NodeClick(QTreeWidgetItem* nodo) = 0;
};

// The first node of the list, the last one loaded, the next or previous
// sibling of the selected node (none: the selection stays): selected,
// shown through the window's Arbol_NodeClick, the tree focused.
void ArbolPrimero(VentanaABM& ventana);
void ArbolUltimo(VentanaABM& ventana);
void ArbolSiguiente(VentanaABM& ventana);
void ArbolAnterior(VentanaABM& ventana);
// The window's four record buttons walk its tree as above.
void ConectarBotonesArbol(VentanaABM& ventana);

}  // namespace Func_NalvoJurisdicciones
