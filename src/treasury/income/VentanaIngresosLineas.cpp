// The line operations of the income windows: adding, modifying, copying,
// viewing and deleting resource lines, the clearing lines, the import of
// collection catalogues and the related documents. Until they are written
// each button says that the option is not in this version.

#include "treasury/income/VentanaIngresos.h"

#include "forms/RegistroVentanas.h"

void VentanaIngresos::CmdAgregarItem_Click(int) { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdModificarItem_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdCopiarItem_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdDetalleItem_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdBorrarItem_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdImportarItem_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdAgregarItemClearing_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdModificarItemClearing_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdBorrarItemClearing_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdDocuRelacionados_Click() { RegistroVentanas::AvisarNoDisponible(); }
bool VentanaIngresos::DatosValidosMaestroLocal() { return false; }
bool VentanaIngresos::AgregarRecurso(int, const QString&) { return false; }
