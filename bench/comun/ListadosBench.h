#pragma once
// What the listing benchmarks share: the large municipality's database
// qb_listados_<N> (made once, see BaseVolumen.h) opened as the demo clerk
// with the project's report templates, a statement timed through libpq on
// the program's own connection, and the report of one comparison.

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "startup/Globales.h"

#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

namespace medicion {

// Opens qb_listados_<N> (N the first argument, default 100), making it
// when missing; false (told) when it cannot.
inline bool abrirBaseDeListados(int argc, char** argv, const QString& aplicacion) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const QString base = QStringLiteral("qb_listados_%1").arg(n);
  if (!baseDeVolumen(base, n)) return false;
  qputenv("PGDATABASE", base.toUtf8());
  if (!conectarPrincipal(aplicacion)) return false;
  sesionDemo();
  // The listings' templates, from the project's reports folder.
  RutaInstalacion = raizProyecto() + QStringLiteral("/reports");
  return true;
}

// `sql` through libpq on the main connection, every row fetched.
inline double libpqPrincipal(const QString& sql) {
  const double s = medicion::sql(static_cast<PGconn*>(ConexionPrincipal->nativo()), sql.toUtf8());
  ConexionPrincipal->reanudar();
  return s;
}

inline void informar(const char* nombre, const Rondas& r, double objetivo) {
  std::printf("%s\n", nombre);
  imprimirTiempos("programa", r.programa);
  imprimirTiempos("libpq", r.vara);
  imprimirRelacion("relación con libpq", r.relaciones(), objetivo);
}

}  // namespace medicion
