// The start-up's connections as the launcher opens them before the program
// is loaded (startup/ConexionesAdelantadas.h): when it may not start them,
// and the start that takes them over.

#include "platform/Entorno.h"
#include "platform/Recordset.h"
#include "startup/ConexionesAdelantadas.h"
#include "startup/ConexionesInicio.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "startup/NalvoMain.h"
#include "support/BaseDePruebas.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A command line as the family's launcher passes it.
struct Linea {
  std::vector<std::string> palabras;
  std::vector<char*> argv;
  explicit Linea(const std::string& texto) {
    palabras.push_back("quimbalda");
    std::string::size_type i = 0;
    while (i < texto.size()) {
      const auto j = texto.find(' ', i);
      palabras.push_back(texto.substr(i, j == std::string::npos ? std::string::npos : j - i));
      if (j == std::string::npos) break;
      i = j + 1;
    }
    for (auto& p : palabras) argv.push_back(p.data());
    argv.push_back(nullptr);
  }
  std::unique_ptr<arranque::ConexionesAdelantadas> adelantar() {
    return arranque::AdelantarConexiones(static_cast<int>(palabras.size()), argv.data());
  }
};

class Adelantadas : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override {
    qputenv(arranque::kVariableCandado, (dir.path() + "/candado.lock").toUtf8());
    ConexionPrincipal.reset();
    ConexionAuditoria.reset();
    ConexionAuxiliar.reset();
  }
  void TearDown() override {
    Func_NalvoGeneral::UsarConexionesAdelantadas(nullptr);
    ConexionPrincipal.reset();
    ConexionAuditoria.reset();
    ConexionAuxiliar.reset();
    qunsetenv(arranque::kVariableCandado);
  }

  // The start as the executable makes it: the connections started from its
  // command line, then the start-up, which takes them over.
  static std::unique_ptr<arranque::ConexionesAdelantadas> arrancar(const std::string& texto,
                                                                   NalvoMain::Arranque& fin) {
    auto adelantadas = Linea(texto).adelantar();
    if (!adelantadas) return adelantadas;
    Func_NalvoGeneral::FijarLineaDeComandos(QString::fromStdString(texto));
    Func_NalvoGeneral::UsarConexionesAdelantadas(adelantadas.get());
    fin = NalvoMain::Main();
    return adelantadas;
  }
};

// Where the start-up decides first (its words, the user's letters, another
// copy), nothing is opened ahead: no server is needed to tell.
TEST_F(Adelantadas, NadaSeAbreDondeElArranqueDecidePrimero) {
  for (const char* texto : {"DEMO demo /tmp/", "", "DÉMO demo /tmp/ 1.0", "DEMO cláve /tmp/ 1.0"})
    EXPECT_FALSE(Linea(texto).adelantar()) << texto;
  // The lock as the start-up takes it names its holder first; this
  // process holding it is no other copy.
  const QString ruta = dir.path() + "/candado.lock";
  {
    QLockFile propia(ruta);
    ASSERT_TRUE(propia.tryLock(0));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readLine().trimmed().toLongLong(), QCoreApplication::applicationPid());
    EXPECT_FALSE(arranque::OtraCopiaActiva(arranque::RutaCandado()));
  }
  // Held by a live process, another copy runs: nothing is opened; left by
  // one that ended, it holds nobody back.
  const auto escribir = [&ruta](const char* texto) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto) > 0;
  };
  ASSERT_TRUE(escribir("1\nquimbalda\notra\n"));
  EXPECT_TRUE(arranque::OtraCopiaActiva(arranque::RutaCandado()));
  EXPECT_FALSE(Linea("DEMO demo /tmp/ 1.0").adelantar());
  ASSERT_TRUE(escribir("2147483646\nquimbalda\notra\n"));
  EXPECT_FALSE(arranque::OtraCopiaActiva(arranque::RutaCandado()));
}

// With the demo's database and the messages answered by script.
class AdelantadasEnBase : public Adelantadas {
 protected:
  std::unique_ptr<pruebas::BaseTemporal> base;
  std::unique_ptr<pruebas::GuionInteraccion> guion;
  void SetUp() override {
    Adelantadas::SetUp();
    QB_REQUIERE_SERVIDOR();
    base = std::make_unique<pruebas::BaseTemporal>("adel");
    guion = std::make_unique<pruebas::GuionInteraccion>();
  }
  void TearDown() override {
    Adelantadas::TearDown();
    guion.reset();
    base.reset();
  }
};

TEST_F(AdelantadasEnBase, ElArranqueTomaLasTresConSuNombreYSuPreparacion) {
  NalvoMain::Arranque fin{};
  const auto adelantadas = arrancar("demo\tdemo /opt/quimbalda/ 2.1.0", fin);
  ASSERT_TRUE(adelantadas);
  EXPECT_TRUE((*guion)->textos().isEmpty()) << (*guion)->textos().join("|").toStdString();
  ASSERT_TRUE(ConexionPrincipal && ConexionAuditoria && ConexionAuxiliar);
  EXPECT_FALSE(adelantadas->principal.valid() || adelantadas->auditoria.valid() || adelantadas->auxiliar.valid());
  // Three sessions, each named as the program names its own (the other
  // sessions of the user are told from them by it), each set up, each
  // inside its transaction; the session's preparation runs for the user.
  std::set<QString> pids;
  for (plataforma::Conexion* c : {ConexionPrincipal.get(), ConexionAuditoria.get(), ConexionAuxiliar.get()}) {
    plataforma::Recordset rs;
    ASSERT_TRUE(rs.abrir(*c, "SELECT current_setting('application_name'), current_setting('TimeZone'), "
                             "pg_backend_pid(), session_user"));
    EXPECT_EQ(rs.campo(0).texto(), plataforma::nombreAplicacion());
    EXPECT_EQ(rs.campo(1).texto(), "America/Argentina/Buenos_Aires");
    EXPECT_EQ(rs.campo(3).texto(), "DEMO");
    pids.insert(rs.campo(2).texto());
  }
  EXPECT_EQ(pids.size(), 3u);
  plataforma::Recordset rs;
  EXPECT_TRUE(rs.abrir(*ConexionPrincipal, "SELECT owner_nalvo.qb_preparar_sesion()"))
      << ConexionPrincipal->ultimoError().descripcion().toStdString();
  ASSERT_TRUE(ConexionAuditoria);
  EXPECT_TRUE(rs.abrir(*ConexionAuditoria, "SELECT owner_nalvo.qb_preparar_auditoria()"))
      << ConexionAuditoria->ultimoError().descripcion().toStdString();
}

TEST_F(AdelantadasEnBase, UnaClaveIncorrectaSeIntentaUnaVezYSeDiceComoSiempre) {
  NalvoMain::Arranque fin{};
  const auto adelantadas = arrancar("demo mala /tmp/ 1.0", fin);
  ASSERT_TRUE(adelantadas);
  EXPECT_EQ(fin, NalvoMain::Arranque::Terminar);
  ASSERT_EQ((*guion)->textos().size(), 2);
  EXPECT_EQ((*guion)->textos()[0], "El Nombre/Contraseña son Incorrectos");
  EXPECT_EQ((*guion)->textos()[1], "No se puede realizar la conexión con el usuario: DEMO\rContactarse con el Administrador del Sistema");
  EXPECT_FALSE(ConexionAuditoria);
  // The other two were never tried.
  EXPECT_EQ(adelantadas->auditoria.get(), nullptr);
  EXPECT_EQ(adelantadas->auxiliar.get(), nullptr);
}

// The program as it is installed: the executable loads the module beside
// it, reaches its main window with the connections it opened, and no
// process listing shows the password meanwhile.
TEST_F(AdelantadasEnBase, ElEjecutableArrancaSinMostrarLaClave) {
  auto& adm = base->admin();
  const auto leer = [&adm](const QString& sql) {
    plataforma::Recordset rs;
    const QString valor = rs.abrir(adm, sql) ? rs.campo(0).texto() : adm.ultimoError().descripcion();
    adm.ejecutar("ROLLBACK");
    return valor;
  };
  const QString accesos = QStringLiteral("SELECT count(*) FROM owner_nalvo.auditoria WHERE tarea = 'ACCESO'");
  const QString antes = leer(accesos);
  QProcess programa;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  programa.setProcessEnvironment(entorno);
  programa.start(QStringLiteral(QB_EJECUTABLE), {"DEMO", "demo", dir.path() + "/", "1.0"});
  ASSERT_TRUE(programa.waitForStarted());
  const QString pid = QString::number(programa.processId());
  // Its three sessions, and the access-audit row its main window writes
  // once the start-up's checks are done.
  const QString sesiones =
      QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name LIKE '%|%1'").arg(pid);
  QString visto;
  while (programa.state() == QProcess::Running && visto != QStringLiteral("3 nueva")) {
    visto = leer(sesiones) + (leer(accesos) != antes ? QStringLiteral(" nueva") : QString());
    programa.waitForFinished(50);
  }
  ASSERT_EQ(visto, QStringLiteral("3 nueva")) << programa.readAllStandardError().toStdString();
  QFile linea(QStringLiteral("/proc/%1/cmdline").arg(pid));
  ASSERT_TRUE(linea.open(QIODevice::ReadOnly));
  const QList<QByteArray> palabras = linea.readAll().split('\0');
  ASSERT_GE(palabras.size(), 3);
  EXPECT_EQ(palabras[1], "DEMO");
  EXPECT_FALSE(palabras[2].contains("demo"));
  programa.kill();
  programa.waitForFinished();
}

}  // namespace
