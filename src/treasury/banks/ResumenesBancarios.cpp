/*
 * Reads and changes bank statements and their lines: totals, numbering, deletion, line order and
 * the checks made on what was entered. Numbering and deletion use ConexionPrincipal directly
 * because they need the native error to tell a busy row from other failures; the other database
 * calls go through the shared helpers. The check functions return an empty string when all is
 * well. Only BorrarResumen ends the transaction, so changes made by the others wait for the
 * caller's COMMIT.
 */
#include "treasury/banks/ResumenesBancarios.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/banks/NombresBancos.h"

using Bancos::Q;

namespace ResumenesBancarios {

namespace {

QString Numero(long long n) { return plataforma::literalNumero(n); }

// Native error of a busy row (lock not available).
constexpr int kFilaOcupada = 54;

}  // namespace

// Returns only the SQL text, without ORDER BY, so the order of the rows is up to whoever runs it.
// NULLIF turns a zero amount into NULL: a line with debit 0 and credit 150 shows just the 150.
QString ConsultaLineas(long long numero) {
  return QStringLiteral(
             " SELECT orden, fecha, comprob_tipo, comprob_nro, desc_mov AS descr_movimiento,"
             " NULLIF(debito, 0) AS debito, NULLIF(credito, 0) AS credito, saldo, estado, origen_tipo, origen_nro"
             " FROM %1 WHERE numero = %2")
      .arg(Q("QMB_VIS_RESUMENES_SALDO"), Numero(numero));
}

Totales TotalesDe(long long numero) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral("SELECT COALESCE(SUM(debito), 0), COALESCE(SUM(credito), 0) FROM %1 WHERE numero = %2")
              .arg(Q("QMB_RESUMENES_BANCARIOS_MOV"), Numero(numero)));
  // A SUM without GROUP BY gives one row even for a statement with no lines, and COALESCE makes
  // its totals 0. The default totals therefore remain only when the query brought nothing back.
  Totales t;
  if (rs.RecordCount() > 0) {
    t.debito = rs.campo(0).decimal();
    t.credito = rs.campo(1).decimal();
  }
  return t;
}

// The first failed check decides the text, a fragment naming what is expected. Dates are compared
// only when both are valid, so a missing date is not reported here, and a period that starts and
// ends on the same day passes.
QString ErrorCabecera(const QString& banco, const QString& sucursal, const QDate& periodo1, const QDate& periodo2) {
  if (banco.trimmed().isEmpty() || sucursal.trimmed().isEmpty()) return QStringLiteral("una cuenta de banco válida");
  if (periodo1.isValid() && periodo2.isValid() && periodo2 < periodo1) return QStringLiteral("una fecha mayor");
  return {};
}

Numeracion NumerarResumenNuevo(long long provisorio) {
  Numeracion r;
  plataforma::Recordset rs;
  plataforma::Conexion& c = *ConexionPrincipal;
  // The step is one statement: its implicit savepoint is the savepoint the
  // numbering needs, and a failure rolls back to it alone.
  if (!rs.abrir(c, QStringLiteral("SELECT %1(%2)").arg(Q("qmb_numerar_resumen_bancario"), Numero(provisorio)))) {
    // The native code and the message are read before limpiarErrores discards them.
    r.ocupado = c.ultimoError().nativo == kFilaOcupada;
    r.error = c.ultimoError().mensaje;
    c.limpiarErrores();
    return r;
  }
  r.numero = rs.RecordCount() > 0 ? rs.campo(0).entero() : 0;
  return r;
}

// An error in the routine gives Ocupado or Fallo, and an answer of 0 or no row gives NoBorrable;
// these paths leave the transaction open. Borrado is returned only after the COMMIT has succeeded.
Borrado BorrarResumen(long long numero) {
  plataforma::Recordset rs;
  plataforma::Conexion& c = *ConexionPrincipal;
  if (!rs.abrir(c, QStringLiteral("SELECT %1(%2)").arg(Q("qmb_borrar_resumen_bancario"), Numero(numero)))) {
    const bool ocupado = c.ultimoError().nativo == kFilaOcupada;
    c.limpiarErrores();
    return ocupado ? Borrado::Ocupado : Borrado::Fallo;
  }
  if (rs.RecordCount() == 0 || rs.campo(0).entero() == 0) return Borrado::NoBorrable;
  // The COMMIT covers everything pending on the main connection, not just this deletion, so do not
  // call this with unfinished work there. If it fails, the ROLLBACK discards that work as well.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
    return Borrado::Fallo;
  }
  return Borrado::Borrado;
}

int ProximoOrden(long long numero) {
  return int(Func_NalvoGeneral::ObtenerValorSQL(
                 QStringLiteral("SELECT COALESCE(MAX(orden), 0) + 1 FROM %1 WHERE numero = %2")
                     .arg(Q("QMB_RESUMENES_BANCARIOS_MOV"), Numero(numero)),
                 plataforma::Valor(QStringLiteral("1")))
                 .entero(1));
}

bool OrdenOcupado(long long numero, int orden, int propio) {
  return Func_NalvoGeneral::ObtenerValorSQL(
             QStringLiteral("SELECT count(*) FROM %1 WHERE numero = %2 AND orden = %3 AND orden <> %4")
                 .arg(Q("QMB_RESUMENES_BANCARIOS_MOV"), Numero(numero), Numero(orden), Numero(propio)),
             plataforma::Valor(QStringLiteral("0")))
             .entero(0) > 0;
}

std::optional<plataforma::Decimal> SaldoHasta(long long numero, int orden) {
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT %1(%2, %3)").arg(Q("QMB_SALDO_MOV_RESUMEN"), Numero(numero), Numero(orden)),
      plataforma::Valor());
  // A null answer stays distinct from a balance of zero.
  if (v.esNulo()) return std::nullopt;
  return v.decimal();
}

bool EstaConciliado(const QString& estado) {
  const QString e = estado.trimmed().toUpper();
  return e == QLatin1String("M") || e == QLatin1String("A");
}

// Only the exact accented words "Débito" and "Crédito" are passed on, the same spelling
// ErrorImportes compares; an unknown type or another value gives an empty string.
QString LadoComprobante(const QString& comprobTipo) {
  if (comprobTipo.trimmed().isEmpty()) return {};
  const QString lado = Func_NalvoGeneral::ObtenerValorSQL(
                           QStringLiteral(" SELECT concepto_ban FROM %1 WHERE comprob_tipo=%2")
                               .arg(Q("QMB_TIPOS_COMPROB_BANCO"), plataforma::literalTextoSiempre(comprobTipo.trimmed())),
                           plataforma::Valor())
                           .texto()
                           .trimmed();
  return lado == QStringLiteral("Débito") || lado == QStringLiteral("Crédito") ? lado : QString();
}

// The amount on the voucher's own side must be above zero and the other exactly zero. For
// "Débito", 100 and 0 pass, while 100 and 5 are refused. Anything other than "Débito" is treated
// as credit, so an empty side from LadoComprobante must be dealt with before calling.
QString ErrorImportes(const QString& lado, const plataforma::Decimal& debito, const plataforma::Decimal& credito) {
  const bool esDebito = lado == QStringLiteral("Débito");
  const plataforma::Decimal& suyo = esDebito ? debito : credito;
  const plataforma::Decimal& otro = esDebito ? credito : debito;
  if (suyo <= plataforma::Decimal() || !otro.esCero())
    return QStringLiteral("un importe mayor que cero sólo en ") + lado;
  return {};
}

// The remaining lines keep their order: deleting 2 from 1, 2, 3 leaves 1 and 3.
bool BorrarItemResumen(long long numero, int orden) {
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE  FROM %1 WHERE Numero=%2 AND orden=%3")
                                    .arg(Q("QMB_RESUMENES_BANCARIOS_MOV"), Numero(numero), Numero(orden)));
}

bool RenumerarDesde(long long numero, int desde) {
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE %1 SET orden=orden+1  WHERE numero=%2 AND orden>=%3")
                                    .arg(Q("QMB_RESUMENES_BANCARIOS_MOV"), Numero(numero), Numero(desde)));
}

}  // namespace ResumenesBancarios
