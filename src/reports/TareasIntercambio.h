#pragma once
// The exchange windows' place in the program: the import/export window is
// registered by its name, for the launchers that open it (the menu task of
// the beneficiaries export, code 131, sets its task code "EXP_BENEF").

namespace TareasIntercambio {

void RegistrarVentanas();

}  // namespace TareasIntercambio
