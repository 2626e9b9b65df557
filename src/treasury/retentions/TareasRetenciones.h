#pragma once
// The retention windows put behind their launchers: the document window
// (task 173) and its voucher editor, with its annulment mode.

namespace TareasRetenciones {

void RegistrarVentanas();

}  // namespace TareasRetenciones
