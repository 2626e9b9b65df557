#pragma once
// What every benchmark shares: rounds that alternate which side runs first
// (so neither always finds the caches warm), the ratio of the two sides
// printed as minimum, median and maximum over the rounds, and the rule that
// a run which went wrong gives no figures: everything the benchmark prints
// is held back until it ends, and shown only when no error was reported
// (fallo() here, or an error record of the program's logs, see
// ErroresPrograma.h); otherwise the run ends with status 1 and says why.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <vector>

namespace medicion {

namespace detalle {

// Standard output goes to a temporary file from the start of the program;
// at its end the file is copied to the real output, or dropped.
struct SalidaRetenida {
  int original = -1;
  std::FILE* retenida = nullptr;
  int errores = 0;

  SalidaRetenida() {
    std::fflush(stdout);
    retenida = std::tmpfile();
    original = dup(fileno(stdout));
    if (retenida && original >= 0) dup2(fileno(retenida), fileno(stdout));
    std::atexit(&SalidaRetenida::alTerminar);
  }
  static void alTerminar();
};

// Never destroyed: the exit handler reads it last.
inline SalidaRetenida& salida() {
  static SalidaRetenida* s = new SalidaRetenida;
  return *s;
}

inline void SalidaRetenida::alTerminar() {
  SalidaRetenida& s = salida();
  std::fflush(stdout);
  if (s.errores > 0 || !s.retenida || s.original < 0) {
    std::fprintf(stderr, "la corrida registró %d error(es): no da cifras\n", s.errores);
    std::fflush(stderr);
    _exit(1);
  }
  std::rewind(s.retenida);
  char bloque[8192];
  std::size_t n;
  while ((n = std::fread(bloque, 1, sizeof bloque, s.retenida)) > 0)
    if (write(s.original, bloque, n) < 0) break;
}

// Set up before main runs, once per program.
inline const bool kSalidaRetenida = (salida(), true);

}  // namespace detalle

// An error of the run, on the error output at once: the run gives no figures.
inline void fallo(const char* formato, ...) {
  ++detalle::salida().errores;
  va_list args;
  va_start(args, formato);
  std::vfprintf(stderr, formato, args);
  va_end(args);
  std::fflush(stderr);
}

inline int erroresDeLaCorrida() { return detalle::salida().errores; }

constexpr int kRondas = 7;

inline double segundos(const std::function<void()>& trabajo) {
  QElapsedTimer reloj;
  reloj.start();
  trabajo();
  return reloj.nsecsElapsed() / 1e9;
}

struct Resumen {
  double minimo = 0;
  double mediana = 0;
  double maximo = 0;
};

inline Resumen resumir(std::vector<double> v) {
  Resumen r;
  if (v.empty()) return r;
  std::sort(v.begin(), v.end());
  r.minimo = v.front();
  r.maximo = v.back();
  r.mediana = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  return r;
}

// The times of both sides over `rondas` rounds, the program's side first in
// the even rounds and the yardstick first in the odd ones.
struct Rondas {
  std::vector<double> programa;
  std::vector<double> vara;
  std::vector<double> relaciones() const {
    std::vector<double> r;
    for (std::size_t i = 0; i < programa.size() && i < vara.size(); ++i) r.push_back(programa[i] / vara[i]);
    return r;
  }
};

inline Rondas alternar(const std::function<double()>& programa, const std::function<double()>& vara,
                       int rondas = kRondas) {
  Rondas r;
  for (int i = 0; i < rondas; ++i) {
    if (i % 2 == 0) {
      r.programa.push_back(programa());
      r.vara.push_back(vara());
    } else {
      r.vara.push_back(vara());
      r.programa.push_back(programa());
    }
  }
  return r;
}

// "  <nombre>: 1.02x / 1.05x / 1.11x (mín / mediana / máx de N rondas; objetivo <= 1.20x)"
inline void imprimirRelacion(const char* nombre, const std::vector<double>& relaciones, double objetivo) {
  const Resumen r = resumir(relaciones);
  std::printf("  %-44s: %.2fx / %.2fx / %.2fx (mín / mediana / máx de %zu rondas; objetivo <= %.2fx)\n", nombre,
              r.minimo, r.mediana, r.maximo, relaciones.size(), objetivo);
}

// "  <nombre>: 12.3 / 13.0 / 15.2 ms (mín / mediana / máx)"
inline void imprimirTiempos(const char* nombre, const std::vector<double>& segundos) {
  const Resumen r = resumir(segundos);
  std::printf("  %-44s: %.1f / %.1f / %.1f ms (mín / mediana / máx)\n", nombre, r.minimo * 1e3, r.mediana * 1e3,
              r.maximo * 1e3);
}

}  // namespace medicion
