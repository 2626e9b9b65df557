/*
 * Checks and completes text against a mask in which a blank marks an editable position and any
 * other character is fixed there. Positions passed to these functions count from 1, while the
 * strings are indexed from 0, hence the offsets by one.
 */
#include "controls/MascaraTexto.h"

#include <algorithm>

namespace controles::mascara {

bool tieneFijos(const QString& mask) {
  return std::any_of(mask.begin(), mask.end(), [](QChar c) { return c != QLatin1Char(' '); });
}

bool esFija(const QString& mask, int posicion) {
  return posicion >= 1 && posicion <= mask.size() && mask[posicion - 1] != QLatin1Char(' ');
}

static bool esFinDeLinea(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

bool caracterValido(QChar c, bool admiteEnter, int posicion, const QString& keysValidos,
                    const QString& mask) {
  // A listed key passes first, even where the mask holds a different fixed character.
  if (keysValidos.contains(c) || (admiteEnter && esFinDeLinea(c))) return true;
  if (!tieneFijos(mask)) return false;
  // In a box with fixed characters anything may stand on an editable
  // position: the keys are filtered as they are typed.
  return !esFija(mask, posicion) || mask[posicion - 1] == c;
}

bool hayCaracteresInvalidos(const QString& cadena, bool admiteEnter, const QString& keysValidos,
                            const QString& mask) {
  for (int i = 0; i < cadena.size(); ++i)
    if (!caracterValido(cadena[i], admiteEnter, i + 1, keysValidos, mask)) return true;
  return false;
}

// Both strings are changed in place. With "12" and the mask "  /  " the text is padded to five
// characters and becomes "12/  "; for a longer text the mask is padded instead, so the loop can
// index both.
QString aplicoMascara(QString& cadena, QString& mascara, int maxlen) {
  if (!tieneFijos(mascara)) return cadena;
  if (cadena.size() < mascara.size()) cadena = cadena.leftJustified(mascara.size(), QLatin1Char(' '));
  if (mascara.size() < cadena.size()) mascara = mascara.leftJustified(cadena.size(), QLatin1Char(' '));
  for (int i = 0; i < cadena.size(); ++i)
    if (mascara[i] != QLatin1Char(' ')) cadena[i] = mascara[i];
  if (maxlen > 0 && cadena.size() > maxlen) cadena.truncate(maxlen);
  return cadena;
}

QString cambiarLetra(const QString& cadena, const QString& caracter, int posicion) {
  // An empty caracter removes the one at posicion, as happens in completarConMascaraSalida when
  // maskSalida is too short.
  return cadena.left(posicion - 1) + caracter + cadena.mid(posicion);
}

bool blancos(const QString& cadena) {
  return std::all_of(cadena.begin(), cadena.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool soloDigitos(const QString& keysValidos) {
  if (keysValidos.size() != 10) return false;
  for (char d = '0'; d <= '9'; ++d)
    if (!keysValidos.contains(QLatin1Char(d))) return false;
  return true;
}

int anteriorPosicionSinMascara(const QString& mask, int posicionActual) {
  for (int p = posicionActual - 1; p >= 1; --p)
    if (!esFija(mask, p)) return p;
  return posicionActual;
}

int proximaPosicionSinMascara(const QString& mask, int posicionActual, int largo) {
  // Positions past the mask's end count as editable, so largo is what bounds the search; with none
  // found the position stays put.
  for (int p = posicionActual + 1; p <= largo; ++p)
    if (!esFija(mask, p)) return p;
  return posicionActual;
}

QString completarConMascaraSalida(const QString& texto, const QString& mask,
                                  const QString& maskSalida, bool completarVacio) {
  // Blanks in the text take the character maskSalida has at the same place: "1 3" with "000" gives
  // "103".
  if (!mask.isEmpty()) {
    QString t = texto;
    const int largo = t.size();
    // A removed blank lets the next character move into its place; that one
    // is not looked at.
    for (int i = 1; i <= largo; ++i)
      if (i <= t.size() && t[i - 1] == QLatin1Char(' ')) t = cambiarLetra(t, maskSalida.mid(i - 1, 1), i);
    return t;
  }
  // Without a mask only the missing tail is added: "12" with "0000" gives "1200".
  if (texto.isEmpty() && !completarVacio) return texto;
  return texto + maskSalida.mid(texto.size());
}

}  // namespace controles::mascara
