#pragma once
// The text rules of the validated and password text boxes: which characters
// a box takes at each position, and how its input mask overwrites the text.
// Positions are 1-based, as the boxes count them; the caret of a box is
// 0-based, so the character after the caret is at caret + 1.
//
// A mask is a text in which every non-blank character is a fixed character
// of its position; blanks, and every position past the end of the mask,
// are editable.

#include <QString>

namespace controles::mascara {

// The mask holds at least one fixed character.
bool tieneFijos(const QString& mask);
// The mask has a fixed character at `posicion`.
bool esFija(const QString& mask, int posicion);

bool caracterValido(QChar c, bool admiteEnter, int posicion, const QString& keysValidos,
                    const QString& mask);
bool hayCaracteresInvalidos(const QString& cadena, bool admiteEnter, const QString& keysValidos,
                            const QString& mask);

// The mask's fixed characters written over `cadena` (overwriting, never
// inserting), padded with blanks to the mask's length and cut to `maxlen`
// when that is above 0. A mask shorter than the text is lengthened with
// blanks, in the caller's variable too.
QString aplicoMascara(QString& cadena, QString& mascara, int maxlen);

// `cadena` with the character at `posicion` replaced by `caracter`:
// appended past the end, removed when `caracter` is empty.
QString cambiarLetra(const QString& cadena, const QString& caracter, int posicion);

bool blancos(const QString& cadena);
// The key set is exactly the ten digits, in any order.
bool soloDigitos(const QString& keysValidos);

int anteriorPosicionSinMascara(const QString& mask, int posicionActual);
int proximaPosicionSinMascara(const QString& mask, int posicionActual, int largo);

// The output mask: with an input mask, each blank of the text becomes the
// output mask's character there (or is removed where the output mask has
// none); without one, the text is completed on the right with the output
// mask's remaining characters (an empty text only when `completarVacio`).
QString completarConMascaraSalida(const QString& texto, const QString& mask,
                                  const QString& maskSalida, bool completarVacio);

}  // namespace controles::mascara
