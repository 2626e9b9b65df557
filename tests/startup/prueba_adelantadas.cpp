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
#include "support/EsperaProcesos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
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
  std::unique_ptr<arranque::ConexionesAdelantadas> adelantar() { return arranque::AdelantarConexiones(palabras); }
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
    if (!adelantadas->principal.valid()) return adelantadas;
    Func_NalvoGeneral::FijarLineaDeComandos(QString::fromStdString(texto));
    Func_NalvoGeneral::UsarConexionesAdelantadas(adelantadas.get());
    fin = NalvoMain::Main();
    return adelantadas;
  }
};

// The lock is taken before anything is opened, and where the start-up
// decides first (its words, the user's letters, no screen) nothing is
// opened: no server is needed to tell.
TEST_F(Adelantadas, ElCandadoPrimeroYNadaSeAbreDondeElArranqueDecidePrimero) {
  for (const char* texto : {"DEMO demo /tmp/", "", "DÉMO demo /tmp/ 1.0", "DEMO cláve /tmp/ 1.0"}) {
    const auto a = Linea(texto).adelantar();
    EXPECT_EQ(a->candado, arranque::Candado::Tomado) << texto;
    EXPECT_FALSE(a->principal.valid()) << texto;
  }
  {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM"), display = qgetenv("DISPLAY"),
                     wayland = qgetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("DISPLAY");
    EXPECT_FALSE(arranque::HayPantalla());
    EXPECT_FALSE(Linea("DEMO demo /tmp/ 1.0").adelantar()->principal.valid());
    qputenv("DISPLAY", ":99");
    EXPECT_TRUE(arranque::HayPantalla());
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(arranque::HayPantalla());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EXPECT_TRUE(arranque::HayPantalla());
    for (const auto& [variable, valor] : {std::pair{"QT_QPA_PLATFORM", plataforma}, std::pair{"DISPLAY", display},
                                          std::pair{"WAYLAND_DISPLAY", wayland}})
      if (valor.isNull()) qunsetenv(variable); else qputenv(variable, valor);
  }
  // Held by another copy (another holder of the file's lock): refused,
  // nothing opened; this process holding it already is no other copy.
  const QString otraRuta = dir.path() + "/otro.lock";
  QLockFile otra(otraRuta);
  ASSERT_TRUE(otra.tryLock(0));
  qputenv(arranque::kVariableCandado, otraRuta.toUtf8());
  const auto refusada = Linea("DEMO demo /tmp/ 1.0").adelantar();
  EXPECT_EQ(refusada->candado, arranque::Candado::OtraCopia);
  EXPECT_FALSE(refusada->principal.valid());
  otra.unlock();
  EXPECT_EQ(arranque::TomarCandado(otraRuta.toStdString()), arranque::Candado::Tomado);
  EXPECT_EQ(arranque::TomarCandado(otraRuta.toStdString()), arranque::Candado::Tomado);
  EXPECT_EQ(arranque::TomarCandado(""), arranque::Candado::SinCarpeta);
}

// The password word leaves the command line wherever it sits, and what is
// shown instead tells nothing of its length.
// The X display is asked only where Qt would take xcb: named, or no
// platform named and no Wayland display; a display nobody answers is named.
TEST(PantallaX, SoloSePreguntaDondeQtUsariaXcb) {
  int n = 47000 + static_cast<int>(QCoreApplication::applicationPid() % 1000);
  while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) ++n;
  const QByteArray muda = ":" + QByteArray::number(n);
  struct Caso {
    const char* plataforma;  // nullptr: none named
    QByteArray display;      // empty: unset
    const char* wayland;     // nullptr: unset
    QByteArray nombrada;
  };
  const Caso casos[] = {
      {"xcb", muda, nullptr, muda},         {"xcb", muda, "wayland-0", muda}, {nullptr, muda, nullptr, muda},
      {"xcb;offscreen", muda, nullptr, muda}, {nullptr, muda, "wayland-0", {}}, {"offscreen", muda, nullptr, {}},
      {"wayland", muda, nullptr, {}},       {"xcb", {}, nullptr, {}},
  };
  const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM"), display = qgetenv("DISPLAY"),
                   wayland = qgetenv("WAYLAND_DISPLAY");
  for (const Caso& c : casos) {
    if (c.plataforma) qputenv("QT_QPA_PLATFORM", c.plataforma); else qunsetenv("QT_QPA_PLATFORM");
    if (!c.display.isEmpty()) qputenv("DISPLAY", c.display); else qunsetenv("DISPLAY");
    if (c.wayland) qputenv("WAYLAND_DISPLAY", c.wayland); else qunsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(arranque::PantallaXSinRespuesta(), c.nombrada.toStdString())
        << (c.plataforma ? c.plataforma : "-") << " " << (c.wayland ? c.wayland : "-");
  }
  for (const auto& [variable, valor] : {std::pair{"QT_QPA_PLATFORM", plataforma}, std::pair{"DISPLAY", display},
                                        std::pair{"WAYLAND_DISPLAY", wayland}})
    if (valor.isNull()) qunsetenv(variable); else qputenv(variable, valor);
}

TEST(LineaDeComandos, LaClaveNoSeVeNiPorSuLargo) {
  const auto ocultar = [](std::vector<std::string> args) {
    std::string espacio;
    for (const auto& a : args) espacio += a + '\0';
    std::vector<char*> argv;
    for (std::size_t i = 0, desde = 0; i < args.size(); desde += args[i++].size() + 1) argv.push_back(&espacio[desde]);
    arranque::OcultarClave(static_cast<int>(argv.size()), argv.data());
    // What the process listing reads: up to the first zero when the room's
    // last byte is not one, else the whole room.
    return espacio.back() != '\0' ? espacio.substr(0, espacio.find('\0')) + '\0' : espacio;
  };
  const std::string esperado = std::string("quimbalda DEMO * /opt/q/ 1.0") + '\0';
  EXPECT_EQ(ocultar({"quimbalda", "DEMO", "secreta", "/opt/q/", "1.0"}), esperado);
  EXPECT_EQ(ocultar({"quimbalda", "DEMO secreta /opt/q/ 1.0"}), esperado);
  EXPECT_EQ(ocultar({"quimbalda", "DEMO", "secreta /opt/q/", "1.0"}), esperado);
  EXPECT_EQ(ocultar({"quimbalda", "DEMO\tx", "/opt/q/", "1.0"}), std::string("quimbalda DEMO\t* /opt/q/ 1.0") + '\0');
  EXPECT_EQ(ocultar({"quimbalda", "DEMO"}), std::string("quimbalda") + '\0' + "DEMO" + '\0');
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

// The program as it is installed, started as the family's launcher starts it.
class Ejecutable : public AdelantadasEnBase {
 protected:
  QString leer(const QString& sql) {
    auto& adm = base->admin();
    plataforma::Recordset rs;
    const QString valor = rs.abrir(adm, sql) ? rs.campo(0).texto() : adm.ultimoError().descripcion();
    adm.ejecutar("ROLLBACK");
    return valor;
  }
  QString accesos() { return leer("SELECT count(*) FROM owner_nalvo.auditoria WHERE tarea = 'ACCESO'"); }
  QString sesionesDe(const QProcess& p) {
    return leer(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name LIKE '%|%1'")
                    .arg(p.processId()));
  }
  // `pantalla` empty: no platform named, Qt's default; `display` empty: none.
  void arrancar(QProcess& programa, const QStringList& palabras, const QString& pantalla = "offscreen",
                const QString& display = {}) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    if (pantalla.isEmpty())
      entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    else
      entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), pantalla);
    entorno.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty()) entorno.insert(QStringLiteral("DISPLAY"), display);
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    programa.setProcessEnvironment(entorno);
    programa.start(QStringLiteral(QB_EJECUTABLE), palabras);
    ASSERT_TRUE(programa.waitForStarted());
  }
  static void terminar(QProcess& programa) {
    programa.kill();
    programa.waitForFinished();
  }
};

// The executable loads the module beside it, reaches its main window with
// the connections it opened, and no process listing shows the password
// meanwhile, nor its length.
TEST_F(Ejecutable, ArrancaSinMostrarLaClave) {
  const QString antes = accesos();
  QProcess programa;
  arrancar(programa, {"DEMO", "demo", dir.path() + "/", "1.0"});
  // Its three sessions, and the access-audit row its main window writes
  // once the start-up's checks are done.
  QString visto;
  while (programa.state() == QProcess::Running && visto != QStringLiteral("3 nueva")) {
    visto = sesionesDe(programa) + (accesos() != antes ? QStringLiteral(" nueva") : QString());
    programa.waitForFinished(50);
  }
  ASSERT_EQ(visto, QStringLiteral("3 nueva")) << programa.readAllStandardError().toStdString();
  QFile linea(QStringLiteral("/proc/%1/cmdline").arg(programa.processId()));
  ASSERT_TRUE(linea.open(QIODevice::ReadOnly));
  EXPECT_EQ(linea.readAll(), QByteArray(QB_EJECUTABLE " DEMO * ") + (dir.path() + "/ 1.0").toUtf8() + '\0');
  terminar(programa);
}

// Two starts a moment apart (a double click): one takes the lock and
// reaches its main window without a word about other sessions; the other
// meets the lock and opens no session at all.
TEST_F(Ejecutable, DosArranquesSeguidosDejanUnoSolo) {
  const QString antes = accesos();
  QProcess copias[2];
  arrancar(copias[0], {"DEMO", "demo", dir.path() + "/", "1.0"});
  QThread::msleep(30);
  arrancar(copias[1], {"DEMO", "demo", dir.path() + "/", "1.0"});
  int conVentana = -1;
  bool ambasConSesiones = false;
  while (conVentana < 0 && (copias[0].state() == QProcess::Running || copias[1].state() == QProcess::Running)) {
    const QString sesiones[2] = {sesionesDe(copias[0]), sesionesDe(copias[1])};
    ambasConSesiones = ambasConSesiones || (sesiones[0] != "0" && sesiones[1] != "0");
    if (accesos() != antes)
      for (int i : {0, 1})
        if (sesiones[i] == "3") conVentana = i;
    for (QProcess& p : copias) p.waitForFinished(10);
  }
  ASSERT_GE(conVentana, 0) << copias[0].readAllStandardError().toStdString()
                           << copias[1].readAllStandardError().toStdString();
  EXPECT_FALSE(ambasConSesiones);
  EXPECT_EQ(sesionesDe(copias[1 - conVentana]), "0");
  EXPECT_EQ(accesos().toInt(), antes.toInt() + 1);
  for (QProcess& p : copias) terminar(p);
}

// Started by hand without a screen, or with a display nobody answers (xcb
// named, or no platform named): what it expects, or why it cannot show
// itself, on the terminal; a failed start, never Qt's abort.
TEST_F(Ejecutable, SinPantallaLoDiceYTermina) {
  // A local display number no X server of this machine holds.
  int n = 47000 + static_cast<int>(QCoreApplication::applicationPid() % 1000);
  while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) ++n;
  const QString muda = QStringLiteral(":%1").arg(n);
  const QStringList palabras = {"DEMO", "demo", dir.path() + "/", "1.0"};
  struct Caso {
    QString pantalla, display;
    bool conPalabras;
    QString dice;
  };
  const Caso casos[] = {
      {"xcb", {}, false, " USUARIO CLAVE CARPETA_INSTALACION VERSION\n"},
      {"xcb", {}, true, "no hay pantalla"},
      {"xcb", muda, false, " USUARIO CLAVE CARPETA_INSTALACION VERSION\n"},
      {"xcb", muda, true, "la pantalla " + muda + " no responde"},
      {{}, muda, true, "la pantalla " + muda + " no responde"},
  };
  for (const Caso& caso : casos) {
    const std::string cual = (caso.pantalla + "|" + caso.display + "|" + QString::number(caso.conPalabras)).toStdString();
    QProcess p;
    arrancar(p, caso.conPalabras ? palabras : QStringList(), caso.pantalla, caso.display);
    ASSERT_TRUE(p.waitForFinished()) << cual;
    const QString error = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << cual << error.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << cual << error.toStdString();
    EXPECT_TRUE(error.contains(caso.dice)) << cual << error.toStdString();
  }
}

// On Qt's offscreen platform, where no box can be answered: a start that
// fails (three words; a wrong password) says why on standard error and ends
// by itself with status 1.
TEST_F(Ejecutable, UnArranqueFallidoSinQuienRespondaLoDiceYTermina) {
  const struct {
    QStringList palabras;
    QStringList dice;
  } casos[] = {
      {{"DEMO", "demo", dir.path() + "/"},
       {" USUARIO CLAVE CARPETA_INSTALACION VERSION\n", "son incorrectos\nContactarse con el Administrador del Sistema"}},
      {{"DEMO", "otra", dir.path() + "/", "1.0"},
       {"El Nombre/Contraseña son Incorrectos", "No se puede realizar la conexión con el usuario: DEMO"}},
  };
  for (const auto& caso : casos) {
    const std::string cual = caso.palabras.join(' ').toStdString();
    QProcess p;
    arrancar(p, caso.palabras);
    ASSERT_TRUE(p.waitForFinished(pruebas::kEsperaProceso)) << cual << pruebas::informeDe(p).toStdString();
    const QString error = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << cual << error.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << cual << error.toStdString();
    for (const QString& parte : caso.dice) EXPECT_TRUE(error.contains(parte)) << cual << error.toStdString();
  }
}

}  // namespace
