#pragma once
// One statement sent through libpq on the program's own connection, timed:
// the plainest way, the yardstick of the benchmarks that compare with it.
// The caller brings the connection back (Conexion::reanudar) afterwards.

#include "Medicion.h"

#include <QByteArray>
#include <cstdio>
#include <libpq-fe.h>

namespace medicion {

inline double sql(PGconn* pg, const QByteArray& texto) {
  return segundos([&] {
    PGresult* r = PQexec(pg, texto.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
      std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(pg));
    PQclear(r);
  });
}

}  // namespace medicion
