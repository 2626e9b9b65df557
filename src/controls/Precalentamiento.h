#pragma once
// The first task window of a session used to pay for what Qt builds on its
// first paint of a grid: the style's drawing of headers, frames and cells,
// the glyphs of the grid's font. The main window has the user's attention
// for a while before any task is chosen, so it builds those once, off
// screen, right after it shows.

#include <functional>

namespace controles {

// Lays out and draws, into an image, a window with a grid, a header, text
// boxes, buttons and tabs like the task windows' (the drawing once in the
// process); then runs the steps the upper layers added. Nothing
// is shown.
void PrecalentarVentanas();

// One more thing to make ahead at that moment (the first pick list's window).
void AgregarPasoPrecalentamiento(std::function<void()> paso);

}  // namespace controles
