#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "startup/NalvoMain.h"
#include "support/BaseDePruebas.h"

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
    ConexionPrincipal.reset();
    ConexionAuditoria.reset();
    ConexionAuxiliar.reset();
  }
  void TearDown() override { qunsetenv("QB_CANDADO"); }
};

TEST_F(Arranque, OtraCopiaEnEjecucion) {
  QLockFile otra(dir.path() + "/candado.lock");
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
  Func_NalvoGeneral::FijarLineaDeComandos("demo\tdemo  /opt/quimbalda/ 2.1.0 sobrante");
  NalvoMain::Main();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join("|").toStdString();
  ASSERT_TRUE(ConexionPrincipal && ConexionAuditoria && ConexionAuxiliar);
  EXPECT_TRUE(ConexionPrincipal->abierta() && ConexionAuditoria->abierta() && ConexionAuxiliar->abierta());
  EXPECT_NE(ConexionPrincipal->pidServidor(), ConexionAuditoria->pidServidor());
  EXPECT_EQ(UsuarioActual, "DEMO");
  EXPECT_EQ(RutaInstalacion, "/opt/quimbalda/");
  EXPECT_EQ(VersionSistema, "2.1.0");
  EXPECT_FALSE(UsuarioWindows.isEmpty());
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
  ASSERT_EQ(guion->textos().size(), 2);
  EXPECT_EQ(guion->textos()[0], "El Nombre/Contraseña son Incorrectos");
  EXPECT_EQ(guion->textos()[1], "No se puede realizar la conexión con el usuario: DEMO\rContactarse con el Administrador del Sistema");
  EXPECT_FALSE(ConexionAuditoria);
}

}  // namespace
