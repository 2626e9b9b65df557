#pragma once
// The program's look: the platform's style, except for pictures Qt would read
// from a file it ships, which the program draws itself.

namespace controles {

// Sets the application's style; call once the application exists and before
// the first window is made.
void InstalarEstiloPrograma();

}  // namespace controles
