#pragma once
// The windows of bank statements and reconciliation that the treasury's
// launchers open by name.

namespace TareasBancos {

void RegistrarVentanas();

}  // namespace TareasBancos
