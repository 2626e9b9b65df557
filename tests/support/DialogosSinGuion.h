#pragma once
// What no scripted answer expects fails the running test at once, naming
// the window, instead of leaving a test program waiting for its time limit
// on a window nobody will close:
//   - a question to the interaction service while no script is installed
//     (a test without GuionInteraccion): the failure names the kind of
//     request, its title and text, and the default answer is given;
//   - a window run in an event loop of its own, past the service
//     (QDialog::exec, QMessageBox::exec), still up after a few seconds: the
//     failure names its class, title and the texts it shows, and the window
//     is closed (rejected).
// Both are installed by the tests' main() before the first test.

#include <chrono>

namespace pruebas {

void vigilarDialogosSinGuion();
// How long a window may stay up in a loop of its own (60 s unless said: a
// window a test drives may be slow to go on a busy machine; the display
// test's clerk makes it longer than his walk while he walks).
void fijarEsperaDeDialogos(std::chrono::milliseconds espera);
std::chrono::milliseconds esperaDeDialogos();

}  // namespace pruebas
