#pragma once
// Small lookups many tasks share: a name by its code, one value of a table,
// a configuration value, a flag, a supplier's name checked against its
// state, and a list view filled from a query. Each runs one query on the
// main connection and gives a fixed default when no row (or a failure)
// comes back. Values are written into the SQL escaped; table and column
// names are taken only when they are plain names.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <Qt>

class QTreeWidget;

namespace Func_NalvoSQL {

// Name of a non-summary budget resource of a year by its 7-character code.
QString DenominacionRecurso(const QString& codigo, int anio);
QString RazonSocialProveedor(long long codProv);
// Task of a table in a configuration table ("tabla_config").
QString TareaDeTabla(const QString& tabla, const QString& tablaConfig);
// The three-digit form code followed by the task id of a menu item; "" when it is no task.
QString CodFormularioTareaItem(const QString& sistema, const QString& menu, const QString& item);
QString ObtenerTipoUsuario(const QString& usuario);
// Whether the row of `tabla` (not qualified) meeting `condicion` is marked Fijo = 'S'.
bool EsRegistroFijo(const QString& tabla, const QString& condicion);
// First value of `campo` in the rows of the owner's `tabla` meeting `condicion`.
QString ValorCampoTabla(const QString& tabla, const QString& campo, const QString& condicion);
// The supplier's name; an empty code becomes "0" in the caller's variable.
QString ObtenerRazonSocial(QString& codProv, const QString& valorPorDefecto);
// CONFIG row, system and name compared in upper case; never inserts.
QString LeerParametroConfig(const QString& sistema, const QString& nombre, const QString& valorPorDefecto);
// Several CONFIG rows in one query, each (system, name) compared as
// LeerParametroConfig does: the value of each pair in order, or its default
// when it has no row.
QStringList LeerParametrosConfig(const QList<std::pair<QString, QString>>& pares, const QStringList& porDefecto);
// True when the budget year is blocked, and when its row is missing.
bool AnioPresupBloqueado(const QString& anio);
// Name of an account of the working fiscal year.
QString DenominacionCuenta(const QString& cuenta, const QString& totalizadora);
// The supplier's name when its state is accepted (active, and optionally
// suspended or deregistered); otherwise the default, after saying why when
// `mostrarMensaje`. An empty code becomes "0" in the caller's variable.
QString ObtenerRazonSocialActiva(QString& codProv, const QString& valorPorDefecto, bool incluirSuspendidos,
                                 bool incluirBajas, bool mostrarMensaje);

// One column of a list-view description "alineación,ancho,título|...":
// "=" centred, ">" right, anything else left; the width in twips or a
// percentage of the list's width.
struct ColumnaLista {
  Qt::Alignment alineacion = Qt::AlignLeft;
  double ancho = 0;
  bool porcentaje = false;
  QString titulo;
};
QList<ColumnaLista> InterpretarColumnas(const QString& columnas);
// The width in pixels of a column for a list `anchoLista` pixels wide.
int AnchoColumna(const ColumnaLista& columna, int anchoLista, double puntosPorPulgada);

// Define the list's columns from `columnas` and add one row per row of the
// query (marked SQL is qualified, and `sql` keeps the rewritten text).
// CargarListaDesdeSQL clears the rows first; CargarListViewDesdeSQL keeps
// them and turns sorting on.
void CargarListaDesdeSQL(QString& sql, QTreeWidget& lista, const QString& columnas);
void CargarListViewDesdeSQL(QString& sql, QTreeWidget& lista, const QString& columnas);

}  // namespace Func_NalvoSQL
