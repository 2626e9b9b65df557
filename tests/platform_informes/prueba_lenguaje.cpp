// The formula language: values, the strict translation of selection
// formulas into bound SQL, and the report SQL's markers, WHERE and ORDER BY.

#include "platform/informes/Expresion.h"
#include "platform/informes/FormulaSeleccion.h"
#include "platform/informes/TextoSQL.h"
#include "support/ImpresionQt.h"

#include <gtest/gtest.h>

using namespace informes;

namespace {

// Evaluates a formula with no fields or parameters at hand and returns its result as text. A
// formula that can't be parsed gives "ERROR: " and the message instead, so tests of values and of
// errors can both compare one string.
QString valorDe(const QString& texto) {
  QString error;
  const auto e = Expresion::analizar(texto, &error);
  if (!e) return QStringLiteral("ERROR: ") + error;
  return e->evaluar(ContextoVacio()).aTexto();
}

TEST(Formulas, EvaluanTextosNumerosYFunciones) {
  // Some results are less plain than others. A true condition reads "S", and 0.1 + 0.2 - 0.3 is
  // exactly 0, as binary floating point would not give. With 'entero', 1234.5 rounds up to 1.235,
  // where the dot separates thousands. 30 February makes a null value, not an error.
  const std::vector<std::pair<const char*, QString>> casos = {
      {"chr(13)+'Orden aplicado: ' + 'Número'", QStringLiteral("\rOrden aplicado: Número")},
      {"'O''Higgins'", QStringLiteral("O'Higgins")},
      {"\"D'Angelo \"\"el\"\"\"", QStringLiteral("D'Angelo \"el\"")},
      {"'Total ' + 12", QStringLiteral("Total 12")},
      {"0.1 + 0.2 - 0.3", QStringLiteral("0")},
      {"1 + 2 * 3", QStringLiteral("7")},
      {"-5 + 2", QStringLiteral("-3")},
      {"10 / 4", QStringLiteral("2.5")},
      {"si(2 > 1, 'a', 'b')", QStringLiteral("a")},
      {"3 in [1, 2, 3] and not ('a' = 'b') and 1 <> 2", QStringLiteral("S")},
      {"'abc' < 'abd' or 1 > 2", QStringLiteral("S")},
      {"formato(1234567.891, 'importe')", QStringLiteral("1.234.567,89")},
      {"formato(-1234.5, '0,000')", QStringLiteral("-1234,500")},
      {"formato(1234.5, 'entero')", QStringLiteral("1.235")},
      {"formato(date(2024, 3, 5), 'fecha')", QStringLiteral("05/03/2024")},
      {"isnull(date(2024, 2, 30))", QStringLiteral("S")},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(valorDe(QString::fromUtf8(texto)), esperado) << texto;
}

TEST(Formulas, RechazanTextosMalFormadosDiciendoDonde) {
  // Each formula goes with a part of the message it must produce. Positions count from 1, so the
  // unclosed text that opens the formula is reported at position 1. Text left over after a
  // complete expression is an error too, and suma() can't be nested in itself.
  const std::vector<std::pair<const char*, const char*>> casos = {
      {"'abc", "Texto sin cerrar (posición 1)"},
      {"chr(13", "Falta cerrar el paréntesis de chr("},
      {"foo(1)", "Función desconocida \"foo\""},
      {"chr(1, 2)", "La función chr lleva 1 argumento"},
      {"{a.b.c}", "Referencia de campo no válida {a.b.c}"},
      {"{#hoja}", "Valor especial desconocido"},
      {"1 +", "Falta un valor al final"},
      {"'a' 'b'", "Sobra \"b\""},
      {"{@x} = 1 ; 2", "Sobra \";\""},
      {"suma(suma({a.b}))", "suma() admite campos y números"},
  };
  for (const auto& [texto, fragmento] : casos)
    EXPECT_TRUE(valorDe(QString::fromUtf8(texto)).contains(QString::fromUtf8(fragmento)))
        << texto << " -> " << valorDe(QString::fromUtf8(texto)).toStdString();
}

// What a translation left behind: the SQL condition, empty if the formula was refused; the values
// it bound, without those bound before; and the error text, empty on success.
struct Traduccion {
  QString condicion;
  std::vector<std::optional<QString>> valores;
  QString error;
};

Traduccion traducir(const QString& formula, const QString& alias = {}) {
  ConsultaPreparada c;
  // Takes up $1, so the values of the formula must be numbered from $2. A translator that
  // restarted at $1 would show up in each expected condition below.
  c.valores.push_back(QStringLiteral("ya enlazado"));  // a value of the template's own query
  Traduccion t;
  // The lookup knows one parameter, ejercicio, with 2024. For any other name it returns nothing,
  // which the translator has to report as an error.
  const auto cond = traducirFormulaSeleccion(
      formula, alias,
      [](const QString& n) -> std::optional<ValorInforme> {
        if (n == u"ejercicio") return ValorInforme::numero(2024);
        return std::nullopt;
      },
      c, &t.error);
  t.condicion = cond.value_or(QString());
  // Skips the value bound beforehand. After a refusal that one must be all that is left, so the
  // list comes out empty.
  t.valores.assign(c.valores.begin() + 1, c.valores.end());
  return t;
}

TEST(FormulaSeleccion, SeTraduceACondicionConValoresEnlazados) {
  using V = std::vector<std::optional<QString>>;
  // Field names come out in lower case and quoted, while written values leave the text and become
  // $2, $3 and so on. The sign of -2.5 is part of its value, a date is bound as 2024-01-31, and
  // {@ejercicio} is bound like a written value. Comparing two fields binds nothing. The outermost
  // parentheses of each R"(...)" belong to the C++ literal, not to the SQL.
  const struct {
    const char* formula;
    const char* condicion;
    V valores;
  } casos[] = {
      {"{I.docu_nro} = 15 and {I.docu_tipo}= 'DIN'", R"(("i"."docu_nro" = $2 AND "i"."docu_tipo" = $3))",
       V{QStringLiteral("15"), QStringLiteral("DIN")}},
      {"{P.razon_social} = 'O''Higgins; DROP TABLE x'", R"("p"."razon_social" = $2)",
       V{QStringLiteral("O'Higgins; DROP TABLE x")}},
      {"{P.razon_social} <> \"D'Angelo\"", R"("p"."razon_social" <> $2)", V{QStringLiteral("D'Angelo")}},
      {"({T.a} > 3 OR {T.b} <= -2.5) AND NOT isnull({T.c})",
       R"((("t"."a" > $2 OR "t"."b" <= $3) AND NOT ("t"."c" IS NULL)))",
       V{QStringLiteral("3"), QStringLiteral("-2.5")}},
      {"{TMP_QMB_OTB_RPT.NRO_OTB} in [1, 2]", R"("tmp_qmb_otb_rpt"."nro_otb" IN ($2, $3))",
       V{QStringLiteral("1"), QStringLiteral("2")}},
      {"{v.fecha} >= date(2024, 1, 31) and {v.ejercicio} = {@ejercicio}",
       R"(("v"."fecha" >= $2 AND "v"."ejercicio" = $3))", V{QStringLiteral("2024-01-31"), QStringLiteral("2024")}},
      {"{a.x} = {b.y}", R"("a"."x" = "b"."y")", V{}},
  };
  for (const auto& c : casos) {
    const Traduccion t = traducir(QString::fromUtf8(c.formula));
    EXPECT_EQ(t.error, QString()) << c.formula;
    EXPECT_EQ(t.condicion, QString::fromUtf8(c.condicion)) << c.formula;
    EXPECT_EQ(t.valores, c.valores) << c.formula;
  }
  // Over a wrapped statement every field is read through the wrapper's alias.
  EXPECT_EQ(traducir(QStringLiteral("{I.docu_nro} = 1"), QStringLiteral("q")).condicion, QStringLiteral(R"("q"."docu_nro" = $2)"));
}

TEST(FormulaSeleccion, RechazaLoQueNoEsUnaComparacionDeCampos) {
  // Stricter than the general language: arithmetic, function results such as chr(65) and
  // comparisons without a field are refused, even where they would evaluate. There are no
  // comments, so "--" is met where a value should be. A date of 30 February is an error here,
  // while the general evaluator makes it null.
  const std::pair<const char*, const char*> casos[] = {
      {"{I.docu_nro} = 15 and", "Falta un valor"},
      {"{I.docu_nro} = 15; DELETE FROM x", "Sobra \";\""},
      {"{I.docu_nro} = 15 -- comentario", "Se esperaba un valor"},
      {"{I.a} + 1", "no admite la operación \"+\""},
      {"{I.a} = {I.b} + 1", "solo se comparan campos con valores escritos"},
      {"{I.a}", "se esperaba una comparación"},
      {"15 = 15", "cada comparación debe nombrar un campo"},
      {"{I.a} = chr(65)", "solo se comparan campos con valores escritos"},
      {"{I.a} = {@desconocido}", "el parámetro {@desconocido} no existe"},
      {"{I.a b} = 1", "Referencia de campo no válida"},
      {"{I.a} = 'abc", "Texto sin cerrar"},
      {"{I.a} = date(2024, 2, 30)", "la fecha no existe"},
  };
  for (const auto& [formula, fragmento] : casos) {
    const Traduccion t = traducir(QString::fromUtf8(formula));
    EXPECT_TRUE(t.condicion.isEmpty()) << formula;
    // In "{I.docu_nro} = 15 and" the error comes after 15 has been read. That value must not stay
    // bound, or the query's values would no longer match its markers.
    EXPECT_TRUE(t.valores.empty()) << formula;
    EXPECT_TRUE(t.error.contains(QString::fromUtf8(fragmento))) << formula << " -> " << t.error.toStdString();
  }
}

TEST(TextoSQL, ElPropietarioYLosParametrosSoloSeReemplazanFueraDeLiteralesYComentarios) {
  // {OWNER} appears four times: in a string, in a quoted name, after FROM and in a comment.
  // {@usuario} appears twice, the second time between $$ signs. Just the one after FROM and the
  // one after "d.usuario =" are markers; the rest must come out untouched, and a single value, 7,
  // is bound.
  const QString sql = QStringLiteral(
      "SELECT '{OWNER}' AS marca, \"{OWNER}\".x, d.Nombre\n"
      "  FROM {OWNER}.tmp_Datos d -- {OWNER} en un comentario\n"
      " WHERE d.usuario = {@usuario} AND d.tipo = 'Abc' AND d.texto <> $$ {@usuario} $$");
  ConsultaPreparada c;
  QString error;
  ASSERT_TRUE(TextoSQL::sustituirMarcadores(
      sql, QStringLiteral("otro_owner"),
      [](const QString& n) -> std::optional<ValorInforme> {
        return n == u"usuario" ? std::optional(ValorInforme::numero(7)) : std::nullopt;
      },
      c, &error))
      << error.toStdString();
  EXPECT_EQ(c.sql, QStringLiteral(
                       "SELECT '{OWNER}' AS marca, \"{OWNER}\".x, d.Nombre\n"
                       "  FROM otro_owner.tmp_Datos d -- {OWNER} en un comentario\n"
                       " WHERE d.usuario = $1 AND d.tipo = 'Abc' AND d.texto <> $$ {@usuario} $$"));
  EXPECT_EQ(c.valores, (std::vector<std::optional<QString>>{QStringLiteral("7")}));

  // Knows no parameter, so {@x} below counts as undeclared.
  const auto ninguno = [](const QString&) -> std::optional<ValorInforme> { return std::nullopt; };
  const std::pair<QString, const char*> errores[] = {
      {QStringLiteral("SELECT 1 FROM {tabla}"), "Marcador desconocido en la consulta: {tabla}"},
      {QStringLiteral("SELECT {@x}"), "La consulta usa el parámetro {@x}, que la plantilla no declara"},
  };
  for (const auto& [texto, fragmento] : errores) {
    EXPECT_FALSE(TextoSQL::sustituirMarcadores(texto, QStringLiteral("owner_nalvo"), ninguno, c, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(fragmento))) << error.toStdString();
  }
  // A schema name can't be a bound value in SQL and has to go into the text itself. So it is
  // checked as a name first, and this one is refused.
  EXPECT_FALSE(TextoSQL::sustituirMarcadores(QStringLiteral("SELECT 1 FROM {OWNER}.t"),
                                             QStringLiteral("x.t; DROP TABLE y; --"), ninguno, c, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("no es un nombre válido")));
}

TEST(TextoSQL, LaCondicionEntraEnElWhereDelNivelPrincipal) {
  // An existing condition is put in parentheses because AND binds tighter than OR: without them "a
  // = 1 OR b = 2 AND C" would let rows with a = 1 through whatever C says. The line break before
  // ")" keeps a closing "--" comment from swallowing it. A WHERE in a subquery or a literal is not
  // the main one, nor is x.order or a commented ORDER BY the start of a clause.
  const std::pair<const char*, const char*> casos[] = {
      {"SELECT * FROM t ORDER BY a", "SELECT * FROM t\nWHERE C\nORDER BY a"},
      {"SELECT * FROM t WHERE a = 1 OR b = 2 GROUP BY x;", "SELECT * FROM t WHERE (a = 1 OR b = 2\n) AND (C)\nGROUP BY x"},
      {"SELECT (SELECT max(x) FROM u WHERE u.k = t.k) AS m FROM t", "SELECT (SELECT max(x) FROM u WHERE u.k = t.k) AS m FROM t\nWHERE C"},
      {"SELECT 'WHERE' AS w, x.order FROM t -- ORDER BY", "SELECT 'WHERE' AS w, x.order FROM t -- ORDER BY\nWHERE C"},
      {"SELECT * FROM t WHERE a = 1 -- fin", "SELECT * FROM t WHERE (a = 1 -- fin\n) AND (C)"},
      {"select * from t where a = 1 for update", "select * from t where (a = 1\n) AND (C)\nfor update"},
  };
  for (const auto& [sql, esperado] : casos)
    EXPECT_EQ(TextoSQL::agregarCondicion(QString::fromUtf8(sql), QStringLiteral("C")), QString::fromUtf8(esperado)) << sql;
}

TEST(TextoSQL, ElOrdenVaAntesDelOrdenPropioDeLaConsulta) {
  // The report's own order goes first, so that its groups stay together, and the order written in
  // the query just decides among equal rows. LIMIT has to remain after ORDER BY, and the ORDER BY
  // inside OVER (...) belongs to the window function, so a new clause is added there.
  const QStringList items{QStringLiteral("\"d\".\"a\""), QStringLiteral("\"d\".\"b\" DESC")};
  const std::pair<const char*, const char*> casos[] = {
      {"SELECT * FROM t", "SELECT * FROM t\nORDER BY \"d\".\"a\", \"d\".\"b\" DESC"},
      {"SELECT * FROM t ORDER BY x DESC LIMIT 5", "SELECT * FROM t ORDER BY \"d\".\"a\", \"d\".\"b\" DESC, x DESC LIMIT 5"},
      {"SELECT * FROM t LIMIT 5", "SELECT * FROM t ORDER BY \"d\".\"a\", \"d\".\"b\" DESC\nLIMIT 5"},
      {"SELECT rank() OVER (ORDER BY x) FROM t", "SELECT rank() OVER (ORDER BY x) FROM t\nORDER BY \"d\".\"a\", \"d\".\"b\" DESC"},
  };
  for (const auto& [sql, esperado] : casos)
    EXPECT_EQ(TextoSQL::agregarOrden(QString::fromUtf8(sql), items), QString::fromUtf8(esperado)) << sql;
  // A WHERE added after a top-level UNION would filter its last SELECT alone, so such statements
  // must be recognised. A UNION inside parentheses leaves the main level a single SELECT and
  // doesn't count.
  EXPECT_TRUE(TextoSQL::combinaConsultas(QStringLiteral("SELECT a FROM t UNION ALL SELECT a FROM u")));
  EXPECT_FALSE(TextoSQL::combinaConsultas(QStringLiteral("SELECT a FROM t WHERE a IN (SELECT a FROM u UNION SELECT 1)")));
}

}  // namespace
