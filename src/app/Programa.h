#pragma once
// What the program sets up between creating the application and its start:
// its message boxes, its screen and number conventions, and every task
// window behind its menu code. The program's main and the display test
// share it, so the test opens the windows as the program does.

namespace Programa {

void Preparar();

// The whole run of the program from its command line (the family's
// launcher's four words): the program's main, also started as it stands by
// the start-up benchmark. The process's exit status.
int Correr(int argc, char** argv);

}  // namespace Programa
