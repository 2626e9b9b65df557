#pragma once
// The steps that end a deposit's edit, for every kind of deposit
// (collected income, retention vouchers, transfer vouchers): saving it under
// its number (the kind's lock row, re-keying of the provisional row with
// its items), freeing one item of income, deleting a deposit with its items
// freed, and confirming it with its accounting entry. They work on the main
// connection; the save, the delete and the confirmation end its transaction
// (COMMIT, or back to where they started), freeing an item does not. Keys
// reach SQL only as bound values.

#include "treasury/common/Bloqueos.h"
#include "treasury/income/DepositosIngreso.h"

#include <QDate>
#include <QString>
#include <functional>

namespace DepositosIngreso {

// ---- Kinds of deposit --------------------------------------------------------

// What tells one kind of deposit from another where the save, the delete
// and the confirmation run the same steps.
struct TipoDeposito {
  QString semaforo;       // lock row of SEMAFORO held while numbering
  QString puntoSemaforo;  // savepoint set before taking it
  QString titulo;         // the window's title, in message 173
  QString textoAsiento;   // "Para registrar  el depósito de <this> según ..."
  QString tablaItems;     // the items' table
  // The items' columns that carry the deposit's origin type and number.
  QString columnaTipo, columnaNro;
  // SELECT of the items' amount, their count and how many of them stop a
  // confirmation; ? ? ? the deposit's key.
  QString sumaItems;
  // Statements run after the items changed state, in the same transaction,
  // with the deposit's key bound to ? ? ?: at the confirmation, and after
  // the items were freed (a deletion).
  QStringList alConfirmar, alLiberar;
  // The items' table as the locks know it (treasury/common/Bloqueos.h):
  // with itemAnulado, the save and the confirmation lock the items in key
  // order, and the deletion locks them without waiting.
  Bloqueos::Items items = Bloqueos::Items::LineasClearing;
  // The items carry retention documents, locked before them: the save
  // without waiting and shared (another clerk annulling one holds it:
  // message 59), the deletion without waiting, the confirmation those it
  // moves, waiting.
  bool documentosRetencion = false;
  // SELECT of the first item no deposit may hold (annulled, or of an
  // annulled document), as the text of message 447; ? ? ? the key.
  QString itemAnulado;
};
// Collected income (task 165): clearing lines of income documents.
const TipoDeposito& DepositoDeIngresos();
// Retention vouchers (task 175) and transfer vouchers (task 178).
const TipoDeposito& DepositoDeRetenciones();
const TipoDeposito& DepositoDeTransferencias();

// ---- Saving ---------------------------------------------------------------

struct PedidoGrabacion {
  // The header as the window shows it; for a new deposit its key carries
  // the provisional number.
  Cabecera cabecera;
  bool alta = false;
  // The number typed or accepted for a new deposit (not a note's), and the
  // one the window suggested.
  long long nroTipeado = 0;
  long long nroSugerido = 0;
};

enum class ResultadoGrabacion {
  Grabado,      // committed under `numero`
  Detenido,     // nothing written: lock row busy (59) or no items (173)
  NumeroUsado,  // the typed number exists (582); nothing written
  NumeroTomado, // the suggested number was taken meanwhile (582): `numero` is the new suggestion
  Deshecho,     // a write failed: back to the savepoints, "Se produjo un error interno..."
};

struct Grabacion {
  ResultadoGrabacion resultado = ResultadoGrabacion::Detenido;
  long long numero = 0;
};

// Saves the deposit: under "SAVEPOINT SEMAFORO_DEP_ING" the lock row is
// taken without waiting; the items are counted; a new deposit's number is
// checked (582), then under "SAVEPOINT REGISTRACION" the header is written,
// a note takes the next number of its domain, the provisional row moves to
// its number with its items, the domain records it (never backwards), and
// COMMIT. Every failure after the lock goes back to the savepoints, leaving
// the edit (and the items taken into the deposit) as it was.
Grabacion GrabarDeposito(const PedidoGrabacion& p, const TipoDeposito& tipo = DepositoDeIngresos());

// ---- Items and deletion ---------------------------------------------------

// Frees one item of the deposit (state "N", NULL origin), without commit.
// False (shown) when it is no longer an item of this deposit in state "A".
bool LiberarItem(const ClaveDeposito& deposito, const QString& clearing, long long docuNroIng, long long nroOrdenCle);

// Locks the deposit row and its items without waiting. False after
// ROLLBACK and message 59 when another user holds them; also false (504)
// when the deposit is no longer "A confirmar".
bool BloquearDepositoParaBorrar(const ClaveDeposito& clave, const TipoDeposito& tipo = DepositoDeIngresos());
// Frees every item of the deposit and deletes its row, then COMMIT; on any
// failure ROLLBACK. Whether the deposit is gone.
bool EliminarDeposito(const ClaveDeposito& clave, const TipoDeposito& tipo = DepositoDeIngresos());

// Drops the edit in progress: ROLLBACK on the main connection, so a new
// deposit's provisional row and the items taken or freed go with it.
void DescartarEdicion();

// ---- Confirmation ---------------------------------------------------------

struct Confirmacion {
  QString asiento;  // the entry's number; empty when nothing was confirmed
  plataforma::Decimal importe;
};

// Confirms the deposit on `fecha`: row lock without waiting (59), amount
// and account read under it (the items' sum, never a total shown before),
// no items gives 173; items and deposit "C" with the date, the kind's own
// statements (income: the reimbursement orders numbered like the items'
// income documents "D"; retentions: the documents whose vouchers are all
// confirmed "D"), the entry debiting the deposit's account and crediting
// 111100000 (header "Para registrar  el depósito de " + the kind's text +
// " según " + `descripcionTipo` + " número " + number), then `auditar` (the
// window's detailed audit) and COMMIT. Any failure, the entry's or the audit's included, is a ROLLBACK:
// the deposit stays "A" and no entry exists.
Confirmacion ConfirmarDeposito(const ClaveDeposito& clave, const QDate& fecha, const QString& descripcionTipo,
                               const std::function<bool()>& auditar = {},
                               const TipoDeposito& tipo = DepositoDeIngresos());

}  // namespace DepositosIngreso
