#pragma once
// The program's dealings with regional settings and raw printers: the check,
// just before data is written, that numbers still reach the data with "."
// as their decimal separator, and the conversion of Spanish text for
// printers driven in raw mode with a DOS character set.

#include <QByteArray>
#include <QString>

namespace Func_NalvoRegional {

// Whether 1.1 written in the program's number format (the one its numeric
// boxes are fixed to at start, and SQL's) has "." as its second character.
// The desktop's own locale plays no part.
bool SeparadorDecimalEsPunto();
// Returns when the separator is "."; otherwise tells the user and ends the
// program at once, sending nothing more to the database.
void ControlarSeparadorDecimal();
// The bytes a raw printer receives for a text: á é í ó ú ñ Ñ as their code
// page 437/850 bytes, Á É Í Ó Ú without accent, everything else as its
// 8-bit (Latin-1) byte.
QByteArray ConvertirAcentosDOS(const QString& texto);

}  // namespace Func_NalvoRegional
