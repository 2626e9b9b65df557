#pragma once
// Deposits of collected income, what needs no screen: a new deposit's
// defaults, its header row written before the first items are taken, the
// pending clearing lines of a clearing code (locked, listed, totalled), taking
// one or all of them into the deposit, and reducing an item whose
// remainder goes back to the pending lines. Everything runs in the main
// connection's open transaction; the deposit's save or cancel ends it.
// Typed keys reach SQL only as bound values.

#include "platform/Conexion.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace plataforma {
class Recordset;
}

namespace DepositosIngreso {

struct ClaveDeposito {
  int ejercicio = 0;
  QString tipo;
  long long nro = 0;
};
// The key's three values, to be bound in that order.
std::vector<plataforma::Parametro> ValoresClave(const ClaveDeposito& c);

// A deposit's header row (Origenes_de_Ingreso).
struct Cabecera {
  ClaveDeposito clave;
  QDate fechaDoc;
  QString cuenta;
  QString estado = QStringLiteral("A");
  QString banco, sucursal, cuentaBancaria;
  QDate fecha;
  QString clearing;
};

// What a new deposit starts with: type "BD", state "A", the server's date
// (as the calendar check for "CORREC_RECUR" leaves it) and the suggested
// number of "BD". Nothing when the calendar refuses the date (its message
// shown).
struct Alta {
  QDate fecha;
  QString tipo = QStringLiteral("BD");
  QString estado = QStringLiteral("A");
  long long sugerido = 0;
};
// `operacion`: the calendar's operation (deposits of vouchers: "REG_DEVEN").
std::optional<Alta> PrepararAlta(int ejercicio, const QString& operacion = QStringLiteral("CORREC_RECUR"));

// The provisional number of a new deposit: each user's unsaved deposit has
// its own key (10^9 minus the user's code).
long long NumeroProvisorio();

// The header row inserted, or updated when it exists, without commit.
bool EscribirCabecera(const Cabecera& c);
bool ExisteDeposito(const ClaveDeposito& clave);
// The header as stored; nothing when there is no such row.
std::optional<Cabecera> LeerCabecera(const ClaveDeposito& clave);
// The deposit's items' total and count (state any).
struct Totales {
  plataforma::Decimal total;
  long long cantidad = 0;
};
Totales TotalesDeposito(const ClaveDeposito& clave);

// ---- The pending lines (the picker) ------------------------------------

// Locks, without waiting, every pending line of the clearing code in the
// year. False after message 59 when another user holds one of them.
bool BloquearPendientes(int ejercicio, const QString& clearing);
// The pending lines of the year, of one clearing code or (`clearing` empty)
// of all: Boca, Doc. Tipo, Doc. Nro., F.Registro, Importe, Clearing,
// docu_nro_ing, nro_orden_cle; by registration date and collection point.
// With `total`, their sum too, added up from the lines read rather than
// asked of the database a second time.
bool CargarPendientes(plataforma::Recordset& rs, int ejercicio, const QString& clearing,
                      plataforma::Decimal* total = nullptr);
// How many lines a list read by parts holds, and their total.
struct Resumen {
  long long cantidad = 0;
  plataforma::Decimal total;
};
// The same lines of one clearing code, read by parts: the first screenful
// now, the others as the grid asks for them; their count and total come
// with the first row (two more columns), known before the rest is read.
bool AbrirPendientes(plataforma::Recordset& rs, int ejercicio, const QString& clearing, Resumen& resumen);
plataforma::Decimal TotalPendientes(int ejercicio, const QString& clearing);
// The report query of "Ingresos sin Depositar": the pending lines of every
// clearing code of the year, with their collection point's description.
QString ConsultaIngresosSinDepositar(int ejercicio);

// One pending line into the deposit (state "A", the deposit's origin).
// False when the line is no longer pending (shown).
bool TomarLinea(const ClaveDeposito& deposito, const QString& clearing, long long docuNroIng, long long nroOrdenCle);
// Every pending line of the clearing code into the deposit; the number
// taken, or -1 on failure (shown).
long long TomarTodo(const ClaveDeposito& deposito, const QString& clearing);

// ---- Reducing an item --------------------------------------------------

struct ItemDeposito {
  int ejercicio = 0;  // the item's own year, from its row
  long long docuNroIng = 0;
  long long nroOrdenCle = 0;
  QString clearing;
};

// Why a new amount of an item is refused (the parameter of message 169):
// not below the former amount, zero or less, cents in a whole-amount
// clearing code.
std::optional<QString> ImporteRechazado(const QString& clearing, const plataforma::Decimal& anterior,
                                        const plataforma::Decimal& nuevo);

enum class ResultadoReduccion { Reducida, Rechazada, Fallida };
// The item keeps its key, its deposit and state "A" with `nuevo`; the
// remainder becomes a pending line of the same document and clearing code
// with the next line number. All or nothing: behind a savepoint, each
// statement must touch exactly one row; otherwise back to the savepoint and
// a message. Rechazada after message 169.
ResultadoReduccion ReducirItem(const ItemDeposito& item, const plataforma::Decimal& nuevo);

}  // namespace DepositosIngreso
