#include "platform/SesionLibpq.h"

#include <libpq-fe.h>
#include <openssl/evp.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <utility>

namespace plataforma::sesion {

namespace {

constexpr std::size_t kBytesComputadora = 25;

std::string sha256Hex(const std::string& texto) {
  unsigned char resumen[EVP_MAX_MD_SIZE];
  unsigned int largo = 0;
  if (EVP_Digest(texto.data(), texto.size(), resumen, &largo, EVP_sha256(), nullptr) != 1) return {};
  std::string hex;
  char par[3];
  for (unsigned int i = 0; i < largo; ++i) {
    std::snprintf(par, sizeof par, "%02x", resumen[i]);
    hex += par;
  }
  return hex;
}

}  // namespace

std::string usuarioSistemaOperativo() {
  if (const passwd* pw = getpwuid(geteuid())) return pw->pw_name;
  const char* usuario = std::getenv("USER");
  return usuario ? usuario : "";
}

std::string nombreComputadora() {
  utsname u;
  return uname(&u) == 0 ? std::string(u.nodename) : std::string();
}

std::string cortarBytes(const std::string& texto, std::size_t bytes) {
  if (texto.size() <= bytes) return texto;
  std::size_t fin = bytes;
  // Back to the first byte of a character: continuation bytes are 10xxxxxx.
  while (fin > 0 && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80) --fin;
  return texto.substr(0, fin);
}

std::string terminalPublicada(const std::string& computadora) {
  if (computadora.size() <= kBytesComputadora) return computadora;
  return cortarBytes(computadora, 12) + '#' + sha256Hex(computadora).substr(0, 12);
}

std::string nombreAplicacion(const std::string& programa) {
  // The pid must survive the server's 63-byte cut: 12 + 25 + 16 bytes, the
  // pid (at most 7 digits) and three separators.
  return cortarBytes(programa, 12) + '|' + terminalPublicada(nombreComputadora()) + '|' +
         cortarBytes(usuarioSistemaOperativo(), 16) + '|' + std::to_string(static_cast<long long>(getpid()));
}

std::string rutaCarpetaCache() {
  // As the desktop's rule for the cache says: an $XDG_CACHE_HOME that is not
  // an absolute path is ignored.
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  std::string base = xdg && xdg[0] == '/' ? std::string(xdg) : std::string();
  if (base.empty()) {
    const char* home = std::getenv("HOME");
    base = std::string(home && home[0] ? home : "/") + "/.cache";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/quimbalda";
}

std::string rutaCarpetaPrivada() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && runtime[0] ? std::string(runtime) + "/quimbalda" : rutaCarpetaCache();
}

std::string carpetaPrivada() {
  const std::string ruta = rutaCarpetaPrivada();
  // Under the cache its parents may be missing (~/.cache); the runtime
  // folder is the system's. Already there is fine: it is checked below.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!(runtime && runtime[0]))
    for (std::size_t i = ruta.find('/', 1); i != std::string::npos; i = ruta.find('/', i + 1))
      ::mkdir(ruta.substr(0, i).c_str(), 0700);
  ::mkdir(ruta.c_str(), 0700);
  struct stat st;
  if (::lstat(ruta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
  if ((st.st_mode & 077) != 0 && ::chmod(ruta.c_str(), 0700) != 0) return {};
  return ruta;
}

Parametros parametros(const std::string& usuario, const std::string& clave, const std::string& aplicacion,
                      const std::string& zonaHoraria, const std::string& extra) {
  Parametros p;
  const auto poner = [&p](const char* clave, std::string valor) {
    p.claves.emplace_back(clave);
    p.valores.push_back(std::move(valor));
  };
  // A server or network that stops answering is noticed within a minute:
  // probes after 10 s of silence, every 5 s, given up after 4; data unacknowledged
  // for 30 s ends the connection. A conninfo below may say otherwise.
  poner("keepalives", "1");
  poner("keepalives_idle", "10");
  poner("keepalives_interval", "5");
  poner("keepalives_count", "4");
  poner("tcp_user_timeout", "30000");
  if (!extra.empty()) poner("dbname", extra);  // expanded as a conninfo string
  poner("user", usuario);
  poner("password", clave);
  if (!aplicacion.empty()) poner("application_name", aplicacion);
  poner("client_encoding", "UTF8");
  // No JIT compilation: the program's statements are short or read by
  // parts, and compiling a large list's plan would cost more than its first
  // rows (a second or so for the year's cancellations).
  std::string opciones = "-c DateStyle=ISO,DMY -c standard_conforming_strings=on -c jit=off";
  // Every lock wait ends: a clerk who holds a row for human time (a picker
  // left open) costs the next one a bounded wait and message 59, never a
  // window frozen without a word.
  opciones += std::string(" -c lock_timeout=") + kEsperaBloqueo;
  if (!zonaHoraria.empty()) opciones += " -c TimeZone=" + zonaHoraria;
  poner("options", opciones);
  poner("connect_timeout", "15");
  return p;
}

PGconn* conectar(const Parametros& p) {
  std::vector<const char*> claves, valores;
  int segundos = 0;
  for (std::size_t i = 0; i < p.claves.size(); ++i) {
    claves.push_back(p.claves[i].c_str());
    valores.push_back(p.valores[i].c_str());
    if (p.claves[i] == "connect_timeout") segundos = std::atoi(p.valores[i].c_str());
  }
  claves.push_back(nullptr);
  valores.push_back(nullptr);
  // Driven step by step so that the server's refusal is told with its own
  // code (in its message, "FATAL:  53300: ..."): libpq gives no other way
  // to the fields of an error that ends a connection.
  PGconn* c = PQconnectStartParams(claves.data(), valores.data(), 1);
  if (!c || PQstatus(c) == CONNECTION_BAD) return c;
  PQsetErrorVerbosity(c, PQERRORS_VERBOSE);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos > 0 ? segundos : 60);
  for (PostgresPollingStatusType paso = PGRES_POLLING_WRITING;
       paso != PGRES_POLLING_OK && paso != PGRES_POLLING_FAILED;) {
    const auto falta =
        std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now()).count();
    if (falta <= 0) {
      // The server never answered: no connection, as when there is no server.
      PQfinish(c);
      return nullptr;
    }
    pollfd espera{PQsocket(c), static_cast<short>(paso == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
    if (::poll(&espera, 1, static_cast<int>(falta)) < 0 && errno != EINTR) break;
    paso = PQconnectPoll(c);
  }
  PQsetErrorVerbosity(c, PQERRORS_DEFAULT);
  return c;
}

bool conectada(PGconn* c) { return c && PQstatus(c) == CONNECTION_OK; }

void ejecutarSinRespuesta(PGconn* c, const char* sql) {
  PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
  PQclear(PQexec(c, sql));
}

void cerrar(PGconn* c) {
  if (c) PQfinish(c);
}

}  // namespace plataforma::sesion
