#pragma once
// What every benchmark shares: rounds that alternate which side runs first
// (so neither always finds the caches warm), and the ratio of the two sides
// printed as minimum, median and maximum over the rounds.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace medicion {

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
