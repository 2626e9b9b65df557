/*
 * Turns a recordset's current row into status bar text, and decides whether a key pressed in a
 * code field changes what it holds. The position text is built in one place and the status bar
 * routine only places it. Key presses given as box key codes are first translated to Qt keys and
 * modifiers, so both entry points follow one set of rules.
 */
#include "forms/Func_NalvoBarraTeclas.h"

#include "controls/CodigosTecla.h"
#include "forms/VentanaABM.h"
#include "platform/Recordset.h"

namespace Func_NalvoGeneral {

QString TextoPosicionRegistro(const plataforma::Recordset* rs, int tipo) {
  if (!rs || (tipo != 0 && tipo != 1)) return {};
  // A negative position, as before the first row or after the last, shows as 0; a closed recordset
  // gives "0 de 0".
  const int posicion = rs->abierto() ? std::max(rs->AbsolutePosition(), 0) : 0;
  // A list still being read counts the rows it has; its window tells again
  // when the last is in.
  const int total = rs->abierto() ? rs->FilasLeidas() : 0;
  const QString texto = QStringLiteral("%1 de %2").arg(posicion).arg(total);
  return tipo == 1 ? QStringLiteral("Item ") + texto : texto;
}

void MostrarPosicionEnBarra(VentanaABM& ventana, const plataforma::Recordset* rs) {
  ventana.setTextoPanel(2, TextoPosicionRegistro(rs, 0));
}

namespace {
bool esNavegacion(int tecla) {
  switch (tecla) {
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_End: case Qt::Key_Home:
    case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool EsTeclaDeEdicion(int tecla, const QString& KeysValidos, Qt::KeyboardModifiers modificadores) {
  if (KeysValidos.isEmpty())
    return !esNavegacion(tecla) && tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Alt;
  bool edita = false;
  const bool sinEfecto = esNavegacion(tecla) || tecla == Qt::Key_Insert || tecla == Qt::Key_Meta ||
                         tecla == Qt::Key_Super_L || tecla == Qt::Key_Super_R || tecla == Qt::Key_Menu;
  // Qt names a letter key by its capital, so KeysValidos has to list capitals. The 0x100 limit
  // keeps Qt's special keys, whose codes are far larger, from being cut down to a character that
  // happens to be listed.
  if (!sinEfecto)
    edita = (tecla > 0 && tecla < 0x100 && KeysValidos.contains(QChar(tecla))) || tecla == Qt::Key_Backspace ||
            tecla == Qt::Key_Delete;
  if (modificadores & Qt::AltModifier) {
    // Ctrl+Alt is AltGr: the character typed is not the key's own.
    if (!(modificadores & Qt::ControlModifier)) return edita;
    edita = false;
  }
  // Ctrl+H is the control character for backspace, so it counts as an edit whatever KeysValidos
  // holds; it comes last to override the results above.
  if ((modificadores & Qt::ControlModifier) && tecla == Qt::Key_H) edita = true;
  return edita;
}

bool EsTeclaDeEdicionCodigo(int codigo, const QString& KeysValidos, int shift) {
  Qt::KeyboardModifiers m;
  if (shift & controles::kShift) m |= Qt::ShiftModifier;
  if (shift & controles::kControl) m |= Qt::ControlModifier;
  if (shift & controles::kAlt) m |= Qt::AltModifier;
  return EsTeclaDeEdicion(controles::teclaDeCodigo(codigo), KeysValidos, m);
}

}  // namespace Func_NalvoGeneral
