#pragma once
// The payment state and the annulment of a recorded cancellation of any
// kind (payment orders, previous-year debts, devolutions, regularisations):
// what the cancellation windows share once a cancellation has its number.
// Each call runs inside the caller's transaction and never ends it; a
// failure shows its message (the SQL layer's) and leaves the transaction
// for the caller to roll back.

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace Glob_QMB {
struct VectoresCheque;
}

namespace PagadoCancelacion {

// Whether the last payment row of the cancellation registers (`registrado`
// true) or annuls (false) its payment, as Pagado_Registrado_o_Anulado says.
bool PagadoSegun(int anio, long long numero, bool registrado);

// No voucher still waiting to be paid out: automatic cheques not printed,
// transfers not yet in a transfer order (a voucher annulled and replaced is
// never pending). Message 579 when asked and something is pending.
bool SinComprobantesPendientes(int anio, long long numero, bool mostrarMensaje);

// The date of the cancellation's last payment row, "DD/MM/YYYY" (empty: none).
QString FechaUltimoPagado(int anio, long long numero);

// Message 447 when an automatic cheque of the cancellation (or of voucher
// `nroOrden`, when not 0) is still unprinted, or a voucher is reconciled.
bool AnulacionSinImpedimentos(int anio, long long numero, long long nroOrden = 0);

// Registers ('T') or annuls ('F') the payment with `fecha` (a date
// parameter): a history row of egresos_pagado. `tipo` is the kind letter.
bool CambiarPagado(int anio, long long numero, const QString& tipo, bool registrar, const QDate& fecha);

// Message 169 when `fecha` is before the last registration of the
// cancellation's vouchers.
bool FechaDeAnulacionValida(int anio, long long numero, const QDate& fecha);

// Anula_Cancelacion_OP with the date as a date parameter.
bool AnularCancelacion(const QDate& fecha, int anio, long long proveedor, long long numero, const QString& tipo);

// The payment registered with a save ('T' with `fecha`) when nothing is
// pending now that the vouchers carry the number `numero`; true when there
// was nothing to do.
bool RegistrarSiNadaPendiente(int anio, long long numero, const QString& tipo, const QDate& fecha);

// Before annulling the cancellation or one of its vouchers (`nroOrden`, or
// 0 for the whole): the calendar ("CANCE_OOPP"), AnulacionSinImpedimentos,
// and a registered payment (message 462) annulled ('F') after message 458. False when
// anything refused; the caller's transaction keeps an annulled registration.
bool AnularRegistracionPagado(int anio, long long numero, const QString& tipo, long long nroOrden);

// The clerk's "Registrar" (`registrar`) or "Anular" of the payment: the
// checks and the calendar ("CANCE_OOPP", "CANCE_OOPP_R"), the cancellation's
// row locked by `bloquear` (true when locked) under a savepoint of its own,
// message 458, and the history row, committed. True when the state
// changed; `fecha` receives the date written.
bool RegistrarOAnularPagado(int anio, long long numero, const QString& tipo, bool registrar,
                            const std::function<bool()>& bloquear, QDate& fecha);

// A transfer already sent to the bank in a transfer order is annulled only
// with the bank's rejection code (frmCodigoRechazoOTB), kept on the voucher
// as a bound value. False when the clerk gave none or it could not be kept.
bool RechazoBancarioRegistrado(QWidget* ventana, int anio, long long nroOrden, const QString& origenTipo,
                               const QString& origenNro);

// The annulment editor, reached by name: it annuls voucher `nroOrden` of
// the cancellation and records its replacement in the open transaction,
// handing the cheque-number vectors back to `ventana` through CopiarVector.
// Without it the option is reported as unavailable.
void AbrirAnulacionComprobante(QWidget* ventana, int anio, long long numero, long long nroOrden,
                               const Glob_QMB::VectoresCheque& vectores, long long proveedor);

}  // namespace PagadoCancelacion
