/*
 * Builds SQL over the three voucher tables and turns the answer into permission to go on or a
 * refusal. ChequeDuplicado and ChequeDuplicadoEnCancelacion return an optional text with three
 * outcomes, which sinDuplicado reduces to a yes or no, showing the message when a number was
 * found. ChequeUsadoEnCuenta and OrigenUsado count rows through contar instead. Both paths refuse
 * when the query fails. The year is the global EjercicioActual for ChequeDuplicado and
 * OrigenUsado, the caller's for the cancellation check, and not looked at by ChequeUsadoEnCuenta.
 */
#include "treasury/common/ChequesDuplicados.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

namespace Glob_QMB {

using Func_NalvoOwner::CalificarConOwner;
using plataforma::literalNumeroTexto;
using plataforma::literalTexto;

namespace {

// The first value of a count; nullopt when the query failed.
std::optional<long long> contar(const QString& sql) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  // A query that did not open must stay distinct from a count of zero: the callers read nullopt as
  // "used", while 0 would release the number.
  if (!rs.abierto()) return std::nullopt;
  return rs.Eof() ? 0 : rs.campo(0).entero(0);
}

// The text begins with " and ", so it can only follow a WHERE that already holds a condition. The
// column names carry no alias, so the query it is added to must expose them unambiguously.
QString condicionCuenta(const QString& banco, const QString& sucursal, const QString& cuentaBan) {
  return QStringLiteral(" and banco=") + literalTexto(banco) + QStringLiteral(" and sucursal=") + literalTexto(sucursal) +
         QStringLiteral(" and cuenta_ban=") + literalTexto(cuentaBan);
}

}  // namespace

std::optional<QString> ChequeDuplicado() {
  const QString anio = QString::number(EjercicioActual);
  plataforma::Recordset rs;
  // UNION ALL is essential: the same CM number 500 on one account in COMPROBANTES and in
  // COMPROBANTES_TRAN gives two equal rows, which a plain UNION would merge into one, and COUNT(1)
  // > 1 would miss them. The type is part of the group, so CM 500 and CA 500 are two groups of one
  // and no duplicate. The outer NOT NULL tests matter for the transfers, whose branch filters by
  // year alone.
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral(" SELECT banco,sucursal,cuenta_ban,origen_nro  FROM "
                         "    (SELECT banco,sucursal,cuenta_ban,origen_tipo,origen_nro      FROM ") +
              CalificarConOwner(QStringLiteral("COMPROBANTES")) +
              QStringLiteral("     WHERE NOT origen_tipo IS NULL        AND NOT origen_nro IS NULL "
                             "       AND estado <> 3        AND estado <> 4        AND ejercicio = ") +
              anio +
              QStringLiteral("     UNION ALL      SELECT banco,sucursal,cuenta_ban,origen_tipo,origen_nro      FROM ") +
              CalificarConOwner(QStringLiteral("COMPROBANTES_REIM")) +
              QStringLiteral("     WHERE NOT origen_tipo IS NULL        AND NOT origen_nro IS NULL "
                             "       AND ejercicio = ") +
              anio +
              QStringLiteral("     UNION ALL      SELECT banco,sucursal,cuenta_ban,origen_tipo,origen_nro      FROM ") +
              CalificarConOwner(QStringLiteral("COMPROBANTES_TRAN")) + QStringLiteral("     WHERE ejercicio = ") + anio +
              QStringLiteral(") vales"
                             " WHERE NOT origen_tipo IS NULL    AND NOT origen_nro IS NULL "
                             " GROUP BY banco,sucursal,cuenta_ban,origen_tipo,origen_nro "
                             " HAVING (substr(origen_tipo,1,2)='CM' or substr(origen_tipo,1,2)='CA') "
                             "    AND COUNT(1) > 1 "));
  if (!rs.abierto()) return std::nullopt;
  // Field 3, counted from zero, is origen_nro. No row means that no group had more than one
  // voucher.
  return rs.Eof() ? QString() : rs.campo(3).texto();
}

namespace {

// A found number stops the operation with message 446.
bool sinDuplicado(const std::optional<QString>& numero) {
  // No message is added for a failed check, but the answer is still false, so the operation stops
  // just as it does for a duplicate.
  if (!numero) return false;
  if (numero->isEmpty()) return true;
  Func_NalvoErrores::MostrarMensaje(446, {*numero, QStringLiteral("los comprobantes")});
  return false;
}

// The live cheques of one table with the same account, type and number as
// the voucher `p`, in the year; `vigentes` adds the payment vouchers' state
// condition. The cheque-type condition matches the tables' partial indexes.
QString mismosCheques(const QString& tabla, const QString& anio, bool vigentes) {
  // A scalar subquery in its own parentheses, so that several can be added together. It refers to
  // the alias p, which the enclosing query must define with the account, type and number columns.
  return QStringLiteral("(SELECT count(1) FROM ") + CalificarConOwner(tabla) +
         QStringLiteral(" c WHERE c.ejercicio=") + anio +
         QStringLiteral(" AND c.banco=p.banco AND c.sucursal=p.sucursal AND c.cuenta_ban=p.cuenta_ban"
                        " AND c.origen_tipo=p.origen_tipo AND c.origen_nro=p.origen_nro"
                        " AND (substr(c.origen_tipo,1,2)='CM' OR substr(c.origen_tipo,1,2)='CA')") +
         (vigentes ? QStringLiteral(" AND c.estado<>3 AND c.estado<>4)") : QStringLiteral(")"));
}

}  // namespace

bool SinChequesDuplicados() { return sinDuplicado(ChequeDuplicado()); }

std::optional<QString> ChequeDuplicadoEnCancelacion(int ejercicio, long long nroCance) {
  const QString anio = QString::number(ejercicio);
  plataforma::Recordset rs;
  // The voucher p is itself counted by the first subquery, since the outer WHERE and the subquery
  // ask for the same year, states and cheque types. That is why the limit is 1 and not 0: a cheque
  // used once gives 1 + 0 + 0 = 1 and passes, while one that is also in the transfers gives 1 + 0
  // + 1 = 2 and is returned. Changing the state or type condition on one side only would break
  // this count. With several duplicates, the first in origen_nro order is returned.
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral(" SELECT p.origen_nro FROM ") + CalificarConOwner(QStringLiteral("COMPROBANTES")) +
              QStringLiteral(" p WHERE p.ejercicio=") + anio + QStringLiteral(" AND p.nro_cance=") +
              QString::number(nroCance) +
              QStringLiteral(" AND NOT p.origen_nro IS NULL AND p.estado<>3 AND p.estado<>4"
                             " AND (substr(p.origen_tipo,1,2)='CM' OR substr(p.origen_tipo,1,2)='CA') AND ") +
              mismosCheques(QStringLiteral("COMPROBANTES"), anio, true) + QStringLiteral(" + ") +
              mismosCheques(QStringLiteral("COMPROBANTES_REIM"), anio, false) + QStringLiteral(" + ") +
              mismosCheques(QStringLiteral("COMPROBANTES_TRAN"), anio, false) +
              QStringLiteral(" > 1 ORDER BY p.origen_nro LIMIT 1"));
  if (!rs.abierto()) return std::nullopt;
  return rs.Eof() ? QString() : rs.campo(0).texto();
}

bool SinChequesDuplicadosEnCancelacion(int ejercicio, long long nroCance) {
  return sinDuplicado(ChequeDuplicadoEnCancelacion(ejercicio, nroCance));
}

bool ChequeUsadoEnCuenta(const QString& banco, const QString& sucursal, const QString& cuentaBan,
                         const QString& /*origenTipo*/, const QString& origenNro) {
  const QString columnas = QStringLiteral(" select banco,sucursal,cuenta_ban,origen_tipo,origen_nro  From ");
  const QString conOrigen = QStringLiteral(" WHERE NOT origen_tipo IS NULL AND NOT origen_nro IS NULL");
  // The three tables are joined first and the account and number are tested once outside; "WHERE
  // true" is there so that the appended conditions can all begin with " and ". The state filter
  // stays inside the first branch because it applies to that table alone.
  const std::optional<long long> usos = contar(
      QStringLiteral("SELECT COUNT(1) FROM  (") + columnas + CalificarConOwner(QStringLiteral("comprobantes")) +
      conOrigen + QStringLiteral(" AND estado<>3 AND estado<>4 Union All ") + columnas +
      CalificarConOwner(QStringLiteral("comprobantes_reim")) + conOrigen + QStringLiteral(" Union All ") + columnas +
      CalificarConOwner(QStringLiteral("comprobantes_tran")) + conOrigen + QStringLiteral(") usados WHERE true") +
      condicionCuenta(banco, sucursal, cuentaBan) + QStringLiteral(" and origen_nro=") + literalNumeroTexto(origenNro));
  return !usos || *usos > 0;
}

bool OrigenUsado(const QString& banco, const QString& sucursal, const QString& cuentaBan, const QString& origenTipo,
                 const QString& origenNro) {
  // One condition text serves all three branches, so year, type, number and account are tested
  // alike in each table. The type is compared whole and is not limited to cheques.
  const QString condicion = QStringLiteral(" Where Ejercicio = ") + QString::number(EjercicioActual) +
                            QStringLiteral(" and origen_tipo=") + literalTexto(origenTipo) +
                            QStringLiteral(" and origen_nro=") + literalNumeroTexto(origenNro) +
                            condicionCuenta(banco, sucursal, cuentaBan);
  // The selected columns differ between the branches, but only rows are counted, so their values
  // do not matter. A voucher already stored with this origin counts as a use too, since nothing
  // here excludes it.
  const std::optional<long long> usos = contar(
      QStringLiteral("SELECT COUNT(1) FROM  (select nro_cance    From ") +
      CalificarConOwner(QStringLiteral("comprobantes")) + condicion +
      QStringLiteral(" AND estado<>3 AND estado<>4    Union All   select docu_nro   From ") +
      CalificarConOwner(QStringLiteral("comprobantes_reim")) + condicion +
      QStringLiteral("   Union All   select docu_nro   From ") + CalificarConOwner(QStringLiteral("comprobantes_tran")) +
      condicion + QStringLiteral("  ) usados"));
  return !usos || *usos > 0;
}

}  // namespace Glob_QMB
