#pragma once
// Combo items: a description and a code. The family kept both in the item's
// text (the description padded with blanks to 150 characters, then the
// code); here the list shows the description and the item's data holds the
// code, and the legacy text is still read and given where asked for.

#include <QString>

class QComboBox;

namespace controles {

constexpr int kAnchoDescripcionItem = 150;

// The legacy item text: the description padded (or cut) to 150 characters,
// then the code.
QString armarItemCombo(const QString& descripcion, const QString& codigo);
// The two parts of a legacy item text, without trailing blanks; the code is
// read from the 151st to the 405th character.
QString descripcionDeItem(const QString& textoItem);
QString codigoDeItem(const QString& textoItem);

void agregarItemCombo(QComboBox& combo, const QString& descripcion, const QString& codigo);
// From the legacy text; a text of 150 characters or fewer is a bare description.
void agregarItemComboTexto(QComboBox& combo, const QString& textoItem);

// Trailing blanks removed; empty for an index outside the list.
QString codigoItemCombo(const QComboBox& combo, int indice);
QString descripcionItemCombo(const QComboBox& combo, int indice);
// The item in the legacy form: description padded to 150 characters and code.
QString textoItemCombo(const QComboBox& combo, int indice);

// The code part of a value: what follows its 150th character without
// trailing blanks, or the value itself when nothing but blanks follows.
QString codigoDeValor(const QString& valor);
// The first item whose code equals the value's code part; -1 for the empty
// value and when none matches.
int indiceComboPorCodigo(const QComboBox& combo, const QString& valor);

}  // namespace controles
