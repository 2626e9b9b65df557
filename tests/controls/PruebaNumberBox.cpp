// The numeric box: what it lets the user type, and the exact value it gives.

#include "Ventana.h"
#include "controls/numberBox.h"

#include <QClipboard>
#include <QLineEdit>
#include <QToolTip>
#include <gtest/gtest.h>

using controles::numberBox;
using plataforma::Decimal;
using pruebas::procesarEventos;

namespace {

class CajaNumerica : public ::testing::Test {
 protected:
  pruebas::Ventana<numberBox> v;
  numberBox& caja = *v.control;
  int cambios = 0;

  void SetUp() override {
    QObject::connect(&caja, &numberBox::Change, [this] { ++cambios; });
    caja.setValorMax(*Decimal::desdeTexto("999999"));
    caja.setDecimales(2);
  }
  void teclear(const QString& texto) {
    caja.setFocus();
    procesarEventos();
    caja.Texto()->selectAll();
    QTest::keyClicks(caja.Texto(), texto);
    procesarEventos();
  }
  void salir() {
    v.siguiente->setFocus();
    procesarEventos();
  }
};

// What a clerk types, read as the box shows numbers ("." for decimals, ","
// for thousands) when he leaves it with Tab: taken whole, or refused whole
// with the box as it was (here 5.00) and the reason beside it, never a
// part of it taken ("1.000,00" is not 1.00).
TEST_F(CajaNumerica, LoTecleadoSeTomaEnteroOSeRechaza) {
  struct Caso {
    QString tecleado, valor;  // an empty value: refused
  };
  const Caso casos[] = {
      {"1234.56", "1234.56"},
      {"1,234.56", "1234.56"},     // the thousands separator the box shows
      {"123,456", "123456"},
      {"-45.5", "-45.5"},
      {".5", "0.5"},
      {"999999.99", "999999.99"},
      {"12a3b4", "1234"},          // letters never enter (and the clerk is told)
      {"1.000,00", ""},            // the printouts' way: not read as 1.00
      {"1.000", ""},               // three decimals in a box of two
      {"1,00", ""},                // a comma that groups no thousands
      {"12,5", ""},
      {"1,0000", ""},
      {",123", ""},
      {"12.3.4", ""},
      {"4-5", "45"},               // the sign only in front
      {"-", ""},
      {"9999999", ""},             // past the maximum's integer part
  };
  for (const auto& c : casos) {
    caja.setText("5");
    teclear(c.tecleado);
    QTest::keyClick(caja.Texto(), Qt::Key_Tab);
    procesarEventos();
    if (c.valor.isEmpty()) {
      EXPECT_EQ(caja.Text(), "5") << c.tecleado.toStdString();
      EXPECT_FALSE(caja.Rechazo().isEmpty()) << c.tecleado.toStdString();
      EXPECT_TRUE(caja.Texto()->hasFocus()) << "refused, the clerk stays: " << c.tecleado.toStdString();
      salir();
      EXPECT_EQ(caja.textoVisible(), "5.00") << c.tecleado.toStdString();
    } else {
      EXPECT_EQ(caja.Text(), c.valor) << c.tecleado.toStdString();
      EXPECT_FALSE(caja.Texto()->hasFocus()) << c.tecleado.toStdString();
    }
  }
  caja.setPermiteNegativos(false);
  teclear("-7");
  EXPECT_EQ(caja.Text(), "7");
  caja.setDecimales(0);
  caja.setText("5");
  teclear("3.5");
  QTest::keyClick(caja.Texto(), Qt::Key_Return);
  EXPECT_EQ(caja.Text(), "5") << "Enter refuses as Tab does";
  EXPECT_EQ(caja.Rechazo(), "No admite decimales");
}

// Leaving by a click elsewhere: the same refusal, told in a tool tip.
TEST_F(CajaNumerica, ElRechazoSeVeAlSalirConElRaton) {
  caja.setText("5");
  teclear("1.000,00");
  salir();
  EXPECT_EQ(caja.Text(), "5");
  EXPECT_EQ(caja.textoVisible(), "5.00");
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
  EXPECT_EQ(QToolTip::text(), caja.Rechazo());
  EXPECT_TRUE(QToolTip::text().contains("1.000,00"));
}

TEST_F(CajaNumerica, AgrupaEnPantallaYDaElValorExactoParaSQL) {
  caja.setValorMax(std::nullopt);
  teclear("1234567.8");
  EXPECT_EQ(caja.textoVisible(), "1234567.8") << "plain while it is being edited";
  salir();
  EXPECT_EQ(caja.textoVisible(), "1,234,567.80");
  EXPECT_EQ(caja.Text(), "1234567.8");
  EXPECT_EQ(caja.valor(), "1234567.8");

  // Exact: no binary floating point on the way.
  teclear("0.1");
  salir();
  EXPECT_EQ((caja.Value() + *Decimal::desdeTexto("0.2")).aTexto(), "0.3");
  ASSERT_TRUE(caja.setText("12345678901234567.89"));
  EXPECT_EQ(caja.Text(), "12345678901234567.89");
  EXPECT_EQ(caja.textoVisible(), "12,345,678,901,234,567.89");

  caja.setSeparadorMiles("");
  EXPECT_EQ(caja.textoVisible(), "12345678901234567.89");
}

TEST_F(CajaNumerica, TextoAsignado) {
  salir();
  EXPECT_TRUE(caja.setText("-0.5"));
  EXPECT_EQ(caja.textoVisible(), "-0.50");
  EXPECT_FALSE(caja.setText("12,5"));
  EXPECT_FALSE(caja.setText("abc"));
  EXPECT_EQ(caja.Text(), "-0.5") << "a refused text leaves the value";
  // What the program shows is never cut to the box's limits.
  EXPECT_TRUE(caja.setText("1234567.125"));
  EXPECT_EQ(caja.textoVisible(), "1,234,567.125");
  EXPECT_TRUE(caja.setText(""));
  EXPECT_TRUE(caja.esNulo());
  EXPECT_EQ(caja.Text(), "");
  caja.blanquear({});
  EXPECT_EQ(caja.Text(), "0");
  EXPECT_FALSE(caja.esNulo()) << "a cleared box holds 0";
}

TEST_F(CajaNumerica, PegadoInvalidoNoEntra) {
  teclear("12");
  QGuiApplication::clipboard()->setText("3x");
  caja.Texto()->paste();
  EXPECT_EQ(caja.Text(), "12");
  QGuiApplication::clipboard()->setText("34.5");
  caja.Texto()->paste();
  EXPECT_EQ(caja.Text(), "1234.5");
}

TEST_F(CajaNumerica, AvisaCadaCambioDeValor) {
  cambios = 0;
  teclear("12");
  EXPECT_EQ(cambios, 2);
  salir();
  EXPECT_EQ(cambios, 2) << "formatting on leaving is no change";
  caja.setText("12");
  EXPECT_EQ(cambios, 2);
  caja.setText("13");
  EXPECT_EQ(cambios, 3);
}

TEST_F(CajaNumerica, EventosDeTeclado) {
  QStringList eventos;
  QObject::connect(&caja, &numberBox::KeyDown, [&](int& k, int) { eventos << QString("KeyDown %1").arg(k); });
  QObject::connect(&caja, &numberBox::KeyPress, [&](int& k) {
    eventos << QString("KeyPress %1").arg(k);
    if (k == '5') k = 0;
  });
  teclear("45");
  EXPECT_EQ(caja.Text(), "4");
  EXPECT_EQ(eventos, QStringList({"KeyDown 52", "KeyPress 52", "KeyDown 53", "KeyPress 53"}));
}

TEST(NumberBoxCampos, LimitesSegunElCampo) {
  numberBox caja;
  caja.configurarSegunCampo({131, 8, 2, 19});
  ASSERT_TRUE(caja.ValorMax().has_value());
  EXPECT_EQ(caja.ValorMax()->aTexto(), "999999");
  EXPECT_EQ(caja.decimales(), 2);
  EXPECT_TRUE(caja.leerTecleado("999999.99").rechazo.isEmpty());
  EXPECT_FALSE(caja.leerTecleado("1000000").rechazo.isEmpty());
  caja.configurarSegunCampo({131, 2, 2, 19});
  EXPECT_TRUE(caja.leerTecleado("0.99").rechazo.isEmpty());
  EXPECT_FALSE(caja.leerTecleado("1.5").rechazo.isEmpty());
  // A numeric column without a declared precision keeps the box's limits.
  numberBox libre;
  libre.configurarSegunCampo({139, 38, 0, 19});
  EXPECT_FALSE(libre.ValorMax().has_value());
  EXPECT_EQ(libre.decimales(), 2);
  EXPECT_TRUE(libre.esNumerico());
}

}  // namespace
