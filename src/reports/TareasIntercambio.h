#pragma once
// The exchange windows' place in the program: the import/export window by
// its name, and the menu task that opens it for the beneficiaries export.

namespace TareasIntercambio {

void RegistrarVentanas();
// The beneficiaries export window with the task's presets, shown modally
// (menu code 131 runs it through the treasury's launcher, which checks the
// task first).
void AbrirExportacionBeneficiarios();

}  // namespace TareasIntercambio
