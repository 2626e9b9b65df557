#pragma once
// Origin numbers: the number of the instrument that moves the money of a
// payment voucher, deposit or transfer. A cheque follows the last cheque
// number of its bank account (the chart of accounts keeps it; while a
// document is entered its window keeps the last number used per account in
// the cheque-number vectors); every other origin type follows a numbering
// domain of its own per year, which holds the last number used (unlike the
// document domains of Func_NalvoSecuencias, which hold the next one).

#include <QString>
#include <QStringList>
#include <optional>

namespace Glob_QMB {

// The cheque-number vectors of one window: pairs 1..iCant of an account (as
// entered on the vouchers) and the last cheque number used on it, in the
// order the accounts were first met. Index 0 exists and is never read; both
// lists always hold iCant + 1 items.
struct VectoresCheque {
  QStringList aCuentas{QString()};
  QStringList aNros{QString()};
  int iCant = 0;

  // Empty again (the window does it when it is configured).
  void Vaciar();
  // The index of the account (exact, case-sensitive), 0 when not held.
  int Indice(const QString& cuenta) const;
};

// A window's cheque-number vectors as the numbering rules take them: item 0
// present and both lists padded to `cant` + 1 items.
VectoresCheque VectoresDe(const QStringList& cuentas, const QStringList& nros, int cant);

// The highest suggestion: a domain at this value suggests nothing.
inline constexpr long long kTopeOrigen = 999999999;

// The key of an origin type's domain: the type itself, or the type and
// "\CANCE" for the bank extractions ("EB..."). Every caller names the
// domain through here, so one type numbers in one domain.
QString ClaveDominioOrigen(const QString& tipo);

// The origin domain `clave`\`ejercicio`.
// "SUGERIR": the last number used plus one (1 for a missing domain), 0 when
// the domain has reached `tope`, -1 when it could not be read (shown).
// "ACTUALIZAR" with `valor` above 0: records `valor` as the last number
// used, in the caller's transaction, creating the domain when missing; a
// domain never moves back (another user's later number stands), so a lower
// value leaves it as it is. The domain's row is taken without waiting (see
// Bloqueos.h). 0 when done, -1 when the row was busy or the write failed
// (shown: 59 for a busy row).
// Any other action, or a `valor` of 0 or less: 0, nothing done.
long long SecuenciaSugerirActualizar(const QString& accion, int ejercicio, const QString& clave, long long valor,
                                     long long tope);

// Closes the gap a removed voucher left in the origin domain `clave`\`ejercicio`:
// the domain takes `valor` (the highest number left in the document), moving
// down if need be, but never below the highest number of its type already
// used in the year (the database reads it under the domain's row lock). A
// `valor` of 0 or less changes nothing. False after the layer's message.
bool CerrarHuecoOrigen(int ejercicio, const QString& clave, long long valor);

// The suggested number of a non-cheque origin type in `ejercicio`, or an
// empty text when there is none to suggest. `tipo` becomes the domain key
// (ClaveDominioOrigen).
QString SugerirNroOrigen(int ejercicio, QString& tipo);

// The highest number of an origin type in the working year over payment,
// retention and transfer vouchers and deposits (0 when unused); nullopt
// when it could not be read (shown).
std::optional<long long> MaxNroOrigen(const QString& tipo);

// The next cheque number of `cuenta` for the origin type `tipo`, or an empty
// text when there is none: the account issues the other kind of cheque
// (message 431 for "CA" and "CM"), another user is numbering its cheques
// (message 502) or it has no bank account in the year.
QString ProximoNroCheque(const QString& tipo, const QString& cuenta, VectoresCheque& v, bool resguardo);

// The next cheque number of `cuenta`. The account's cheque counter in the
// chart of accounts is held (locked) by the caller's transaction from the
// first number until that transaction ends, so two users never get the
// same number: the number follows the higher of the vectors' last number
// and the counter. An account not yet held is added to the vectors with the
// counter (and, with `resguardo` and the backup on, copied to the user's
// backup rows, committed at once on the auxiliary connection). nullopt,
// after its message, when there is no number.
std::optional<long long> ProximoNroChequeCuenta(VectoresCheque& v, const QString& cuenta, bool resguardo);

// Records `numero` as the last cheque used on `cuenta` when the vectors hold
// the account (and in its backup row, with `resguardo` and the backup on).
void GuardarNroChequeCuenta(VectoresCheque& v, const QString& cuenta, long long numero, bool resguardo);

// Writes `numero` (made a number: empty is 0) as the last cheque of the bank
// account that carries `cuenta`'s cheques, in the working year, in the
// caller's transaction; a counter never moves back. False without a message
// when the account or its bank account is missing or the number is not a
// number; false after the layer's message when the update failed.
bool ActualizarNroComprobCuenta(const QString& cuenta, QString& numero);

// Writes the last number of every account of the vectors (each tried even
// after a failure); true when all were written (and for empty vectors).
bool ActualizarUltimosNrosComprob(int ejercicio, long long nroDocumento, const QString& tipoDocumento,
                                  VectoresCheque& v);

}  // namespace Glob_QMB
