#pragma once
// The filter windows of the payee listings that the consult tasks and the
// payee windows' searches make by name.

namespace TareasListados {

void RegistrarVentanas();

}  // namespace TareasListados
