#pragma once
// The life of a retention document (REIM) that needs no screen: the period
// of the next one, its generation, the check of its vouchers, its saving
// with the accounting entry, its annulment with the reverse entry, and the
// relation work rows. Everything runs on the main connection inside its
// open transaction; only Grabar and Anular commit. Each shows its own
// refusals (numbered messages) as the window would, and answers whether it
// went on.

#include "platform/Decimal.h"
#include "treasury/common/NumeracionOrigen.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ReglasREIM {

// The from-date of the next document of the working year: the to-date of
// the last one not annulled when it is deposited (else message 483), or,
// for the first of the year, the registration date of the oldest REPAD
// income in no document (else message 484). nullopt after the message.
std::optional<QDate> FechaDesdeProximo();

// Generates the document of the working year up to `hasta` with
// QMB_GENERAR_REIM: its number, or nullopt after the database's message
// (59 when another user is generating). Writes in the open transaction.
std::optional<long long> Generar(const QDate& hasta);

// Whether every line above zero of the document has its voucher's account,
// type, number and date; otherwise message 169.
bool ComprobantesCompletos(int ejercicio, long long nro);

// The lines' total, each line once (an annulled voucher and its
// replacement do not double it).
plataforma::Decimal TotalLineas(int ejercicio, long long nro);

// Saves the document being added (`alta`: with its accounting entry dated
// `fecha`) or modified, under the savepoint REIM_GRABAR and the lock row
// QMB_CHEQUES, stores the accounts' last cheque numbers and commits.
// Returns the entry's number (0 for a modify), or nullopt when the save
// was refused or failed: then the savepoint has been rolled back and the
// document and its vouchers are still pending in the transaction. An entry
// number that is no number or a domain that does not advance stops the save.
std::optional<long long> Grabar(int ejercicio, long long nro, bool alta, const QDate& fecha,
                                Glob_QMB::VectoresCheque& vectores);

// Whether the document (`documento`) or one of its vouchers may be annulled.
// `estadoDocumento` is the document's state; for a voucher, its line's
// cod_ret, cuenta, origen_tipo and origen_nro. Message 447 when not.
struct ComprobanteLinea {
  QString codRet;
  QString cuenta;
  QString origenTipo;
  QString origenNro;
};
bool SePuedeAnular(int ejercicio, long long nro, const QString& estadoDocumento, bool documento,
                   const ComprobanteLinea& comprobante = {});

// Annuls the document on `fecha`: state 'A', the reverse entry, COMMIT.
// Returns the reverse entry's number (message 414 when above 0, shown only
// after the commit), or nullopt: then the whole transaction has been rolled
// back, the document stands as it was, and the clerk has been told.
std::optional<long long> Anular(int ejercicio, long long nro, const QDate& fecha);

// The user's relation rows for the document. While the document is worked
// on (`enEdicion`: generated, modified, annulled) they are filled on the
// main connection, in its open work, so that one not yet saved has them
// too; a document only shown has them filled and committed on the third
// connection, so that showing it leaves the session no transaction (and
// no transaction id) of its own.
bool CargarRelacion(int ejercicio, long long nro, bool enEdicion = true);

}  // namespace ReglasREIM
