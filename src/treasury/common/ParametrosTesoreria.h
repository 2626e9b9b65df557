#pragma once
// The treasury's parameters, read once when the main window loads, and the
// working fiscal year of the run: the year of the server's date, or for a
// user of the group GRUPO_HCD the last closed year. Every treasury window
// reads these instead of asking CONFIG again.

#include "platform/Decimal.h"

#include <optional>

class frmInicio;

namespace Glob_QMB {

// Rows of CONFIG of this system; a missing row or a NULL content gives the
// value written here. Flags are true when the content, upper-cased, is "S".
extern bool ImprimeAutorizacionPeso;                  // IMPR_AUT_PESO
extern plataforma::Decimal MontoAutorizacionPeso;     // IMPR_AUT_PESO_MON, 1000000
extern bool ImprimeAutorizacionBonos;                 // IMPR_AUTORIZACION_LP
extern plataforma::Decimal MontoAutorizacionBonos;    // IMPR_AUT_LP_MON, 1000000
extern plataforma::Decimal MaximoEfectivo;            // MAXIMO_EFECTIVO, 0 ("," read as ".")
extern bool ResguardaCancelaciones;                   // RESGUARDA_CANCE_OOPP
extern bool PermiteCentavosPatacones;                 // PERMITE_CVOS_PAT
extern bool PermiteCentavosPataconesDep;              // PERMITE_CVOS_PAT_DEP
extern bool PermiteCentavosLecop;                     // PERMITE_CVOS_LEC
extern bool PermiteCentavosLecopDep;                  // PERMITE_CVOS_LEC_DEP
extern bool PermiteCentavosBocanoba;                  // PERMITE_CVOS_BOC
extern bool PermiteCentavosBocanobaDep;               // PERMITE_CVOS_BOC_DEP

// The main window's first step: the parameters above, EjercicioActual and
// EjercicioVigente, ColorLabel (COLOR_LABEL of DOV; message 360 when
// missing) and the year labels. A GRUPO_HCD user works in the last closed
// year (DOV_MAX_EJERCICIO_CERRADO), shown in LblEjer, with message 2003
// when it is older than the server's year minus 2; without a closed year,
// message 2004 and EjercicioActual 0, which ends the program. A failed
// read also leaves EjercicioActual 0 (the SQL layer has told why). Reads
// everything in one round trip.
void CargarParametrosGlobales(frmInicio& ventana);
// Puts CargarParametrosGlobales in the main window's load.
void RegistrarCargaParametrosGlobales();

// The largest amount of one payment voucher (MAX_MONTO_COMPROB), read
// afresh at each call. Missing, NULL or not a number: message 360 and
// nullopt, so the caller has no limit to compare with and says nothing more.
std::optional<plataforma::Decimal> MaxMontoComprobante();

}  // namespace Glob_QMB
