/*
 * Checks how clsNum2Let turns an amount into Spanish words with its currency. A test sets the
 * currency, then the number, and ALetra builds the text from both. The table covers the wording
 * for whole amounts and cents; the other tests cover the sign, a missing currency and refused
 * input, which must leave the earlier number in place.
 */
#include "reports/clsNum2Let.h"

#include <gtest/gtest.h>

namespace {

using informes::clsNum2Let;
using plataforma::Decimal;

struct Caso {
  // Decimal text with a point, as setNumero takes it; a comma is refused in a later test.
  const char* numero;
  // Whole expected text. Cents appear as "con  5/100", without a leading zero, and are left out
  // when they are zero.
  const char* letras;
};

// Each blank matters: the text keeps the blank after its last word.
const Caso kCasos[] = {
    {"0", "pesos  .-"},
    {"1", "pesos Un  .-"},
    {"11", "pesos Once  .-"},
    {"15", "pesos Quince  .-"},
    {"16", "pesos Dieciseis  .-"},
    {"20", "pesos Veinte  .-"},
    {"21", "pesos Veintiun  .-"},
    {"31", "pesos Treinta y un  .-"},
    {"100", "pesos Cien  .-"},
    {"101", "pesos Ciento un  .-"},
    {"115", "pesos Ciento quince  .-"},
    {"1000", "pesos Un mil  .-"},
    {"21000", "pesos Veintiun mil  .-"},
    {"100000", "pesos Cien mil  .-"},
    {"1000000", "pesos Un millon  .-"},
    {"2500000", "pesos Dos millones quinientos mil  .-"},
    {"1000001", "pesos Un millon un  .-"},
    {"2001000000", "pesos Dos millardos un millon  .-"},
    {"1000000000", "pesos Un millardos  .-"},
    {"5000000000", "pesos Cinco millardos  .-"},
    {"1000000000000", "pesos Un billon  .-"},
    {"1001000000000", "pesos Un billon un millardos  .-"},
    {"3000001000000", "pesos Tres billones un millon  .-"},
    {"999999999999999",
     "pesos Novecientos noventa y nueve billones novecientos noventa y nueve millardos "
     "novecientos noventa y nueve millones novecientos noventa y nueve mil novecientos "
     "noventa y nueve  .-"},
    {"1234.56", "pesos Un mil doscientos treinta y cuatro  con  56/100 .-"},
    {"0.25", "pesos  con  25/100 .-"},
    {"10.05", "pesos Diez  con  5/100 .-"},
    {"-45.1", "pesos Cuarenta y cinco  con  10/100 .-"},
    // Rounded before the words are taken, so words and figures agree.
    {"1999.999", "pesos Dos mil  .-"},
    {"0.125", "pesos  con  12/100 .-"},
    {"0.135", "pesos  con  14/100 .-"},
    {"999999999999999.994",
     "pesos Novecientos noventa y nueve billones novecientos noventa y nueve millardos "
     "novecientos noventa y nueve millones novecientos noventa y nueve mil novecientos "
     "noventa y nueve  con  99/100 .-"},
};

// The currency goes in as capitals and comes out in lower case in each row. The ties show rounding
// to the even cent: 0.125 gives 12 and 0.135 gives 14.
TEST(NumerosEnLetras, TablaDeImportes) {
  for (const auto& caso : kCasos) {
    clsNum2Let n;
    n.setMoneda("PESOS");
    // A refused amount ends the table here, whereas a wrong text below is reported and the loop
    // goes on.
    ASSERT_TRUE(n.setNumero(QString::fromLatin1(caso.numero))) << caso.numero;
    EXPECT_EQ(n.ALetra(), QString::fromLatin1(caso.letras)) << caso.numero;
  }
}

TEST(NumerosEnLetras, NegativoQuedaEnValorAbsoluto) {
  clsNum2Let n;
  n.setMoneda("pesos");
  n.setNumero(QStringLiteral("-45.1"));
  n.ALetra();
  // Read after ALetra, so this fixes the value left once the words were made, not which call drops
  // the sign.
  EXPECT_EQ(n.Numero(), *Decimal::desdeTexto("45.1"));
}

// Without setMoneda the blank that follows the currency is still written, so the text starts with
// it.
TEST(NumerosEnLetras, MonedaVaciaEmpiezaConBlanco) {
  clsNum2Let n;
  n.setNumero(Decimal(7));
  EXPECT_EQ(n.ALetra(), QStringLiteral(" Siete  .-"));
}

TEST(NumerosEnLetras, ValorNoNumericoOImposibleDeEscribirSeIgnora) {
  clsNum2Let n;
  n.setMoneda("pesos");
  ASSERT_TRUE(n.setNumero(QStringLiteral("12.5")));
  // The limit is fifteen whole digits after rounding: the table accepts 999999999999999.994, but
  // .995 rounds up to 1000000000000000.00.
  for (const char* malo : {"", "abc", "12,5", "1.2.3", "1000000000000000", "-1000000000000000",
                            // Rounded to the cent it would have sixteen digits.
                            "999999999999999.995"})
    EXPECT_FALSE(n.setNumero(QString::fromLatin1(malo))) << malo;
  // After seven refusals both the number and the words still belong to 12.5.
  EXPECT_EQ(n.Numero(), *Decimal::desdeTexto("12.5"));
  EXPECT_EQ(n.ALetra(), QStringLiteral("pesos Doce  con  50/100 .-"));
}

}  // namespace
