/*
 * Checks the helpers windows rely on: number typing, text replacement, defaults, centring, grid
 * widths and finding a combo item by code. The text tests are plain calls, while the window tests
 * show real widgets and wait until they are exposed, because geometry read earlier may not be
 * final. The grid tests share a fixture that rebuilds the same container, model and table before
 * each one, then call the adjustment once, let pending events run and measure the result.
 */
#include "controls/ItemCombo.h"
#include "startup/Func_NalvoGeneral.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Func_NalvoGeneral;

// The limits are 13 integer digits and 2 decimals. Unfinished input passes, so "", "." and "1."
// are valid while someone types. The integer limit still holds with a point at the end: 14 digits
// and a point fail.
TEST(FormatoNumeroValido, EnterosYDecimales) {
  struct Caso { const char* texto; bool valido; };
  const std::vector<Caso> casos = {
      {"1234567890123.45", true}, {"1234567890123.456", false}, {"12345678901234", false},
      {"1234567890123", true},    {"1.", true},                 {".", true},
      {"", true},                 {"1.2.3", false},             {"12..", false},
      {".99", true},              {"12345678901234.", false},
  };
  for (const auto& c : casos) EXPECT_EQ(FormatoNumeroValido(c.texto, 13, 2), c.valido) << c.texto;
}

TEST(ReemplazarCaracter, SoloUnCaracterExacto) {
  // Each quote of the original is doubled once, and the quotes put in are not replaced again. The
  // replacement may have any length, but a search text of two characters or none leaves the string
  // as it was.
  EXPECT_EQ(ReemplazarCaracter("a'b'c", "'", "''"), "a''b''c");
  EXPECT_EQ(ReemplazarCaracter("Casa", "a", "o"), "Coso");
  EXPECT_EQ(ReemplazarCaracter("Casa", "A", "o"), "Casa");
  EXPECT_EQ(ReemplazarCaracter("abab", "ab", "x"), "abab");
  EXPECT_EQ(ReemplazarCaracter("abab", "", "x"), "abab");
}

// The number comes back as its trimmed text, not reformatted, so "-1234.50" keeps its last zero.
// Empty text, a thousands comma or a trailing letter give the default.
TEST(NvlNumero, NumeroRecortadoOElDefecto) {
  EXPECT_EQ(NvlNumero(" 12 ", "0"), "12");
  EXPECT_EQ(NvlNumero("-1234.50", "0"), "-1234.50");
  EXPECT_EQ(NvlNumero("", "0"), "0");
  EXPECT_EQ(NvlNumero("1,234.50", "0"), "0");
  EXPECT_EQ(NvlNumero("12a", "x"), "x");
}

TEST(CentrarForm, CentraEnLaPantallaSalvoMaximizada) {
  QWidget ventana;
  ventana.resize(300, 200);
  ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
  CentrarForm(ventana);
  const QRect pantalla = ventana.screen()->geometry();
  // One pixel of tolerance covers the integer rounding of the centres.
  EXPECT_NEAR(ventana.frameGeometry().center().x(), pantalla.center().x(), 1);
  EXPECT_NEAR(ventana.frameGeometry().center().y(), pantalla.center().y(), 1);

  QWidget maximizada;
  maximizada.move(10, 20);
  maximizada.showMaximized();
  // Read after maximizing, which may itself move the window, so that only a move made by
  // CentrarForm would show.
  const QPoint antes = maximizada.pos();
  CentrarForm(maximizada);
  EXPECT_EQ(maximizada.pos(), antes);
}

// The visible columns add up to 80 + 120 + 60 = 260 in a container 700 wide. The fourth column, 90
// wide, is hidden so that the tests notice if it is counted. The container owns the table as its
// child, so nothing here deletes it.
class AjusteDeGrilla : public ::testing::Test {
 protected:
  void SetUp() override {
    contenedor.resize(700, 300);
    grilla = new QTableView(&contenedor);
    modelo.setColumnCount(4);
    // Forty rows do not fit in 250 pixels of height, so the vertical scroll bar takes part in the
    // widths.
    modelo.setRowCount(40);
    // The model goes in before the widths and the hiding, which need the header sections it
    // creates.
    grilla->setModel(&modelo);
    grilla->setGeometry(5, 5, 100, 250);
    const int anchos[] = {80, 120, 60, 90};
    for (int i = 0; i < 4; ++i) grilla->setColumnWidth(i, anchos[i]);
    grilla->setColumnHidden(3, true);
    contenedor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&contenedor));
  }
  int visibles() const {
    int suma = 0;
    for (int i = 0; i < modelo.columnCount(); ++i)
      if (!grilla->isColumnHidden(i)) suma += grilla->columnWidth(i);
    return suma;
  }
  QWidget contenedor;
  QStandardItemModel modelo;
  QTableView* grilla = nullptr;
};

TEST_F(AjusteDeGrilla, UnaGrillaAngostaLlenaSuContenedorSinBarraHorizontal) {
  AjustarAnchoGrilla(&contenedor, *grilla, true, true, 15);
  // Lets pending resizes and layout finish before the scroll bar and viewport are read.
  QApplication::processEvents();
  EXPECT_EQ(grilla->width(), contenedor.width());
  EXPECT_EQ(grilla->x(), 0);
  EXPECT_EQ(grilla->horizontalScrollBar()->maximum(), 0);
  // The first two columns keep 80 and 120, so the third takes what remains of the viewport: its
  // width less 200.
  EXPECT_EQ(visibles(), grilla->viewport()->width());
  EXPECT_EQ(grilla->columnWidth(0), 80);
  EXPECT_EQ(grilla->columnWidth(1), 120);
}

TEST_F(AjusteDeGrilla, UnaGrillaAnchaSeAjustaASusColumnasYSeCentra) {
  // Now the columns need 80 + 700 + 60 = 840, more than the container's 700. The table grows to
  // that plus frame, row header and the 15 passed in, and centring leaves its x negative.
  grilla->setColumnWidth(1, 700);
  AjustarAnchoGrilla(&contenedor, *grilla, true, true, 15);
  QApplication::processEvents();
  const int chrome = 2 * grilla->frameWidth() + grilla->verticalHeader()->sizeHint().width();
  EXPECT_EQ(grilla->width(), 80 + 700 + 60 + chrome + 15);
  EXPECT_EQ(grilla->x(), (contenedor.width() - grilla->width()) / 2);
  EXPECT_EQ(visibles(), 840);
}

TEST_F(AjusteDeGrilla, SinAjustarNiCentrarSoloSeEnsanchaAlContenedor) {
  AjustarAnchoGrilla(&contenedor, *grilla, false, false, 200);
  QApplication::processEvents();
  EXPECT_EQ(grilla->width(), contenedor.width());
  // Without centring the table keeps the x of 5 set by the fixture.
  EXPECT_EQ(grilla->x(), 5);
  EXPECT_EQ(grilla->horizontalScrollBar()->maximum(), 0);
}

// The combo routine the windows share: an item is found by its code whether
// the value is the bare code or a whole item copied from another combo.
TEST(IndiceComboPorCodigo, CodigoSueltoOItemCompleto) {
  QComboBox combo;
  controles::agregarItemCombo(combo, "Banco de la Nación", "011");
  // The code sits in the item's own text, after the description padded to 150 characters.
  controles::agregarItemComboTexto(combo, QString("Banco Provincia").leftJustified(150) + "014");
  QComboBox otro;
  controles::agregarItemCombo(otro, "Provincia (sucursal)", "014");
  EXPECT_EQ(controles::indiceComboPorCodigo(combo, "014"), 1);
  // The other combo describes the item differently, so the match must come from the code alone.
  // Part of a code, such as "01", or an empty one finds nothing and gives -1.
  EXPECT_EQ(controles::indiceComboPorCodigo(combo, controles::textoItemCombo(otro, 0)), 1);
  EXPECT_EQ(controles::indiceComboPorCodigo(combo, "011"), 0);
  EXPECT_EQ(controles::indiceComboPorCodigo(combo, "01"), -1);
  EXPECT_EQ(controles::indiceComboPorCodigo(combo, ""), -1);
}

}  // namespace
