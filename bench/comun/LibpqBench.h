#pragma once
// One statement sent through libpq on the program's own connection, timed:
// the plainest way, the yardstick of the benchmarks that compare with it.
// The caller brings the connection back (Conexion::reanudar) afterwards.
// A statement that fails is an error of the run (no figures).

#include "Medicion.h"

#include <QByteArray>
#include <cstdio>
#include <libpq-fe.h>

namespace medicion {

inline double sql(PGconn* pg, const QByteArray& texto) {
  return segundos([&] {
    PGresult* r = PQexec(pg, texto.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
      fallo("libpq: %s%s\n", PQerrorMessage(pg), texto.left(300).constData());
    PQclear(r);
  });
}

// The first screenful of `consulta` as a list reads it: a cursor of the
// open transaction and its first `filas` rows, in one round trip; the
// cursor is closed outside the time taken.
inline double primeraPantalla(PGconn* pg, const QByteArray& consulta, int filas = 100) {
  const QByteArray texto =
      "DECLARE bench_pantalla NO SCROLL CURSOR FOR " + consulta + "\n; FETCH " + QByteArray::number(filas) +
      " FROM bench_pantalla";
  const double s = sql(pg, texto);
  PQclear(PQexec(pg, "CLOSE bench_pantalla"));
  return s;
}

}  // namespace medicion
