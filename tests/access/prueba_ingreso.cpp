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
#include "ArranqueDePrueba.h"

namespace {

using NalvoMain::Arranque;

// Each start-up gets a fresh database: it writes the day's check.
class Ingreso : public pruebas::ArranqueDePrueba {
 protected:
  // Ends the run as the process would: the connections close, the server
  // rolls back what they had begun.
  void terminarCorrida() { cerrarConexiones(); }
  QString chequeosDeHoy() {
    return escalar("SELECT count(*) || ':' || coalesce(string_agg(resultado, ','), '') FROM owner_nalvo.qmb_valida_asientos");
  }
  // An audit row this user's earlier run left open from this OS account.
  QString filaAbandonada(const QString& usuario) {
    // Written as the schema writes it, then given to the user (whom the
    // audit routines may not serve: blocked and unknown users among them).
    ejecutarAdmin("INSERT INTO owner_nalvo.auditoria (cod_auditoria, sistema, tarea, usr_win) "
                  "VALUES (nextval('owner_nalvo.cod_audit_seq'), 'Quimbalda', 'INGRESOS', '" +
                  plataforma::usuarioSistemaOperativo() + "'); UPDATE owner_nalvo.auditoria SET usuario = '" + usuario +
                  "' WHERE cod_auditoria = currval('owner_nalvo.cod_audit_seq')");
    return escalar("SELECT max(cod_auditoria) FROM owner_nalvo.auditoria WHERE usuario='" + usuario + "'");
  }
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
  ejecutarAdmin("CREATE OR REPLACE FUNCTION owner_nalvo.valida_asientos_inicio(p_ejercicio integer) RETURNS integer "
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
  } casos[] = {{"BLOQUEADO", {122}}, {"PARCIAL", {122}}, {"SINMENU", {124}}, {"AJENO", {123}}};
  // Only an upper-case N is an enabled user.
  ejecutarAdmin("UPDATE owner_nalvo.usuarios SET estado_usuario='n' WHERE usuario='PARCIAL'");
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
  // The writers' group is the cluster's, derived from the state too: PARCIAL
  // enabled again is a writer again for the other databases of the run.
  ejecutarAdmin("UPDATE owner_nalvo.usuarios SET estado_usuario='N' WHERE usuario='PARCIAL'");
}

TEST_F(Ingreso, SinLaConfiguracionInicialNoSeLeenLosUsuarios) {
  pruebas::GuionInteraccion guion;
  ejecutarAdmin("DELETE FROM owner_nalvo.config WHERE nombre_parametro='MUNICIPALIDAD'");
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
    ejecutarAdmin("DELETE FROM owner_nalvo.qmb_valida_asientos");
    ejecutarAdmin(QString("CREATE OR REPLACE FUNCTION owner_nalvo.valida_asientos_inicio(p_ejercicio integer) RETURNS integer "
                  "LANGUAGE sql AS '%1'").arg(c.cuerpo));
    EXPECT_EQ(iniciar("DEMO"), Arranque::VentanaPrincipal) << c.cuerpo;
    EXPECT_EQ(chequeosDeHoy(), c.registrado) << c.cuerpo;
    ASSERT_EQ(guion->textos().size(), c.mensajes) << c.cuerpo << guion->textos().join('|').toStdString();
    terminarCorrida();
  }
  pruebas::GuionInteraccion guion;
  ejecutarAdmin("DELETE FROM owner_nalvo.qmb_valida_asientos");
  ejecutarAdmin("CREATE OR REPLACE FUNCTION owner_nalvo.valida_asientos_inicio(p_ejercicio integer) RETURNS integer "
        "LANGUAGE sql AS 'SELECT 1'");
  iniciar("DEMO");
  EXPECT_EQ(guion->textos(), QStringList{"Comuníquese con el Administrador del sistema informándole que hay asientos con errores."});
  EXPECT_EQ(guion->titulos(), QStringList{"Error"});
}

// A user who may only consult is warned as everybody is, but records no
// outcome: a row of the day would switch the check off for the writers.
TEST_F(Ingreso, QuienSoloConsultaNoRegistraElChequeoDelDia) {
  pruebas::GuionInteraccion guion;
  ejecutarAdmin("CREATE OR REPLACE FUNCTION owner_nalvo.valida_asientos_inicio(p_ejercicio integer) RETURNS integer "
                "LANGUAGE sql AS 'SELECT 1'");
  ASSERT_EQ(iniciar("CONSULTA"), Arranque::VentanaPrincipal);
  EXPECT_EQ(guion->textos(),
            QStringList{"Comuníquese con el Administrador del sistema informándole que hay asientos con errores."});
  EXPECT_EQ(chequeosDeHoy(), "0:");
  terminarCorrida();
  ASSERT_EQ(iniciar("DEMO"), Arranque::VentanaPrincipal);
  EXPECT_EQ(chequeosDeHoy(), "1:error");
  Acceso::VentanaPrincipal()->close();
}

TEST_F(Ingreso, OtraSesionDesdeOtraComputadoraDetieneElInicio) {
  pruebas::GuionInteraccion guion;
  const QString abandonada = filaAbandonada("DEMO");
  abrirOtra("otra-pc");
  EXPECT_EQ(iniciar("DEMO"), Arranque::Terminar);
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains("Terminal [otra-pc]")) << guion->textos()[0].toStdString();
  EXPECT_EQ(chequeosDeHoy(), "0:");
  // The rows left open are closed before the other sessions are told: the
  // close stands even though the start stops.
  terminarCorrida();
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.auditoria WHERE cod_auditoria=" + abandonada), "A");
}

TEST_F(Ingreso, UnaSesionViejaEnEstaComputadoraSeTerminaYElInicioSigue) {
  pruebas::GuionInteraccion guion;
  auto& vieja = abrirOtra(FyG_NalvoDov::TerminalPropia());
  guion->respuestasMensaje = {plataforma::RespSi};
  EXPECT_EQ(iniciar("DEMO"), Arranque::VentanaPrincipal);
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].startsWith(mensaje(585).section('@', 0, 0) + "DEMO")) << guion->textos()[0].toStdString();
  EXPECT_FALSE(vieja.ejecutar("SELECT 1"));
  EXPECT_EQ(chequeosDeHoy(), "1:ok");
}

}  // namespace
