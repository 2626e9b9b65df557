#pragma once
// The income document windows that the treasury launchers (menu tasks 138
// and 170) run by name, and their line dialogs, registered with
// RegistroVentanas when the program starts.

namespace TareasIngresos {

void RegistrarVentanas();

}  // namespace TareasIngresos
