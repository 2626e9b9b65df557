/*
 * Registers and annuls transfer vouchers, each as one transaction on the main connection. Grabar
 * takes its locks first, repeats the number checks while it holds them, then inserts the voucher,
 * moves the numbering and writes the accounting entry, with a single COMMIT at the end. Anular has
 * the same shape: lock, read, UPDATE, mirrored entry, COMMIT. Voucher and entry must stay
 * together, so a step that fails after the locks rolls the whole transaction back.
 * SugerirNroDocumento and ConsultaTransferencia stand apart and serve the window before and after
 * a save.
 */
#include "treasury/transfers/ComprobantesTransferencia.h"

#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoAsientos.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ChequesDuplicados.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/ParametrosTesoreria.h"

namespace ComprobantesTransferencia {

namespace {

using plataforma::literalFecha;
using plataforma::literalNumero;
using plataforma::literalTexto;

QString Q(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }

// CMP and CAP do not match: they take no account lock and have their number checked through
// OrigenUsado.
bool esChequeExacto(const QString& tipo) { return tipo == QLatin1String("CM") || tipo == QLatin1String("CA"); }

void Deshacer() { FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK")); }

// Callers read an empty text as "nothing found", which is how a SELECT 1 works here as an
// existence test.
QString escalar(const QString& sql) { return Func_NalvoGeneral::ObtenerValorSQL(sql).texto().trimmed(); }

}  // namespace

// The 0 stands where ACTUALIZAR passes a number. What comes back is a proposal, so Grabar checks
// it again under the lock before using it.
long long SugerirNroDocumento(int ejercicio) {
  return Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("SUGERIR"), ejercicio,
                                              QString::fromLatin1(kClaveDocumento), 0, kTopeDocumento);
}

// Builds the text without running it. `tabla` goes in as it comes and has to arrive already
// qualified, while year and number pass through literalNumeroTexto.
QString ConsultaTransferencia(const QString& tabla, const QString& ejercicio, const QString& docuNro) {
  return QStringLiteral(
             "      SELECT ejercicio,fecha_de_registro,docu_tipo,docu_nro,cod_ben,cuenta, "
             " banco,sucursal,cuenta_ban,importe,fecha,origen_tipo,origen_nro, "
             " estado,fecha_anul,origen_tipo_dep,origen_nro_dep,marca_cha,observaciones "
             " FROM ") +
         tabla + QStringLiteral(" where ejercicio=") + plataforma::literalNumeroTexto(ejercicio) +
         QStringLiteral(" and docu_tipo='TRAN' and docu_nro=") + plataforma::literalNumeroTexto(docuNro);
}

ResultadoGrabacion Grabar(const Transferencia& t, const QDate& fechaRegistro) {
  ResultadoGrabacion r;
  // The account, its lock and the origin numbering go by the working year; the voucher, its own
  // number and the entry go by t.ejercicio.
  const QString anio = QString::number(EjercicioActual);

  // The paying account's row first (cheques of the account only): the
  // same row a second clerk's cheque numbering of this account waits on.
  if (esChequeExacto(t.origenTipo) &&
      Bloqueos::Cuentas(EjercicioActual, {t.cuenta}, Bloqueos::Modo::SinEspera, false) !=
          Bloqueos::Resultado::Bloqueadas) {
    // The one exit that keeps SinCambios and issues no ROLLBACK here; the later ones have either
    // rolled back or committed.
    Func_NalvoErrores::MostrarMensaje(502);
    return r;
  }
  // Set ahead of the work so that the failure exits below can simply return r; it gives way to
  // Grabada after the COMMIT.
  r.resultado = Resultado::Deshecha;
  // A null currency becomes 1, so an empty result means that the account has no row in this year,
  // not that its currency is missing.
  const QString moneda = escalar(QStringLiteral(" SELECT COALESCE(moneda,1) FROM ") + Q("lup_cuentas") +
                                 QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND   cuenta=") +
                                 literalTexto(t.cuenta));
  if (moneda.isEmpty()) {
    Deshacer();
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("una cuenta válida")});
    return r;
  }
  // The fraction is what remains without the integer part: 150.75 leaves 0.75 and is refused,
  // 150.00 leaves 0 and passes. It concerns just CAP and CMP on an account of currency 9, and
  // PermiteCentavosPatacones lifts it.
  if (t.importe - plataforma::Decimal(t.importe.parteEntera()) > plataforma::Decimal() &&
      (t.origenTipo == QLatin1String("CAP") || t.origenTipo == QLatin1String("CMP")) && moneda.toInt() == 9 &&
      !Glob_QMB::PermiteCentavosPatacones) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("un importe sin decimales para una cuenta en Patacones")});
    Deshacer();
    return r;
  }
  const QString clave = Glob_QMB::ClaveDominioOrigen(t.origenTipo);

  // Taken before the used-number checks and held to the end of the transaction. Without it two
  // clerks could both find the same number free and both go on to insert it.
  if (!Bloqueos::FilaSemaforo(QStringLiteral("QMB_CHEQUES"))) {
    Deshacer();
    return r;
  }
  // Another clerk may have saved the number this entry was offered: it is
  // refused by name and the next one offered, never left to the key.
  if (!escalar(QStringLiteral("SELECT 1 FROM ") + Q("comprobantes_tran") + QStringLiteral(" WHERE ejercicio=") +
               literalNumero(t.ejercicio) + QStringLiteral(" AND docu_tipo='TRAN' AND docu_nro=") +
               literalNumero(t.docuNro))
           .isEmpty()) {
    // Rolling back before the message frees the locks, so other clerks do not wait while this one
    // reads it.
    Deshacer();
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El número de transferencia ya fue usado, el sistema le sugerirá automáticamente otro."),
        QStringLiteral("Error"));
    // A 0 or -1 leaves the suggestion empty, and the window then has no number to offer.
    const long long siguiente = SugerirNroDocumento(t.ejercicio);
    if (siguiente > 0) r.nroDocumentoSugerido = QString::number(siguiente);
    return r;
  }
  // Three outcomes: no value stops the save with no message from here, a text names the duplicate
  // in message 446, and an empty text lets the save go on.
  const std::optional<QString> duplicado = Glob_QMB::ChequeDuplicado();
  if (!duplicado || !duplicado->isEmpty()) {
    Deshacer();
    if (duplicado) Func_NalvoErrores::MostrarMensaje(446, {*duplicado, QStringLiteral("los comprobantes")});
    return r;
  }
  const bool usado = esChequeExacto(t.origenTipo)
                         ? Glob_QMB::ChequeUsadoEnCuenta(t.banco, t.sucursal, t.cuentaBan, t.origenTipo, t.origenNro)
                         : Glob_QMB::OrigenUsado(t.banco, t.sucursal, t.cuentaBan, t.origenTipo, t.origenNro);
  if (usado) {
    Deshacer();
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El número de comprobante ya se encuentra cargado, el sistema le sugerirá automáticamente otro."),
        QStringLiteral("Error"));
    // Simply the next number, 1501 after 1500. It is not looked up here; the next attempt to save
    // runs the same check on it.
    r.nroSugerido = QString::number(t.origenNro.toLongLong() + 1);
    return r;
  }

  // Nine values fill %1 to %9 and the second call fills %10 to %14, so a new column means
  // renumbering both groups. A beneficiary of 0 or less is stored as NULL. The remarks are cut to
  // 250 characters before they are quoted, so the cut cannot break the literal.
  const QString insert =
      QStringLiteral("INSERT INTO %1 (ejercicio,fecha_de_registro,docu_tipo,docu_nro,cod_ben,cuenta,banco,sucursal,"
                     "cuenta_ban,importe,fecha,origen_tipo,origen_nro,estado,observaciones) VALUES "
                     "(%2,%3,'TRAN',%4,%5,%6,%7,%8,%9,%10,%11,%12,%13,'N',%14)")
          .arg(Q("COMPROBANTES_TRAN"), literalNumero(t.ejercicio), literalFecha(fechaRegistro),
               literalNumero(t.docuNro), t.codBen > 0 ? literalNumero(t.codBen) : QStringLiteral("NULL"),
               literalTexto(t.cuenta), literalTexto(t.banco), literalTexto(t.sucursal), literalTexto(t.cuentaBan))
          .arg(literalNumero(t.importe), literalFecha(t.fecha), literalTexto(t.origenTipo),
               plataforma::literalNumeroTexto(t.origenNro), literalTexto(t.observaciones.left(250)));
  if (!FyG_Nalvo::EjecutarSQL(insert)) {
    Deshacer();
    return r;
  }
  // Numbers that are not the account's next cheque move the domain of their origin type; an empty
  // number has nothing to record. A -1 undoes the insert as well.
  if (!t.esChequeDeCuenta && !t.origenNro.isEmpty() &&
      Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("ACTUALIZAR"), EjercicioActual, clave,
                                           t.origenNro.toLongLong(), Glob_QMB::kTopeOrigen) == -1) {
    Deshacer();
    return r;
  }
  if (t.esChequeDeCuenta) {
    // A copy, because `t` is const; whatever the call leaves in it is not used afterwards.
    QString numero = t.origenNro;
    if (!Glob_QMB::ActualizarNroComprobCuenta(t.cuenta, numero)) {
      Deshacer();
      Func_NalvoErrores::MostrarMensajeError(
          QStringLiteral("No se pudo registrar el último cheque de la cuenta ") + t.cuenta + QStringLiteral("."),
          QStringLiteral("Error"));
      return r;
    }
  }
  // Key and top must stay the same as in SugerirNroDocumento, or the next suggestion would not
  // follow the number saved here.
  if (Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("ACTUALIZAR"), t.ejercicio,
                                           QString::fromLatin1(kClaveDocumento), t.docuNro, kTopeDocumento) == -1) {
    Deshacer();
    return r;
  }
  Func_NalvoAsientos::DatosAsientoGenerico a;
  a.ejercicio = QString::number(t.ejercicio);
  a.fecha = plataforma::textoFechaSQL(fechaRegistro);
  a.encabezado = QStringLiteral("Para registrar el alta de la Transferencia %1/%2").arg(t.docuNro).arg(t.ejercicio);
  // Each side carries its own reference: the debit the voucher number, the credit the cheque or
  // origin that paid. Anular swaps the accounts.
  a.cuentaDebe = QString::fromLatin1(kCuentaPuente);
  a.cuentaHaber = t.cuenta;
  a.tipoRefDebe = QString::fromLatin1(kClaveDocumento);
  a.nroRefDebe = QString::number(t.docuNro);
  a.tipoRefHaber = t.origenTipo;
  a.nroRefHaber = t.origenNro;
  a.importe = t.importe.aTexto();
  const QString asiento = Func_NalvoAsientos::GenerarAsientoGenerico(a);
  // An empty or non-numeric entry number converts to 0 and counts as failure. The COMMIT is not
  // even sent then, so no voucher is left without its entry.
  if (asiento.toLongLong() <= 0 || !FyG_Nalvo::EjecutarSQL(QStringLiteral(" COMMIT "))) {
    Deshacer();
    return r;
  }
  r.resultado = Resultado::Grabada;
  r.asiento = asiento;
  return r;
}

QString Anular(int ejercicio, long long docuNro, const QDate& fecha) {
  // Shared by the SELECT and the UPDATE, so both speak of the same voucher.
  const QString clave = QStringLiteral(" ejercicio=%1 AND docu_tipo='TRAN' AND docu_nro=%2")
                            .arg(literalNumero(ejercicio), literalNumero(docuNro));
  // Returns the empty text itself, so a caller can refuse with `return noAnulable()`. It serves
  // both when the read finds no live row and when the UPDATE changes none.
  const auto noAnulable = [] {
    Deshacer();
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("La transferencia ya está anulada: no se anula."),
        QStringLiteral("Error"));
    return QString();
  };
  // The voucher is ours until the end: a deposit or a reconciliation of
  // another clerk either came before or waits. One in a deposit or
  // reconciled is refused by the database at the UPDATE (447 with its
  // reason); what is left here is the annulment made twice.
  if (Bloqueos::ComprobanteTransferencia(ejercicio, docuNro, Bloqueos::Modo::SinEspera, false) !=
      Bloqueos::Resultado::Bloqueadas) {
    Func_NalvoErrores::MostrarMensaje(59);
    Deshacer();
    return {};
  }
  // Read before the UPDATE because the entry below needs these values, and afterwards the
  // condition on estado would no longer find the row.
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT cuenta, origen_tipo, origen_nro, importe, marca_cha FROM ") +
                                     Q("comprobantes_tran") + QStringLiteral(" WHERE") + clave +
                                     QStringLiteral(" AND estado<>'D'"));
  if (rs.RecordCount() != 1) return noAnulable();
  // The window's rule, read again under the lock: an automatic cheque is
  // annulled only once printed.
  if (rs.campo(QStringLiteral("origen_tipo")).texto() == QLatin1String("CA") &&
      rs.campo(QStringLiteral("marca_cha")).esNulo()) {
    Deshacer();
    Func_NalvoErrores::MostrarMensaje(447, {QStringLiteral("Falta imprimir el comprobante.")});
    return {};
  }
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE ") + Q("COMPROBANTES_TRAN") +
                              QStringLiteral(" SET ESTADO='D', FECHA_ANUL=") + literalFecha(fecha) +
                              QStringLiteral(" WHERE") + clave +
                              QStringLiteral(" AND estado<>'D'"))) {
    Deshacer();
    return {};
  }
  // Must follow the UPDATE directly: another statement on this connection would replace the count.
  if (ConexionPrincipal->filasAfectadas() != 1) return noAnulable();
  Func_NalvoAsientos::DatosAsientoGenerico a;
  a.ejercicio = QString::number(ejercicio);
  a.fecha = plataforma::textoFechaSQL(fecha);
  a.encabezado = QStringLiteral("Para registrar la anulación de la Transferencia %1/%2").arg(docuNro).arg(ejercicio);
  // The registration turned round with the stored amount, so the two entries cancel out. For
  // voucher 25 the debit refers to the original cheque or origin and the credit to ATRAN 25.
  a.cuentaDebe = rs.campo(QStringLiteral("cuenta")).texto();
  a.cuentaHaber = QString::fromLatin1(kCuentaPuente);
  a.tipoRefDebe = rs.campo(QStringLiteral("origen_tipo")).texto();
  a.nroRefDebe = rs.campo(QStringLiteral("origen_nro")).texto();
  a.tipoRefHaber = QStringLiteral("ATRAN");
  a.nroRefHaber = QString::number(docuNro);
  a.importe = rs.campo(QStringLiteral("importe")).texto();
  const QString asiento = Func_NalvoAsientos::GenerarAsientoGenerico(a);
  if (asiento.toLongLong() <= 0 || !FyG_Nalvo::EjecutarSQL(QStringLiteral(" COMMIT "))) {
    Deshacer();
    return {};
  }
  return asiento;
}

}  // namespace ComprobantesTransferencia
