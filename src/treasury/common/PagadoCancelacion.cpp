/*
 * Answers whether a cancellation is paid, pending or free to be annulled, and writes the changes
 * of that state. The questions are put as counts over comprobantes or to a database function,
 * while registrations and annulments go through stored procedures with bound values. Three flows
 * meet in CambiarPagado: the registration made with a save, the one undone before an annulment,
 * and the clerk's own request. Only the clerk's request ends the transaction, with COMMIT or
 * ROLLBACK; the other two leave their write open for the caller.
 */
#include "treasury/common/PagadoCancelacion.h"

#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/ClaseForm.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Conexion.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ChequesDuplicados.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/frmCodigoRechazoOTB.h"

#include <QDateTime>
#include <QDialog>
#include <memory>

using Func_NalvoGeneral::ObtenerValorSQL;
using plataforma::literalNumero;

namespace PagadoCancelacion {
namespace {

// Qualifies routine names as well as tables: the procedures and the function called below get
// their owner here too.
QString tabla(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromUtf8(nombre)); }

// Begins with a space and ends on a complete condition, so callers put it straight after a table
// name and append further " AND ..." pieces or an ORDER BY.
QString donde(int anio, long long numero) {
  return QStringLiteral(" WHERE ejercicio=%1 AND nro_cance=%2")
      .arg(literalNumero(static_cast<long long>(anio)), literalNumero(numero));
}

// Takes everything that follows FROM, so the text must start with a qualified table name.
long long contar(const QString& tablaYCondicion) {
  return ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaYCondicion,
                         plataforma::Valor(QStringLiteral("0")))
      .entero();
}

// Vouchers not yet paid out; a voucher annulled and replaced (estado 3) is
// never pending.
const char* kPendientes =
    " AND estado<>3 AND ((origen_tipo IN ('CA','CAP') AND marca_cha IS NULL)"
    " OR ((substr(origen_tipo,1,2)='OB' OR substr(origen_tipo,1,3) IN ('BEC','INT','BSF'))"
    " AND nro_otb IS NULL AND estado=1))";

}  // namespace

// The flag picks the question: 'T' asks whether the payment is registered, 'F' whether it is
// annulled. In both cases the answer must be exactly "T"; any other text counts as no.
bool PagadoSegun(int anio, long long numero, bool registrado) {
  return ObtenerValorSQL(QStringLiteral("SELECT %1(%2,%3,'%4')")
                             .arg(tabla("Pagado_Registrado_o_Anulado"), literalNumero(static_cast<long long>(anio)),
                                  literalNumero(numero), registrado ? QStringLiteral("T") : QStringLiteral("F")))
             .texto() == QLatin1String("T");
}

// Counts the rows that match kPendientes. A 'CA' cheque counts until marca_cha has a value; an
// 'OB' transfer counts while nro_otb is null, but only in estado 1. A type outside those lists,
// such as 'EB', never holds the cancellation back.
bool SinComprobantesPendientes(int anio, long long numero, bool mostrarMensaje) {
  if (contar(tabla("comprobantes") + donde(anio, numero) + QString::fromUtf8(kPendientes)) <= 0) return true;
  if (mostrarMensaje) Func_NalvoErrores::MostrarMensaje(579);
  return false;
}

// The last row is the one with the highest nro_orden, not the latest date: if row 8 is dated the
// 3rd and row 7 the 5th, the 3rd is returned.
QString FechaUltimoPagado(int anio, long long numero) {
  // The cancellation's own last row (the history rows are numbered in the year).
  return ObtenerValorSQL(QStringLiteral("SELECT to_char(fecha,'DD/MM/YYYY') FROM ") + tabla("egresos_pagado") +
                         donde(anio, numero) + QStringLiteral(" ORDER BY nro_orden DESC LIMIT 1"))
      .texto();
}

// With nroOrden 0 the extra condition is empty and both counts cover the whole cancellation;
// otherwise they look at that one voucher. The same flag chooses the plural or singular wording of
// message 447.
bool AnulacionSinImpedimentos(int anio, long long numero, long long nroOrden) {
  const bool completa = nroOrden == 0;
  const QString unVoucher = completa ? QString() : QStringLiteral(" AND nro_orden=") + literalNumero(nroOrden);
  const QString base = tabla("comprobantes") + donde(anio, numero);
  if (contar(base + QStringLiteral(" AND substr(origen_tipo,1,2)='CA' AND marca_cha IS NULL AND estado<>3") +
             unVoucher) > 0) {
    Func_NalvoErrores::MostrarMensaje(447, {completa ? QStringLiteral("Faltan imprimir comprobantes.")
                                                     : QStringLiteral("Falta imprimir el comprobante.")});
    return false;
  }
  // Both the mark and the date are needed: a voucher marked 'A' with no fecha_concilia does not
  // stop the annulment.
  if (contar(base + QStringLiteral(" AND conciliado IN ('A','M') AND fecha_concilia IS NOT NULL") + unVoucher) > 0) {
    Func_NalvoErrores::MostrarMensaje(447, {completa ? QStringLiteral("Existen comprobantes CONCILIADOS")
                                                     : QStringLiteral("El comprobante esta CONCILIADO")});
    return false;
  }
  return true;
}

// The T/F letter is bound before `tipo`, the reverse of this method's own parameters. Both are
// text, so the casts would not reveal a swap.
bool CambiarPagado(int anio, long long numero, const QString& tipo, bool registrar, const QDate& fecha) {
  return FyG_Nalvo::EjecutarSQLConValores(
      QStringLiteral("CALL ") + tabla("Agr_o_Anul_Registracion_Pagado") +
          QStringLiteral("(?::numeric,?::numeric,?::text,?::text,?::date::timestamp)"),
      {QString::number(anio), QString::number(numero), registrar ? QStringLiteral("T") : QStringLiteral("F"), tipo,
       fecha.toString(Qt::ISODate)});
}

// `fecha` is stretched to 23:59 because the registrations carry a time. With a last one on the
// 10th at 18:30, the 10th is accepted and the 9th refused. No registration date at all gives null
// and is accepted.
bool FechaDeAnulacionValida(int anio, long long numero, const QDate& fecha) {
  const plataforma::Valor ultimo =
      ObtenerValorSQL(QStringLiteral("SELECT max(fecha_de_registro) FROM ") + tabla("comprobantes") + donde(anio, numero));
  if (ultimo.esNulo() || ultimo.fechaHora() <= QDateTime(fecha, QTime(23, 59, 0))) return true;
  Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("una fecha mayor o igual que la del último registro")});
  return false;
}

// Here the supplier goes before the cancellation number, and both are numeric, so exchanging them
// would still be a valid call.
bool AnularCancelacion(const QDate& fecha, int anio, long long proveedor, long long numero, const QString& tipo) {
  return FyG_Nalvo::EjecutarSQLConValores(
      QStringLiteral("CALL ") + tabla("Anula_Cancelacion_OP") +
          QStringLiteral("(?::date::timestamp,?::numeric,?::numeric,?::numeric,?::text)"),
      {fecha.toString(Qt::ISODate), QString::number(anio), QString::number(proveedor), QString::number(numero), tipo});
}

// Pending vouchers are a normal outcome here, hence no message 579 and a true result; false can
// only come from CambiarPagado.
bool RegistrarSiNadaPendiente(int anio, long long numero, const QString& tipo, const QDate& fecha) {
  if (!SinComprobantesPendientes(anio, numero, false)) return true;
  return CambiarPagado(anio, numero, tipo, true, fecha);
}

// `nroOrden` narrows only the check for impediments. The payment belongs to the cancellation, so
// annulling it affects the whole even when one voucher is named. With no registered payment the
// clerk is not asked anything and the caller may go on.
bool AnularRegistracionPagado(int anio, long long numero, const QString& tipo, long long nroOrden) {
  QDate d = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(d, anio, QStringLiteral("CANCE_OOPP"), true)) return false;
  if (!AnulacionSinImpedimentos(anio, numero, nroOrden)) return false;
  if (!PagadoSegun(anio, numero, true)) return true;
  Func_NalvoErrores::MostrarMensaje(462);
  if (Func_NalvoErrores::MostrarMensaje(458, {QStringLiteral("anular")}) != plataforma::RespSi) return false;
  return CambiarPagado(anio, numero, tipo, false, d);
}

bool RegistrarOAnularPagado(int anio, long long numero, const QString& tipo, bool registrar,
                            const std::function<bool()>& bloquear, QDate& fecha) {
  // Only an annulment goes through the duplicate-cheque check, and it comes first, before a date
  // is fetched or a lock taken.
  if (!registrar && !Glob_QMB::SinChequesDuplicados()) return false;
  fecha = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(
          fecha, anio, registrar ? QStringLiteral("CANCE_OOPP") : QStringLiteral("CANCE_OOPP_R"), true))
    return false;
  // A refused step, or a "No", gives back the row lock it took.
  plataforma::TomaProvisional toma(*ConexionPrincipal);
  // The lock has to come after `toma` exists, so that each return from here down to conservar()
  // gives it back.
  if (!bloquear()) return false;
  // The order matters: pending vouchers stop a registration before the clerk is asked to confirm,
  // and an annulment skips that count.
  if ((registrar && !SinComprobantesPendientes(anio, numero, true)) ||
      Func_NalvoErrores::MostrarMensaje(458, {registrar ? QStringLiteral("registrar") : QStringLiteral("anular")}) !=
          plataforma::RespSi)
    return false;
  // Read with the row already locked and after the clerk's answer, so it reflects the state at the
  // moment of writing. It catches a repeat: registering what is registered gives 462, annulling
  // what is annulled gives 463.
  if (PagadoSegun(anio, numero, registrar)) {
    Func_NalvoErrores::MostrarMensaje(registrar ? 462 : 463);
    return false;
  }
  // From here the lock must last until the COMMIT or ROLLBACK below, which end the transaction.
  toma.conservar();
  if (CambiarPagado(anio, numero, tipo, registrar, fecha)) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"));
    return true;
  }
  // This undoes the whole open transaction, not just the savepoint, so work the caller had left
  // uncommitted goes too.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  return false;
}

bool RechazoBancarioRegistrado(QWidget* ventana, int anio, long long nroOrden, const QString& origenTipo,
                               const QString& origenNro) {
  // A voucher is found by year and nro_orden, not by cancellation number, so donde() does not
  // serve here.
  const QString clave = QStringLiteral(" WHERE ejercicio=%1 AND nro_orden=%2")
                            .arg(literalNumero(static_cast<long long>(anio)), literalNumero(nroOrden));
  // The type must be exactly "OB". Other types, and a transfer whose nro_otb is null, pass without
  // asking for a code.
  if (origenTipo != QLatin1String("OB") ||
      ObtenerValorSQL(QStringLiteral("SELECT nro_otb FROM ") + tabla("comprobantes") + clave).esNulo())
    return true;
  QString codigo;
  if (!frmCodigoRechazoOTB::PedirCodigo(ventana, origenNro, codigo)) return false;
  // A code of blanks only is bound as an empty Parametro rather than as text, and the update still
  // runs.
  const QString limpio = codigo.trimmed();
  return FyG_Nalvo::EjecutarSQLConValores(QStringLiteral("UPDATE ") + tabla("comprobantes") +
                                              QStringLiteral(" SET rechazo_banco_otb=?") + clave,
                                          {limpio.isEmpty() ? plataforma::Parametro() : plataforma::Parametro(limpio)});
}

// The editor is owned here and destroyed on every way out. EstadoABMOriginal is set before
// ProcesaItem is invoked, and failing to set it stops the opening.
void AbrirAnulacionComprobante(QWidget* ventana, int anio, long long numero, long long nroOrden,
                               const Glob_QMB::VectoresCheque& vectores, long long proveedor) {
  std::unique_ptr<QDialog> editor(RegistroVentanas::Crear(QStringLiteral("frmAnulacionDeComprobante"), ventana));
  if (!editor || !RegistroVentanas::FijarMiembro(*editor, "EstadoABMOriginal", kModificando)) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  // The replacement keeps the receipt number of the cancellation's vouchers.
  const long long docuNro = ObtenerValorSQL(QStringLiteral("SELECT max(docu_nro) FROM ") + tabla("comprobantes") +
                                            donde(anio, numero))
                                .entero();
  // The values are matched by position with ProcesaItem, which is reached by name, so the compiler
  // cannot check their order or types. The vectors travel as three separate values, and being
  // copies in the list they leave `vectores` untouched.
  const QVariantList argumentos = {anio,
                                   numero,
                                   nroOrden,
                                   true,
                                   vectores.aCuentas,
                                   vectores.aNros,
                                   vectores.iCant,
                                   QVariant::fromValue<QObject*>(ventana),
                                   proveedor,
                                   docuNro};
  if (!RegistroVentanas::Invocar(*editor, "ProcesaItem", argumentos)) RegistroVentanas::AvisarNoDisponible();
}

}  // namespace PagadoCancelacion
