// The program's connections as the server sees them: what an idle one
// holds, what its set-up rows may change, and a connection that is lost.

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "support/BaseDePruebas.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

class Conexiones : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!pruebas::hayServidor()) return;
    base = new pruebas::BaseTemporal("conexiones");
    auto& adm = base->admin();
    // DEMO's set-up rows turn off the standard meaning of backslashes and
    // write a row, as an administrator's rows might.
    for (const char* fila : {"SET standard_conforming_strings = off", "SET lock_timeout = ''3s''",
                             "INSERT INTO owner_nalvo.semaforo (codigo) VALUES (''ARRANQUE'') ON CONFLICT DO NOTHING"})
      ASSERT_TRUE(adm.ejecutar(QStringLiteral("INSERT INTO owner_nalvo.parametrosbasexusuario "
                                              "(habilitado, sistema, usuario, queryparametro) VALUES "
                                              "('S', 'TODOS', 'DEMO', '%1')")
                                   .arg(QString::fromLatin1(fila))))
          << adm.ultimoError().mensaje.toStdString();
    ASSERT_TRUE(adm.ejecutar("CREATE TABLE owner_nalvo.prueba_ocio (n int)"));
    ASSERT_TRUE(adm.ejecutar("GRANT ALL ON owner_nalvo.prueba_ocio TO quimbalda_usuarios"));
    ASSERT_TRUE(adm.ejecutar("COMMIT"));
  }
  static void TearDownTestSuite() {
    ConexionPrincipal.reset();
    ConexionAuditoria.reset();
    delete base;
    base = nullptr;
  }
  void SetUp() override {
    QB_REQUIERE_SERVIDOR();
    pruebas::GuionInteraccion g;
    ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionPrincipal, "DEMO", "demo")) << g->textos().join("|").toStdString();
    OwnerBase = "OWNER_NALVO";
  }
  void TearDown() override {
    ConexionPrincipal.reset();
    ConexionAuditoria.reset();
  }

  // A schema change as an upgrade makes it, waiting at most a moment for
  // the locks; undone afterwards. True when it got them.
  static bool cambioDeEsquema() {
    auto& adm = base->admin();
    const bool ok = adm.ejecutar("SET lock_timeout = '300ms'") &&
                    adm.ejecutar("ALTER TABLE owner_nalvo.versiones ADD COLUMN prueba int");
    adm.ejecutar("ROLLBACK");
    return ok;
  }
  static QString valor(plataforma::Conexion& c, const QString& sql) {
    plataforma::Recordset rs;
    return rs.abrir(c, sql) && !rs.Eof() ? rs.campo(0).texto() : QStringLiteral("<nada>");
  }

  static inline pruebas::BaseTemporal* base = nullptr;
};

TEST_F(Conexiones, UnProgramaOciosoNoDetieneUnCambioDeEsquema) {
  plataforma::Conexion& c = *ConexionPrincipal;
  ASSERT_EQ(valor(c, "SELECT count(*) FROM owner_nalvo.versiones"), "2");
  EXPECT_FALSE(cambioDeEsquema()) << "a read's share lock lasts as long as its transaction";
  EXPECT_TRUE(c.liberarSiOciosa());
  EXPECT_TRUE(cambioDeEsquema());

  // What the session set stays; work goes on as before, statement by statement.
  ASSERT_TRUE(c.ejecutar("SET TimeZone = 'UTC'"));
  ASSERT_EQ(valor(c, "SELECT count(*) FROM owner_nalvo.versiones"), "2");
  EXPECT_TRUE(c.liberarSiOciosa());
  EXPECT_FALSE(c.liberarSiOciosa()) << "nothing ran since";
  EXPECT_EQ(valor(c, "SHOW TimeZone"), "UTC");
  EXPECT_FALSE(c.ejecutar("SELECT * FROM owner_nalvo.no_existe"));
  EXPECT_TRUE(c.ejecutar("INSERT INTO owner_nalvo.prueba_ocio VALUES (1)"));
  EXPECT_TRUE(c.ejecutar("ROLLBACK"));
}

TEST_F(Conexiones, LoQueRetieneUnTrabajoEnCursoNoSeSuelta) {
  plataforma::Conexion& c = *ConexionPrincipal;
  const struct {
    const char* caso;
    QStringList sentencias;
  } casos[] = {
      {"una fila bloqueada", {"SELECT * FROM owner_nalvo.semaforo WHERE codigo = 'QMB_CHEQUES' FOR UPDATE"}},
      {"una fila escrita", {"INSERT INTO owner_nalvo.prueba_ocio VALUES (2)"}},
      {"un savepoint abierto", {"SAVEPOINT PROPIO", "SELECT count(*) FROM owner_nalvo.versiones"}},
      {"uno de dos savepoints", {"SAVEPOINT UNO", "SAVEPOINT DOS", "RELEASE SAVEPOINT DOS",
                                 "SELECT count(*) FROM owner_nalvo.versiones"}},
  };
  for (const auto& caso : casos) {
    for (const QString& s : caso.sentencias) ASSERT_TRUE(c.ejecutar(s)) << caso.caso;
    ASSERT_TRUE(c.ejecutar("SELECT count(*) FROM owner_nalvo.versiones")) << caso.caso;
    EXPECT_FALSE(c.liberarSiOciosa()) << caso.caso;
    EXPECT_FALSE(cambioDeEsquema()) << caso.caso;
    ASSERT_TRUE(c.ejecutar("ROLLBACK"));
  }
  // A savepoint released, or rolled back to and released, holds nothing more.
  ASSERT_TRUE(c.ejecutar("SAVEPOINT X"));
  ASSERT_TRUE(c.ejecutar("SELECT count(*) FROM owner_nalvo.versiones"));
  ASSERT_TRUE(c.ejecutar("ROLLBACK TO SAVEPOINT X"));
  ASSERT_TRUE(c.ejecutar("RELEASE SAVEPOINT X"));
  EXPECT_TRUE(c.liberarSiOciosa());
  EXPECT_TRUE(cambioDeEsquema());
}

TEST_F(Conexiones, LasFilasDeConfiguracionTerminanConfirmadas) {
  // The first connection's set-up row wrote; the second ran the same row
  // without waiting for it (its lock timeout would have failed the start).
  pruebas::GuionInteraccion g;
  EXPECT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionAuditoria, "DEMO", "demo")) << g->textos().join("|").toStdString();
  std::shared_ptr<plataforma::ResultadoSQL> r;
  ASSERT_TRUE(base->admin().ejecutar("SELECT count(*) FROM owner_nalvo.semaforo WHERE codigo = 'ARRANQUE'", &r));
  EXPECT_EQ(r->texto(0, 0), "1");
  EXPECT_TRUE(cambioDeEsquema()) << "a just-opened connection holds nothing";
}

TEST_F(Conexiones, LasComillasSeDuplicanAunqueUnaFilaApagueLasCadenasEstandar) {
  plataforma::Conexion& c = *ConexionPrincipal;
  EXPECT_EQ(valor(c, "SHOW standard_conforming_strings"), "on");
  // With backslashes as escapes, this value would end the literal early and
  // run what follows it.
  const QString peligroso = QStringLiteral("a\\'; SELECT 'inyectado");
  EXPECT_EQ(valor(c, "SELECT " + plataforma::literalTexto(peligroso)), peligroso);
}

TEST_F(Conexiones, UnaConexionPerdidaSeAvisaUnaVez) {
  pruebas::GuionInteraccion guion;
  int fines = 0;
  Func_NalvoErrores::FijarFinPorConexionPerdida([&] { ++fines; });
  std::shared_ptr<plataforma::ResultadoSQL> r;
  ASSERT_TRUE(base->admin().ejecutar(
      "SELECT pg_terminate_backend(" + QString::number(ConexionPrincipal->pidServidor()) + ", 5000)", &r));
  base->admin().ejecutar("COMMIT");
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("SELECT 1"));
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("SELECT 2", false));
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, "SELECT 3");
  Func_NalvoErrores::MostrarMensaje(1);
  EXPECT_EQ(fines, 1);
  ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join("|").toStdString();
  EXPECT_TRUE(guion->textos()[0].startsWith("Se perdió la conexión con la base de datos"));
  EXPECT_TRUE(Func_NalvoErrores::ConexionPerdida());
  Func_NalvoErrores::FijarFinPorConexionPerdida({});
  Func_NalvoErrores::ReiniciarConexionPerdida();
}

// A connection the server refuses for a reason other than the password
// is told with the server's own description and code; with no server to
// reach, nothing is told here (the start-up says it cannot connect).
TEST_F(Conexiones, UnRechazoDelServidorSeDiceConSuDescripcionYSuNumero) {
  auto& adm = base->admin();
  const QString rol = QStringLiteral("QB_LIMITE_%1").arg(QCoreApplication::applicationPid());
  // Its typed password is "lim" (the database knows it turned as every user's).
  ASSERT_TRUE(adm.ejecutar(QStringLiteral("CREATE ROLE \"%1\" LOGIN CONNECTION LIMIT 0 PASSWORD '#limmil'").arg(rol)));
  ASSERT_TRUE(adm.ejecutar("COMMIT"));
  struct Caso {
    const char* nombre;
    QString usuario, clave;
    std::vector<std::pair<const char*, const char*>> entorno;
    QString mensaje;  // empty: nothing told
  };
  const std::vector<Caso> casos = {
      {"sin base", "DEMO", "demo", {{"PGDATABASE", "qb_no_existe"}}, "Number: 3D000"},
      {"sin lugar para el rol", rol, "lim", {}, "Number: 53300"},
      {"sin servidor", "DEMO", "demo", {{"PGHOST", "127.0.0.1"}, {"PGPORT", "1"}}, QString()},
      {"clave", "DEMO", "mala", {}, "El Nombre/Contraseña son Incorrectos"},
  };
  for (const Caso& c : casos) {
    std::vector<std::pair<const char*, QByteArray>> antes;
    for (const auto& [variable, valor] : c.entorno) {
      antes.emplace_back(variable, qgetenv(variable));
      qputenv(variable, valor);
    }
    pruebas::GuionInteraccion guion;
    std::unique_ptr<plataforma::Conexion> conexion;
    EXPECT_FALSE(Func_NalvoGeneral::ConectarBase(conexion, c.usuario, c.clave)) << c.nombre;
    for (const auto& [variable, valor] : antes)
      if (valor.isNull()) qunsetenv(variable); else qputenv(variable, valor);
    if (c.mensaje.isEmpty()) {
      EXPECT_TRUE(guion->textos().isEmpty()) << c.nombre << ": " << guion->textos().join("|").toStdString();
      continue;
    }
    ASSERT_EQ(guion->textos().size(), 1) << c.nombre;
    const QString texto = guion->textos()[0];
    EXPECT_TRUE(texto.contains(c.mensaje)) << c.nombre << ": " << texto.toStdString();
    // The server's description, without the place in its source.
    if (c.mensaje.startsWith("Number")) {
      EXPECT_TRUE(texto.endsWith("\r\rContactarse con el Administrador del Sistema")) << texto.toStdString();
      EXPECT_FALSE(texto.contains(".c:")) << texto.toStdString();
      EXPECT_EQ(guion->titulos()[0], "ERROR");
    }
  }
  adm.ejecutar(QStringLiteral("DROP ROLE \"%1\"").arg(rol));
  adm.ejecutar("COMMIT");
}

}  // namespace
