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
  // Marks abandoned the user's audit rows left open.
  std::function<void(const QString& usuario, const QString& usuarioWindows)> CerrarAuditoriasPendientes;
  // True when another session of the user forbids going on (told, and
  // ended if the user so chooses).
  std::function<bool(const QString& usuario)> ExisteOtraSesion;
  // Builds the main window unseen while the connections open: it touches no
  // database, shows nothing and joins the program's windows only when
  // MostrarVentanaPrincipal loads it.
  std::function<void()> PrepararVentanaPrincipal;
  // Shows the main window; false when it could not be loaded.
  std::function<bool()> MostrarVentanaPrincipal;
  // Drops the window built ahead when the start-up ends without showing it.
  std::function<void()> DescartarVentanaPrincipal;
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
// What the four words are, on the error output, for whoever started
// `ejecutable` by hand.
void ExplicarPalabras(const QString& ejecutable);

}  // namespace NalvoMain
