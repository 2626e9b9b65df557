#pragma once
// The record position of a window's main recordset ("3 de 10") in its
// status bar, and whether a key pressed in a code field changes it.

#include <QString>
#include <Qt>

class VentanaABM;
namespace plataforma {
class Recordset;
}

namespace Func_NalvoGeneral {

// "3 de 10" (tipo 0) or "Item 3 de 10" (tipo 1) of the current row; a
// recordset before its first or after its last row is at 0. Empty text for
// no recordset or another tipo.
QString TextoPosicionRegistro(const plataforma::Recordset* rs, int tipo);
// The position text in panel 2 of the window's status bar.
void MostrarPosicionEnBarra(VentanaABM& ventana, const plataforma::Recordset* rs);

// Whether `tecla` typed in a field accepting `KeysValidos` (empty: any
// character) changes its content, so that what was looked up for the
// previous code no longer holds. Keypad digits arrive as digits.
bool EsTeclaDeEdicion(int tecla, const QString& KeysValidos, Qt::KeyboardModifiers modificadores);
// The same for a key as a box's KeyDown hands it over: the key's code
// (8 Backspace, 46 Delete, 96 keypad 0...) and the shift state (1, 2, 4).
bool EsTeclaDeEdicionCodigo(int codigo, const QString& KeysValidos, int shift);

}  // namespace Func_NalvoGeneral
