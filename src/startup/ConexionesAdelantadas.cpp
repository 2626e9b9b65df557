#include "startup/ConexionesAdelantadas.h"

#include "platform/SesionLibpq.h"
#include "startup/ClaveBase.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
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

// The first platform Qt is told to try (a list is separated by ';', a
// platform's options follow ':').
std::string plataformaPedida() {
  const char* p = std::getenv("QT_QPA_PLATFORM");
  const std::string plataforma = p ? p : "";
  return plataforma.substr(0, plataforma.find_first_of(";:"));
}

bool definida(const char* variable) {
  const char* v = std::getenv(variable);
  return v && v[0];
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
  const std::string carpeta = plataforma::sesion::carpetaPrivada();
  return carpeta.empty() ? std::string() : carpeta + '/' + kArchivoCandado;
}

Candado TomarCandado(const std::string& ruta) {
  if (ruta.empty()) return Candado::SinCarpeta;
  // Held by the descriptor, never closed: the system lets the lock go when
  // the process ends, however it ends, so no copy that crashed holds it.
  static std::mutex m;
  static std::map<std::string, int> tomados;
  const std::lock_guard<std::mutex> g(m);
  if (tomados.count(ruta)) return Candado::Tomado;
  const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Candado::SinCarpeta;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool otra = errno == EWOULDBLOCK;
    ::close(fd);
    return otra ? Candado::OtraCopia : Candado::SinCarpeta;
  }
  // Its holder's process number, for whoever looks.
  const std::string pid = std::to_string(static_cast<long long>(getpid())) + '\n';
  if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0 ||
      ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // A lock file not this account's own, or not writable: held by nobody.
    ::close(fd);
    return Candado::SinCarpeta;
  }
  tomados[ruta] = fd;
  return Candado::Tomado;
}

bool HayPantalla() {
  const std::string plataforma = plataformaPedida();
  if (plataforma == "xcb") return definida("DISPLAY");
  if (plataforma.rfind("wayland", 0) == 0) return definida("WAYLAND_DISPLAY");
  if (!plataforma.empty()) return true;
  return definida("DISPLAY") || definida("WAYLAND_DISPLAY");
}

std::string PantallaXSinRespuesta() {
  const std::string plataforma = plataformaPedida();
  if (!definida("DISPLAY")) return {};
  if (plataforma != "xcb" && !(plataforma.empty() && !definida("WAYLAND_DISPLAY"))) return {};
  const char* display = std::getenv("DISPLAY");
  void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!xcb) return {};
  using Conectar = void* (*)(const char*, int*);
  using Falla = int (*)(void*);
  using Desconectar = void (*)(void*);
  const auto conectar = reinterpret_cast<Conectar>(dlsym(xcb, "xcb_connect"));
  const auto falla = reinterpret_cast<Falla>(dlsym(xcb, "xcb_connection_has_error"));
  const auto desconectar = reinterpret_cast<Desconectar>(dlsym(xcb, "xcb_disconnect"));
  bool responde = true;
  if (conectar && falla && desconectar) {
    // xcb gives a connection object even when it failed; it is freed alike.
    void* c = conectar(display, nullptr);
    responde = c && falla(c) == 0;
    if (c) desconectar(c);
  }
  // Left loaded: Qt's plugin loads the same library next.
  return responde ? std::string() : std::string(display);
}

void OcultarClave(int argc, char** argv) {
  if (argc < 2) return;
  // The password's place: the second word of the arguments joined by
  // blanks, the way the start-up reads them.
  int palabra = 0, arg = 0;
  std::size_t desde = 0, largo = 0;
  for (int i = 1; i < argc && !largo; ++i) {
    const std::size_t n = std::strlen(argv[i]);
    for (std::size_t j = 0; j < n && !largo;) {
      while (j < n && (argv[i][j] == ' ' || argv[i][j] == '\t')) ++j;
      const std::size_t inicio = j;
      while (j < n && argv[i][j] != ' ' && argv[i][j] != '\t') ++j;
      if (j > inicio && ++palabra == 2) {
        arg = i;
        desde = inicio;
        largo = j - inicio;
      }
    }
  }
  if (!largo) return;
  // The arguments lie one after the other in the process's memory, which
  // the process listing reads whole. Written again as one text ended where
  // it ends, with the room's last byte not a zero, the listing shows that
  // text alone and not the room it had.
  bool seguidos = true;
  for (int i = 1; i < argc; ++i) seguidos = seguidos && argv[i] == argv[i - 1] + std::strlen(argv[i - 1]) + 1;
  if (!seguidos) {
    std::memset(argv[arg] + desde, '*', largo);
    return;
  }
  std::string texto;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (i == arg) a.replace(desde, largo, "*");
    texto += (i ? " " : "") + a;
  }
  char* inicio = argv[0];
  char* fin = argv[argc - 1] + std::strlen(argv[argc - 1]);  // the room's last byte, a zero
  std::memset(inicio, 0, static_cast<std::size_t>(fin - inicio + 1));
  std::memcpy(inicio, texto.data(), texto.size());
  if (inicio + texto.size() < fin) *fin = ' ';
}

std::unique_ptr<ConexionesAdelantadas> AdelantarConexiones(const std::vector<std::string>& argumentos) {
  auto r = std::make_unique<ConexionesAdelantadas>();
  r->candado = TomarCandado(RutaCandado());
  if (r->candado != Candado::Tomado || !HayPantalla()) return r;
  // The command line as the start-up reads it: the arguments joined by blanks.
  std::string linea;
  for (std::size_t i = 1; i < argumentos.size(); ++i) linea += (i > 1 ? " " : "") + argumentos[i];
  const std::vector<std::string> w = Palabras(linea, 10);
  if (w.size() < 5 || !ascii(w[1]) || !ascii(w[2])) return r;
  if (plataforma::sesion::usuarioSistemaOperativo().empty()) return r;
  std::string usuario = w[1];
  for (char& c : usuario)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const plataforma::sesion::Parametros params = plataforma::sesion::parametros(
      usuario, Func_NalvoOracle::ClaveBaseAscii(w[2]),
      plataforma::sesion::nombreAplicacion(plataforma::sesion::kPrograma), {}, {});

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
