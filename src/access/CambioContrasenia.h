#pragma once
// The user's change of his own database password: what the window decides
// without a screen (the characters a new password may have, the checks
// before anything is sent) and the change itself.
//
// The database password is the typed one transformed by ArmarClaveBase,
// here exactly as at login and with the case as typed: the server compares
// passwords by case, so a new password stored in another case than the one
// the user will type at the next login would lock him out.

#include <QString>

namespace CambioContrasenia {

// What happens to a character typed in a new-password box.
struct Tecla {
  int keyAscii = 0;     // the character to type; 0 drops it
  bool pitido = false;  // refused with a beep
};
// A letter first, then letters, digits and "_"; Backspace always.
Tecla FiltrarTeclaClaveNueva(int keyAscii, bool cajaVacia);

enum class Verificacion {
  Correcta,
  NuevaVacia,          // "La contraseña ingresada es incorrecta"
  AnteriorIncorrecta,  // "La contraseña del Sistema es incorrecta"
  NoCoinciden,         // the new password and its confirmation differ
};
// The checks, in order, before the change is sent. `claveBase` is the
// database password of the open session (ContraseniaBase).
Verificacion Verificar(const QString& anterior, const QString& nueva, const QString& confirmacion,
                       const QString& claveBase);
// The text the user is shown for a failed check (empty for Correcta).
QString TextoVerificacion(Verificacion v);

// Sets `nueva` (as typed) as the password of UsuarioActual on the main
// connection, which commits its open transaction as the change does, and
// makes it the ContraseniaBase of the run. Only a verifier travels; a
// failure has been shown and leaves ContraseniaBase as it was.
bool CambiarClave(const QString& nueva);

// The task's launcher: runs the window modally and returns when it closes.
void AbrirCambioContrasenia(const QString& titulo = {});
// Puts the launcher behind its code in the dispatcher.
void RegistrarEnDespachador();

}  // namespace CambioContrasenia
