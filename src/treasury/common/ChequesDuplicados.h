#pragma once
// The checks that keep a cheque or origin number from being used twice on
// one bank account (bank, branch, account number at the bank), over the
// vouchers of payments, retentions and transfers. Payment vouchers in state
// 3 or 4 do not count. They only read, on the main connection.

#include <QString>
#include <optional>

namespace Glob_QMB {

// A cheque number ("CM..." or "CA..." type) used twice on one account with
// one type in the working year: the first such number, an empty text when
// there is none, nullopt when the check could not be made (the SQL layer
// has shown why; the caller must not go on as if there were none).
std::optional<QString> ChequeDuplicado();
// What every recording, annulment or deletion of cheque-bearing vouchers
// runs first: true when it may go on; otherwise message 446 (the number
// and "los comprobantes") has been shown, or the failure of the check.
bool SinChequesDuplicados();

// The same check for the save of one payment-order cancellation: only the
// cheques of its vouchers (year `ejercicio`, number `nroCance`) are looked
// up, each against the year's vouchers of the three tables through their
// cheque indexes, so its cost follows the cancellation, not the year. A
// duplicate that involves one of these cheques gives the number the
// whole-year check gives; a duplicate elsewhere in the year, which no save
// can have let through, is not looked for.
std::optional<QString> ChequeDuplicadoEnCancelacion(int ejercicio, long long nroCance);
bool SinChequesDuplicadosEnCancelacion(int ejercicio, long long nroCance);

// Whether the number is used on the account in any year, whatever its
// cheque type (`origenTipo` is not looked at). A check that fails answers
// true: the number is refused rather than risked.
bool ChequeUsadoEnCuenta(const QString& banco, const QString& sucursal, const QString& cuentaBan,
                         const QString& origenTipo, const QString& origenNro);
// Whether an origin of that type and number is used on the account in the
// working year. A check that fails answers true, as above.
bool OrigenUsado(const QString& banco, const QString& sucursal, const QString& cuentaBan, const QString& origenTipo,
                 const QString& origenNro);

}  // namespace Glob_QMB
