#pragma once
// The windows of bank transfers and transfer orders that the launchers open
// by name.

namespace TareasTransferencias {

void RegistrarVentanas();

}  // namespace TareasTransferencias
