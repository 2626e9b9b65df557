// Ten workstations take 100 numbers each from one numbering domain, as a
// document does (number, use, increment, commit), each in a process of its
// own; against ten pgbench sessions doing the same work with plain
// statements: the program's own statements in the same round trips
// (without its statement savepoints), and the usual recipe of a read FOR
// UPDATE, the use, the update and COMMIT. Rounds alternate which side goes
// first. Needs PG* variables pointing, as a superuser, at a database loaded
// by scripts/db. Reports; never fails on time.
//   bench_numeracion                      the whole run
//   bench_numeracion --hijo <dominio> <n>  one workstation (started by the run)

#include "ConexionBench.h"
#include "Medicion.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSesiones = 10;
constexpr int kPorSesion = 100;
constexpr int kTotal = kSesiones * kPorSesion;

bool conectar() { return medicion::conectarPrincipal(QStringLiteral("bench_numeracion")); }

int hijo(const QString& dominio, int cantidad) {
  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());
  if (!conectar()) return 1;
  // Past the held-back output: the parent waits for it on the pipe.
  if (!medicion::avisar("listo")) return 1;
  std::string linea;
  // The parent gone before its go: no number is taken.
  if (!std::getline(std::cin, linea) || linea != "ya") return 6;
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

QString escalar(const QString& sql) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  return rs.abierto() && !rs.Eof() ? rs.campo(0).texto() : QString();
}

void ejecutar(const QString& sql) {
  if (!FyG_Nalvo::EjecutarSQL(sql)) medicion::fallo("falló: %s\n", qPrintable(sql));
}

// The numbers of one side, checked after each run: every number once, from 1.
QString control(const QString& tabla) {
  return escalar(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT numero) || ' ' || min(numero) || ' ' || "
                                "max(numero) FROM owner_nalvo.") + tabla);
}

void reiniciar(const QString& dominio, const QString& tabla) {
  ejecutar(QStringLiteral("TRUNCATE owner_nalvo.") + tabla);
  ejecutar(QStringLiteral("COMMIT"));
  medicion::sinDisparadores(QStringLiteral("UPDATE owner_nalvo.secuencias SET valor = 1 WHERE dominio = '") + dominio +
                            '\'');
}

// The program's side: ten processes running the sequence service, timed from
// the go (all of them connected) to the last exit. A workstation that does
// not answer, fails or does not end stops the run.
double programa(const QString& dominio) {
  reiniciar(dominio, QStringLiteral("bench_numeros"));
  std::vector<std::unique_ptr<QProcess>> sesiones;
  for (int i = 0; i < kSesiones; ++i) {
    auto p = std::make_unique<QProcess>();
    p->start(QCoreApplication::applicationFilePath(), {"--hijo", dominio, QString::number(kPorSesion)});
    sesiones.push_back(std::move(p));
  }
  for (auto& s : sesiones) {
    while (!s->canReadLine())
      if (!s->waitForReadyRead(30000)) {
        for (auto& otra : sesiones) otra->kill();
        for (auto& otra : sesiones) otra->waitForFinished();
        medicion::detener("una sesión no dijo \"listo\" en 30 s: %s\n", s->readAllStandardError().constData());
      }
    if (s->readLine().trimmed() != "listo") medicion::detener("una sesión respondió otra cosa que \"listo\"\n");
  }
  const double t = medicion::segundos([&] {
    for (auto& s : sesiones) {
      s->write("ya\n");
      s->closeWriteChannel();
    }
    for (auto& s : sesiones) s->waitForFinished(300000);
  });
  for (auto& s : sesiones)
    if (s->state() != QProcess::NotRunning || s->exitStatus() != QProcess::NormalExit || s->exitCode() != 0) {
      for (auto& otra : sesiones) otra->kill();
      for (auto& otra : sesiones) otra->waitForFinished();
      medicion::detener("sesión: %d %s\n", s->exitCode(), s->readAllStandardError().constData());
    }
  return t;
}

// A pgbench side: ten clients, a hundred transactions each; the time is the
// work without the connections (pgbench's own figure).
double pgbench(const QString& guion, const QString& dominio, const QString& tabla) {
  reiniciar(dominio, tabla);
  QProcess p;
  p.start(QStringLiteral("pgbench"), {"-n", "-M", "simple", "-c", QString::number(kSesiones), "-j",
                                      QString::number(kSesiones), "-t", QString::number(kPorSesion), "-f", guion});
  p.waitForFinished(300000);
  const QString salida = QString::fromUtf8(p.readAllStandardOutput());
  const auto m = QRegularExpression(QStringLiteral("tps = ([0-9.]+) \\(without initial connection time\\)")).match(salida);
  if (p.exitCode() != 0 || !m.hasMatch()) {
    medicion::detener("pgbench: %s%s\n", qPrintable(salida), p.readAllStandardError().constData());
  }
  return kTotal / m.captured(1).toDouble();
}

QString escribir(const QTemporaryDir& dir, const QString& nombre, const QString& texto) {
  const QString ruta = dir.filePath(nombre);
  QFile f(ruta);
  f.open(QIODevice::WriteOnly);
  f.write(texto.toUtf8());
  return ruta;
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
  const QString dominioMismas = QStringLiteral("BENCH_PGB_") + sufijo;
  const QString dominioReceta = QStringLiteral("BENCH_RECETA_") + sufijo;
  for (const char* t : {"bench_numeros", "bench_numeros_mismas", "bench_numeros_receta"}) {
    ejecutar(QStringLiteral("DROP TABLE IF EXISTS owner_nalvo.") + t);
    ejecutar(QStringLiteral("CREATE TABLE owner_nalvo.") + t + QStringLiteral(" (numero numeric PRIMARY KEY)"));
  }
  for (const QString& d : {dominio, dominioMismas, dominioReceta})
    ejecutar("INSERT INTO owner_nalvo.secuencias VALUES ('" + d + "', 1, 'Medición')");
  ejecutar(QStringLiteral("COMMIT"));

  QTemporaryDir dir;
  // What the program sends, statement by statement and round trip by round
  // trip, without its implicit savepoints: the read takes the row with an
  // update, and the increment goes with the COMMIT.
  const QString mismas = escribir(
      dir, QStringLiteral("mismas.sql"),
      QStringLiteral("BEGIN \\; UPDATE owner_nalvo.secuencias SET valor = valor WHERE dominio = '%1' RETURNING valor \\gset\n"
                     "INSERT INTO owner_nalvo.bench_numeros_mismas VALUES (:valor);\n"
                     "UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio = '%1' \\; COMMIT;\n")
          .arg(dominioMismas));
  // The usual recipe: BEGIN, read FOR UPDATE, use, update, COMMIT.
  const QString receta = escribir(
      dir, QStringLiteral("receta.sql"),
      QStringLiteral("BEGIN;\n"
                     "SELECT valor FROM owner_nalvo.secuencias WHERE dominio = '%1' FOR UPDATE \\gset\n"
                     "INSERT INTO owner_nalvo.bench_numeros_receta VALUES (:valor);\n"
                     "UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio = '%1';\n"
                     "COMMIT;\n")
          .arg(dominioReceta));

  // MultiXact ids the program's numbering takes (one run, not timed).
  auto siguienteMulti = [] {
    ejecutar(QStringLiteral("CHECKPOINT"));
    return escalar(QStringLiteral("SELECT next_multixact_id FROM pg_control_checkpoint()")).toLongLong();
  };
  const long long multiAntes = siguienteMulti();
  programa(dominio);
  const long long multis = siguienteMulti() - multiAntes;

  const medicion::Rondas contraMismas = medicion::alternar(
      [&] { return programa(dominio); }, [&] { return pgbench(mismas, dominioMismas, QStringLiteral("bench_numeros_mismas")); });
  const QString controlPrograma = control(QStringLiteral("bench_numeros"));
  const QString controlMismas = control(QStringLiteral("bench_numeros_mismas"));
  const medicion::Rondas contraReceta = medicion::alternar(
      [&] { return programa(dominio); }, [&] { return pgbench(receta, dominioReceta, QStringLiteral("bench_numeros_receta")); });
  const QString controlReceta = control(QStringLiteral("bench_numeros_receta"));

  for (const char* t : {"bench_numeros", "bench_numeros_mismas", "bench_numeros_receta"})
    ejecutar(QStringLiteral("DROP TABLE owner_nalvo.") + t);
  ejecutar(QStringLiteral("COMMIT"));
  medicion::sinDisparadores("DELETE FROM owner_nalvo.secuencias WHERE dominio IN ('" + dominio + "', '" +
                            dominioMismas + "', '" + dominioReceta + "')");

  const QString esperado = QStringLiteral("%1 %1 1 %1").arg(kTotal);
  std::printf("%d sesiones x %d números de un mismo dominio (número, uso, incremento, COMMIT)\n", kSesiones, kPorSesion);
  medicion::imprimirTiempos("servicio de numeración", contraMismas.programa);
  medicion::imprimirTiempos("pgbench, las mismas sentencias", contraMismas.vara);
  medicion::imprimirTiempos("pgbench, FOR UPDATE + uso + UPDATE + COMMIT", contraReceta.vara);
  medicion::imprimirRelacion("programa / pgbench con sus sentencias", contraMismas.relaciones(), 1.0);
  medicion::imprimirRelacion("programa / pgbench con FOR UPDATE", contraReceta.relaciones(), 1.0);
  std::printf("  MultiXact usados por %d números del programa: %lld\n", kTotal, multis);
  std::printf("  números: programa %s, pgbench %s y %s (esperado %s)\n", qPrintable(controlPrograma),
              qPrintable(controlMismas), qPrintable(controlReceta), qPrintable(esperado));
  return controlPrograma == esperado && controlMismas == esperado && controlReceta == esperado ? 0 : 1;
}
