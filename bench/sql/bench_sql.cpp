// 10,000 single-row INSERTs through EjecutarSQL (implicit statement
// savepoint, timing, trace check) against the same statements sent by
// plain libpq on the same socket. Needs PG* variables pointing at a
// database where the user may create a temporary table.

#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <libpq-fe.h>

namespace {
constexpr int kFilas = 10000;
constexpr int kPorTransaccion = 1000;

QString insercion(int i) {
  return QStringLiteral("INSERT INTO bench_t VALUES (%1, 'fila %1', %1.25)").arg(i);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", "postgres");
  p.clave = qEnvironmentVariable("PGPASSWORD");
  ConexionPrincipal = std::make_unique<plataforma::Conexion>();
  if (!ConexionPrincipal->abrir(p)) {
    std::fprintf(stderr, "sin conexión: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return 1;
  }
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  TimeoutSQL = 1000;
  FyG_Nalvo::EjecutarSQL("CREATE TEMP TABLE bench_t (id int PRIMARY KEY, texto varchar(30), importe numeric(15,2))");
  FyG_Nalvo::EjecutarSQL("COMMIT");

  // Plain libpq: the same statements, the same commits, one round trip each.
  PQclear(PQexec(pg, "COMMIT; TRUNCATE bench_t; BEGIN"));
  QElapsedTimer reloj;
  reloj.start();
  for (int i = 0; i < kFilas; ++i) {
    QByteArray s = insercion(i).toUtf8();
    PQclear(PQexec(pg, s.constData()));
    if ((i + 1) % kPorTransaccion == 0) PQclear(PQexec(pg, "COMMIT; BEGIN"));
  }
  const double plano = reloj.nsecsElapsed() / 1e9;
  ConexionPrincipal->reanudar();

  FyG_Nalvo::EjecutarSQL("TRUNCATE bench_t");
  FyG_Nalvo::EjecutarSQL("COMMIT");
  reloj.restart();
  for (int i = 0; i < kFilas; ++i) {
    FyG_Nalvo::EjecutarSQL(insercion(i));
    if ((i + 1) % kPorTransaccion == 0) FyG_Nalvo::EjecutarSQL("COMMIT");
  }
  const double capa = reloj.nsecsElapsed() / 1e9;

  std::printf("%d INSERT de una fila (COMMIT cada %d)\n", kFilas, kPorTransaccion);
  std::printf("  libpq directo : %.3f s (%.1f us por sentencia)\n", plano, plano * 1e6 / kFilas);
  std::printf("  EjecutarSQL   : %.3f s (%.1f us por sentencia)\n", capa, capa * 1e6 / kFilas);
  std::printf("  relación      : %.2fx (objetivo <= 1.30x)\n", capa / plano);
  return 0;
}
