/*
 * Checks how SQL text gets its schema prefix and how the start-up parameters are read from the
 * CONFIG table. The first tests work on strings alone and set OwnerBase themselves, because the
 * functions under test read that global. Those on the ConfiguracionInicial fixture query a
 * database, where CargarConfiguracionInicial fills OwnerBase and the other start-up globals. A
 * GuionInteraccion declared before the calls collects the messages they show, and its texts and
 * titles are compared afterwards.
 */
#include "BaseMensajes.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"

using Func_NalvoOwner::ASIGOWNER;

namespace {

// The leading // turns the rewriting on and is dropped from the result, even when there are no
// braces, as in the last case. Each {name} becomes owner.name with its case kept, so {config} and
// {CONFIG} give OWNER_NALVO.config and OWNER_NALVO.CONFIG.
TEST(ASIGOWNER, CalificaCadaNombreEntreLlaves) {
  OwnerBase = "OWNER_NALVO";
  struct Caso { QString sql, esperado; };
  const Caso casos[] = {
      {"SELECT * FROM {CONFIG}", "SELECT * FROM {CONFIG}"},  // without the marker nothing changes
      {"//SELECT {VALIDA_ASIENTOS_INICIO(0)} FROM DUAL", "SELECT OWNER_NALVO.VALIDA_ASIENTOS_INICIO(0) FROM DUAL"},
      {"//SELECT * FROM {config} a, {CONFIG} b WHERE a.x IN (SELECT x FROM {config})",
       "SELECT * FROM OWNER_NALVO.config a, OWNER_NALVO.CONFIG b WHERE a.x IN (SELECT x FROM OWNER_NALVO.config)"},
      {"//SELECT 1", "SELECT 1"},
  };
  for (const auto& c : casos) {
    // ASIGOWNER rewrites its argument in place and the table of cases is const, so each pass works
    // on a copy.
    QString sql = c.sql;
    EXPECT_EQ(ASIGOWNER(sql), c.esperado);
    EXPECT_EQ(sql, c.esperado) << "the caller's variable keeps the rewritten text";
  }
}

// The rewriting runs from left to right and stops at the first brace it cannot pair, keeping what
// it has done. In the second case {a} is already qualified when the unclosed {b is met, so the
// text comes back partly rewritten. The // is gone in both.
TEST(ASIGOWNER, UnaLlaveMalUbicadaSeAvisaUnaVezYTermina) {
  OwnerBase = "OWNER_NALVO";
  for (const auto& [sql, resto] : {std::pair<QString, QString>{"//SELECT } FROM {CONFIG", "SELECT } FROM {CONFIG"},
                                   {"//SELECT {a} FROM {b", "SELECT OWNER_NALVO.a FROM {b"}}) {
    pruebas::GuionInteraccion guion;
    QString texto = sql;
    EXPECT_EQ(ASIGOWNER(texto), resto);
    // ASSERT ends the test on a mismatch, so the index 0 below is read only when one message was
    // shown.
    ASSERT_EQ(guion->textos(), QStringList{"Error en la confección de la consulta ASIGOWNER no aplicable"});
    EXPECT_EQ(guion->titulos()[0], "Error Interno");
  }
}

TEST(CalificarConOwner, ConOwnerExplicitoOElDeLaBase) {
  OwnerBase = "OWNER_NALVO";
  EXPECT_EQ(Func_NalvoOwner::CalificarConOwner("config"), "OWNER_NALVO.config");
  EXPECT_EQ(Func_NalvoOwner::CalificarConOwner("config", "COPIA"), "COPIA.config");
  EXPECT_EQ(Func_NalvoOwner::CalificarConOwner("OwnerDeUsuario('A','B')"), "OWNER_NALVO.OwnerDeUsuario('A','B')");
  // Removal is exact, with case.
  EXPECT_EQ(Func_NalvoOwner::QuitarOwner("OWNER_NALVO.config c, OWNER_NALVO.usuarios"), "config c, usuarios");
  EXPECT_EQ(Func_NalvoOwner::QuitarOwner("owner_nalvo.config"), "owner_nalvo.config");
  // The owner to remove is given with its dot: "X." turns X.a into a. An explicit owner replaces
  // the default, so OWNER_NALVO.b stays as it is.
  EXPECT_EQ(Func_NalvoOwner::QuitarOwner("X.a, OWNER_NALVO.b", "X."), "a, OWNER_NALVO.b");
}

// ORDER and BY must be whole words with only blanks between them, line breaks included. The last
// query holds similar letters in orden and by_x but not that pair of words.
TEST(TieneOrderBy, CualquierCajaYBlancos) {
  EXPECT_TRUE(Func_NalvoGeneral::TieneOrderBy("select * from t order by 1"));
  EXPECT_TRUE(Func_NalvoGeneral::TieneOrderBy("SELECT * FROM t ORDER\n  BY 1"));
  EXPECT_FALSE(Func_NalvoGeneral::TieneOrderBy("SELECT orden, by_x FROM t"));
}

class ConfiguracionInicial : public BaseMensajes {};

TEST_F(ConfiguracionInicial, CargaElOwnerYLosParametrosDeArranque) {
  pruebas::GuionInteraccion guion;
  // A wrong value is planted first, so the check below proves that the load itself wrote
  // OwnerBase.
  OwnerBase = "OTRO";
  ASSERT_TRUE(Func_NalvoOwner::CargarConfiguracionInicial("DEMO")) << guion->textos().join("|").toStdString();
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_EQ(OwnerBase, "OWNER_NALVO");
  EXPECT_EQ(NombreMunicipalidad, "Municipalidad de Villa Serena");
  EXPECT_EQ(ColorLabel, 8388608);
  EXPECT_EQ(MinutosTimerABM, 10);
  EXPECT_FALSE(RptOrganismo.isEmpty());
}

TEST_F(ConfiguracionInicial, UnUsuarioConEsquemaPropioTrabajaEnEl) {
  // PostgreSQL folds unquoted names to lower case, so COPIA_NALVO written without quotes means
  // this schema.
  comoAdmin("CREATE SCHEMA IF NOT EXISTS copia_nalvo");
  comoAdmin("INSERT INTO owner_nalvo.owner_de_usuario VALUES ('CONSULTA', 'COPIA_NALVO'), ('NADIE', 'NO_EXISTE') "
            "ON CONFLICT DO NOTHING");
  pruebas::GuionInteraccion guion;
  // The parameters stay in the schema that resolved the owner; this copy has none.
  EXPECT_FALSE(Func_NalvoOwner::CargarConfiguracionInicial("CONSULTA"));
  // The load has failed, yet OwnerBase already holds the user's schema: a false result does not
  // mean that the global is unchanged.
  EXPECT_EQ(OwnerBase, "COPIA_NALVO");
  // A schema that does not exist fails the login instead of every later statement.
  EXPECT_FALSE(Func_NalvoOwner::CargarConfiguracionInicial("NADIE"));
  // The call before left COPIA_NALVO here, so this shows that the failed load set the base owner
  // again and did not keep NO_EXISTE.
  EXPECT_EQ(OwnerBase, "OWNER_NALVO");
}

TEST_F(ConfiguracionInicial, UnParametroFaltanteMuestraSuMensaje) {
  cambiarConfiguracion("config", "DELETE FROM owner_nalvo.config WHERE nombre_parametro = 'COLOR_LABEL'");
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(Func_NalvoOwner::CargarConfiguracionInicial("DEMO"));
  EXPECT_EQ(guion->textos(), QStringList{"Falta definir el parámetro COLOR_LABEL en la tabla CONFIG, o su valor no es válido."});
  EXPECT_EQ(OwnerBase, "OWNER_NALVO");
}

// The stored owner has a semicolon and blanks, so it cannot be a plain schema name. The load stops
// with a single message that names OWNER_DB.
TEST_F(ConfiguracionInicial, UnOwnerQueNoEsUnNombreNoSeUsa) {
  cambiarConfiguracion("config",
                       "UPDATE owner_nalvo.config SET contenido = 'owner_nalvo; DROP TABLE x' WHERE nombre_parametro = 'OWNER_DB'");
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(Func_NalvoOwner::CargarConfiguracionInicial("DEMO"));
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains("OWNER_DB"));
}

TEST_F(ConfiguracionInicial, ParametroLeidoConSistemaYNombreExactos) {
  pruebas::GuionInteraccion guion;
  // The starting value shows whether the call wrote to v. A hit replaces it with 3000, while after
  // the three misses below it must still be previo.
  QString v = "previo";
  EXPECT_TRUE(Func_NalvoOwner::CargarParametroConfig(v, "CODPOS", 226));
  EXPECT_EQ(v, "3000");
  // Exists only under another system, or in another case: missing.
  v = "previo";
  EXPECT_FALSE(Func_NalvoOwner::CargarParametroConfig(v, "SEGUIMIENTO_SQL", 360, "DOV", QString("SEGUIMIENTO_SQL")));
  EXPECT_FALSE(Func_NalvoOwner::CargarParametroConfig(v, "codpos", 226));
  EXPECT_FALSE(Func_NalvoOwner::CargarParametroConfig(v, "CODPOS", 226, "dov"));
  EXPECT_EQ(v, "previo");
  ASSERT_EQ(guion->textos().size(), 3);
  EXPECT_EQ(guion->textos()[0], "Falta definir el parámetro SEGUIMIENTO_SQL en la tabla CONFIG, o su valor no es válido.");
  // An apostrophe in the name is a value like any other.
  EXPECT_FALSE(Func_NalvoOwner::CargarParametroConfig(v, "X' OR '1'='1", 226));
  // The name asked for was not CODPOS, yet the message says so: its wording goes with the 226
  // passed, not with the name.
  EXPECT_EQ(guion->textos().last(), "Falta definir el parámetro CODPOS en la tabla CONFIG.");
}

// A row that holds NULL gives a null value. The default is returned only when there is no row or
// the query fails.
TEST_F(ConfiguracionInicial, ObtenerValorSQLDistingueNullDeSinFila) {
  pruebas::GuionInteraccion guion;
  const plataforma::Valor porDefecto("defecto");
  EXPECT_TRUE(Func_NalvoGeneral::ObtenerValorSQL("SELECT NULL::text", porDefecto).esNulo());
  EXPECT_EQ(Func_NalvoGeneral::ObtenerValorSQL("SELECT 1 WHERE false", porDefecto).texto(), "defecto");
  // The query is kept in a variable because ObtenerValorSQL applies the // and brace rewriting to
  // the caller's text, which is compared below.
  QString sql = "//SELECT contenido FROM {config} WHERE nombre_parametro = 'CODPOS'";
  EXPECT_EQ(Func_NalvoGeneral::ObtenerValorSQL(sql, porDefecto).texto(), "3000");
  EXPECT_EQ(sql, "SELECT contenido FROM OWNER_NALVO.config WHERE nombre_parametro = 'CODPOS'");
  EXPECT_TRUE(guion->textos().isEmpty());
  // A failing query shows the SQL layer's message and gives the default.
  EXPECT_EQ(Func_NalvoGeneral::ObtenerValorSQL("SELECT no_existe FROM owner_nalvo.config", porDefecto).texto(), "defecto");
  EXPECT_EQ(guion->textos().size(), 1);
}

TEST_F(ConfiguracionInicial, PosicionarSegunElTipoDelCampo) {
  pruebas::GuionInteraccion guion;
  plataforma::Recordset rs;
  // The casts fix the column types, and the search chooses its way of comparing by type: number,
  // text or, for the date, none.
  ASSERT_TRUE(rs.abrir(*ConexionPrincipal,
                       "SELECT codigo::numeric(5) AS codigo, nombre::varchar(20) AS nombre, fecha FROM (VALUES "
                       "(1, 'Alvear', DATE '2026-01-02'), (12, 'O''Higgins', DATE '2026-01-03'), "
                       "(120, 'Oroño', DATE '2026-01-04')) v(codigo, nombre, fecha)"));
  ASSERT_EQ(rs.tipoCampo(0), plataforma::adNumeric);
  // Starting on the last row proves that the search looks from the top, since the row with 12 lies
  // behind the cursor.
  rs.MoveLast();
  Func_NalvoGeneral::PosicionarEnRecordset(rs, 0, "12");
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  // Text matches by its beginning, and the apostrophe is passed single, as it is in the data.
  Func_NalvoGeneral::PosicionarEnRecordset(rs, 1, "O'H");
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  Func_NalvoGeneral::PosicionarEnRecordset(rs, 1, "Oro");
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  Func_NalvoGeneral::PosicionarEnRecordset(rs, 1, "Zárate");
  EXPECT_TRUE(rs.Eof());
  // The miss above left the cursor at the end, so it is put back on a row. The date search then
  // only shows its message and the cursor stays on row 1.
  rs.MoveFirst();
  Func_NalvoGeneral::PosicionarEnRecordset(rs, 2, "02/01/2026");
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_EQ(guion->textos(), QStringList{"Falta especificar este tipo en NalvoGeneral.PosicionarEnRecordset"});
}

}  // namespace
