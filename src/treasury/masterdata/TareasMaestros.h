#pragma once
// The windows of the accounting master data that openers run by name: each
// one is registered with RegistroVentanas when the program starts.

namespace TareasMaestros {

void RegistrarVentanas();

}  // namespace TareasMaestros
