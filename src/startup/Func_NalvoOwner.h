#pragma once
// The schema owner: names qualified with it, marked SQL whose braced names
// are qualified when it runs, and the login step that resolves the owner
// and loads the administration system's start parameters.

#include <QString>
#include <optional>

namespace Func_NalvoOwner {

// Resolves OwnerBase for the user and loads the start parameters of system
// DOV; false (after the parameter's message) when any is missing.
bool CargarConfiguracionInicial(const QString& usuario);

// Reads one CONFIG row, system and name compared exactly. Without a row (or
// with a value that does not fit `valor`) shows message `codigoMensaje`,
// with `parametroMensaje` as its one value when given, and returns false.
bool CargarParametroConfig(QString& valor, const QString& nombre, int codigoMensaje,
                           const QString& sistema = QStringLiteral("DOV"),
                           const std::optional<QString>& parametroMensaje = std::nullopt);
bool CargarParametroConfig(int& valor, const QString& nombre, int codigoMensaje,
                           const QString& sistema = QStringLiteral("DOV"),
                           const std::optional<QString>& parametroMensaje = std::nullopt);

// "owner.nombre"; an empty owner means OwnerBase.
QString CalificarConOwner(const QString& nombre, const QString& owner = {});
// Removes every occurrence of `prefijo` (empty: OwnerBase and a dot), with case.
QString QuitarOwner(const QString& texto, const QString& prefijo = {});
// When `sql` begins with `marcador`, drops it and qualifies every name
// written between `abre` and `cierra`. The result is also left in `sql`.
QString ASIGOWNER(QString& sql, const QString& marcador = QStringLiteral("//"),
                  const QString& abre = QStringLiteral("{"), const QString& cierra = QStringLiteral("}"));

// A plain SQL name (letters, digits, "_" and "$", not starting with a
// digit), optionally qualified once: what may be spliced into SQL text as
// an owner, a table or a column.
bool EsNombreSQL(const QString& nombre, bool permiteCalificado = false);

}  // namespace Func_NalvoOwner
