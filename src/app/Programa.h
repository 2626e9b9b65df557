#pragma once
// What the program sets up between creating the application and its start:
// its message boxes, its screen and number conventions, and every task
// window behind its menu code. The program's main and the display test
// share it, so the test opens the windows as the program does.

namespace arranque {
struct ConexionesAdelantadas;
}

namespace Programa {

void Preparar();

// The whole run of the program from its command line (the family's
// launcher's four words), with the connections the launcher opened for it
// if any (src/app/Lanzador.cpp): the program's entry, also started as it
// stands by the start-up benchmark. The process's exit status.
int Correr(int argc, char** argv, arranque::ConexionesAdelantadas* adelantadas = nullptr);

}  // namespace Programa
