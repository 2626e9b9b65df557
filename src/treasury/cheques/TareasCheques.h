#pragma once
// The cheque windows this library makes, registered by name so the
// launchers of the treasury open them without linking it.

namespace TareasCheques {

void RegistrarVentanas();

}  // namespace TareasCheques
