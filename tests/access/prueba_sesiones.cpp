// Other sessions of the same user: refused from another computer, offered
// for ending on this one.

#include "SesionDePrueba.h"
#include "access/FyG_NalvoDov.h"
#include "platform/Entorno.h"
#include "platform/Interaccion.h"

namespace {

using FyG_NalvoDov::CondicionProcesoPropio;

TEST(ProcesoPropio, CondicionSegunLaFormaDeLaIdentificacion) {
  EXPECT_EQ(CondicionProcesoPropio("4242"), " nro_proceso <> '4242'");
  EXPECT_EQ(CondicionProcesoPropio("pc-1/77:501"), " not nro_proceso like 'pc-1/77:%'");
  // LIKE's own wildcards and an apostrophe in the identification match only themselves.
  EXPECT_EQ(CondicionProcesoPropio("o'_b%/7:1"), " not nro_proceso like 'o''\\_b\\%/7:%'");
}

TEST(TerminalPublicada, DosComputadorasQueEmpiezanIgualNoSonUna) {
  const QString a = QStringLiteral("tesoreria-municipal-puesto-01.villaserena.gob");
  const QString b = QStringLiteral("tesoreria-municipal-puesto-02.villaserena.gob");
  EXPECT_NE(plataforma::terminalPublicada(a), plataforma::terminalPublicada(b));
  EXPECT_EQ(plataforma::terminalPublicada(a), plataforma::terminalPublicada(QString(a)));
  EXPECT_TRUE(plataforma::terminalPublicada(a).startsWith(QStringLiteral("tesoreria-mu")));
  for (const QString& nombre : {a, QStringLiteral("contaduría-ñandú-puesto-0001")})
    EXPECT_LE(plataforma::terminalPublicada(nombre).toUtf8().size(), 25) << nombre.toStdString();
  // A name that fits is published as it is.
  EXPECT_EQ(plataforma::terminalPublicada(QStringLiteral("otra-pc")), QStringLiteral("otra-pc"));
  // The process id always survives the server's cut of the application name.
  EXPECT_LE(plataforma::nombreAplicacion(QStringLiteral("Contabilidad")).toUtf8().size(), 63);
}

class Sesiones : public pruebas::SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (HasFatalFailure()) return;
    conectarComo("DEMO");
  }
  static bool viva(plataforma::Conexion& c) { return c.ejecutar("SELECT 1"); }

  pruebas::GuionInteraccion guion;
};

TEST_F(Sesiones, SoloLasPropiasNoCuentan) {
  abrirOtra("otra-pc", "Quimbalda", "CONSULTA");
  EXPECT_FALSE(FyG_NalvoDov::ExisteOtraSesion("DEMO"));
  EXPECT_TRUE(guion->registros.empty());
}

TEST_F(Sesiones, DesdeOtraComputadoraSeRechaza) {
  abrirOtra("otra-pc", "Contabilidad");
  EXPECT_TRUE(FyG_NalvoDov::ExisteOtraSesion("DEMO"));
  EXPECT_EQ(guion->textos(),
            QStringList{mensaje(208).replace('@', "DEMO se encuentra conectado:\r     Usuario Windows [juan].\r"
                                                  "     Terminal [otra-pc].\r     Programa [Contabilidad].")});
}

TEST_F(Sesiones, LasDeEstaComputadoraSeOfrecenYSeTerminan) {
  auto& vieja = abrirOtra(FyG_NalvoDov::TerminalPropia());
  auto& otraVieja = abrirOtra(FyG_NalvoDov::TerminalPropia(), "Contabilidad");
  guion->respuestasMensaje = {plataforma::RespSi};
  EXPECT_FALSE(FyG_NalvoDov::ExisteOtraSesion("DEMO"));
  ASSERT_EQ(guion->registros.size(), 1u) << guion->textos().join('|').toStdString();
  const auto& pedido = guion->registros[0].mensaje;
  // One line per program, oldest session first.
  const QString lista = "\r     Programa [Quimbalda]\r     Programa [Contabilidad]";
  QString esperado = mensaje(585);
  esperado.replace(esperado.indexOf('@'), 1, "DEMO");
  esperado.replace(esperado.indexOf('@'), 1, lista);
  EXPECT_EQ(pedido.texto, esperado);
  EXPECT_FALSE(viva(vieja));
  EXPECT_FALSE(viva(otraVieja));
  EXPECT_TRUE(viva(*ConexionPrincipal) && viva(*ConexionAuditoria) && viva(*ConexionAuxiliar));
}

TEST_F(Sesiones, SiNoSeAceptaNoSeTerminaNada) {
  auto& vieja = abrirOtra(FyG_NalvoDov::TerminalPropia());
  guion->respuestasMensaje = {plataforma::RespNo};
  EXPECT_TRUE(FyG_NalvoDov::ExisteOtraSesion("DEMO"));
  EXPECT_EQ(guion->registros.size(), 1u);
  EXPECT_TRUE(viva(vieja));
}

TEST_F(Sesiones, SiQuedaUnaRemotaSeRechazaDespuesDeTerminarLasLocales) {
  auto& local = abrirOtra(FyG_NalvoDov::TerminalPropia());
  guion->respuestasMensaje = {plataforma::RespSi};
  // The first row decides whether local ones are offered: sessions come
  // oldest first, so the local one is offered and ended, and the remote
  // one, opened after it, is then refused by name.
  abrirOtra("otra-pc");
  EXPECT_TRUE(FyG_NalvoDov::ExisteOtraSesion("DEMO"));
  ASSERT_EQ(guion->textos().size(), 2) << guion->textos().join('|').toStdString();
  EXPECT_TRUE(guion->textos()[1].contains("Terminal [otra-pc]"));
  EXPECT_FALSE(viva(local));
}

TEST_F(Sesiones, SoloSeTerminanSesionesDelMismoUsuario) {
  auto& ajena = abrirOtra(FyG_NalvoDov::TerminalPropia(), "Quimbalda", "CONSULTA");
  const QString sid = QString::number(ajena.pidServidor());
  const QString serial = escalar("SELECT serial FROM owner_nalvo.conecciones() WHERE sid=" + sid);
  EXPECT_FALSE(ConexionPrincipal->ejecutar("SELECT owner_nalvo.FinalizarSesion(" + sid + "," + serial + ")"));
  EXPECT_TRUE(viva(ajena));
  // Nor this session itself.
  const QString propio = QString::number(ConexionPrincipal->pidServidor());
  EXPECT_FALSE(ConexionPrincipal->ejecutar("SELECT owner_nalvo.FinalizarSesion(" + propio + "," +
                                           escalar("SELECT serial FROM owner_nalvo.conecciones() WHERE sid=" + propio) +
                                           ")"));
  EXPECT_TRUE(viva(*ConexionPrincipal));
}

}  // namespace
