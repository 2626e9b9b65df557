/*
 * Pins the exact results of the startup helpers that split text, build keys, order queries and
 * read parameter descriptions. Most tests walk a table of cases or a run of direct calls and
 * compare whole strings, so spacing, letter case and empty items all count. Little is shared
 * between tests. The exceptions to plain text are a scripted interaction that catches the list's
 * error messages and a list widget filled with checkable items.
 */
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoVarias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Lista.h"
#include "support/BaseDePruebas.h"

#include <QListWidget>
#include <gtest/gtest.h>

// Slot 0 of the result is an empty string, so the words start at index 1 and an empty line still
// gives one element. The limit counts words, not slots: six words with a limit of 4 give the empty
// slot plus a to d. Quotes do not group words, so "con comillas" is cut at its blank.
TEST(ObtenerArgumentos, PalabrasSeparadasPorBlancosOTabuladores) {
  struct Caso { QString linea; int max; QStringList esperado; };
  const std::vector<Caso> casos = {
      {"demo clave /opt/q 1.0", 10, {"", "demo", "clave", "/opt/q", "1.0"}},
      {"  demo\t\tclave   /opt/q \t 1.0  ", 10, {"", "demo", "clave", "/opt/q", "1.0"}},
      {"a b c d e f", 4, {"", "a", "b", "c", "d"}},
      {"\"con comillas\" x", 10, {"", "\"con", "comillas\"", "x"}},
      {"", 10, {""}},
  };
  for (const auto& c : casos) EXPECT_EQ(Func_NalvoGeneral::ObtenerArgumentos(c.linea, c.max), c.esperado) << c.linea.toStdString();
}

// The key is "#", the text and the text reversed, so n characters give 2n + 1: "abc" gives 7.
// Letter case is kept in both halves.
TEST(ArmarClaveBase, PrefijoTextoYTextoInvertido) {
  EXPECT_EQ(Func_NalvoOracle::ArmarClaveBase("abc"), "#abccba");
  EXPECT_EQ(Func_NalvoOracle::ArmarClaveBase("abc").size(), 7);
  EXPECT_EQ(Func_NalvoOracle::ArmarClaveBase(""), "#");
  EXPECT_EQ(Func_NalvoOracle::ArmarClaveBase("AbC1"), "#AbC11CbA");
}

// One separator at the end closes the last item instead of opening an empty one: "a," gives one
// item and "a,," gives two, the second empty. Empty items at the start or in the middle are kept.
// GetCadena joins the items again, so "a,," comes back as "a,". A separator of two characters
// splits nothing.
TEST(Lista, SeparaComoLasRutinasEsperan) {
  struct Caso { QString texto; QString sep; QStringList items; QString cadena; };
  const std::vector<Caso> casos = {
      {"a,b", ",", {"a", "b"}, "a,b"},
      {"a,,b", ",", {"a", "", "b"}, "a,,b"},
      {",a", ",", {"", "a"}, ",a"},
      {"a,", ",", {"a"}, "a"},
      {"a,,", ",", {"a", ""}, "a,"},
      {",", ",", {""}, ""},
      {"", ",", {}, ""},
      {"a;b", ";", {"a", "b"}, "a;b"},
      {"a;;b", ";;", {"a;;b"}, "a;;b"},
  };
  for (const auto& c : casos) {
    Lista l;
    l.Init(c.texto, c.sep);
    EXPECT_EQ(l.GetArray(), c.items) << c.texto.toStdString();
    EXPECT_EQ(l.count, c.items.size());
    EXPECT_EQ(l.GetCadena(), c.cadena) << c.texto.toStdString();
    EXPECT_EQ(l.Separador, c.sep);
  }
}

TEST(Lista, FueraDeRangoMuestraErrorInterno) {
  // Must exist before the list is asked for a bad item, so that the error messages land in the
  // script, where they can be read.
  pruebas::GuionInteraccion guion;
  Lista l;
  l.Init("uno");
  // Positions count from 1, so with a single item both 0 and 2 are out of range. Each of those
  // returns an invalid value and shows one message.
  EXPECT_EQ(l.GetItemArray(1).toString(), "uno");
  EXPECT_FALSE(l.GetItemArray(0).isValid());
  EXPECT_FALSE(l.GetItemArray(2).isValid());
  // An ASSERT, because the next lines index the first message and title.
  ASSERT_EQ(guion->textos().size(), 2);
  EXPECT_EQ(guion->textos()[0], "El item solicitado no pertenece al rango de la lista en Lista - GetItemArray");
  EXPECT_EQ(guion->titulos()[0], "Error Interno");
}

TEST(Varias, NombreMesYItemsMarcados) {
  EXPECT_EQ(Func_NalvoVarias::NombreMes(9), "Setiembre");
  EXPECT_EQ(Func_NalvoVarias::NombreMes(0), "");
  EXPECT_EQ(Func_NalvoVarias::NombreMes(13), "");
  QListWidget lista;
  for (QString t : {"10", "20", "30"}) {
    // Built with the list as parent, the item adds itself to the list, which then owns and deletes
    // it.
    auto* it = new QListWidgetItem(t, &lista);
    it->setCheckState(Qt::Unchecked);
  }
  // With nothing checked the result is empty, not "()", so a caller can test for it before putting
  // it in a condition.
  EXPECT_EQ(Func_NalvoVarias::ListaItemsMarcados(lista), "");
  lista.item(0)->setCheckState(Qt::Checked);
  lista.item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(Func_NalvoVarias::ListaItemsMarcados(lista), "(10,30)");
}

TEST(CargarRecordset, OrdenSegunLaConsultaYLaDireccion) {
  using FyG_Nalvo::ArmarConsultaOrdenada;
  EXPECT_EQ(ArmarConsultaOrdenada("SELECT * FROM x", "codigo DESC", false), "SELECT * FROM x ORDER BY codigo DESC");
  // The direction is added after two blanks, and the comparison is exact. The flag picks DESC when
  // true and ASC when false, but only if the order text brings no direction of its own.
  EXPECT_EQ(ArmarConsultaOrdenada("SELECT * FROM x", "codigo", false), "SELECT * FROM x ORDER BY codigo  ASC");
  EXPECT_EQ(ArmarConsultaOrdenada("SELECT * FROM x", "codigo", true), "SELECT * FROM x ORDER BY codigo  DESC");
  // A query that already has its ORDER BY comes back untouched, whatever its case or inner
  // spacing.
  EXPECT_EQ(ArmarConsultaOrdenada("SELECT * FROM x order   by 1", "codigo", false), "SELECT * FROM x order   by 1");
  EXPECT_EQ(ArmarConsultaOrdenada("SELECT * FROM x", "a ASC", false), "SELECT * FROM x ORDER BY a ASC");
  // Ending in the letters ASC is not enough: without a blank before them they belong to the column
  // name, so a direction is still added.
  EXPECT_EQ(ArmarConsultaOrdenada("SELECT * FROM x", "xASC", false), "SELECT * FROM x ORDER BY xASC  ASC");
  EXPECT_EQ(ArmarConsultaOrdenada("SELECT * FROM x", "", false), "SELECT * FROM x");
}

// Descriptions read type, direction, size and an optional value. An empty text, a lone word or
// four empty fields give the defaults 200, 2 and 20, while exactly two fields are an error. A
// value given to an output parameter is dropped, and so is one whose own comma makes a fifth
// field. Blanks around a value go, but its quotes stay.
TEST(EjecutarSQLSTPOutPut, DescripcionesDeParametros) {
  struct Caso { QString d; bool ok; int tipo, dir, tam; std::optional<QString> valor; QString error; };
  const std::vector<Caso> casos = {
      {"adVarchar,adParamInputOutput,1000, 'UNO'", true, 200, 3, 1000, QString("'UNO'"), {}},
      {"", true, 200, 2, 20, std::nullopt, {}},
      {"adInteger", true, 200, 2, 20, std::nullopt, {}},
      {"adInteger,adParamInput,4,7", true, 3, 1, 4, QString("7"), {}},
      {",,,", true, 200, 2, 20, std::nullopt, {}},
      {"adVarchar,adParamOutput,10,x", true, 200, 2, 10, std::nullopt, {}},
      {"adVarchar,adParamInput,10,'a,b'", true, 200, 1, 10, std::nullopt, {}},
      {"adVarchar,adParamInput", false, 0, 0, 0, std::nullopt, "El string de los parametros debe contener 3 paramtros separados por ,(coma).EjecutarSqlSTPOutPut"},
      {"adFecha,adParamInput,1", false, 0, 0, 0, std::nullopt, "Tipo de dato inválido o no definido. EjecutarSqlSTPOutPut"},
      {"adVarchar,adAlReves,1", false, 0, 0, 0, std::nullopt, "Tipo de direccion inválido o no definido. EjecutarSqlSTPOutPut"},
      {"adVarchar,adParamInput,mil", false, 0, 0, 0, std::nullopt, "El tamaño debe ser numérico. EjecutarSqlSTPOutPut"},
  };
  for (const auto& c : casos) {
    QString error;
    auto p = FyG_Nalvo::InterpretarParametroSTP(c.d, error);
    // Stops the test on a mismatch, so the code below never dereferences an empty result. For
    // rejected cases only the message is compared, and their numbers in the table are fillers.
    ASSERT_EQ(bool(p), c.ok) << c.d.toStdString();
    if (!p) {
      EXPECT_EQ(error, c.error);
      continue;
    }
    EXPECT_EQ(p->tipo, c.tipo) << c.d.toStdString();
    EXPECT_EQ(p->direccion, c.dir) << c.d.toStdString();
    EXPECT_EQ(p->tamano, c.tam) << c.d.toStdString();
    EXPECT_EQ(p->valor, c.valor) << c.d.toStdString();
  }
}
