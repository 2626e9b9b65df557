#pragma once
// Key codes as the hosting windows test them: the family's numbering of
// keys (8 Backspace, 13 Enter, 37 Left, 46 Delete, 112 F1...), the shift
// state (1 Shift, 2 Ctrl, 4 Alt) and the character a key types.

#include <Qt>

class QKeyEvent;

namespace controles {

enum CodigoTecla {
  kTeclaRetroceso = 8,
  kTeclaTab = 9,
  kTeclaEnter = 13,
  kTeclaShift = 16,
  kTeclaControl = 17,
  kTeclaAlt = 18,
  kTeclaEscape = 27,
  kTeclaEspacio = 32,
  kTeclaRePag = 33,
  kTeclaAvPag = 34,
  kTeclaFin = 35,
  kTeclaInicio = 36,
  kTeclaIzquierda = 37,
  kTeclaArriba = 38,
  kTeclaDerecha = 39,
  kTeclaAbajo = 40,
  kTeclaInsertar = 45,
  kTeclaSuprimir = 46,
  kTeclaF1 = 112,
};

enum EstadoShift { kShift = 1, kControl = 2, kAlt = 4 };

// The code of the key; 0 for a key without one.
int codigoTecla(const QKeyEvent& evento);
int estadoShift(Qt::KeyboardModifiers modificadores);
// The character the key types (Backspace 8, Enter 13); 0 when it types none,
// as for shortcuts with Ctrl or Alt, which the boxes leave to the platform.
int caracterTecla(const QKeyEvent& evento);
// The Qt key of a code, as the controls' KeyDown hands it over: keypad
// digits give the digit's key; a code of no known key is kept as it is.
int teclaDeCodigo(int codigo);

}  // namespace controles
