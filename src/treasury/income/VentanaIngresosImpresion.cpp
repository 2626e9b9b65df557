// The consult button's lookups of the header fields and the printing of
// income documents. Until they are written the buttons say that the option
// is not in this version.

#include "treasury/income/VentanaIngresos.h"

#include "forms/RegistroVentanas.h"

void VentanaIngresos::CmdConsultar_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdImprimir_Click() { RegistroVentanas::AvisarNoDisponible(); }
