// Start-up: from the start of the process to its main window painted with
// its menu, against the least a Qt Widgets program that shows one database
// value does (bench_arranque_vara: one libpq connection of the same kind,
// one query, one main window). Both are processes started by this one, the
// two sides alternating which goes first over several rounds; each time
// runs from starting the process to its notice that the window is painted.
// The program's side is the program as it is started: the launcher
// (src/app/Lanzador.cpp) loading the program's module, both built here with
// the notice of the painted window added (modulo_arranque.cpp), started as
// the family's launcher starts it, as the demo's DEMO over TCP with its
// password; both sides log in as DEMO. Each side is started once
// untimed first (the day's entry check, the disk's cache). Needs PG*
// variables pointing, over TCP, at a database loaded by scripts/db --demo.

#include "ErroresPrograma.h"
#include "Medicion.h"
#include "startup/Func_NalvoOracle.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <libpq-fe.h>

namespace {

constexpr int kRondas = 9;
const char* const kUsuario = "DEMO";
const char* const kClave = "demo";  // typed at the launcher; the database knows it transformed

struct Lado {
  const char* nombre;
  QString programa;
  QStringList argumentos;
  QProcessEnvironment entorno;
};

// Starts one side and times it to its notice; the process must then end
// with status 0. A side that fails stops the run (the time is then 0).
double correr(const Lado& lado) {
  QProcess p;
  p.setProcessEnvironment(lado.entorno);
  QElapsedTimer reloj;
  reloj.start();
  p.start(lado.programa, lado.argumentos);
  QByteArray salida;
  double t = 0;
  while (t == 0 && reloj.elapsed() < 60000) {
    if (!p.waitForReadyRead(1000) && p.state() == QProcess::NotRunning) break;
    salida += p.readAllStandardOutput();
    if (salida.contains("pintada\n")) t = reloj.nsecsElapsed() / 1e9;
  }
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished(-1);
    medicion::fallo("%s: no terminó\n", lado.nombre);
    return 0;
  }
  if (t == 0 || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    medicion::fallo("%s: %s, estado %d\n%s\n", lado.nombre, t == 0 ? "no pintó su ventana" : "terminó mal",
                    p.exitCode(), p.readAllStandardError().constData());
    return 0;
  }
  return t;
}

// Until the server has let go of every session of the user: the program
// refuses to start beside another session of its user.
bool sinSesiones(PGconn* admin) {
  const QByteArray sql =
      QByteArray("SELECT count(*) FROM pg_stat_activity WHERE usename = '") + kUsuario + "'";
  for (int i = 0; i < 1000; ++i) {
    PGresult* r = PQexec(admin, sql.constData());
    const bool cero = PQresultStatus(r) == PGRES_TUPLES_OK && std::strcmp(PQgetvalue(r, 0, 0), "0") == 0;
    PQclear(r);
    if (cero) return true;
    QThread::msleep(10);
  }
  medicion::fallo("las sesiones de %s no terminaron\n", kUsuario);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);

  PGconn* admin = PQconnectdb("");
  if (PQstatus(admin) != CONNECTION_OK) {
    medicion::fallo("sin conexión: %s", PQerrorMessage(admin));
    return 1;
  }
  // The installation folder the launcher names: logs as the program keeps them.
  QTemporaryDir carpeta;
  for (const char* d : {"Seguimiento", "Sql", "Errores Sql", "Sql Rpt", "Errores Rpt", "Forms"})
    QDir(carpeta.path()).mkpath(QStringLiteral("LogsFiles/") + QString::fromLatin1(d));

  const QProcessEnvironment sistema = QProcessEnvironment::systemEnvironment();
  Lado programa{"el programa", QCoreApplication::applicationDirPath() + QStringLiteral("/bench_arranque_lanzador"),
                {QString::fromLatin1(kUsuario), QString::fromLatin1(kClave), carpeta.path() + QLatin1Char('/'),
                 QStringLiteral("1.0.0")},
                sistema};
  programa.entorno.remove(QStringLiteral("PGUSER"));
  programa.entorno.remove(QStringLiteral("PGPASSWORD"));
  programa.entorno.insert(QStringLiteral("QB_CANDADO"), carpeta.path() + QStringLiteral("/candado.lock"));
  Lado vara{"el programa mínimo", QCoreApplication::applicationDirPath() + QStringLiteral("/bench_arranque_vara"),
            {}, sistema};
  vara.entorno.insert(QStringLiteral("PGUSER"), QString::fromLatin1(kUsuario));
  vara.entorno.insert(QStringLiteral("PGPASSWORD"),
                      Func_NalvoOracle::ArmarClaveBase(QString::fromLatin1(kClave)));
  for (const Lado* lado : {&programa, &vara})
    if (!QFileInfo(lado->programa).isExecutable()) {
      medicion::fallo("falta %s\n", qPrintable(lado->programa));
      return 1;
    }

  const auto medir = [&](const Lado& lado) {
    const double t = correr(lado);
    return sinSesiones(admin) ? t : 0;
  };
  // Once each, untimed.
  if (medir(programa) == 0 || medir(vara) == 0) return 1;
  const medicion::Rondas r = medicion::alternar([&] { return medir(programa); }, [&] { return medir(vara); }, kRondas);
  PQfinish(admin);

  std::printf("Del arranque del proceso a su ventana principal pintada con su menú (%s por TCP)\n", kUsuario);
  medicion::imprimirTiempos("programa mínimo (1 conexión, 1 consulta)", r.vara);
  medicion::imprimirTiempos("el programa", r.programa);
  medicion::imprimirRelacion("programa / programa mínimo", r.relaciones(), 1.5);
  return 0;
}
