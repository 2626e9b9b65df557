#pragma once
// While unfinished payment-order cancellations are backed up
// (ResguardaCancelaciones), the rows of tmp_cancelaciones mark an entry in
// progress or interrupted: the payment windows ask these two checks before
// they change state, so a refusal leaves the window as it was. Without
// backups both pass at once, reading nothing.

namespace Glob_QMB {

// True when the current user has no unfinished cancellation saved;
// otherwise message 770 and false.
bool SinCancelacionGuardada();
// True when no other user is entering a cancellation; otherwise "Hay otro
// usuario ingresando datos en Cancelación de OOPP" and false.
// Both refuse, after the SQL layer's message, when they cannot read the
// table.
bool SinOtroUsuarioCancelando();

}  // namespace Glob_QMB
