#pragma once
// Deposits of vouchers (task 175 retention vouchers, task 178 transfer
// vouchers), what needs no screen: a deposit's items, the pending vouchers
// that fit the deposit's clearing and currency (locked, listed, totalled,
// listed for the report), taking one voucher into the deposit and giving it
// back. A voucher is pending with both deposit marks empty and state "N";
// in a deposit it carries the deposit's origin type and number and "A".
// Everything runs in the main connection's open transaction; the deposit's
// save or cancel ends it. Keys reach SQL only as bound values; a voucher is
// always named by its whole key.

#include "platform/Decimal.h"
#include "treasury/income/GrabacionDepositos.h"

#include <QString>

namespace plataforma {
class Recordset;
}

namespace DepositosComprobantes {

enum class Clase { Retenciones, Transferencias };
// "DEPOSITOS_REIM" retention vouchers, any other task transfer vouchers.
Clase ClaseDeTarea(const QString& tarea);
const DepositosIngreso::TipoDeposito& Tipo(Clase c);

// The fourteen columns of an item and of a pending voucher, in order: the
// first seven are shown (type, number, account, date, amount, document
// type and number), then state, year, retention code ('' for transfers),
// bank, branch, bank account and the line's order (0 for transfers).
QString ConsultaItems(Clase c, const DepositosIngreso::ClaveDeposito& deposito);
// Those columns' fields, titles and widths in the deposit window's grid and
// in the picker's (0: hidden).
struct Columna {
  const char* campo;
  const char* tituloVentana;
  const char* tituloSelector;
  int anchoVentana, anchoSelector;
};
inline constexpr int kCantColumnas = 14;
inline constexpr int kColumnasVisibles = 7;
extern const Columna kColumnas[kCantColumnas];
DepositosIngreso::Totales TotalItems(Clase c, const DepositosIngreso::ClaveDeposito& deposito);

// Which pending vouchers a deposit is offered: of the year; with the
// clearing "EF." only cash vouchers ("EFP") of any currency, with another
// clearing only vouchers of other types whose account has the clearing's
// currency (none counts as 1); a retention deposit of type "DF" only "IN"
// vouchers, any other retention deposit no "IN" voucher. `verTodos`: every
// pending voucher of the year. A retention voucher counts only with a
// retention line above 0.
struct Filtro {
  int ejercicio = 0;
  QString clearing;
  QString moneda = QStringLiteral("1");
  bool figurativo = false;
  bool verTodos = false;
};

// Locks every pending voucher of the kind without waiting (of any year: no
// other clerk takes one meanwhile). False after message 59 when another
// session holds one.
bool BloquearPendientes(Clase c);
bool CargarPendientes(Clase c, const Filtro& f, plataforma::Recordset& rs);
plataforma::Decimal TotalPendientes(Clase c, const Filtro& f);
// The report query of the pending vouchers of the year ("Retenciones sin
// Depositar"), with neither clearing nor type condition.
QString ConsultaSinDepositar(Clase c, int ejercicio);

// A voucher by its whole key (transfers: year, type and number).
struct Comprobante {
  int ejercicio = 0;
  QString docuTipo;
  long long docuNro = 0;
  QString codRet, cuenta, origenTipo;
  long long origenNro = 0;
  long long orden = 0;
};
// The voucher of the current row of an item or pending list.
Comprobante ComprobanteDe(const plataforma::Recordset& rs);

// The pending voucher into the deposit (marks and "A"). False (shown) when
// it is no longer pending.
bool Tomar(Clase c, const DepositosIngreso::ClaveDeposito& deposito, const Comprobante& v);
// The voucher back to pending, only while it is this deposit's and "A";
// its retention document becomes "Normal" again. All or nothing; false
// (shown) when it is not.
bool Liberar(Clase c, const DepositosIngreso::ClaveDeposito& deposito, const Comprobante& v);

}  // namespace DepositosComprobantes
