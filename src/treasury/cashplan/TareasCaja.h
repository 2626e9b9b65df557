#pragma once
// The windows of cash programming and guarantee deposits that the openers
// of the lower layers run by name.

namespace TareasCaja {

void RegistrarVentanas();

}  // namespace TareasCaja
