// Starting and saving an income document and writing its observations.
// Until they are written the buttons say that the option is not in this
// version.

#include "treasury/income/VentanaIngresos.h"

#include "forms/RegistroVentanas.h"

void VentanaIngresos::CmdAgregar_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdGrabar_Click() { RegistroVentanas::AvisarNoDisponible(); }
