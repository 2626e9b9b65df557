// 10,000 single-row INSERTs (a COMMIT every 1,000) through EjecutarSQL
// (implicit statement savepoint, timing, trace check) against the same
// statements and commits sent by plain libpq on the same connection, over
// rounds that alternate which side goes first. The same statements in
// all-or-none blocks (one savepoint per block) show what the statement
// savepoints cost. Needs PG* variables pointing at a database where the
// user may create a temporary table.

#include "ConexionBench.h"
#include "Medicion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <cstdio>
#include <libpq-fe.h>
#include <optional>

namespace {
constexpr int kFilas = 10000;
constexpr int kPorTransaccion = 1000;

QString insercion(int i) { return QStringLiteral("INSERT INTO bench_t VALUES (%1, 'fila %1', %1.25)").arg(i); }

void vaciar() {
  FyG_Nalvo::EjecutarSQL("TRUNCATE bench_t");
  FyG_Nalvo::EjecutarSQL("COMMIT");
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!medicion::conectarPrincipal(QStringLiteral("bench_sql"))) return 1;
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  FyG_Nalvo::EjecutarSQL("CREATE TEMP TABLE bench_t (id int PRIMARY KEY, texto varchar(30), importe numeric(15,2))");
  FyG_Nalvo::EjecutarSQL("COMMIT");

  // Plain libpq: the same statements, the same commits, one round trip each.
  auto plano = [&] {
    vaciar();
    PQclear(PQexec(pg, "COMMIT; BEGIN"));
    const double t = medicion::segundos([&] {
      for (int i = 0; i < kFilas; ++i) {
        const QByteArray s = insercion(i).toUtf8();
        PQclear(PQexec(pg, s.constData()));
        if ((i + 1) % kPorTransaccion == 0) PQclear(PQexec(pg, "COMMIT; BEGIN"));
      }
    });
    ConexionPrincipal->reanudar();
    return t;
  };
  auto capa = [&](bool enBloques) {
    vaciar();
    return medicion::segundos([&] {
      std::optional<FyG_Nalvo::BloqueSQL> bloque;
      for (int i = 0; i < kFilas; ++i) {
        if (enBloques && !bloque) bloque.emplace();
        FyG_Nalvo::EjecutarSQL(insercion(i));
        if ((i + 1) % kPorTransaccion == 0) {
          FyG_Nalvo::EjecutarSQL("COMMIT");
          bloque.reset();
        }
      }
    });
  };
  const medicion::Rondas sueltas = medicion::alternar([&] { return capa(false); }, plano);
  const medicion::Rondas bloques = medicion::alternar([&] { return capa(true); }, plano);

  std::printf("%d INSERT de una fila (COMMIT cada %d), libpq en la misma conexión como vara\n", kFilas, kPorTransaccion);
  medicion::imprimirTiempos("libpq directo", sueltas.vara);
  medicion::imprimirTiempos("EjecutarSQL, un savepoint por sentencia", sueltas.programa);
  medicion::imprimirTiempos("EjecutarSQL en bloques todo-o-nada", bloques.programa);
  medicion::imprimirRelacion("capa de ejecución / libpq", sueltas.relaciones(), 1.2);
  medicion::imprimirRelacion("capa en bloques / libpq", bloques.relaciones(), 1.2);
  return 0;
}
