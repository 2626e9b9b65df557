#include "startup/ConexionesAdelantadas.h"

#include "platform/SesionLibpq.h"
#include "startup/ClaveBase.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace arranque {

namespace {

bool ascii(const std::string& texto) {
  for (const char c : texto)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

ConexionesAdelantadas::~ConexionesAdelantadas() {
  for (std::future<PGconn*>* f : {&principal, &auditoria, &auxiliar})
    if (f->valid()) plataforma::sesion::cerrar(f->get());
  if (hilo.joinable()) hilo.join();
}

std::vector<std::string> Palabras(const std::string& linea, int maxPalabras) {
  std::vector<std::string> palabras(1);
  bool enPalabra = false;
  for (const char c : linea) {
    if (c == ' ' || c == '\t') {
      enPalabra = false;
      continue;
    }
    if (!enPalabra) {
      if (static_cast<int>(palabras.size()) - 1 == maxPalabras) break;
      palabras.emplace_back();
      enPalabra = true;
    }
    palabras.back() += c;
  }
  return palabras;
}

std::string RutaCandado() {
  const char* v = std::getenv(kVariableCandado);
  if (v && v[0]) return v;
  return plataforma::sesion::rutaCarpetaPrivada() + '/' + kArchivoCandado;
}

bool OtraCopiaActiva(const std::string& ruta) {
  // The lock's first line is its holder's process number.
  std::ifstream archivo(ruta);
  long long pid = 0;
  if (!(archivo >> pid) || pid <= 0 || pid == static_cast<long long>(getpid())) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::unique_ptr<ConexionesAdelantadas> AdelantarConexiones(int argc, char** argv) {
  // The command line as the start-up reads it: the arguments joined by blanks.
  std::string linea;
  for (int i = 1; i < argc; ++i) linea += (i > 1 ? " " : "") + std::string(argv[i]);
  const std::vector<std::string> w = Palabras(linea, 10);
  if (w.size() < 5 || !ascii(w[1]) || !ascii(w[2])) return nullptr;
  if (plataforma::sesion::usuarioSistemaOperativo().empty() || OtraCopiaActiva(RutaCandado())) return nullptr;
  std::string usuario = w[1];
  for (char& c : usuario)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const plataforma::sesion::Parametros params = plataforma::sesion::parametros(
      usuario, Func_NalvoOracle::ClaveBaseAscii(w[2]),
      plataforma::sesion::nombreAplicacion(plataforma::sesion::kPrograma), {}, {});

  auto r = std::make_unique<ConexionesAdelantadas>();
  std::promise<PGconn*> principal, auditoria, auxiliar;
  r->principal = principal.get_future();
  r->auditoria = auditoria.get_future();
  r->auxiliar = auxiliar.get_future();
  r->hilo = std::thread([params, principal = std::move(principal), auditoria = std::move(auditoria),
                         auxiliar = std::move(auxiliar)]() mutable {
    PGconn* c = plataforma::sesion::conectar(params);
    if (!plataforma::sesion::conectada(c)) {
      auditoria.set_value(nullptr);
      auxiliar.set_value(nullptr);
      principal.set_value(c);
      return;
    }
    // The password is proven: the other two open beside the main one. The
    // audit session readies what its first statements read (the user's
    // rows left open closed, this access's row written as the window
    // first paints).
    auto a = std::async(std::launch::async, [&params] {
      PGconn* c = plataforma::sesion::conectar(params);
      if (plataforma::sesion::conectada(c))
        plataforma::sesion::ejecutarSinRespuesta(c, "SELECT qb_preparar_auditoria()");
      return c;
    });
    auto x = std::async(std::launch::async, [&params] { return plataforma::sesion::conectar(params); });
    // The start-up's checks read their tables and routines for the first
    // time in a new session: the session reads them now, while the program
    // loads. Only reads; a failure (an older schema, a right missing)
    // costs the start-up nothing but that time.
    plataforma::sesion::ejecutarSinRespuesta(c, "SELECT qb_preparar_sesion()");
    principal.set_value(c);
    auditoria.set_value(a.get());
    auxiliar.set_value(x.get());
  });
  return r;
}

}  // namespace arranque
