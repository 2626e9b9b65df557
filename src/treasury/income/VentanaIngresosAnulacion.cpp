// Annulment, modification and cancelling of an income document, the
// existence check of a typed number and the checks of the document to
// regularise. Until they are written the buttons say that the option is
// not in this version, a typed number is taken as free and no document can
// be regularised.

#include "treasury/income/VentanaIngresos.h"
#include "treasury/income/frmIngresosDINClearing.h"

#include "forms/RegistroVentanas.h"

void VentanaIngresos::CmdModificar_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdBorrar_Click() { RegistroVentanas::AvisarNoDisponible(); }
void VentanaIngresos::CmdCancel_Click() { RegistroVentanas::AvisarNoDisponible(); }
std::optional<bool> VentanaIngresos::CancelarDatosABMLocal(bool) { return std::nullopt; }
bool VentanaIngresos::ExisteDocumento(const QString&) { return false; }
bool frmIngresosDINClearing::DocumentoAnuladoORegularizado(const QString&) { return true; }
bool frmIngresosDINClearing::ClearingsConfirmadosParaRegularizar() { return false; }
