// The program's executable. It links libpq and nothing of Qt, so it runs at
// once: it takes the single-copy lock and starts the start-up's connections
// (startup/ConexionesAdelantadas.h) and, while the server opens them, loads
// the program itself, the module
// beside it, whose libraries take most of a start. The family's launcher
// starts it with its four words, which it hands on.

#include "startup/ConexionesAdelantadas.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifndef QB_MODULO
#define QB_MODULO "quimbalda-programa.so"
#endif

namespace {

// The folder of this executable: the module is looked for there only.
std::string carpetaPropia() {
  char ruta[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", ruta, sizeof ruta - 1);
  if (n <= 0) return ".";
  const std::string r(ruta, static_cast<std::size_t>(n));
  return r.substr(0, r.rfind('/'));
}

}  // namespace

int main(int argc, char** argv) {
  // The program reads a copy of the command line: the password word leaves
  // the process's own at once, so no process listing shows it.
  std::vector<std::string> palabras(argv, argv + argc);
  arranque::OcultarClave(argc, argv);
  const std::unique_ptr<arranque::ConexionesAdelantadas> adelantadas = arranque::AdelantarConexiones(palabras);
  std::vector<char*> copia;
  for (std::string& p : palabras) copia.push_back(p.data());
  copia.push_back(nullptr);
  const std::string ruta = carpetaPropia() + "/" QB_MODULO;
  void* programa = dlopen(ruta.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!programa) {
    std::fprintf(stderr, "quimbalda: %s\n", dlerror());
    return 1;
  }
  using Entrada = int (*)(int, char**, arranque::ConexionesAdelantadas*);
  const auto entrada = reinterpret_cast<Entrada>(dlsym(programa, "quimbalda_correr"));
  if (!entrada) {
    std::fprintf(stderr, "quimbalda: %s\n", dlerror());
    return 1;
  }
  return entrada(argc, copia.data(), adelantadas.get());
}
