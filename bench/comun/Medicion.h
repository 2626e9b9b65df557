#pragma once
// What every benchmark shares: rounds that alternate which side runs first
// (so neither always finds the caches warm), the ratio of the two sides
// printed as minimum, median and maximum over the rounds, and the rule that
// a run which went wrong gives no figures: everything the benchmark prints
// is held back until it ends, and shown only when no error was reported
// (fallo() here, or an error record of the program's logs, see
// ErroresPrograma.h); otherwise the run ends with status 1 and says why.
// A side that fails while it is measured (an error, or a time that is
// missing, negative or not a number) stops the run there: no ratio is
// ever printed from it.

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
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

inline void contarError(const char* formato, va_list args) {
  ++salida().errores;
  std::vfprintf(stderr, formato, args);
  std::fflush(stderr);
}

}  // namespace detalle

// An error of the run, on the error output at once: the run gives no figures.
inline void fallo(const char* formato, ...) {
  va_list args;
  va_start(args, formato);
  detalle::contarError(formato, args);
  va_end(args);
}

inline int erroresDeLaCorrida() { return detalle::salida().errores; }

// An error after which nothing measured means anything: told at once, and
// the run ends there with status 1 and no figure.
[[noreturn]] inline void detener(const char* formato, ...) {
  va_list args;
  va_start(args, formato);
  detalle::contarError(formato, args);
  va_end(args);
  std::exit(1);
}

// A line for whoever started this process (a benchmark's parent waiting on
// its child's pipe), written at once: the held-back output would keep it
// until the child ends.
inline bool avisar(const char* linea) {
  detalle::SalidaRetenida& s = detalle::salida();
  const int fd = s.original >= 0 ? s.original : fileno(stdout);
  const std::size_t n = std::char_traits<char>::length(linea);
  return write(fd, linea, n) == static_cast<ssize_t>(n) && write(fd, "\n", 1) == 1;
}

// A measured time (seconds) must be a real, positive figure.
inline bool cifraValida(double v) { return std::isfinite(v) && v > 0; }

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

// A side that reports an error or gives no real time stops the run.
inline Rondas alternar(const std::function<double()>& programa, const std::function<double()>& vara,
                       int rondas = kRondas) {
  Rondas r;
  const auto medir = [](const std::function<double()>& lado, const char* nombre, int ronda,
                        std::vector<double>& tiempos) {
    const int antes = erroresDeLaCorrida();
    const double t = lado();
    if (erroresDeLaCorrida() > antes) detener("el lado %s falló en la ronda %d\n", nombre, ronda + 1);
    if (!cifraValida(t)) detener("el lado %s no dio una cifra en la ronda %d (%g)\n", nombre, ronda + 1, t);
    tiempos.push_back(t);
  };
  for (int i = 0; i < rondas; ++i) {
    if (i % 2 == 0) {
      medir(programa, "del programa", i, r.programa);
      medir(vara, "de la vara", i, r.vara);
    } else {
      medir(vara, "de la vara", i, r.vara);
      medir(programa, "del programa", i, r.programa);
    }
  }
  return r;
}

// No figure is printed from a run that has gone wrong or from values that
// are missing, negative or not numbers: the run stops instead.
inline void exigirCifras(const char* nombre, const std::vector<double>& valores) {
  if (erroresDeLaCorrida() > 0) detener("%s: la corrida ya registró errores\n", nombre);
  if (valores.empty()) detener("%s: sin cifras\n", nombre);
  for (double v : valores)
    if (!cifraValida(v)) detener("%s: cifra inválida (%g)\n", nombre, v);
}

// "  <nombre>: 1.02x / 1.05x / 1.11x (mín / mediana / máx de N rondas; objetivo <= 1.20x)"
inline void imprimirRelacion(const char* nombre, const std::vector<double>& relaciones, double objetivo) {
  exigirCifras(nombre, relaciones);
  const Resumen r = resumir(relaciones);
  std::printf("  %-44s: %.2fx / %.2fx / %.2fx (mín / mediana / máx de %zu rondas; objetivo <= %.2fx)\n", nombre,
              r.minimo, r.mediana, r.maximo, relaciones.size(), objetivo);
}

// "  <nombre>: 12.3 / 13.0 / 15.2 ms (mín / mediana / máx)"
inline void imprimirTiempos(const char* nombre, const std::vector<double>& segundos) {
  exigirCifras(nombre, segundos);
  const Resumen r = resumir(segundos);
  std::printf("  %-44s: %.1f / %.1f / %.1f ms (mín / mediana / máx)\n", nombre, r.minimo * 1e3, r.mediana * 1e3,
              r.maximo * 1e3);
}

}  // namespace medicion
