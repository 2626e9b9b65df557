#pragma once
// The three connections of the start-up, and the set-up rows every new
// connection runs (ParametrosBase, ParametrosBaseXUsuario).

#include "platform/Conexion.h"
#include "startup/ConexionesAdelantadas.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Func_NalvoGeneral {

// The main, audit and auxiliary connections, as ConectarBase opens each.
// The main one opens first and alone (a wrong password is tried once);
// once it is in, the other two open while it is set up, and every one runs
// the set-up rows read once, on the main one. False at the first failure,
// told as ConectarBase tells it. `entretanto`, when given, runs on the
// caller's thread while the main one opens: work that touches no database
// and shows nothing (a failure to connect is told after it, as before).
// `mientrasAbren`, when given, runs on the caller's thread once the main
// one is set up, while the other two still open: checks that read on the
// main connection alone and write nothing. When it answers false the start ends with what it
// told: the other two are closed and nothing about them is told (the
// answer is then true; the caller knows why it stops).
bool ConectarBases(const QString& usuario, const QString& clave, const std::function<void()>& entretanto = {},
                   const std::function<bool()>& mientrasAbren = {});

// The connections the launcher opened for this start (null: none), taken
// over by the next ConectarBases instead of opening its own: `entretanto`
// then runs first, and each is taken in its turn as it stands, open or
// failed. The launcher opens them with this start's user and password.
void UsarConexionesAdelantadas(arranque::ConexionesAdelantadas* adelantadas);

// The set-up statements of `usuario` for `sistema` in the order they run:
// the rows for every system before the system's own, those of
// ParametrosBase before those of ParametrosBaseXUsuario, each table's in
// the order they were entered; read in one query on `lectora`. nullopt
// when the query failed (shown).
std::optional<QStringList> LeerParametrosBase(const QString& usuario, const QString& sistema,
                                              plataforma::Conexion& lectora);

}  // namespace Func_NalvoGeneral
