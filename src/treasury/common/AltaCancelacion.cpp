/*
 * Turns a provisional cancellation of payment orders into a final one, as a chain of database
 * steps where the first failure returns false. Grabar takes a number, claims the orders, moves the
 * payment record and its vouchers from the provisional number to the final one, gives them a
 * receipt number and runs the stored procedures. It ends no transaction itself, so the caller must
 * commit on true and roll back on false, or earlier steps would remain half done. The sequences
 * are read at the start of their use and advanced only after the rows are written.
 */
#include "treasury/common/AltaCancelacion.h"

#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/NumeracionOrigen.h"

using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoSecuencias::AltaDominio;
using Func_NalvoSecuencias::ModoLectura;
using plataforma::literalNumero;

namespace AltaCancelacion {
namespace {

QString tabla(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromUtf8(nombre)); }
bool sql(const QString& texto) { return FyG_Nalvo::EjecutarSQL(texto); }
// Runs a statement with its values bound to the question marks, so free text such as the
// observations needs no quoting.
bool valores(const QString& texto, const std::vector<plataforma::Parametro>& v) {
  return FyG_Nalvo::EjecutarSQLConValores(texto, v);
}

}  // namespace

bool Grabar(const Datos& d, Glob_QMB::VectoresCheque& vectores,
            const std::function<bool(const QString&)>& registrarPagado, QString& numero) {
  const QString anio = literalNumero(static_cast<long long>(d.anio));
  const QString anioDominio = QString::number(d.anioDominio);
  const QString p = literalNumero(d.provisorio);
  // The number is drawn per domain year: 2026 gives the domain CANC_OP\2026. Rows are matched by
  // d.anio, which is a separate value and may differ.
  const QString dominio = QStringLiteral("CANC_OP\\") + anioDominio;
  const QString n = Func_NalvoSecuencias::ObtenerSecuencia(
      dominio, ModoLectura::ParaActualizarSinEspera, AltaDominio{1, QStringLiteral("Cancelación de Ordenes de Pago")});
  // No number to use (busy or failed read): nothing is numbered with it.
  if (!Func_NalvoSecuencias::EsNumeroValido(n)) return false;

  // This user's orders, only while still payable; every one of them.
  const QString tomadas = QStringLiteral("SELECT nro_op FROM %1 WHERE usuario=%2 AND ejercicio=%3 AND nro_cance=%4")
                              .arg(tabla("tmp_cancelaciones"), QString::number(CodUsuario), anio, p);
  // The test on state and empty nro_cance sits inside the UPDATE, so an order that another
  // cancellation took first is simply not changed. The count that follows finds it.
  if (!sql(QStringLiteral("UPDATE %1 SET nro_cance=%2, %3='C' WHERE ejercicio=%4 AND nro_cance IS NULL"
                          " AND %3='N' AND %5 IN (%6)")
               .arg(d.ordenes.tabla, n, d.ordenes.estado, anio, d.ordenes.numero, tomadas)))
    return false;
  // Counts the chosen orders that do not carry the new number. With three chosen and one already
  // paid, the UPDATE takes two and this gives 1. The fallback of -1 tells a failed read from a
  // true zero; it also stops the process, but without the message.
  const plataforma::Valor faltan =
      ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM (%1) t WHERE NOT EXISTS (SELECT 1 FROM %2 o"
                                     " WHERE o.ejercicio=%3 AND o.%4=t.nro_op AND o.nro_cance=%5)")
                          .arg(tomadas, d.ordenes.tabla, anio, d.ordenes.numero, n),
                      plataforma::Valor(QStringLiteral("-1")));
  if (faltan.entero() != 0) {
    if (faltan.entero() > 0)
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Una de las órdenes ya no se puede cancelar: "
                                                            "la pagó otra cancelación o cambió su estado."),
                                             QStringLiteral("Error"));
    return false;
  }
  if (!d.din.isNull() &&
      !valores(QStringLiteral("UPDATE ") + tabla("ingresos") +
                   QStringLiteral(" SET nro_cance=?::numeric WHERE ejercicio=?::numeric AND docu_tipo='DIN'"
                                  " AND docu_nro=?::numeric"),
               {n, QString::number(d.anio), d.din.toString()}))
    return false;
  // Copies the provisional payment record under the final number, with the type and up to 250
  // characters of observations. The old row stays until the vouchers have moved, so their number
  // has a matching record at each step.
  if (!valores(QStringLiteral("INSERT INTO %1 (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance,"
                              " observaciones) SELECT ejercicio, ?::numeric, estado, fecha_anula, cod_prov, ?::text,"
                              " ?::text FROM %1 WHERE ejercicio=?::numeric AND nro_cance=?::numeric")
                   .arg(tabla("egresos")),
               {n, d.tipo, d.observaciones.left(250), QString::number(d.anio), QString::number(d.provisorio)}))
    return false;
  const QString dominioRecibo = QStringLiteral("REPA\\") + QString::number(d.anio);
  const QString r = Func_NalvoSecuencias::ObtenerSecuencia(dominioRecibo, ModoLectura::ParaActualizarSinEspera,
                                                           AltaDominio{1, QStringLiteral("Nro. de Recibo de Pago")});
  if (!Func_NalvoSecuencias::EsNumeroValido(r)) return false;
  // A null value here makes the CASE below keep each voucher's din. With 15, vouchers whose
  // tipo_ben is D get 15 and the others keep theirs.
  const plataforma::Parametro din = d.din.isNull() ? plataforma::Parametro() : plataforma::Parametro(d.din.toString());
  // Each voucher is written once: the cancellation's number, the receipt,
  // and the internal-debt document on the vouchers of that debt.
  if (!valores(QStringLiteral("UPDATE %1 SET nro_cance=?::numeric, docu_nro=?::numeric, docu_tipo='REPA',"
                              " din=CASE WHEN tipo_ben='D' AND ?::numeric IS NOT NULL THEN ?::numeric ELSE din END"
                              " WHERE ejercicio=?::numeric AND nro_cance=?::numeric")
                   .arg(tabla("comprobantes")),
               {n, r, din, din, QString::number(d.anio), QString::number(d.provisorio)}))
    return false;
  // Possible only now, when no voucher carries the provisional number any more.
  if (!sql(QStringLiteral("DELETE FROM %1 WHERE ejercicio=%2 AND nro_cance=%3").arg(tabla("egresos"), anio, p)))
    return false;
  // A receipt committed without its domain moving on would be given again.
  if (!Func_NalvoSecuencias::IncrementarSecuencia(dominioRecibo)) return false;

  // Runs after the vouchers hold the final number and the receipt, both of which it is given.
  if (!FyG_Nalvo::EjecutarSQLSTP(tabla("Agregar_Cancelacion") + QStringLiteral(" (%1,%2,%3,'%4')")
                                                                   .arg(anioDominio, n, r, d.tipo)))
    return false;
  if (d.asiento &&
      !FyG_Nalvo::EjecutarSQLSTP(tabla("Qmb_RP_Asiento_Comprobantes") +
                                 QStringLiteral(" (%1, %2, %3, %4, %5)")
                                     .arg(anioDominio, n, QString::number(CodUsuario),
                                          plataforma::literalTextoSiempre(d.sufijo), p)))
    return false;
  // Clears this user's whole selection, not just this provisional number. It has to come after the
  // claim and the count, which read those rows.
  if (!sql(QStringLiteral("DELETE FROM %1 WHERE usuario=%2").arg(tabla("tmp_cancelaciones"), QString::number(CodUsuario))))
    return false;
  // The callback is optional; when given, it gets the final number and can still stop the process
  // by returning false.
  if (registrarPagado && !registrarPagado(n)) return false;
  if (!Glob_QMB::ActualizarUltimosNrosComprob(d.anio, n.toLongLong(), QStringLiteral("CANCELACION"), vectores))
    return false;
  if (!Func_NalvoSecuencias::IncrementarSecuencia(dominio)) return false;
  // Set only once every step has succeeded, so on failure the caller's variable keeps its earlier
  // value.
  numero = n;
  return true;
}

}  // namespace AltaCancelacion
