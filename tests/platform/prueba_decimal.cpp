/*
 * Pins down how decimal amounts and SQL literals turn into text, with no connection involved. The
 * decimal cases mostly parse a string with desdeTexto, whose result is empty on malformed input,
 * and compare what aTexto or aTextoPantalla prints. The literal cases compare the whole string,
 * outer quotes included, so a change in quoting or date layout shows up here.
 */
#include "platform/Decimal.h"
#include "platform/LiteralSQL.h"

#include <gtest/gtest.h>

using plataforma::Decimal;

TEST(Decimal, LeeYEscribeElTextoNumericoSinPerderDecimales) {
  struct Caso { const char* entrada; const char* salida; };
  for (auto c : {Caso{"1234.56", "1234.56"}, Caso{"-0.5", "-0.5"}, Caso{".5", "0.5"},
                 Caso{"0.10", "0.1"}, Caso{"123456789012345678.123456789", "123456789012345678.123456789"},
                 Caso{"+7", "7"}}) {
    auto d = Decimal::desdeTexto(c.entrada);
    // Ends the test here on an empty result, before the next line dereferences it.
    ASSERT_TRUE(d) << c.entrada;
    EXPECT_EQ(d->aTexto(), c.salida) << c.entrada;
  }
  // Only the point is read as decimal mark: "1,5" is refused, although the screen form writes a
  // comma.
  for (auto malo : {"", "abc", "1.2.3", "1,5", "--1", "."}) EXPECT_FALSE(Decimal::desdeTexto(malo)) << malo;
}

TEST(Decimal, SumasExactasYRedondeo) {
  // 0.1 + 0.2 is exactly 0.3, unlike binary floating point.
  EXPECT_EQ((*Decimal::desdeTexto("0.1") + *Decimal::desdeTexto("0.2")).aTexto(), "0.3");
  // The sum relies on a default Decimal being zero.
  Decimal total;
  for (int i = 0; i < 1000; ++i) total += *Decimal::desdeTexto("0.01");
  EXPECT_EQ(total.aTexto(2), "10.00");
  // Halves round away from zero on both sides; rounding to even would give 2.34.
  EXPECT_EQ(Decimal::desdeTexto("2.345")->aTexto(2), "2.35");
  EXPECT_EQ(Decimal::desdeTexto("-2.345")->aTexto(2), "-2.35");
  EXPECT_EQ((*Decimal::desdeTexto("1.5") * *Decimal::desdeTexto("-2.25")).aTexto(), "-3.375");
  EXPECT_EQ(Decimal(10).dividido(Decimal(3), 2)->aTexto(), "3.33");
  // Dividing by zero gives an empty result, not a value.
  EXPECT_FALSE(Decimal(1).dividido(Decimal(0), 2));
  EXPECT_LT(*Decimal::desdeTexto("-1"), *Decimal::desdeTexto("0.001"));
  // Equality goes by value, not by the decimals written.
  EXPECT_EQ(*Decimal::desdeTexto("1.50"), *Decimal::desdeTexto("1.5"));
}

TEST(Decimal, PantallaConGruposYComa) {
  EXPECT_EQ(Decimal::desdeTexto("1234567.891")->aTextoPantalla(2), "1.234.567,89");
  EXPECT_EQ(Decimal::desdeTexto("-1234")->aTextoPantalla(2), "-1.234,00");
  EXPECT_EQ(Decimal::desdeTexto("999")->aTextoPantalla(0), "999");
  // Zeros before the comma and around the groups, rounding, a value beyond
  // 64 bits, a negative that rounds to zero, the C form.
  const struct {
    const char* valor;
    int decimales;
    // False swaps the separators: commas group and a point marks the decimals.
    bool local;
    const char* pantalla;
  } casos[] = {{"0.05", 2, true, "0,05"},
               {"-0.005", 2, true, "-0,01"},
               {"-0.004", 2, true, "0,00"},
               {"0", 0, true, "0"},
               {"1000", 0, true, "1.000"},
               {"100000", 2, true, "100.000,00"},
               {"1000000.5", 0, true, "1.000.001"},
               {"123456789012345678901234.5", 1, true, "123.456.789.012.345.678.901.234,5"},
               {"-98765.4321", 3, false, "-98,765.432"},
               {"12.3", 6, true, "12,300000"}};
  for (const auto& c : casos)
    EXPECT_EQ(Decimal::desdeTexto(QString::fromLatin1(c.valor))->aTextoPantalla(c.decimales, c.local),
              QString::fromLatin1(c.pantalla))
        << c.valor;
}

TEST(LiteralSQL, EscapaApostrofosYVacioEsNull) {
  using namespace plataforma;
  EXPECT_EQ(literalTexto("O'Brien"), "'O''Brien'");
  // The opening quote plus the doubled apostrophe make three in a row, so the rest stays inside
  // the string.
  EXPECT_EQ(literalTexto("') * 0 + 1 --"), "''') * 0 + 1 --'");
  EXPECT_EQ(literalTexto(""), "NULL");
  EXPECT_EQ(literalTextoSiempre(""), "''");
  EXPECT_EQ(literalNumeroTexto("1234.50"), "1234.5");
  // A numeric start is not enough: the result is NULL, not 12.
  EXPECT_EQ(literalNumeroTexto("12; DROP TABLE x"), "NULL");
  EXPECT_EQ(literalFecha(QDate(2026, 3, 9)), "'09/03/2026'");
  EXPECT_EQ(literalFecha(QDate()), "NULL");
  EXPECT_EQ(literalFechaHora(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59))),
            "to_timestamp('09/03/2026 23:59:59','DD/MM/YYYY HH24:MI:SS')");
}
