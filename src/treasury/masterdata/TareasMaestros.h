#pragma once
// The windows of the accounting master data that openers run by name, each
// registered with RegistroVentanas when the program starts, and the menu
// tasks of the accounting calendar and of the chart of accounts.

namespace TareasMaestros {

void RegistrarVentanas();

}  // namespace TareasMaestros
