// The text rules of the validated and password boxes, without a screen.

#include "controls/MascaraTexto.h"

#include <gtest/gtest.h>

using namespace controles::mascara;

namespace {

const QString kFecha = QStringLiteral("  /  /    ");

struct CasoMascara {
  QString cadena, mascara;
  int maxlen;
  QString esperado, mascaraDespues;
};

TEST(MascaraTexto, AplicoMascaraSobrescribeYNuncaInserta) {
  const CasoMascara casos[] = {
      {"", kFecha, 0, kFecha, kFecha},
      {"1205", kFecha, 0, "12/5 /    ", kFecha},           // the 0 lies under the fixed slash
      {"12/05/2024", kFecha, 0, "12/05/2024", kFecha},
      {"12/05/20245", kFecha, 0, "12/05/20245", kFecha + " "},  // a longer text lengthens the mask
      {"12/05/20245", kFecha, 10, "12/05/2024", kFecha + " "},
      {"abc", "    ", 0, "abc", "    "},                  // blanks only: no mask at all
      {"abc", "", 2, "abc", ""},
  };
  for (const auto& c : casos) {
    QString cadena = c.cadena, mascara = c.mascara;
    EXPECT_EQ(aplicoMascara(cadena, mascara, c.maxlen), c.esperado) << c.cadena.toStdString();
    EXPECT_EQ(cadena, c.esperado);
    EXPECT_EQ(mascara, c.mascaraDespues) << c.cadena.toStdString();
  }
}

TEST(MascaraTexto, CambiarLetraReemplazaAgregaOQuita) {
  EXPECT_EQ(cambiarLetra("abc", "X", 2), "aXc");
  EXPECT_EQ(cambiarLetra("abc", "X", 4), "abcX");
  EXPECT_EQ(cambiarLetra("abc", "X", 9), "abcX");
  EXPECT_EQ(cambiarLetra("abc", "", 2), "ac");
  EXPECT_EQ(cambiarLetra("", "X", 1), "X");
}

TEST(MascaraTexto, ValidezPorPosicion) {
  const QString digitos = "0123456789";
  // Without fixed characters only the key set counts (and line ends in a multi-line box).
  EXPECT_TRUE(caracterValido('5', false, 1, digitos, ""));
  EXPECT_FALSE(caracterValido('a', false, 1, digitos, ""));
  EXPECT_FALSE(caracterValido('\r', false, 1, digitos, ""));
  EXPECT_TRUE(caracterValido('\n', true, 1, digitos, ""));
  // With fixed characters, an editable position takes anything and a fixed one its own character.
  EXPECT_TRUE(caracterValido('a', false, 1, digitos, kFecha));
  EXPECT_TRUE(caracterValido('/', false, 3, digitos, kFecha));
  EXPECT_FALSE(caracterValido('-', false, 3, digitos, kFecha));
  EXPECT_TRUE(caracterValido('7', false, 3, digitos, kFecha));
  EXPECT_TRUE(caracterValido('x', false, 11, digitos, kFecha));  // past the mask: editable

  EXPECT_FALSE(hayCaracteresInvalidos("", false, digitos, ""));
  EXPECT_FALSE(hayCaracteresInvalidos("0042", false, digitos, ""));
  EXPECT_TRUE(hayCaracteresInvalidos("00a2", false, digitos, ""));
  EXPECT_TRUE(hayCaracteresInvalidos("12-05", false, digitos, kFecha));
}

TEST(MascaraTexto, PosicionesEditables) {
  EXPECT_EQ(anteriorPosicionSinMascara(kFecha, 4), 2);
  EXPECT_EQ(anteriorPosicionSinMascara(kFecha, 5), 4);
  EXPECT_EQ(anteriorPosicionSinMascara(kFecha, 1), 1);     // none before: itself
  EXPECT_EQ(anteriorPosicionSinMascara("/ ", 2), 2);
  EXPECT_EQ(proximaPosicionSinMascara(kFecha, 2, 10), 4);
  EXPECT_EQ(proximaPosicionSinMascara(kFecha, 3, 10), 4);
  EXPECT_EQ(proximaPosicionSinMascara(kFecha, 10, 10), 10);  // at the end: itself
  EXPECT_EQ(proximaPosicionSinMascara("  /", 3, 3), 3);
}

TEST(MascaraTexto, SoloDigitosEnCualquierOrden) {
  EXPECT_TRUE(soloDigitos("0123456789"));
  EXPECT_TRUE(soloDigitos("9876543210"));
  EXPECT_FALSE(soloDigitos("012345678"));
  EXPECT_FALSE(soloDigitos("01234567899"));
  EXPECT_FALSE(soloDigitos("012345678a"));
  EXPECT_TRUE(blancos(""));
  EXPECT_TRUE(blancos("   "));
  EXPECT_FALSE(blancos(" a "));
}

struct CasoSalida {
  QString texto, mask, salida;
  bool completarVacio;
  QString esperado;
};

TEST(MascaraTexto, MascaraDeSalida) {
  const CasoSalida casos[] = {
      {"12", "", "00000000", false, "12000000"},     // completed on the right
      {"", "", "00000000", false, ""},               // an empty text stays empty...
      {"", "", "00000000", true, "00000000"},        // ...unless always applied
      {"123456789", "", "00000000", false, "123456789"},
      {"1 /5 /2024", kFecha, "01/01/2000", false, "11/51/2024"},
      // Where the output mask is short the blank goes, and what moves into
      // its place is not looked at.
      {"1  4", "    ", "00", false, "104"},
      {"a  b", "    ", "", false, "a b"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(completarConMascaraSalida(c.texto, c.mask, c.salida, c.completarVacio), c.esperado)
        << c.texto.toStdString() << " / " << c.salida.toStdString();
}

}  // namespace
