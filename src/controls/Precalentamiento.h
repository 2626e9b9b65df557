#pragma once
// The first task window of a session used to pay for what Qt builds on its
// first paint of a grid: the style's drawing of headers, frames and cells,
// the glyphs of the grid's font. The main window has the user's attention
// for a while before any task is chosen, so it builds those once, off
// screen, right after it shows.

#include <functional>
#include <future>

namespace controles {

// Lays out and draws, into an image, a window with a grid, a header, text
// boxes, buttons and tabs like the task windows' (once in the process,
// PrecalentarDibujo); then runs the steps the upper layers added. Nothing
// is shown.
void PrecalentarVentanas();

// The drawing alone, the first time it is asked for; later calls do
// nothing. A task window opened before the main window has done it (a
// window whose rows are still coming) does it while it waits.
void PrecalentarDibujo();

// Reads the desktop's list of fonts on a thread of its own, started once
// the application exists, while the program connects: otherwise the first
// text a window measures (its construction) reads it. The returned object
// waits for the thread when it goes, so it must go before the application.
[[nodiscard]] std::future<void> LeerFuentesEnSegundoPlano();

// One more thing to make ahead at that moment (the first pick list's window).
void AgregarPasoPrecalentamiento(std::function<void()> paso);

}  // namespace controles
