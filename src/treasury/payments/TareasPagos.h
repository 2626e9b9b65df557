#pragma once
// The windows of the payment-order cancellation that the treasury launchers
// (menu tasks 171 and 113) run by name, registered with RegistroVentanas
// when the program starts.

namespace TareasPagos {

void RegistrarVentanas();

}  // namespace TareasPagos
