/*
 * Runs the program's start-up as a whole and checks what it leaves behind. Each start-up test sets
 * a command line, calls NalvoMain::Main and then looks at the dialogs caught by GuionInteraccion
 * and at the global connections. Those globals and the lock path in QB_CANDADO are shared by the
 * whole process, so the fixture resets them before each test. The last test deals with the files
 * instead: where the lock goes, who may read the logs and what happens when a link stands in their
 * place.
 */
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Globales.h"
#include "startup/NalvoMain.h"
#include "support/BaseDePruebas.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Outlives the lock the start-up keeps for the rest of the process.
QTemporaryDir dir;

class Arranque : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QB_CANDADO", (dir.path() + "/candado.lock").toUtf8());
    // The connections are globals, so one opened by an earlier test would make the checks for a
    // null connection fail.
    ConexionPrincipal.reset();
    ConexionAuditoria.reset();
    ConexionAuxiliar.reset();
  }
  void TearDown() override { qunsetenv("QB_CANDADO"); }
};

TEST_F(Arranque, OtraCopiaEnEjecucion) {
  QLockFile otra(dir.path() + "/candado.lock");
  // Held by this same process, which is enough: a second QLockFile on the path cannot take it
  // while this one lives. The zero means no waiting.
  ASSERT_TRUE(otra.tryLock(0));
  pruebas::GuionInteraccion guion;
  Func_NalvoGeneral::FijarLineaDeComandos("DEMO demo /tmp/ 1.0");
  EXPECT_EQ(NalvoMain::Main(), NalvoMain::Arranque::Terminar);
  EXPECT_EQ(guion->textos(), QStringList{"La aplicación está activa"});
  EXPECT_EQ(guion->titulos(), QStringList{"Aviso"});
  EXPECT_FALSE(ConexionPrincipal);
}

TEST_F(Arranque, TresPalabrasNoAbrenConexion) {
  pruebas::GuionInteraccion guion;
  Func_NalvoGeneral::FijarLineaDeComandos("DEMO demo /tmp/");
  // Capture has to start before Main, or the usage line would go to the real terminal and be
  // missed.
  testing::internal::CaptureStderr();
  EXPECT_EQ(NalvoMain::Main(), NalvoMain::Arranque::Terminar);
  // Also on the terminal: what the four words are.
  const std::string terminal = testing::internal::GetCapturedStderr();
  EXPECT_NE(terminal.find(" USUARIO CLAVE CARPETA_INSTALACION VERSION\n"), std::string::npos) << terminal;
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].startsWith("Los argumentos de "));
  EXPECT_TRUE(guion->textos()[0].endsWith(" son incorrectos\rContactarse con el Administrador del Sistema"));
  EXPECT_EQ(guion->titulos()[0], "ERROR");
  EXPECT_FALSE(ConexionPrincipal);
}

TEST_F(Arranque, AbreLasTresConexionesConElUsuarioEnMayusculas) {
  QB_REQUIERE_SERVIDOR();
  pruebas::BaseTemporal base("arr");
  pruebas::GuionInteraccion guion;
  // Tabs and repeated spaces separate words like a single space, and the fifth word is ignored.
  // The result is user DEMO, folder /opt/quimbalda/ and version 2.1.0.
  Func_NalvoGeneral::FijarLineaDeComandos("demo\tdemo  /opt/quimbalda/ 2.1.0 sobrante");
  NalvoMain::Main();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join("|").toStdString();
  ASSERT_TRUE(ConexionPrincipal && ConexionAuditoria && ConexionAuxiliar);
  EXPECT_TRUE(ConexionPrincipal->abierta() && ConexionAuditoria->abierta() && ConexionAuxiliar->abierta());
  EXPECT_NE(ConexionPrincipal->pidServidor(), ConexionAuditoria->pidServidor());
  // The set-up rows are read once but run on each connection (the demo's
  // sets the municipality's time zone), and each ends committed.
  for (plataforma::Conexion* c : {ConexionPrincipal.get(), ConexionAuditoria.get(), ConexionAuxiliar.get()}) {
    plataforma::Recordset rs;
    // The transaction id is NULL as long as the current transaction has written nothing, so "t"
    // means that no write from the set-up is still pending.
    ASSERT_TRUE(rs.abrir(*c, "SELECT current_setting('TimeZone'), current_setting('standard_conforming_strings'), "
                             "pg_current_xact_id_if_assigned() IS NULL"));
    EXPECT_EQ(rs.campo(0).texto(), "America/Argentina/Buenos_Aires");
    EXPECT_EQ(rs.campo(1).texto(), "on");
    EXPECT_EQ(rs.campo(2).texto(), "t");
  }
  EXPECT_EQ(UsuarioActual, "DEMO");
  EXPECT_EQ(RutaInstalacion, "/opt/quimbalda/");
  EXPECT_EQ(VersionSistema, "2.1.0");
  EXPECT_FALSE(UsuarioWindows.isEmpty());
  // The globals outlive base, so they are closed before its destructor removes the database they
  // are connected to.
  ConexionPrincipal.reset();
  ConexionAuditoria.reset();
  ConexionAuxiliar.reset();
}

TEST_F(Arranque, ClaveIncorrectaSoloIntentaLaPrimeraConexion) {
  QB_REQUIERE_SERVIDOR();
  pruebas::BaseTemporal base("arr");
  pruebas::GuionInteraccion guion;
  Func_NalvoGeneral::FijarLineaDeComandos("demo mala /tmp/ 1.0");
  EXPECT_EQ(NalvoMain::Main(), NalvoMain::Arranque::Terminar);
  // One message for the wrong password and one for giving up; trying the other two connections
  // would add more.
  ASSERT_EQ(guion->textos().size(), 2);
  EXPECT_EQ(guion->textos()[0], "El Nombre/Contraseña son Incorrectos");
  EXPECT_EQ(guion->textos()[1], "No se puede realizar la conexión con el usuario: DEMO\rContactarse con el Administrador del Sistema");
  EXPECT_FALSE(ConexionAuditoria);
}

}  // namespace

namespace {

// Looks only at the group and other bits; a single one of the six is enough to return false.
bool soloDelUsuario(const QString& ruta) {
  const auto p = QFileInfo(ruta).permissions();
  return !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                QFileDevice::WriteOther | QFileDevice::ExeOther));
}

// The single-copy lock lives in a folder only this account can touch, and
// the files the program writes are this account's alone, never written
// through a link someone else left in their place.
TEST(ArchivosPropios, CandadoYRegistrosSoloDelUsuario) {
  QTemporaryDir runtime;
  const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  qunsetenv("QB_CANDADO");
  const QString carpeta = runtime.path() + "/quimbalda";
  // The call also creates the folder, whose permissions are checked next.
  EXPECT_EQ(NalvoMain::RutaCandado(), carpeta + "/quimbalda.lock");
  EXPECT_TRUE(soloDelUsuario(carpeta));
  // Another account's link in its place is refused, not followed.
  QTemporaryDir ajena;
  // rmdir removes only empty folders, so this also shows that asking for the path does not create
  // the lock file.
  ASSERT_TRUE(QDir(runtime.path()).rmdir("quimbalda"));
  ASSERT_TRUE(QFile::link(ajena.path(), carpeta));
  EXPECT_EQ(NalvoMain::RutaCandado(), QString());
  qputenv("XDG_RUNTIME_DIR", antes);

  const QString log = ajena.filePath("Sql.log");
  ASSERT_TRUE(Func_NalvoLogs::AgregarAlArchivo(log, {"uno"}));
  EXPECT_TRUE(soloDelUsuario(log));
  const QString otro = ajena.filePath("otro.txt");
  QFile f(otro);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("ajeno") == 5);
  f.close();
  ASSERT_TRUE(QFile::link(otro, ajena.filePath("Enlace.log")));
  // Refusing is not enough: the file behind the link is read again below to show that it was not
  // touched.
  EXPECT_FALSE(Func_NalvoLogs::AgregarAlArchivo(ajena.filePath("Enlace.log"), {"dos"}));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "ajeno");
}

}  // namespace
