/*
 * Runs the SQL layer against a temporary PostgreSQL database: connecting, the set-up rows of a
 * session, error codes, output parameters and blocks with commit. The suite creates its table,
 * procedures and set-up rows once through the admin connection, and the tests then work through
 * the global ConexionPrincipal. UltimoErrorNativo carries the code of the last statement from the
 * layer to the checks. The tests also share the rows of prueba_sql, so those that insert use
 * different ids.
 */
#include "platform/Recordset.h"
#include "startup/ConexionesInicio.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "support/BaseDePruebas.h"

#include <gtest/gtest.h>

namespace {

// The main connection outlives a single test: SetUp connects only when it is absent or closed.
// Session state such as qb.orden therefore carries over from one test to the next.
class CapaSQL : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Leaving here keeps base null, which the delete in TearDownTestSuite accepts.
    if (!pruebas::hayServidor()) return;
    base = new pruebas::BaseTemporal("sql");
    auto& adm = base->admin();
    ASSERT_TRUE(adm.ejecutar("CREATE TABLE owner_nalvo.prueba_sql (id int PRIMARY KEY, texto varchar(30))"));
    ASSERT_TRUE(adm.ejecutar("GRANT ALL ON owner_nalvo.prueba_sql TO quimbalda_usuarios"));
    // With fallar other than 1, resultado keeps the value it came in with, so a test can tell an
    // untouched INOUT parameter from one the procedure has set.
    ASSERT_TRUE(adm.ejecutar(
        "CREATE PROCEDURE owner_nalvo.marca(INOUT resultado varchar, IN fallar int) LANGUAGE plpgsql AS $$ "
        "BEGIN IF fallar = 1 THEN resultado := 'No hay saldo suficiente'; END IF; END $$"));
    ASSERT_TRUE(adm.ejecutar(
        "CREATE PROCEDURE owner_nalvo.dos_salidas(IN a int, OUT doble int, OUT texto varchar) LANGUAGE plpgsql AS $$ "
        "BEGIN doble := a * 2; texto := 'listo'; END $$"));
    // Set-up rows: each appends its letter, so the order they ran in shows.
    const char* filas[] = {
        "INSERT INTO owner_nalvo.parametrosbase (habilitado, sistema, queryparametro) VALUES ('S','Quimbalda',"
        "'SELECT set_config(''qb.orden'', current_setting(''qb.orden'', true) || ''C'', false)')",
        "INSERT INTO owner_nalvo.parametrosbase (habilitado, sistema, queryparametro) VALUES ('S','TODOS',"
        "'SELECT set_config(''qb.orden'', coalesce(current_setting(''qb.orden'', true), '''') || ''A'', false)')",
        "INSERT INTO owner_nalvo.parametrosbase (habilitado, sistema, queryparametro) VALUES ('N','TODOS',"
        "'SELECT set_config(''qb.orden'', ''deshabilitada'', false)')",
        "INSERT INTO owner_nalvo.parametrosbase (habilitado, sistema, queryparametro) VALUES ('S','Contabilidad',"
        "'SELECT set_config(''qb.orden'', ''otro sistema'', false)')",
        "INSERT INTO owner_nalvo.parametrosbasexusuario (habilitado, sistema, usuario, queryparametro) VALUES ('S','Quimbalda','DEMO',"
        "'SELECT set_config(''qb.orden'', current_setting(''qb.orden'', true) || ''E'', false)')",
        "INSERT INTO owner_nalvo.parametrosbasexusuario (habilitado, sistema, usuario, queryparametro) VALUES ('S','TODOS','DEMO',"
        "'SELECT set_config(''qb.orden'', current_setting(''qb.orden'', true) || ''D'', false)')",
        "INSERT INTO owner_nalvo.parametrosbasexusuario (habilitado, sistema, usuario, queryparametro) VALUES ('S','TODOS','CONSULTA',"
        "'SELECT set_config(''qb.orden'', ''otro usuario'', false)')",
    };
    // Only the row that appends A uses coalesce, because it must run first, when qb.orden does not
    // exist yet and current_setting gives NULL. Joining a letter to NULL gives NULL, so a C, D or
    // E that ran before it would be lost.
    for (const char* f : filas) ASSERT_TRUE(adm.ejecutar(f)) << adm.ultimoError().mensaje.toStdString();
    ASSERT_TRUE(adm.ejecutar("UPDATE owner_nalvo.parametrosbase SET orden = orden + 100 WHERE sistema = 'TODOS'"));
    // Other sessions see these rows and objects only after the commit, and the tests connect
    // through sessions of their own.
    ASSERT_TRUE(adm.ejecutar("COMMIT"));
  }
  static void TearDownTestSuite() {
    // PostgreSQL does not drop a database that still has sessions, so the connection is closed
    // before the object that holds the temporary base goes.
    ConexionPrincipal.reset();
    delete base;
    base = nullptr;
  }
  void SetUp() override {
    QB_REQUIERE_SERVIDOR();
    if (!ConexionPrincipal || !ConexionPrincipal->abierta()) {
      pruebas::GuionInteraccion g;
      ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionPrincipal, "DEMO", "demo")) << g->textos().join("|").toStdString();
    }
    // OwnerBase is a global that survives between tests, so it is set again for each one.
    OwnerBase = "OWNER_NALVO";
  }
  // Gives the first field of the first row. The text <nada> stands for a query that did not open
  // or had no rows, which keeps both apart from an empty value.
  QString escalar(const QString& sql) {
    plataforma::Recordset rs;
    FyG_Nalvo::CargarRecordset(rs, sql);
    return rs.abierto() && !rs.Eof() ? rs.campo(0).texto() : QString("<nada>");
  }
  static pruebas::BaseTemporal* base;
};
pruebas::BaseTemporal* CapaSQL::base = nullptr;

// The rows that must be left out write a word instead of a letter, so if one of them ran, its text
// would show in the result.
TEST_F(CapaSQL, LasFilasDeConfiguracionCorrenEnSuOrden) {
  // TODOS before the system, ParametrosBase before ParametrosBaseXUsuario;
  // disabled rows, other systems and other users are left out.
  EXPECT_EQ(escalar("SELECT current_setting('qb.orden')"), "ACDE");
  // DMY makes the server read 02/01/2026 as 2 January, while dates are still written in ISO form.
  EXPECT_EQ(escalar("SHOW DateStyle"), "ISO, DMY");
  EXPECT_EQ(UsuarioActual, "DEMO");
  EXPECT_EQ(ContraseniaBase, "#demoomed");
  // The text omed is part of the password above but not of the user name DEMO, so a match could
  // not come from the user.
  EXPECT_FALSE(CadenaConexion.contains("omed"));
}

TEST_F(CapaSQL, LasTresConexionesDelInicioCorrenLasFilasEnSuOrden) {
  pruebas::GuionInteraccion guion;
  ASSERT_TRUE(Func_NalvoGeneral::ConectarBases("DEMO", "demo")) << guion->textos().join("|").toStdString();
  // set_config with false lasts for the session, so each connection has to run the rows itself. A
  // second run in the same session would append again and give ACDEACDE, so ACDE also proves a
  // single run.
  for (plataforma::Conexion* c : {ConexionPrincipal.get(), ConexionAuditoria.get(), ConexionAuxiliar.get()}) {
    plataforma::Recordset rs;
    ASSERT_TRUE(rs.abrir(*c, "SELECT current_setting('qb.orden')"));
    EXPECT_EQ(rs.campo(0).texto(), "ACDE");
  }
  EXPECT_TRUE(guion->textos().isEmpty());
  // TearDownTestSuite closes only the main connection, so the other two are closed here.
  ConexionAuditoria.reset();
  ConexionAuxiliar.reset();
}

// The last argument is the error code the caller expects. An expected error still returns false
// and sets UltimoErrorNativo, but shows no message; with -1 the same duplicate key is silent too.
TEST_F(CapaSQL, ReglaDelErrorEsperado) {
  pruebas::GuionInteraccion guion;
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.prueba_sql VALUES (1, 'O''Higgins')"));
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.prueba_sql VALUES (1, 'otra')", false, 1));
  EXPECT_EQ(UltimoErrorNativo, 1);
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.prueba_sql VALUES (1, 'otra')", false, -1));
  EXPECT_TRUE(guion->textos().isEmpty());
  // Another error than the expected one is shown (its message comes from the table).
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.prueba_sql VALUES (NULL, 'x')", false, 1));
  EXPECT_EQ(UltimoErrorNativo, 1400);
  EXPECT_EQ(guion->textos().size(), 1);
  // A success sets UltimoErrorNativo back to 0. Row 1 went in before three failed statements and
  // is still there after the COMMIT, so a failure does not take earlier work with it.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.prueba_sql VALUES (2, '')"));
  EXPECT_EQ(UltimoErrorNativo, 0);
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
  // The expected text ends in a comma because row 2 holds an empty string; a NULL would show as
  // <null>.
  EXPECT_EQ(escalar("SELECT string_agg(coalesce(texto, '<null>'), ',' ORDER BY id) FROM owner_nalvo.prueba_sql"),
            "O'Higgins,");
}

TEST_F(CapaSQL, ParametrosDeSalidaConMarcador) {
  pruebas::GuionInteraccion guion;
  // Each entry gives type, direction, size and value, and after the call it holds just the
  // resulting value. The value is taken literally, quotes included, without the blank before it:
  // 'UNO' comes back with its quotes.
  std::vector<QString> p = {"adVarchar,adParamInputOutput,1000, 'UNO'", "adInteger,adParamInput,4,0"};
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQLSTPOutPut("owner_nalvo.marca(?, ?)", p));
  EXPECT_EQ(p[0], "'UNO'");
  EXPECT_EQ(p[1], "0");
  p = {"adVarchar,adParamInputOutput,1000, 'N'", "adInteger,adParamInput,4,1"};
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQLSTPOutPut("owner_nalvo.marca(?, ?)", p));
  EXPECT_EQ(p[0], "No hay saldo suficiente");
  // Output parameters have no fourth part, as nothing is sent in. With a = 21 the procedure
  // returns 42 and listo.
  p = {"adInteger,adParamInput,4,21", "adInteger,adParamOutput,4", "adVarchar,adParamOutput,20"};
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQLSTPOutPut("owner_nalvo.dos_salidas(?, ?, ?)", p));
  EXPECT_EQ(p, (std::vector<QString>{"21", "42", "listo"}));
  // A malformed description runs nothing and says why.
  p = {"adVarchar,adParamInput"};
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQLSTPOutPut("owner_nalvo.marca(?, 0)", p));
  ASSERT_EQ(guion->titulos().size(), 1);
  EXPECT_EQ(guion->titulos()[0], "Error Interno");
  EXPECT_EQ(p[0], "adVarchar,adParamInput");
}

TEST_F(CapaSQL, ProcedimientoAlmacenadoYBloqueConCommit) {
  pruebas::GuionInteraccion guion;
  std::vector<QString> nada;
  EXPECT_TRUE(FyG_Nalvo::EjecutarSQLSTP("owner_nalvo.marca('x', 0)"));
  // The second insert repeats key 10, so the whole block is undone and the count below is 0, first
  // insert included.
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQLConCommit({"INSERT INTO owner_nalvo.prueba_sql VALUES (10, 'a')",
                                                "INSERT INTO owner_nalvo.prueba_sql VALUES (10, 'b')"}, false));
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.prueba_sql WHERE id = 10"), "0");
  // No row has id 999, so the statement itself is valid but changes nothing. The optimistic update
  // treats zero rows as a failure and reports it as 20101.
  EXPECT_FALSE(FyG_Nalvo::EjecutarUpdateOptimista("UPDATE owner_nalvo.prueba_sql SET texto = 'z' WHERE id = 999", true, false));
  EXPECT_EQ(UltimoErrorNativo, 20101);
}

TEST_F(CapaSQL, ClaveIncorrectaAvisaUnaVez) {
  pruebas::GuionInteraccion guion;
  // A separate pointer receives the failed attempt, so the connection shared by the suite is not
  // the one being replaced.
  std::unique_ptr<plataforma::Conexion> c;
  EXPECT_FALSE(Func_NalvoGeneral::ConectarBase(c, "DEMO", "mala"));
  ASSERT_EQ(guion->textos(), QStringList{"El Nombre/Contraseña son Incorrectos"});
  EXPECT_EQ(guion->titulos()[0], "Error al Conectarse a la Base");
  // Restore the globals the failed attempt replaced.
  Func_NalvoGeneral::ConectarBase(ConexionPrincipal, "DEMO", "demo");
}

TEST_F(CapaSQL, MapeoDeErroresAMensajes) {
  pruebas::GuionInteraccion guion;
  // With no connection to ask, the text depends on the code alone, and a code that has no message
  // of its own gets the generic one with its number.
  Func_NalvoErrores::TratarErrorBase(nullptr, 20119);
  EXPECT_EQ(guion->textos().last(), "Error Interno: El error 20119 no esta contemplado");
  // The result is optional: its first part is the message number and its second a text that goes
  // with it. Several codes may share a message, as 54 and 20125 do with 59, while 20102 has none.
  EXPECT_EQ(Func_NalvoErrores::CodigoMensajeDeError(54)->first, 59);
  EXPECT_EQ(Func_NalvoErrores::CodigoMensajeDeError(20125)->first, 59);
  EXPECT_EQ(Func_NalvoErrores::CodigoMensajeDeError(2291)->second, "Clearing");
  EXPECT_FALSE(Func_NalvoErrores::CodigoMensajeDeError(20102));
  EXPECT_EQ(Func_NalvoErrores::MostrarMensajeError("texto exacto", "Aviso"), 1);
  EXPECT_EQ(UltimoMensaje, "texto exacto");
}

}  // namespace
