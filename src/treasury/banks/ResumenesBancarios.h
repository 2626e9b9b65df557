#pragma once
// The rules of bank statements that need no screen: the lines' query with
// their running balances, the debit and credit totals, the header check,
// the numbering of a new statement and the deletion of a statement. The
// statement window calls them; the tests and the benchmark call them too.

#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ResumenesBancarios {

// The lines of statement `numero` in line order, eleven columns as the
// lines grid shows them (orden, fecha, comprob_tipo, comprob_nro,
// descr_movimiento, debito, credito, saldo, estado, origen_tipo,
// origen_nro): amounts of 0 come back null, the balance is the balance
// before the statement plus the running sum of credits less debits, taken
// in one windowed sum. Every line is listed, also one whose movement type
// is missing, so the grid adds up to the totals.
QString ConsultaLineas(long long numero);

// The debit and credit totals of a statement (zero without lines).
struct Totales {
  plataforma::Decimal debito;
  plataforma::Decimal credito;
};
Totales TotalesDe(long long numero);

// What is wrong with a header, as message 169 says it; empty when nothing.
// The bank and branch come from the account, so an account without them is
// not a bank account.
QString ErrorCabecera(const QString& banco, const QString& sucursal, const QDate& periodo1, const QDate& periodo2);

// The number of a new statement held under `provisorio`, taken in one
// step on the main connection: numbering, re-keying of header and lines
// and the advance of "MOV_BANCARIOS\". Nothing is committed. A failure
// undoes only the step, so the statement stays under its provisional
// number and can be saved again.
struct Numeracion {
  long long numero = 0;    // 0 when it failed
  bool ocupado = false;    // another user held the numbering too long
  QString error;           // the database's text of any other failure
};
Numeracion NumerarResumenNuevo(long long provisorio);

// Deletes statement `numero` with its lines and commits, when it has lines
// and none is reconciled; the check and the deletion are one locked step.
enum class Borrado { Borrado, NoBorrable, Ocupado, Fallo };
Borrado BorrarResumen(long long numero);

// --- Lines ---------------------------------------------------------------

// The number a new line of statement `numero` is offered: the highest plus
// one (gaps are not filled), 1 for the first.
int ProximoOrden(long long numero);
// Whether line `orden` of the statement exists, other than line `propio`
// (the line being modified; 0 while adding). The key is checked only at
// commit, so the editor asks before it writes.
bool OrdenOcupado(long long numero, int orden, int propio);
// The balance after line `orden` (the balance before the line that
// follows it); nullopt when the statement has no line up to it.
std::optional<plataforma::Decimal> SaldoHasta(long long numero, int orden);
// Whether a line's mark says it is reconciled ('M' alone, 'A' in a pair).
bool EstaConciliado(const QString& estado);
// The side of bank voucher type `comprobTipo` ("Débito" or "Crédito"), or
// empty when it has none.
QString LadoComprobante(const QString& comprobTipo);
// What is wrong with a line's amounts, as message 169 says it: exactly one
// of debit and credit above zero, on its voucher type's side. Empty when
// nothing; `lado` must be a side (the caller refuses a type without one).
QString ErrorImportes(const QString& lado, const plataforma::Decimal& debito, const plataforma::Decimal& credito);
// Line `orden` deleted; nothing committed.
bool BorrarItemResumen(long long numero, int orden);
// Lines from `desde` on moved up by one, so that `desde` is free; nothing
// committed.
bool RenumerarDesde(long long numero, int desde);

}  // namespace ResumenesBancarios
