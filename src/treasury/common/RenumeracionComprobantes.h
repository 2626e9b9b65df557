#pragma once
// Closing the gap a payment voucher leaves in its series when it is removed
// from its document (or moved to another account or origin type): the later
// vouchers of the same series in the same document move down by one, and the
// memory of the series' last number is brought back in step.

#include "treasury/common/NumeracionOrigen.h"

#include <QString>
#include <optional>

namespace Glob_QMB {

// The series of a voucher is told by the first two characters of its origin
// type: manual cheques "CM" and automatic cheques "CA" of one account,
// extractions "EB", and every other type on its own. "CM" and "EB" ask first
// (message 643). The vouchers of `tabla` ("comprobantes" or
// "comprobantes_reim") whose `columnaClave` ("nro_cance" or "docu_nro")
// equals `clave`, in the working year, are renumbered inside the caller's
// transaction; for "comprobantes" the user's backup copy follows, committed
// at once on the auxiliary connection. Then the last number of the series
// becomes the highest that remains: the account's entry of the cheque-number
// vectors, or the type's domain (down to it, but never below a number
// another document of the year already used).
void RenumerarTrasQuitarComprobante(const QString& cuenta, const std::optional<QString>& tipo,
                                    const std::optional<long long>& numero, long long clave, VectoresCheque& v,
                                    const QString& tabla, const QString& columnaClave);

}  // namespace Glob_QMB
