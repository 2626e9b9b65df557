#pragma once
// The windows of the accounting master data that openers and the treasury's
// launchers run by name, each registered with RegistroVentanas when the
// program starts.

namespace TareasMaestros {

void RegistrarVentanas();

}  // namespace TareasMaestros
