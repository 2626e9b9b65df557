#pragma once
// The SQL text of a report: markers of the template ({OWNER}, {@parametro})
// turned into the schema owner and bound values, the record selection added
// to its WHERE and the sort added to its ORDER BY, always outside literals,
// quoted names and comments, and never changing the case of the text.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace informes {

class ValorInforme;

// SQL with $1.. and the values bound to them (nullopt is NULL).
struct ConsultaPreparada {
  QString sql;
  std::vector<std::optional<QString>> valores;
};

namespace TextoSQL {

// A PostgreSQL name written without quotes: letters, digits, "_" and "$".
bool esPropietarioValido(const QString& propietario);

// {OWNER} becomes `propietario`; {@nombre} becomes the next $n, bound to the
// parameter's value. False and a message for any other marker, an unknown
// parameter or an owner that is not a plain name.
bool sustituirMarcadores(
    const QString& sql, const QString& propietario,
    const std::function<std::optional<ValorInforme>(const QString& nombre)>& parametro,
    ConsultaPreparada& salida, QString* error);

// Whether the statement combines queries (UNION, INTERSECT, EXCEPT) at its
// top level; a condition is then applied to the whole result, wrapped.
bool combinaConsultas(const QString& sql);

// SELECT * FROM (sql) alias: a combined statement is filtered and sorted
// as a whole, its columns named through `alias`.
QString envolver(const QString& sql, const QString& alias);

// The statement with `condicion` and-ed into its top-level WHERE (or a new
// WHERE before GROUP BY / ORDER BY / LIMIT).
QString agregarCondicion(const QString& sql, const QString& condicion);

// The statement with `items` put first in its top-level ORDER BY, the
// statement's own items kept after them.
QString agregarOrden(const QString& sql, const QStringList& items);

// The statement without a final ";" and trailing blanks.
QString sinPuntoYComaFinal(const QString& sql);

// "i"."docu_nro": a column written as {alias.CAMPO}, quoted in lower case
// as PostgreSQL folds unquoted names.
QString columnaSQL(const QString& alias, const QString& nombre);

}  // namespace TextoSQL
}  // namespace informes
