#pragma once
// The program's start-up.

#include <QString>
#include <functional>

namespace NalvoMain {

enum class Arranque {
  Terminar,         // the program ends now (a refusal was shown, or nothing more to do)
  VentanaPrincipal  // the main window is up: run the event loop
};

// The steps that access control gives the start-up (it lives above this
// library, so it registers them before Main runs). Without them the
// start-up ends once the connections are open.
struct PasosAcceso {
  // Checks the user; false after its own messages.
  std::function<bool(const QString& usuario)> ValidarUsuario;
  std::function<void(const QString& usuario, const QString& usuarioWindows)> CerrarAuditoriasPendientes;
  // True when another session of the user forbids going on.
  std::function<bool(const QString& usuario)> ExisteOtraSesion;
  // Shows the main window; false when it could not be loaded.
  std::function<bool()> MostrarVentanaPrincipal;
};
void RegistrarPasosAcceso(PasosAcceso pasos);

// The whole start-up, from the single-copy check to the main window.
Arranque Main();
// The once-a-day validation of accounting entries: the first start-up of
// the day runs the stored check and records its outcome.
void ValidarAsientosDelDia();
QString ObtenerUsuarioWindows();
// The per-session lock of the single running copy (tests point it elsewhere).
QString RutaCandado();

}  // namespace NalvoMain
