/*
 * Translates between Qt key events and the numeric key codes, shift bits and characters that the
 * text controls pass to their hosts. codigoTecla and caracterTecla examine the same event
 * separately, since a key may have a code but no character, as the arrows do. teclaDeCodigo goes
 * the other way, with some distinctions lost.
 */
#include "controls/CodigosTecla.h"

#include <QKeyEvent>

namespace controles {

int codigoTecla(const QKeyEvent& e) {
  const int k = e.key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // same numbering as the letters
  // The keypad modifier separates the two sets of digits: 7 on the keypad gives 96 + 7 = 103, on
  // the main row 55.
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return (e.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return kTeclaF1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return kTeclaRetroceso;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kTeclaTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kTeclaEnter;
    case Qt::Key_Shift: return kTeclaShift;
    case Qt::Key_Control: return kTeclaControl;
    case Qt::Key_Alt: return kTeclaAlt;
    case Qt::Key_Escape: return kTeclaEscape;
    case Qt::Key_Space: return kTeclaEspacio;
    case Qt::Key_PageUp: return kTeclaRePag;
    case Qt::Key_PageDown: return kTeclaAvPag;
    case Qt::Key_End: return kTeclaFin;
    case Qt::Key_Home: return kTeclaInicio;
    case Qt::Key_Left: return kTeclaIzquierda;
    case Qt::Key_Up: return kTeclaArriba;
    case Qt::Key_Right: return kTeclaDerecha;
    case Qt::Key_Down: return kTeclaAbajo;
    case Qt::Key_Insert: return kTeclaInsertar;
    case Qt::Key_Delete: return kTeclaSuprimir;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return (e.modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (e.modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period: return (e.modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Slash: return (e.modifiers() & Qt::KeypadModifier) ? 111 : 191;
    // Callers compare the original code with 0, so a key without a code is not mistaken for one
    // the host dropped.
    default: return 0;
  }
}

int teclaDeCodigo(int codigo) {
  if ((codigo >= 'A' && codigo <= 'Z') || (codigo >= '0' && codigo <= '9')) return codigo;
  // Keypad and main digits meet here: 103 gives Key_7, the same key as code 55.
  if (codigo >= 96 && codigo <= 105) return Qt::Key_0 + (codigo - 96);
  if (codigo >= kTeclaF1 && codigo < kTeclaF1 + 24) return Qt::Key_F1 + (codigo - kTeclaF1);
  switch (codigo) {
    case kTeclaRetroceso: return Qt::Key_Backspace;
    case kTeclaTab: return Qt::Key_Tab;
    case kTeclaEnter: return Qt::Key_Return;
    case kTeclaShift: return Qt::Key_Shift;
    case kTeclaControl: return Qt::Key_Control;
    case kTeclaAlt: return Qt::Key_Alt;
    case kTeclaEscape: return Qt::Key_Escape;
    case kTeclaEspacio: return Qt::Key_Space;
    case kTeclaRePag: return Qt::Key_PageUp;
    case kTeclaAvPag: return Qt::Key_PageDown;
    case kTeclaFin: return Qt::Key_End;
    case kTeclaInicio: return Qt::Key_Home;
    case kTeclaIzquierda: return Qt::Key_Left;
    case kTeclaArriba: return Qt::Key_Up;
    case kTeclaDerecha: return Qt::Key_Right;
    case kTeclaAbajo: return Qt::Key_Down;
    case kTeclaInsertar: return Qt::Key_Insert;
    case kTeclaSuprimir: return Qt::Key_Delete;
    default: return codigo;
  }
}

// The bits combine: Ctrl with Shift gives 3. The Meta key is not reported.
int estadoShift(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? kShift : 0) | ((m & Qt::ControlModifier) ? kControl : 0) |
         ((m & Qt::AltModifier) ? kAlt : 0);
}

int caracterTecla(const QKeyEvent& e) {
  // Backspace and Enter are tested before the modifiers, so Ctrl+Backspace still gives 8 while
  // Ctrl+C gives 0.
  if (e.key() == Qt::Key_Backspace) return kTeclaRetroceso;
  if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return kTeclaEnter;
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  const QString t = e.text();
  // An empty text, or one of several UTF-16 units, cannot be passed on as a single character code.
  if (t.size() != 1) return 0;
  const ushort c = t[0].unicode();
  return (c < 32 || c == 127) ? 0 : c;
}

}  // namespace controles
