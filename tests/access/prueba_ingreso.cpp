// The start-up as a user meets it: the four words of a demo user lead to the
// main window, each refusal ends the program with nothing committed, and
// the work done on the way (abandoned audit rows, the daily entry check,
// other sessions).

#include "access/PasosAcceso.h"
#include "access/frmInicio.h"
#include "access/FyG_NalvoDov.h"
#include "platform/Entorno.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "startup/NalvoMain.h"
#include "support/BaseDePruebas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QTemporaryDir carpeta;  // outlives the single-copy lock the start-up keeps

using NalvoMain::Arranque;

class Ingreso : public ::testing::Test {
 protected:
  void SetUp() override {
    QB_REQUIERE_SERVIDOR();
    qputenv("QB_CANDADO", (carpeta.path() + "/candado.lock").toUtf8());
    base = std::make_unique<pruebas::BaseTemporal>("ingreso");
    Acceso::RegistrarPasosInicio();
    OwnerBase.clear();
    CodUsuario = 0;
  }
  void TearDown() override {
    otras.clear();
    ConexionPrincipal.reset();
    ConexionAuditoria.reset();
    ConexionAuxiliar.reset();
    base.reset();
    qunsetenv("QB_CANDADO");
  }

  Arranque iniciar(const QString& usuario) {
    Func_NalvoGeneral::FijarLineaDeComandos(usuario + " " + usuario.toLower() + " " + carpeta.path() + "/ 1.0.0");
    return NalvoMain::Main();
  }
  // Ends the run as the process would: the connections close, the server
  // rolls back what they had begun.
  void terminarCorrida() {
    ConexionPrincipal.reset();
    ConexionAuditoria.reset();
    ConexionAuxiliar.reset();
  }
  QString escalar(const QString& sql) {
    std::shared_ptr<plataforma::ResultadoSQL> r;
    auto& adm = base->admin();
    if (!adm.ejecutar(sql, &r)) return "ERROR: " + adm.ultimoError().mensaje;
    if (!r || r->filas() == 0) return "<sin filas>";
    return r->esNulo(0, 0) ? "<null>" : r->texto(0, 0);
  }
  void admin(const QString& sql) {
    auto& adm = base->admin();
    ASSERT_TRUE(adm.ejecutar(sql) && adm.ejecutar("COMMIT")) << adm.ultimoError().mensaje.toStdString();
  }
  QString mensaje(int codigo) {
    return escalar("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=" + QString::number(codigo));
  }
  QString chequeosDeHoy() {
    return escalar("SELECT count(*) || ':' || coalesce(string_agg(resultado, ','), '') FROM owner_nalvo.qmb_valida_asientos");
  }
  static QString claveBase(const QString& usuario) {
    QString al = usuario.toLower();
    std::reverse(al.begin(), al.end());
    return '#' + usuario.toLower() + al;
  }
  // A session of the user from another run of a program of the family.
  plataforma::Conexion& abrirOtra(const QString& usuario, const QString& computadora) {
    auto c = std::make_unique<plataforma::Conexion>();
    plataforma::ParametrosConexion p;
    p.usuario = usuario;
    p.clave = claveBase(usuario);
    p.aplicacion = "Quimbalda|" + computadora + "|juan|" + QString::number(800000 + int(otras.size()));
    EXPECT_TRUE(c->abrir(p)) << c->ultimoError().mensaje.toStdString();
    otras.push_back(std::move(c));
    return *otras.back();
  }
  // An audit row this user's earlier run left open from this OS account.
  QString filaAbandonada(const QString& usuario) {
    admin("SET SESSION AUTHORIZATION \"" + usuario + "\"; "
          "INSERT INTO owner_nalvo.auditoria (cod_auditoria, sistema, tarea, usr_win) "
          "VALUES (nextval('owner_nalvo.cod_audit_seq'), 'Quimbalda', 'INGRESOS', '" +
          plataforma::usuarioSistemaOperativo() + "'); RESET SESSION AUTHORIZATION");
    return escalar("SELECT max(cod_auditoria) FROM owner_nalvo.auditoria WHERE usuario='" + usuario + "'");
  }

  std::unique_ptr<pruebas::BaseTemporal> base;
  std::vector<std::unique_ptr<plataforma::Conexion>> otras;
};

TEST_F(Ingreso, ElUsuarioDeDemostracionLlegaALaVentanaPrincipal) {
  pruebas::GuionInteraccion guion;
  const QString abandonada = filaAbandonada("DEMO");
  ASSERT_EQ(iniciar("DEMO"), Arranque::VentanaPrincipal);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  ASSERT_TRUE(Acceso::VentanaPrincipal());
  EXPECT_TRUE(Acceso::VentanaPrincipal()->isVisible());
  EXPECT_EQ(Acceso::VentanaPrincipal()->windowTitle(), "Municipalidad de Villa Serena - Sistema de Tesorería");
  EXPECT_EQ(OwnerBase, "OWNER_NALVO");
  EXPECT_EQ(CodUsuario, 1);
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.auditoria WHERE cod_auditoria=" + abandonada), "A");
  EXPECT_EQ(chequeosDeHoy(), "1:ok");

  // A second start the same day runs no check and writes nothing.
  admin("CREATE OR REPLACE FUNCTION owner_nalvo.valida_asientos_inicio(p_ejercicio integer) RETURNS integer "
        "LANGUAGE sql AS 'SELECT 1'");
  ASSERT_EQ(iniciar("DEMO"), Arranque::VentanaPrincipal);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_EQ(chequeosDeHoy(), "1:ok");
  Acceso::VentanaPrincipal()->close();
}

TEST_F(Ingreso, CadaRechazoTieneSuMensajeYNoConfirmaNada) {
  struct Caso {
    const char* usuario;
    std::vector<int> mensajes;
  } casos[] = {{"BLOQUEADO", {122}}, {"SINMENU", {124}}, {"AJENO", {123}}};
  for (const auto& c : casos) {
    pruebas::GuionInteraccion guion;
    const QString abandonada = filaAbandonada(c.usuario);
    const frmInicio* antes = Acceso::VentanaPrincipal();
    EXPECT_EQ(iniciar(c.usuario), Arranque::Terminar) << c.usuario;
    QStringList esperados;
    for (int m : c.mensajes) esperados << mensaje(m);
    EXPECT_EQ(guion->textos(), esperados) << c.usuario;
    EXPECT_EQ(Acceso::VentanaPrincipal(), antes) << c.usuario;
    terminarCorrida();
    EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.auditoria WHERE cod_auditoria=" + abandonada), "I") << c.usuario;
    EXPECT_EQ(chequeosDeHoy(), "0:") << c.usuario;
  }
}

TEST_F(Ingreso, SinLaConfiguracionInicialNoSeLeenLosUsuarios) {
  pruebas::GuionInteraccion guion;
  admin("DELETE FROM owner_nalvo.config WHERE nombre_parametro='MUNICIPALIDAD'");
  EXPECT_EQ(iniciar("DEMO"), Arranque::Terminar);
  EXPECT_EQ(guion->textos(), QStringList({mensaje(48), mensaje(37)}));
  EXPECT_EQ(CodUsuario, 0);
}

TEST_F(Ingreso, ElChequeoDiarioNoDetieneElInicio) {
  struct Caso {
    const char* cuerpo;
    const char* registrado;
    int mensajes;
  } casos[] = {
      {"SELECT 1", "1:error", 1},
      {"SELECT NULL::integer", "0:", 0},
      {"SELECT 1/0", "0:", 1},  // the failed query's own message
  };
  for (const auto& c : casos) {
    pruebas::GuionInteraccion guion;
    admin("DELETE FROM owner_nalvo.qmb_valida_asientos");
    admin(QString("CREATE OR REPLACE FUNCTION owner_nalvo.valida_asientos_inicio(p_ejercicio integer) RETURNS integer "
                  "LANGUAGE sql AS '%1'").arg(c.cuerpo));
    EXPECT_EQ(iniciar("DEMO"), Arranque::VentanaPrincipal) << c.cuerpo;
    EXPECT_EQ(chequeosDeHoy(), c.registrado) << c.cuerpo;
    ASSERT_EQ(guion->textos().size(), c.mensajes) << c.cuerpo << guion->textos().join('|').toStdString();
    terminarCorrida();
  }
  pruebas::GuionInteraccion guion;
  admin("DELETE FROM owner_nalvo.qmb_valida_asientos");
  admin("CREATE OR REPLACE FUNCTION owner_nalvo.valida_asientos_inicio(p_ejercicio integer) RETURNS integer "
        "LANGUAGE sql AS 'SELECT 1'");
  iniciar("DEMO");
  EXPECT_EQ(guion->textos(), QStringList{"Comuníquese con el Administrador del sistema informándole que hay asientos con errores."});
  EXPECT_EQ(guion->titulos(), QStringList{"Error"});
}

TEST_F(Ingreso, OtraSesionDesdeOtraComputadoraDetieneElInicio) {
  pruebas::GuionInteraccion guion;
  abrirOtra("DEMO", "otra-pc");
  EXPECT_EQ(iniciar("DEMO"), Arranque::Terminar);
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains("Terminal [otra-pc]")) << guion->textos()[0].toStdString();
  EXPECT_EQ(chequeosDeHoy(), "0:");
}

TEST_F(Ingreso, UnaSesionViejaEnEstaComputadoraSeTerminaYElInicioSigue) {
  pruebas::GuionInteraccion guion;
  auto& vieja = abrirOtra("DEMO", FyG_NalvoDov::TerminalPropia());
  guion->respuestasMensaje = {plataforma::RespSi};
  EXPECT_EQ(iniciar("DEMO"), Arranque::VentanaPrincipal);
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].startsWith(mensaje(585).section('@', 0, 0) + "DEMO")) << guion->textos()[0].toStdString();
  EXPECT_FALSE(vieja.ejecutar("SELECT 1"));
  EXPECT_EQ(chequeosDeHoy(), "1:ok");
}

}  // namespace
