/*
 * Splits a text on a one-character separator in Init and then serves the pieces by number, with
 * `count` as the upper bound that GetItemArray checks.
 */
#include "startup/Lista.h"

#include "startup/Func_NalvoErrores.h"

void Lista::Init(const QString& sCadena, const QString& sSeparador) {
  if (!sSeparador.isNull()) Separador = sSeparador;
  pfsCadena = sCadena;
  items_.clear();
  // A separator of more than one character never matches one character.
  const QChar sep = Separador.size() == 1 ? Separador[0] : QChar();
  QString actual;
  for (QChar c : sCadena) {
    if (Separador.size() == 1 && c == sep) {
      items_ << actual;
      actual.clear();
    } else {
      actual += c;
    }
  }
  // Only a last piece with text is added: "a,,b," gives a, an empty item and b, and an empty text
  // gives no items.
  if (!actual.isEmpty()) items_ << actual;
  count = int(items_.size());
}

QVariant Lista::GetItemArray(int ItemN) const {
  if (ItemN < 1 || ItemN > count) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El item solicitado no pertenece al rango de la lista en Lista - GetItemArray"),
        QStringLiteral("Error Interno"));
    return {};
  }
  return items_[ItemN - 1];
}
