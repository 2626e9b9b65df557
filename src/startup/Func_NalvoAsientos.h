#pragma once
// The generic accounting entry of two lines that several treasury
// operations register: one account debited and one credited with the same
// amount, numbered in the fiscal year's domain, inside the caller's open
// transaction on the main connection.

#include <QString>

namespace Func_NalvoAsientos {

// The entry as the caller passes it, all texts. GenerarAsientoGenerico
// normalises them in place, as the callers' variables are expected to be:
// the year, both accounts and both reference numbers become the trimmed
// number or "0"; the reference types are trimmed; the amount loses every
// "," and becomes the trimmed number or "0". The date is 'DD/MM/YYYY' text.
struct DatosAsientoGenerico {
  QString ejercicio;
  QString fecha;
  QString encabezado;
  QString pie;
  QString cuentaDebe;
  QString cuentaHaber;
  QString tipoRefDebe;
  QString nroRefDebe;
  QString tipoRefHaber;
  QString nroRefHaber;
  QString importe;
};

// Writes the header and its two lines under the savepoint
// "ASIENTO_GENERICO", numbered from "ASIENTO_LUP\" + year (created with 1
// when missing), lets LUP_ASIENTO_CORRIGE_NEGATIVOS correct negative
// amounts, and advances the domain last. Returns the entry number, or "0"
// when anything failed: then nothing of the entry remains, the domain is
// where it was, and the caller's earlier work in the transaction is
// untouched. Never commits.
QString GenerarAsientoGenerico(DatosAsientoGenerico& datos);

}  // namespace Func_NalvoAsientos
