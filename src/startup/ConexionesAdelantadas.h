#pragma once
// The start-up's three connections opened by the launcher (src/app) while
// the program's code and libraries load: the main one first and alone (a
// wrong password is tried once), then the audit and auxiliary ones beside
// it while the main session readies its caches for the start-up's checks.
// Free of Qt: the launcher links none.
//
// The start-up (Func_NalvoGeneral::ConectarBases) takes them over in the
// order it would open them, tells a failure as it would tell its own, and
// runs each one's set-up as before; nothing is written and no row is read
// for the program before it does.

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

typedef struct pg_conn PGconn;

namespace arranque {

// The environment variable that names the single-copy lock file, and the
// file's name in the user's private folder (NalvoMain::RutaCandado).
inline constexpr const char* kVariableCandado = "QB_CANDADO";
inline constexpr const char* kArchivoCandado = "quimbalda.lock";

// Each future, once valid, gives a connection (open, or failed with its
// message) that whoever takes it owns; the auditing and auxiliary ones are
// null when the main one failed. What nobody took is closed with it.
struct ConexionesAdelantadas {
  std::future<PGconn*> principal;
  std::future<PGconn*> auditoria;
  std::future<PGconn*> auxiliar;
  std::thread hilo;

  ConexionesAdelantadas() = default;
  ConexionesAdelantadas(const ConexionesAdelantadas&) = delete;
  ConexionesAdelantadas& operator=(const ConexionesAdelantadas&) = delete;
  ~ConexionesAdelantadas();
};

// Starts them from the launcher's command line (the words as the start-up
// reads them: user, password, installation folder, version), as the
// start-up would open them. Null, with nothing started, wherever the
// start-up must decide by itself first: fewer than four words, no account
// name, another copy of the program running for this account, or a user or
// password beyond plain ASCII (the start-up upper-cases and reverses those
// by their characters).
std::unique_ptr<ConexionesAdelantadas> AdelantarConexiones(int argc, char** argv);

// The words of a command line (Func_NalvoGeneral::ObtenerArgumentos): runs
// of characters other than blank and tab, at most `maxPalabras`, numbered
// from 1; element 0 stays empty.
std::vector<std::string> Palabras(const std::string& linea, int maxPalabras);

// The single-copy lock file the start-up takes, and whether a live process
// other than this one holds it (read from the file, without locking it).
std::string RutaCandado();
bool OtraCopiaActiva(const std::string& ruta);

}  // namespace arranque
