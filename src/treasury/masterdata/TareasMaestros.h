#pragma once
// The tasks of the accounting master data that the menu can start: each
// one is put behind its code in the task dispatcher when the program starts.

namespace TareasMaestros {

// Registers the openers of this library's windows with the dispatcher.
void RegistrarEnDespachador();

}  // namespace TareasMaestros
