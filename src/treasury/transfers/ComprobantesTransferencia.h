#pragma once
// Transfer vouchers (TRAN): money paid out of one of the municipality's bank
// accounts to a beneficiary of an internal provider, by a cheque of that
// account or by another outgoing origin. What the voucher window decides
// without a screen: the registration of a new voucher with its numbering
// and its two-line entry, and its annulment with the reversing entry. Both
// run on the main connection and end its transaction (COMMIT on success,
// ROLLBACK on failure), except where a result says the transaction was
// left untouched.

#include "platform/Decimal.h"

#include <QDate>
#include <QString>

namespace ComprobantesTransferencia {

// The debit account of the registration entry (credited by the annulment).
inline constexpr const char* kCuentaPuente = "111100000";

// A new voucher as the window holds it.
struct Transferencia {
  int ejercicio = 0;
  long long docuNro = 0;
  long long codBen = 0;
  QString cuenta;       // the paying account of the chart
  QString banco;        // its bank, branch and bank account number
  QString sucursal;
  QString cuentaBan;
  plataforma::Decimal importe;
  QDate fecha;          // the date of the payment
  QString origenTipo;
  QString origenNro;    // the cheque or origin number, digits
  QString observaciones;
  // The origin number was taken as the paying account's next cheque: it is
  // recorded as the account's last cheque, not in an origin domain.
  bool esChequeDeCuenta = false;
};

enum class Resultado {
  Grabada,      // committed; `asiento` holds the entry number
  SinCambios,   // refused before anything was written: the transaction is untouched
  Deshecha,     // refused or failed after writing began: rolled back
};

struct ResultadoGrabacion {
  Resultado resultado = Resultado::SinCambios;
  QString asiento;
  // The origin number to offer instead, when the one typed was used already.
  QString nroSugerido;
  // The voucher number to offer instead, when another clerk saved this one.
  QString nroDocumentoSugerido;
};

// The domain key of the voucher numbers ("TRAN") and its top.
inline constexpr const char* kClaveDocumento = "TRAN";
inline constexpr long long kTopeDocumento = 9999999;

// The next voucher number of `ejercicio` ("TRAN\year" plus one), 0 when the
// domain has reached its top, -1 when it could not be read (shown).
long long SugerirNroDocumento(int ejercicio);

// Registers `t` dated `fechaRegistro` (the calendar-checked server date):
// the paying account's row (cheques CM and CA) and the lock row
// "QMB_CHEQUES", the Patacones cents rule, the duplicate and used-number
// checks, the insert, the origin or cheque numbering, "TRAN\year" and the
// entry (debit 111100000, credit the paying account). Each refusal shows
// its message. A numbering domain never moves back.
ResultadoGrabacion Grabar(const Transferencia& t, const QDate& fechaRegistro);

// Annuls voucher (`ejercicio`, `docuNro`) dated `fecha`: locks it, sets it
// to 'D' only while it is 'N' and not reconciled, and writes the reversing
// "ATRAN" entry. Commits and returns the entry number; otherwise rolls back
// and returns an empty text after its message (a voucher that another user
// has meanwhile deposited, reconciled or annulled is refused by name).
QString Anular(int ejercicio, long long docuNro, const QDate& fecha);

// The statement that loads one voucher, its nineteen columns in the window's order.
QString ConsultaTransferencia(const QString& tabla, const QString& ejercicio, const QString& docuNro);

}  // namespace ComprobantesTransferencia
