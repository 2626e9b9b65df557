#pragma once
// The exchange windows' place in the program: the import/export window by
// its name, and the menu task that opens it for the beneficiaries export.

namespace TareasIntercambio {

void RegistrarVentanas();
// The beneficiaries export (menu code 131): the window with the task's
// presets, shown modally.
void AbrirExportacionBeneficiarios();

}  // namespace TareasIntercambio
