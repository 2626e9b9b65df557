#pragma once
// The program's start-up.

#include <QString>

namespace NalvoMain {

enum class Arranque {
  Terminar,         // the program ends now (a refusal was shown, or nothing more to do)
  VentanaPrincipal  // the main window is up: run the event loop
};

// The whole start-up, from the single-copy check to the main window.
Arranque Main();
QString ObtenerUsuarioWindows();
// The per-session lock of the single running copy (tests point it elsewhere).
QString RutaCandado();

}  // namespace NalvoMain
