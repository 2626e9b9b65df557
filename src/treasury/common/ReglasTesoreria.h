#pragma once
// Small rules the treasury windows share: payee priorities, the annulment of
// an income document with its clearing lines, the clearing test, the
// re-keying of a new deposit, exchange regularisations, the locks taken
// before a deposit is deleted, and the section guard of document windows.
// None commits: each works inside the caller's open transaction.

#include <QString>

class ClaseForm;
class QAbstractButton;

namespace Glob_QMB {

// Whether the priorities of a supplier's beneficiaries ("BENEFICIARIOS",
// the supplier's code) or of a beneficiary's assignees ("CESIONARIOS", the
// beneficiary's code) may be reordered: more than one of them in force,
// and for beneficiaries a supplier neither deregistered nor internal.
bool PuedeModificarPrioridad(const QString& tipo, const QString& codigo);

// Annuls the income document (`ejercicio`, `nroOrden` = its nro_orden) as
// of `fechaAnul` ("DD/MM/YYYY") and annuls its clearing lines, all or
// none, in the caller's transaction, which the caller commits. False when
// the document is busy (message 59), the date is not a date, or a write
// failed (shown).
bool AnularIngresoClearing(int ejercicio, const QString& nroOrden, const QString& fechaAnul);

// Whether no clearing line of the income document lies in a deposit
// (states "A" to confirm and "C" confirmed).
bool ClearingSinPendientes(int ejercicio, const QString& nroOrden);

// Gives a master row recorded under a provisional key its definitive value
// in one all-or-none step: a copy of the master row (selected by
// `condicionMaestro`) carrying `valor` in `campoMaestro`, the rows of every
// detail table (names separated by ";", selected by `condicionDetalle`)
// moved to it through `campoDetalle`, and the old master row deleted. An
// empty master table moves only the details. `camposMaestro` is the
// master's full insert column list. True when it ran.
bool CopiarCodigoAuxiliarPorValorSecuenciaAmpliada(const QString& tablaMaestro, const QString& tablasDetalle,
                                                   const QString& condicionMaestro, const QString& condicionDetalle,
                                                   const QString& campoMaestro, const QString& campoDetalle,
                                                   const QString& valor, QString camposMaestro, bool entreComillas);

// Whether the payment order has change regularisations in force (those of
// previous years' debts with the kind "EA").
bool TieneRegulCambio(const QString& ejercicio, const QString& nroOp, const QString& tipo);

// Locks, without waiting, the rows of one child table of deposits that
// belong to the deposit (`ejercicio`, `origenTipo`, `origenNro`): "RP" the
// resource lines of its income documents, "CR" its retention vouchers, "CT"
// its transfer vouchers. True when they are now held until the caller's
// transaction ends; false when another user holds one (nothing shown: the
// caller says why) or the alias is unknown ("Alias debe ser RP, CR o CT.").
bool BloquearTablasHijas(const QString& alias, int ejercicio, const QString& origenTipo, long long origenNro);

// Has the controller's window (a VentanaPorSecciones) enter `seccion`
// without messages and answers whether `boton` is then enabled (true
// without a button); when it is not and `mostrarCartel`, message 504 says
// which operation is refused.
bool PuedeEntrarEnSeccion(ClaseForm& cl, int seccion, QAbstractButton* boton, bool mostrarCartel);

}  // namespace Glob_QMB
