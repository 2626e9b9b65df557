#pragma once
// What a new libpq session of the program is opened with: its parameters
// and the name it shows the server (application_name). Free of Qt, so the
// launcher opens the start-up's connections with the same words before the
// program's libraries are loaded (src/app).

#include <string>
#include <vector>

typedef struct pg_conn PGconn;

namespace plataforma::sesion {

// The program's name in its sessions' application_name.
inline constexpr const char* kPrograma = "Quimbalda";

// The operating system's account running the program; $USER when the
// account has no name.
std::string usuarioSistemaOperativo();
// The computer's host name, as the system's node name says it.
std::string nombreComputadora();
// The longest beginning of `texto` (UTF-8) that takes at most `bytes`,
// cut between characters.
std::string cortarBytes(const std::string& texto, std::size_t bytes);
// The computer as its sessions publish it: the name when it takes at most
// 25 bytes, else its first 12 and a digest, so that two long names that
// share their beginning still tell two computers apart.
std::string terminalPublicada(const std::string& computadora);
// program|computer|account|pid, within the server's 63 bytes: the other
// sessions of a user are told from this process's own by it.
std::string nombreAplicacion(const std::string& programa);

// The user's own folder for the single-copy lock, as a path only:
// $XDG_RUNTIME_DIR/quimbalda, else the cache folder's quimbalda
// ($XDG_CACHE_HOME, else ~/.cache).
std::string rutaCarpetaPrivada();
std::string rutaCarpetaCache();
// That folder made (0700) and checked: a directory of this account's own,
// not a link, closed to others; empty when it cannot be so.
std::string carpetaPrivada();

// How long any statement of the program waits for a lock another session
// holds: past it the statement fails with SQLSTATE 55P03, as under NOWAIT
// (message 59), and a backend whose client died mid-wait ends its wait.
// One setting for every session; a set-up row may say otherwise.
inline constexpr const char* kEsperaBloqueo = "5s";

// The parameters of a connection, keys and values in step.
struct Parametros {
  std::vector<std::string> claves;
  std::vector<std::string> valores;
};
// `extra` is a conninfo string (host, port, dbname) or empty for the PG*
// variables; `zonaHoraria` empty leaves the server's.
Parametros parametros(const std::string& usuario, const std::string& clave, const std::string& aplicacion,
                      const std::string& zonaHoraria, const std::string& extra);
// A connection opened with them: open, or failed with its message (a
// server's refusal with its code, verbose); null when memory ran out or the
// server did not answer within connect_timeout.
PGconn* conectar(const Parametros& p);
bool conectada(PGconn* c);
// Runs `sql` for its effect on the session alone: its rows, its notices and
// its error, if any, are dropped.
void ejecutarSinRespuesta(PGconn* c, const char* sql);
void cerrar(PGconn* c);

}  // namespace plataforma::sesion
