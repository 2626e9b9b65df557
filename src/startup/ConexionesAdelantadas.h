#pragma once
// The single-copy lock, taken by the launcher (src/app) before anything
// else, and the start-up's three connections it opens while the program's
// code and libraries load: the main one first and alone (a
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
// file's name in the user's private folder.
inline constexpr const char* kVariableCandado = "QB_CANDADO";
inline constexpr const char* kArchivoCandado = "quimbalda.lock";

// The single-copy lock: this process holds it until it ends (the system
// lets it go however the process ends), another copy holds it, or there is
// no folder of this account's own to keep it in.
enum class Candado { Tomado, OtraCopia, SinCarpeta };
// The lock file: $QB_CANDADO, else quimbalda.lock in the private folder
// (made); empty when there is none.
std::string RutaCandado();
// Takes the lock at `ruta` for the rest of the process; taking it again
// where this process holds it already answers Tomado.
Candado TomarCandado(const std::string& ruta);

// Whether Qt will find a screen: a platform that needs none (offscreen,
// minimal, ...) or a display to reach.
bool HayPantalla();
// Whether the X display Qt would use answers. Only asked where Qt takes the
// xcb platform (named, or none named with DISPLAY set and no Wayland
// display) and DISPLAY is set: Qt's plugin aborts the process on a display
// that does not answer or lets nobody in. Empty when all is well or there
// is nothing to ask (another platform; libxcb, which that plugin needs
// anyway, not found: Qt's own message then says why), else the display's
// name. libxcb is loaded only to ask, so the launcher links no X.
std::string PantallaXSinRespuesta();

// Hides the password word (the second word of the command line, wherever
// it sits among the arguments) from the process's own command line: the
// line is written again as one text with "*" in its place, and what is
// left of the arguments' room is not shown, so neither the word nor its
// length can be read from the process listing. The caller keeps a copy of
// the arguments first.
void OcultarClave(int argc, char** argv);

// Each future, once valid, gives a connection (open, or failed with its
// message) that whoever takes it owns; the auditing and auxiliary ones are
// null when the main one failed. What nobody took is closed with it.
struct ConexionesAdelantadas {
  Candado candado = Candado::SinCarpeta;
  std::future<PGconn*> principal;
  std::future<PGconn*> auditoria;
  std::future<PGconn*> auxiliar;
  std::thread hilo;

  ConexionesAdelantadas() = default;
  ConexionesAdelantadas(const ConexionesAdelantadas&) = delete;
  ConexionesAdelantadas& operator=(const ConexionesAdelantadas&) = delete;
  ~ConexionesAdelantadas();
};

// What the launcher does first with its arguments (argv[0] included): the
// single-copy lock taken, then, when the start-up would open them with
// these words, the connections started (user, password, installation
// folder, version). Nothing is started wherever the start-up must decide
// by itself first: the lock not taken, fewer than four words, no account
// name, no screen, or a user or password beyond plain ASCII (the start-up
// upper-cases and reverses those by their characters); the futures are
// then not valid.
std::unique_ptr<ConexionesAdelantadas> AdelantarConexiones(const std::vector<std::string>& argumentos);

// The words of a command line (Func_NalvoGeneral::ObtenerArgumentos): runs
// of characters other than blank and tab, at most `maxPalabras`, numbered
// from 1; element 0 stays empty.
std::vector<std::string> Palabras(const std::string& linea, int maxPalabras);

}  // namespace arranque
