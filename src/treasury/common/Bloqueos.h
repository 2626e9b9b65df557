#pragma once
// The row locks of the treasury's flows, one function per thing locked.
//
// The order. A flow that waits for rows takes them as every other flow and
// routine does, so two clerks meeting on the same rows never wait for each
// other in a circle: documents (payment and refund orders, retention
// documents, income documents), then their vouchers (payment, retention and
// transfer vouchers, the clearing lines of income documents: the items a
// deposit takes), then bank statement lines; key order within each.
// Before them, where the flow begins its work, come the rows it takes
// without waiting, which can make nobody wait in a circle: the lock row of
// `semaforo` it numbers under, a document's numbering domain, a bank
// account's row (its cheques' numbering), a supplier's row, a deposit's or
// a cancellation's own row.
//
// Numbering domains (rows of `secuencias`). A document's domain and an
// origin type's are taken without waiting wherever the flow takes them: an
// origin's where its voucher is saved (Glob_QMB::SecuenciaSugerirActualizar,
// CerrarHuecoNumeracionOrigen), one voucher at a time in the clerk's order.
// The year's entry domain (ASIENTO_LUP\<year>) is the one numbering row
// taken with a wait, by the entry's numbering (GenerarAsientoGenerico,
// qb_asentar), after every other row of the flow, and held until the
// flow's transaction ends. A retention document annulling vouchers inside
// its "Modificar" holds it from the first annulment until the document is
// saved or the modification ends, and numbers later vouchers' origins
// meanwhile: taken without waiting, they wait for no one who waits for the
// entry domain, so no circle closes; a busy one is message 59 at once.
//
// A payee's row is held FOR KEY SHARE (Pagador) by
// the save of a voucher or assignee that names it, as its foreign key
// would: that mode meets the row's deletion, a change of its key and a
// FOR UPDATE lock of it, nothing else. The payee windows take that lock
// before they change what such a save relies on (his enabling, at
// "Modificar" and at the deactivation; his bank accounts), so they meet it;
// a plain UPDATE of his other columns does not (the cancellations'
// registration updates the amounts paid to assignees and garnishments
// under it), nor does another flow's save, so it is taken where the flow
// needs it.
//
// The schema's routines keep the same order (db/rutinas). Nothing else in
// src/ or db/rutinas/ locks rows or tables but the statements listed, with
// their reason, in tests/startup/bloqueos_permitidos.txt;
// tests/startup/prueba_bloqueos.sh fails on any other.
//
// Each function binds its values, takes its rows in key order in the mode
// asked and answers what it came to; the caller turns Ocupadas into
// message 59 or its own. A wait (Esperando) ends at the session's lock
// timeout, as Ocupadas; a deadlock the server breaks (which the order above
// leaves to flows outside it) is shown as message 59 too, never as the
// server's text. With mostrarError (the default) a failure shows its
// mapped message (59 for a busy row) as every statement of the SQL layer
// does; without it a busy row shows nothing (the caller speaks) and any
// other failure its mapped message. A failure undoes only the lock
// statement.

#include "platform/Conexion.h"
#include "startup/Func_NalvoOracle.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace Bloqueos {

using Resultado = Func_NalvoOracle::ResultadoBloqueo;
// The rows a locking read returned (its columns, when it asks for some).
using Filas = std::shared_ptr<plataforma::ResultadoSQL>;

enum class Modo {
  Esperando,            // FOR UPDATE, waiting at most the session's lock timeout
  SinEspera,            // FOR UPDATE NOWAIT
  CompartidoSinEspera,  // FOR SHARE NOWAIT: kept from change, not from other readers
};

// The items a deposit takes, each kind in its table with its key order.
enum class Items {
  ComprobantesRetencion,      // comprobantes_reim
  ComprobantesTransferencia,  // comprobantes_tran
  LineasClearing,             // qmb_clering_comp, the clearing lines of income documents
};

// The answer of the family's row lock with its notice: message 59 for any
// failure (after the failure's own message when it was not a busy row);
// true when the rows are ours. Pass a lock taken without mostrarError.
bool ConAviso(Resultado r);

// ---- Taken without waiting, first ------------------------------------------

// The lock row `codigo` of semaforo (qb_tomar_semaforo), waiting at most
// `segundos` (0: not at all, as NOWAIT); a missing row is made, unless
// `crear` is false (then it is not had). With avisar, message 59 when it
// could not be had.
bool FilaSemaforo(const QString& codigo, double segundos = 0, bool avisar = true, bool crear = true);

// Rows of lup_cuentas of a year (a bank account, an account of the chart
// being changed and its parent), in key order.
Resultado Cuentas(int ejercicio, const QStringList& cuentas, Modo modo, bool mostrarError = true);

// A numbering domain's row of secuencias, held while its number is used.
// Shows nothing, whatever the failure (a busy row, a user who may not
// write the numbering): the caller speaks, with ConAviso's message 59.
Resultado Dominio(const QString& dominio, Modo modo);

// A supplier's row, held by a cancellation's entry while it takes his
// orders, so that no other entry confirms for him meanwhile.
Resultado Proveedor(long long codProv, Modo modo, bool mostrarError = true);

// A deposit's row of Origenes_de_Ingreso; `columnas` (a fixed list) read
// into `filas` when given.
Resultado Deposito(int ejercicio, const QString& tipo, long long nro, Modo modo, const QString& columnas = {},
                   Filas* filas = nullptr, bool mostrarError = true);

// A guarantee deposit's row, its state, kind and amount in pesos read into
// `filas`; and a cash programme document's header (`cabecera`, the kind's
// table), its number read into `filas`; on `conexion` (the main one by
// default). Silent: the caller tells a busy row (Ocupadas) from any other
// failure, which it reports its own way.
Resultado DepositoGarantia(long long recibo, long long resguardo, Modo modo, Filas* filas,
                           plataforma::Conexion* conexion = nullptr);
Resultado DocumentoCaja(const QString& cabecera, int ejercicio, long long numero, Modo modo, Filas* filas,
                        plataforma::Conexion* conexion = nullptr);

// A cancellation's row of egresos (payment orders, refunds).
Resultado Cancelacion(int ejercicio, long long nroCance, Modo modo, bool mostrarError = true);

// A revenue item of the budget (`tabla` as its window names it, owner-
// qualified) by its year and seven-digit code (type, class, concept,
// subconcept), on `conexion` (the main one by default).
Resultado ItemRecurso(const QString& tabla, const QString& anio, const QString& codigo, Modo modo,
                      bool mostrarError = true, plataforma::Conexion* conexion = nullptr);

// ---- Documents -------------------------------------------------------------

// The orders a cancellation pays, of one kind: payment orders
// (orden_pago<sufijo>, nro_op, estado_op), refund orders and
// regularisations (nro_devol / nro_regul, estado_devol / estado_regul).
struct TablaOrdenes {
  QString tabla;  // owner-qualified
  QString columnaNumero;
  QString columnaEstado;
};
// A supplier's confirmed orders in force of a year (with sinCancelacion,
// only those no cancellation took yet), in key order.
Resultado OrdenesDeProveedor(const TablaOrdenes& t, int ejercicio, long long codProv, bool sinCancelacion, Modo modo,
                             bool mostrarError = true);
// The orders offered to a user's cancellation entry and not yet taken
// (his rows of tmp_cancelaciones for the year).
Resultado OrdenesOfrecidas(int ejercicio, int usuario, Modo modo, bool mostrarError = true);
// The orders a cancellation took, in key order: the cancellation window's
// record, held while its payment is registered or annulled.
Resultado OrdenesDeCancelacion(const TablaOrdenes& t, int ejercicio, long long nroCance, Modo modo,
                               bool mostrarError = true);
// One order.
Resultado Orden(const TablaOrdenes& t, int ejercicio, long long numero, Modo modo, bool mostrarError = true);

// A retention document (of type `tipo`), its state read into `filas`
// when given.
Resultado DocumentoRetencion(int ejercicio, long long nro, Modo modo, Filas* filas = nullptr,
                             bool mostrarError = true, const QString& tipo = QStringLiteral("REIM"));
// The retention documents of a deposit's vouchers; with soloVigentes, only
// those a confirmation moves ("Normal" or "Depositado").
Resultado DocumentosRetencionDeDeposito(int ejercicio, const QString& tipo, long long nro, Modo modo,
                                        bool soloVigentes, bool mostrarError = true);
// An income document, by its order number.
Resultado DocumentoIngreso(int ejercicio, long long nroOrden, Modo modo, bool mostrarError = true);

// A revenue-collection catalogue being imported or deleted, its
// "importado" read into `filas` when given; on `conexion` (the main one by
// default). `nroCat` as the list shows it; not a number locks nothing.
Resultado Catalogo(const QString& nroCat, Modo modo, Filas* filas = nullptr, bool mostrarError = true,
                   plataforma::Conexion* conexion = nullptr);
// An income document by its type and number (texts as the window holds them).
Resultado DocumentoIngresoPorTipo(const QString& ejercicio, const QString& docuTipo, const QString& docuNro, Modo modo,
                                  bool mostrarError = true);

// ---- Their vouchers and items --------------------------------------------------

// Payment vouchers by their order numbers, of any year.
Resultado ComprobantesDePago(const QList<long long>& nrosOrden, Modo modo, bool mostrarError = true);

// One retention voucher by its key, its state and cheque mark read into
// `filas` when given.
struct ClaveComprobanteRetencion {
  int ejercicio = 0;
  QString docuTipo;
  long long docuNro = 0;
  long long codRet = 0;
  QString cuenta;
  QString origenTipo;
  long long origenNro = 0;
  QString orden;
};
Resultado ComprobanteRetencion(const ClaveComprobanteRetencion& c, Modo modo, Filas* filas = nullptr,
                               bool mostrarError = true);
// The vouchers of a retention document.
Resultado ComprobantesDeRetencion(int ejercicio, long long nro, Modo modo, bool mostrarError = true);
// A transfer voucher ("TRAN").
Resultado ComprobanteTransferencia(int ejercicio, long long nro, Modo modo, bool mostrarError = true);
// The clearing lines of an income document.
Resultado LineasDeIngreso(int ejercicio, long long nroOrden, Modo modo, bool mostrarError = true);
// One clearing line, its amount and state read into `filas` when given.
Resultado LineaClearing(int ejercicio, long long docuNroIng, const QString& clering, long long nroOrdenCle, Modo modo,
                        Filas* filas = nullptr, bool mostrarError = true);
// The items no deposit holds yet, the deposit picker's rows: every pending
// voucher of the kind, or (LineasClearing) the pending lines of one
// clearing of a year. One row back however many are locked. Without
// waiting they are taken in the plan's order, not sorted: a lock that never
// waits cannot deadlock, and the picker takes tens of thousands.
Resultado ItemsPendientes(Items items, Modo modo, int ejercicio = 0, const QString& clering = {},
                          bool mostrarError = true);
// The resource lines a deposit took, directly or through the clearing
// lines of their income documents.
Resultado RecursosDeDeposito(int ejercicio, const QString& tipo, long long nro, Modo modo, bool mostrarError = true);
// The items a deposit holds.
Resultado ItemsDeDeposito(Items items, int ejercicio, const QString& tipo, long long nro, Modo modo,
                          bool mostrarError = true);

// ---- Payees, as a foreign key holds them ------------------------------------------

// A payee's row FOR KEY SHARE, as a foreign key to it would take it,
// waiting at most the session's lock timeout: kept from deletion, from a
// change of its key and from the payee windows' FOR UPDATE lock until the
// transaction ends, not from an UPDATE of its other columns; `codigo` not a
// number locks nothing.
Resultado Pagador(const QString& tabla, const QString& columnaCodigo, const QString& codigo,
                  bool mostrarError = true);

}  // namespace Bloqueos
