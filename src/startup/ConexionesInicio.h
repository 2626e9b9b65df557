#pragma once
// The three connections of the start-up, and the set-up rows every new
// connection runs (ParametrosBase, ParametrosBaseXUsuario).

#include "platform/Conexion.h"
#include "startup/ConexionesAdelantadas.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Func_NalvoGeneral {

// The main, audit and auxiliary connections, in that order, each only
// once the one before it stands (a wrong password is tried once): the
// launcher's when it opened them (UsarConexionesAdelantadas), else opened
// here as ConectarBase opens one. Each runs the set-up rows, read once on
// the main one. False at the first failure, told as ConectarBase tells it.
bool ConectarBases(const QString& usuario, const QString& clave);

// What the launcher handed this start (null: it was started without it):
// its single-copy lock, and the connections it opened with this start's
// user and password, if any, which the next ConectarBases takes over in
// their turn, each as it stands, open or failed, instead of opening its own.
void UsarConexionesAdelantadas(arranque::ConexionesAdelantadas* adelantadas);
const arranque::ConexionesAdelantadas* ConexionesDelLanzador();

// The set-up statements of `usuario` for `sistema` in the order they run:
// the rows for every system before the system's own, those of
// ParametrosBase before those of ParametrosBaseXUsuario, each table's in
// the order they were entered; read in one query on `lectora`. nullopt
// when the query failed (shown).
std::optional<QStringList> LeerParametrosBase(const QString& usuario, const QString& sistema,
                                              plataforma::Conexion& lectora);

}  // namespace Func_NalvoGeneral
