/*
 * Checks how combo items are packed into one text and read back, how texts are padded to a width,
 * and how a combo is filled from a table or a query. An item keeps its description in the first
 * 150 characters and its code behind them, and the loading tests read their results back through
 * that same layout. The fixture creates two tables once for the whole suite and connects as DEMO
 * before each test. The tests share those tables and only read them, so they can run in any order.
 */
#include "../access/SesionDePrueba.h"
#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "forms/Func_NalvoCombos.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Func_NalvoGeneral;

namespace {

TEST(ItemsCombo, ArmarYLeerLasDosPartes) {
  const QString larga(200, u'd');
  const QString item = ArmarItemCombo(larga, "07");
  // The 200-character description is cut to 150 and the two characters of the code follow, which
  // makes 152.
  EXPECT_EQ(item.size(), 152);
  EXPECT_EQ(DescripcionItemCombo(item), larga.left(150));
  EXPECT_EQ(CodigoItemCombo(item), "07");

  // Even an empty description is padded to 150 spaces, because the code is found by its position
  // and not by a separator.
  EXPECT_EQ(ArmarItemCombo("", "3"), QString(150, ' ') + "3");
  EXPECT_EQ(DescripcionItemCombo(ArmarItemCombo("", "3")), "");
  // A text of exactly 150 characters or fewer has no room for a code and gives an empty one
  // instead of an error.
  EXPECT_EQ(CodigoItemCombo(QString(150, 'x')), "");
  EXPECT_EQ(CodigoItemCombo("corta"), "");
  // Only trailing spaces are dropped; leading ones belong to the value, in the code and in the
  // description alike.
  EXPECT_EQ(CodigoItemCombo(ArmarItemCombo("Banco", "  12  ")), "  12");
  EXPECT_EQ(DescripcionItemCombo(ArmarItemCombo("  Banco  ", "1")), "  Banco");
  // The code is read up to the 405th character.
  EXPECT_EQ(CodigoItemCombo(ArmarItemCombo("B", QString(300, 'c'))), QString(255, 'c'));
}

// The flag picks the side that gives way. With false the filler goes on the left and the last
// characters survive: "1234567" in 5 becomes "34567". With true the filler goes on the right and
// the first ones survive: "abcdef" in 3 becomes "abc". A width of 0 gives an empty text either
// way.
TEST(ItemsCombo, CompletarTexto) {
  struct Caso { const char* texto; int ancho; const char* relleno; bool derecha; const char* esperado; };
  for (const Caso& c : {Caso{"12", 5, "0", false, "00012"}, Caso{"1234567", 5, "0", false, "34567"},
                        Caso{"ab", 4, " ", true, "ab  "}, Caso{"abcdef", 3, " ", true, "abc"},
                        Caso{"ab", 0, "x", true, ""}, Caso{"ab", 0, "x", false, ""}})
    EXPECT_EQ(CompletarTexto(c.texto, c.ancho, c.relleno, c.derecha), c.esperado) << c.texto << " " << c.ancho;
}

class CargaDeCombos : public pruebas::SesionDePrueba {
 protected:
  static void SetUpTestSuite() {
    SesionDePrueba::SetUpTestSuite();
    // Without a database connection there is nowhere to create the tables.
    if (!base) return;
    // The role is switched so that the tables belong to owner_nalvo, and reset at the end so that
    // later statements on the administrator's connection do not run under it. The grant lets the
    // ordinary users' role read them.
    ejecutarAdmin(
        "SET ROLE owner_nalvo;"
        "CREATE TABLE owner_nalvo.qmb_monedas (codigo varchar(3), descripcion varchar(30));"
        "INSERT INTO owner_nalvo.qmb_monedas VALUES ('USD', 'Dólar'), ('ARS', 'Peso'), ('EUR', 'Euro');"
        "CREATE TABLE owner_nalvo.qmb_vacia (codigo varchar(3), descripcion varchar(30));"
        "GRANT SELECT ON owner_nalvo.qmb_monedas, owner_nalvo.qmb_vacia TO quimbalda_usuarios;"
        "RESET ROLE");
  }
  void SetUp() override {
    SesionDePrueba::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
    // checked here before connecting.
    if (HasFatalFailure()) return;
    conectarComo("DEMO");
  }
  // Shows each item as code=description, so a blank item reads "=".
  static QStringList items(const QComboBox& combo) {
    QStringList l;
    for (int i = 0; i < combo.count(); ++i)
      l << controles::codigoItemCombo(combo, i) + "=" + controles::descripcionItemCombo(combo, i);
    return l;
  }
};

TEST_F(CargaDeCombos, UnaTablaConItemEnBlancoOrdenadaPorDescripcion) {
  QComboBox combo;
  ASSERT_TRUE(CargarComboDesdeTablaOQuery(combo, "qmb_monedas", true));
  // The blank item comes first and the rest follow by description: Dólar, Euro, Peso. Ordered by
  // code, ARS would lead.
  EXPECT_EQ(items(combo), (QStringList{"=", "USD=Dólar", "EUR=Euro", "ARS=Peso"}));
  EXPECT_EQ(controles::textoItemCombo(combo, 1), ArmarItemCombo("Dólar", "USD"));
  // Loading again adds the rows behind the ones already there.
  ASSERT_TRUE(CargarComboDesdeTablaOQuery(combo, "qmb_monedas", false));
  // One blank and three rows from the first load, plus three rows from the second, which asked for
  // no blank.
  EXPECT_EQ(combo.count(), 7);
}

TEST_F(CargaDeCombos, UnaTablaVaciaDejaLaListaVacia) {
  QComboBox combo;
  controles::agregarItemCombo(combo, "Anterior", "X");
  ASSERT_TRUE(CargarComboDesdeTablaOQuery(combo, "qmb_vacia", true));
  // An empty table clears what the list held and adds no blank item either, although one was asked
  // for.
  EXPECT_EQ(combo.count(), 0);
}

TEST_F(CargaDeCombos, LaConsultaGanaYUnNombreQueNoEsTablaNoSeEjecuta) {
  QComboBox combo;
  ASSERT_TRUE(CargarComboDesdeTablaOQuery(combo, "qmb_vacia", false,
                                          "SELECT codigo, descripcion FROM owner_nalvo.qmb_monedas "
                                          "WHERE codigo <> 'ARS' ORDER BY codigo"));
  // The named table is empty, so these two items can only come from the query, in the query's own
  // order.
  EXPECT_EQ(items(combo), (QStringList{"EUR=Euro", "USD=Dólar"}));

  pruebas::GuionInteraccion g;
  QComboBox otro;
  // Both refusals happen before anything runs: first neither a table nor a query is given, then
  // the table text is not a plain name.
  EXPECT_FALSE(CargarComboDesdeTablaOQuery(otro, "", true, ""));
  EXPECT_FALSE(CargarComboDesdeTablaOQuery(otro, "qmb_monedas; DROP TABLE owner_nalvo.qmb_vacia", true));
  EXPECT_EQ(g->textos().join('|'),
            "Error Interno. Los parámetros Tabla y Query, uno debe ser nulo \". "
            "Func_NalvoGeneral.CargarComboDesdeTablaOQuery|"
            "Error Interno. Tabla no válida. Func_NalvoGeneral.CargarComboDesdeTablaOQuery");
  EXPECT_EQ(otro.count(), 0);
  // This count can only be read while the table still exists, so it also shows that the DROP in
  // the rejected name was not executed.
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.qmb_vacia"), "0");
}

TEST_F(CargaDeCombos, UnComboClaveDescripcionQuedaVinculadoALasFilas) {
  controles::ComboTextBox combo;
  combo.setMsgClaveNoEncontrada("(no está)");
  ASSERT_TRUE(CargarComboDesdeTablaOQuery(combo, "qmb_monedas", true));
  EXPECT_EQ(combo.CampoClave(), "codigo");
  EXPECT_EQ(combo.CampoDetalle(), "descripcion");
  // The blank item asked for is not added to this kind of combo: three rows, three entries. The
  // first by description, USD, is left selected.
  EXPECT_EQ(combo.ListCount(), 3);
  EXPECT_EQ(combo.Text(), "USD");
  // The key is matched without regard to case and takes the spelling stored in the row.
  combo.setText("ars");
  EXPECT_EQ(combo.Text(), "ARS");
  EXPECT_EQ(combo.TextCombo(), "Peso");
  combo.setText("GBP");
  // An unknown key leaves the description and the list's current text empty; the message set above
  // appears in neither.
  EXPECT_EQ(combo.TextCombo(), "");
  EXPECT_EQ(combo.Combo()->currentText(), "");
}

}  // namespace
