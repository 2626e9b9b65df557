/*
 * Keeps a combo item's code in its data and its description in its text, and converts to and from
 * the single fixed-width text. Code lookups check the index, then prefer the data and fall back to
 * cutting the item's text, so items added either way can be found by code.
 */
#include "controls/ItemCombo.h"

#include <QComboBox>

namespace controles {

namespace {

QString sinBlancosFinales(const QString& texto) {
  int n = texto.size();
  while (n > 0 && texto[n - 1] == QLatin1Char(' ')) --n;
  return texto.left(n);
}

constexpr int kAnchoCodigoItem = 255;

}  // namespace

QString armarItemCombo(const QString& descripcion, const QString& codigo) {
  // The last argument cuts a longer description, so the code starts at index 150 whatever the
  // description's length; codigoDeItem depends on that.
  return descripcion.leftJustified(kAnchoDescripcionItem, QLatin1Char(' '), true) + codigo;
}

QString descripcionDeItem(const QString& textoItem) {
  return sinBlancosFinales(textoItem.left(kAnchoDescripcionItem));
}

QString codigoDeItem(const QString& textoItem) {
  return sinBlancosFinales(textoItem.mid(kAnchoDescripcionItem, kAnchoCodigoItem));
}

void agregarItemCombo(QComboBox& combo, const QString& descripcion, const QString& codigo) {
  combo.addItem(sinBlancosFinales(descripcion), codigo);
}

void agregarItemComboTexto(QComboBox& combo, const QString& textoItem) {
  if (textoItem.size() <= kAnchoDescripcionItem) {
    combo.addItem(textoItem);
    return;
  }
  agregarItemCombo(combo, textoItem.left(kAnchoDescripcionItem), codigoDeItem(textoItem));
}

QString codigoItemCombo(const QComboBox& combo, int indice) {
  if (indice < 0 || indice >= combo.count()) return {};
  const QVariant dato = combo.itemData(indice);
  // Valid data decides even when it holds an empty code; only an item without data has its text
  // read.
  if (dato.isValid()) return sinBlancosFinales(dato.toString());
  return codigoDeItem(combo.itemText(indice));
}

QString descripcionItemCombo(const QComboBox& combo, int indice) {
  if (indice < 0 || indice >= combo.count()) return {};
  return descripcionDeItem(combo.itemText(indice));
}

QString textoItemCombo(const QComboBox& combo, int indice) {
  if (indice < 0 || indice >= combo.count()) return {};
  const QVariant dato = combo.itemData(indice);
  if (!dato.isValid()) return combo.itemText(indice);
  return armarItemCombo(combo.itemText(indice), dato.toString());
}

QString codigoDeValor(const QString& valor) {
  // For "12" there is nothing from index 150 on, so the part is empty and "12" itself is taken as
  // the code.
  const QString parte = codigoDeItem(valor);
  return parte.isEmpty() ? valor : parte;
}

int indiceComboPorCodigo(const QComboBox& combo, const QString& valor) {
  if (valor.isEmpty()) return -1;
  const QString codigo = codigoDeValor(valor);
  for (int i = 0; i < combo.count(); ++i)
    if (codigoItemCombo(combo, i) == codigo) return i;
  return -1;
}

}  // namespace controles
