#pragma once
// The rules of a guarantee deposit without its window: the key typed in
// two boxes, the deposit as stored, the numbering and first state of a new
// deposit with its entry, the annulment and the devolution (each one
// transaction, committed or rolled back here), and its two receipts (which
// one a state calls for, the print counters, the print with its duplicate).
//
// Every statement runs on the connection given (none: the main one); a
// second session of a test, or of another clerk, runs the same rules.

#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace plataforma {
class Conexion;
}

namespace DepositosGarantia {

// A deposit's key: receipt and safekeeping numbers.
struct Clave {
  long long recibo = 0;
  long long resguardo = 0;
};

// A key box's text as a number: one to nine digits and nothing else (no
// sign, no arithmetic); nullopt otherwise.
std::optional<long long> NumeroDeClave(const QString& texto);
// "nro_rec=R AND nro_res=S".
QString Condicion(const Clave& c);
// Guarantee types 1 and 2 (cash, certified cheque) make no entry.
bool TipoSinAsiento(const QString& tipoGarantia);

// The deposit as stored; `existe` false (state empty, counters -1) when
// there is no row.
struct Deposito {
  bool existe = false;
  QString estado;
  int cantRec = -1;
  int cantDev = -1;
  plataforma::Decimal valorPesos;
  QString tipoGarantia;
};
Deposito Leer(const Clave& c, plataforma::Conexion* conexion = nullptr);

// The numbers of a new deposit from the domains "NRO_REC" and "NRO_RES",
// read NOWAIT; nullopt when either cannot be had (the sequence service has
// shown why). Neither domain is advanced yet.
std::optional<Clave> NumerosNuevos(plataforma::Conexion* conexion = nullptr);
// After the deposit's insert, in its transaction: the entry of kind 1
// (unless its type makes none), both domains advanced, the first history
// row "NO". The entry's number (0 without entry), or nullopt when any step
// failed (the caller rolls back). Never commits.
std::optional<long long> RegistrarAlta(const Clave& c, const QString& tipoGarantia, const QString& importe,
                                       int ejercicio, plataforma::Conexion* conexion = nullptr);

// Annulment (NO to AN, entry kind 3) and devolution (AU to DE, kind 2).
enum class Resultado {
  Hecho,           // committed
  Ocupado,         // another session holds the deposit (message 59 shown)
  EstadoDistinto,  // the deposit is no longer in the state the change needs
  Fallo,           // a statement failed (the SQL layer has shown it)
};
struct Cambio {
  Resultado resultado = Resultado::Fallo;
  long long asiento = 0;  // 0: no entry
};
// Locks the deposit NOWAIT, changes its state only from the one the change
// needs (exactly one row), writes the entry and the history row, and
// commits; anything else rolls the whole change back.
Cambio CambiarEstado(const Clave& c, bool devolucion, int ejercicio, const QDate& fecha,
                     plataforma::Conexion* conexion = nullptr);

// The two receipts.
enum class Recibo { Deposito, Devolucion };
QString Plantilla(Recibo r);
// The receipt a deposit's state calls for; nullopt when the user chooses
// (a returned deposit with both receipts printed, or no deposit at all).
std::optional<Recibo> ReciboQueCorresponde(const Deposito& d);
// Counts one print of the receipt and commits (rolled back on failure,
// with its message: the print goes on all the same).
bool ContarImpresion(const Clave& c, Recibo r);
// The receipt of the deposit to the printer, with the amount in words;
// a second copy marked DUPLICADO when CONFIG IMPRIME_DUPLIC_REC_DEP_GARANTIA
// says "S".
void ImprimirRecibo(QWidget* ventana, const QString& titulo, const Clave& c, Recibo r,
                    const plataforma::Decimal& valorPesos);

}  // namespace DepositosGarantia
