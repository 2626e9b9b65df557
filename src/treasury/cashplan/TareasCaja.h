#pragma once
// The windows of cash programming and guarantee deposits that the openers
// of the lower layers run by name.

namespace TareasCaja {

void RegistrarVentanas();
// Forgets them again (a test that registered them leaves the registry as
// it found it).
void OlvidarVentanas();

}  // namespace TareasCaja
