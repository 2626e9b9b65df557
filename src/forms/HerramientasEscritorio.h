#pragma once
// The desktop tools of the tools menu: calculator, calendar and text
// editor. Each is a command taken from the settings ("Herramientas/<title>"),
// else the first usual program of the desktop found on the PATH. A tool this
// program started and that is still running is not started again: another
// program's window cannot be raised portably, so only our own children are
// known.

#include <QString>

namespace HerramientasEscritorio {

// The titles of the tools menu, in its order.
constexpr int kCantidadHerramientas = 3;
QString TituloHerramienta(int opcion);
// The command line of a tool; empty when none is configured or found.
QString ComandoHerramienta(const QString& titulo);
// Replaces the configured command of a tool for this run (empty: back to the settings).
void FijarComandoHerramienta(const QString& titulo, const QString& comando);
// Starts the tool unless the one we started is still running. False, after
// saying so, when it cannot be started.
bool AbrirHerramienta(const QString& titulo);
// The same for a command line of its own, known by itself.
bool AbrirPrograma(const QString& comando);
// The process id of the running tool this program started, or 0.
qint64 ProcesoHerramienta(const QString& titulo);

}  // namespace HerramientasEscritorio
