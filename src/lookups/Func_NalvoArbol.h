#pragma once
// The trees of the lookups: the chart of accounts (whole, or the bank
// accounts with what may be chosen drawn black), the dependencies under
// their jurisdictions, the two-level code classifiers and the AXT codes;
// the depth of a node. Also the default date ranges of the listings: first
// and last open day of a system's calendar for a fiscal year.

#include <QDate>
#include <QString>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace plataforma {
class Recordset;
}

namespace Func_NalvoArbol {

// Null QDate when no open day has that `prorroga` letter (or the system
// code is not a plain name).
QDate UltimaFechaHabilitada(const QString& sistema, int ejercicio, const QString& prorroga);
QDate PrimeraFechaHabilitada(const QString& sistema, int ejercicio, const QString& prorroga);

// The owner-qualified "<sistema>_Calendario"; empty when the code could
// change the statement.
QString TablaCalendario(const QString& sistema);

// -1 for no node, 0 for a root, one more per ancestor.
int NivelNodo(const QTreeWidgetItem* nodo);

// The level 1 to 7 of a nine-digit account code: digits 1 to 5 one level
// each, digits 6-7 the sixth, 8-9 the seventh; any other length is 7.
int NivelCuenta(const QString& cuenta);
// The same of a code as the server sends it (UTF-8, `largo` bytes).
int NivelCuentaCruda(const char* cuenta, int largo);

// The working year's chart, or only the accounts under `prefijo` (which
// becomes the top level), or only the physical bank accounts with their
// ancestors. Totalling accounts grey; the tree ends expanded.
void CargarArbolCuentasContables(QTreeWidget& arbol, const QString& prefijo, bool soloBancarias);
// The bank accounts, the accounts under 1112 and their four fixed
// ancestors (conTransitorias: with the transit accounts, 11128...;
// soloTransitorias: only those and the ancestors; filtroMoneda 1: without
// the non-totalling accounts of a currency other than `moneda`). The
// accounts that may be chosen are black, the others light grey.
void CargarArbolCuentasBancarias(QTreeWidget& arbol, const QString& prefijo, bool conTransitorias,
                                 bool soloTransitorias, int filtroMoneda, const QString& moneda);
// The one query behind each of the three trees above and the dependency
// tree below.
QString SQLArbolCuentasContables(const QString& prefijo, bool soloBancarias);
QString SQLArbolCuentasBancarias(bool conTransitorias, bool soloTransitorias, int filtroMoneda,
                                 const QString& moneda);
QString SQLArbolDependencias(const std::optional<QString>& jurisdiccion = std::nullopt);

// Every node closed.
void ContraerArbol(QTreeWidget& arbol);

// Every jurisdiction that has dependencies as a green root with its
// dependencies below, following their parents; only `jurisdiccion` when
// given (an empty code matches none). One query for the whole tree.
void CargarArbolDependencias(QTreeWidget& arbol, const std::optional<QString>& jurisdiccion = std::nullopt);

// 1 for x0000, 2 for xy000, else 3.
int NivelCodigoAxt(const QString& codigo);
// AXT codes (codigo_axt, descripcion, totalizadora): totals grey, the tree
// left closed.
void CargarArbolCodigoAxt(plataforma::Recordset& rs, QTreeWidget& arbol);
// Two-level codes (codigo, denominacion, totalizadora): totals grey, the
// tree ends open.
void CargarArbolCodigoDenominacion(QTreeWidget& arbol, plataforma::Recordset& rs);

// An AXT code chosen in a tree of `tabla` (a plain table name) where
// `condicion` holds; only codes that do not total may be chosen. The
// accepted node's text, or "" (also when there are no rows, with no
// window).
QString SeleccionarCodigoAxt(const QString& tabla, const QString& nomLogico, const QString& condicion,
                             bool VerUltimo);

}  // namespace Func_NalvoArbol
