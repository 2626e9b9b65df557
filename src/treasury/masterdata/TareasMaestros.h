#pragma once
// The windows of the accounting master data that openers run by name, each
// registered with RegistroVentanas when the program starts, and the menu
// task of the accounting calendar.

namespace TareasMaestros {

void RegistrarVentanas();

}  // namespace TareasMaestros
