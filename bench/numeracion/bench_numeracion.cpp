// Ten workstations take 100 numbers each from one numbering domain, as a
// document does (number, use, increment, commit), each in a process of its
// own; against ten psql sessions taking the same numbers with one plain
// "UPDATE ... RETURNING" per number. Needs PG* variables pointing at a
// database loaded by scripts/db, as a user that may create tables in
// owner_nalvo. Reports; never fails on time.
//   bench_numeracion                      the whole run
//   bench_numeracion --hijo <dominio> <n>  one workstation (started by the run)

#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSesiones = 10;
constexpr int kPorSesion = 100;

bool conectar() {
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", "postgres");
  p.clave = qEnvironmentVariable("PGPASSWORD");
  p.aplicacion = QStringLiteral("bench_numeracion");
  ConexionPrincipal = std::make_unique<plataforma::Conexion>();
  if (!ConexionPrincipal->abrir(p)) {
    std::fprintf(stderr, "sin conexión: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return false;
  }
  OwnerBase = QStringLiteral("OWNER_NALVO");
  TimeoutSQL = 1000;
  return true;
}

int hijo(const QString& dominio, int cantidad) {
  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());
  if (!conectar()) return 1;
  std::printf("listo\n");
  std::fflush(stdout);
  std::string linea;
  std::getline(std::cin, linea);
  using namespace Func_NalvoSecuencias;
  for (int i = 0; i < cantidad; ++i) {
    const QString n = ObtenerSecuencia(dominio, ModoLectura::ParaActualizarConEspera,
                                       AltaDominio{1, QStringLiteral("Medición de numeración")});
    if (!EsNumeroValido(n)) return 2;
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO owner_nalvo.bench_numeros VALUES (") + n + ')')) return 3;
    if (!IncrementarSecuencia(dominio)) return 4;
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) return 5;
  }
  return 0;
}

// Starts the sessions, waits until every one is connected and says "listo",
// then times from the go to the last exit.
double correr(std::vector<std::unique_ptr<QProcess>>& sesiones, const std::vector<QByteArray>& orden) {
  for (auto& s : sesiones) {
    while (!s->canReadLine())
      if (!s->waitForReadyRead(30000)) return -1;
    s->readLine();
  }
  QElapsedTimer reloj;
  reloj.start();
  for (std::size_t i = 0; i < sesiones.size(); ++i) {
    sesiones[i]->write(orden[i]);
    sesiones[i]->closeWriteChannel();
  }
  for (auto& s : sesiones) {
    s->waitForFinished(300000);
    if (s->exitCode() != 0) std::fprintf(stderr, "%s\n", s->readAllStandardError().constData());
  }
  return reloj.nsecsElapsed() / 1e9;
}

QString escalar(const QString& sql) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  return rs.abierto() && !rs.Eof() ? rs.campo(0).texto() : QString();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == "--hijo") return hijo(args[2], args[3].toInt());

  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());
  if (!conectar()) return 1;
  const QString sufijo = QString::number(QCoreApplication::applicationPid());
  const QString dominio = QStringLiteral("BENCH\\") + sufijo;
  const QString dominioPsql = QStringLiteral("BENCH_PSQL\\") + sufijo;
  FyG_Nalvo::EjecutarSQL("DROP TABLE IF EXISTS owner_nalvo.bench_numeros");
  FyG_Nalvo::EjecutarSQL("CREATE TABLE owner_nalvo.bench_numeros (numero numeric PRIMARY KEY)");
  FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.secuencias VALUES ('" + dominioPsql + "', 0, 'Medición con psql')");
  FyG_Nalvo::EjecutarSQL("COMMIT");

  // The program's numbering: ten processes running the sequence service.
  std::vector<std::unique_ptr<QProcess>> sesiones;
  std::vector<QByteArray> orden;
  for (int i = 0; i < kSesiones; ++i) {
    auto p = std::make_unique<QProcess>();
    p->start(QCoreApplication::applicationFilePath(), {"--hijo", dominio, QString::number(kPorSesion)});
    sesiones.push_back(std::move(p));
    orden.push_back("ya\n");
  }
  const double programa = correr(sesiones, orden);
  const QString control = escalar("SELECT count(*) || ' ' || count(DISTINCT numero) || ' ' || min(numero) || ' ' || "
                                  "max(numero) FROM owner_nalvo.bench_numeros");
  const QString esperado = QStringLiteral("%1 %1 1 %1").arg(kSesiones * kPorSesion);

  // The yardstick: ten psql sessions, one UPDATE ... RETURNING per number.
  sesiones.clear();
  orden.clear();
  QByteArray guion;
  for (int i = 0; i < kPorSesion; ++i)
    guion += "UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio = '" + dominioPsql.toUtf8() +
             "' RETURNING valor;\n";
  guion += "\\q\n";
  for (int i = 0; i < kSesiones; ++i) {
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral("psql"), {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-c", "\\echo listo", "-f", "-"});
    sesiones.push_back(std::move(p));
    orden.push_back(guion);
  }
  const double psql = correr(sesiones, orden);
  const QString finalPsql = escalar("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = '" + dominioPsql + "'");

  FyG_Nalvo::EjecutarSQL("DROP TABLE owner_nalvo.bench_numeros");
  // Domains never go away for the program; the administrator's clean-up
  // goes around the trigger that keeps them.
  FyG_Nalvo::EjecutarSQL("SET session_replication_role = replica");
  FyG_Nalvo::EjecutarSQL("DELETE FROM owner_nalvo.secuencias WHERE dominio IN ('" + dominio + "', '" + dominioPsql + "')");
  FyG_Nalvo::EjecutarSQL("SET session_replication_role = DEFAULT");
  FyG_Nalvo::EjecutarSQL("COMMIT");

  const int total = kSesiones * kPorSesion;
  std::printf("%d sesiones x %d números de un mismo dominio (cada número en su propia transacción)\n", kSesiones,
              kPorSesion);
  if (programa <= 0 || psql <= 0) {
    std::printf("  no se pudo medir (una sesión no arrancó)\n");
    return 1;
  }
  std::printf("  servicio de numeración : %.3f s, %.0f números/s (número, uso, incremento, COMMIT)\n", programa,
              total / programa);
  std::printf("  psql UPDATE RETURNING  : %.3f s, %.0f números/s\n", psql, total / psql);
  std::printf("  relación               : %.2fx el tiempo de psql\n", programa / psql);
  std::printf("  números                : %s (esperado %s); psql llegó a %s\n", qPrintable(control),
              qPrintable(esperado), qPrintable(finalPsql));
  return control == esperado ? 0 : 1;
}
