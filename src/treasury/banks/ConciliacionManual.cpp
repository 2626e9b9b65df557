/*
 * Lists vouchers and bank statement lines, tests whether one of each may be paired, and sends the
 * marks that reconcile or annul them. CargarComprobantes fills the work rows that
 * AbrirComprobantes reads, so it has to run first; AbrirLineas reads the statement tables
 * directly. ComprobanteDe and LineaDe turn the current grid rows into the keys that ParValido and
 * the marking calls bind to their queries. CuentaTipeada and CuentaDelArbol stand apart and
 * complete a bank account from what was typed or picked.
 */
#include "treasury/banks/ConciliacionManual.h"

#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/banks/NombresBancos.h"

using Bancos::Q;
using plataforma::Parametro;

namespace ConciliacionManual {

namespace {

// The text is day first, so the casts to timestamp in the queries depend on a session date style
// that reads it so: 05/03/2024 must be 5 March, not 3 May.
Parametro Fecha(const QDate& d) {
  if (!d.isValid()) return std::nullopt;
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}
// Empty becomes NULL because PostgreSQL rejects an empty text cast to numeric, and because
// AbrirLineas takes a NULL account as no account filter.
Parametro Texto(const QString& t) {
  if (t.isEmpty()) return std::nullopt;
  return t;
}
// Keeps NULL apart from an empty text, which `texto()` alone would not let the caller tell.
Parametro Campo(const plataforma::Recordset& rs, const char* nombre) {
  const plataforma::Valor v = rs.campo(QString::fromLatin1(nombre));
  if (v.esNulo()) return std::nullopt;
  return v.texto();
}

}  // namespace

// `rs` is closed before the query runs, so after a failure it cannot still show the rows of an
// earlier one. ConexionPrincipal is dereferenced directly and must already exist.
bool AbrirConValores(plataforma::Recordset& rs, const QString& sql, const std::vector<Parametro>& valores) {
  plataforma::Conexion& c = *ConexionPrincipal;
  std::shared_ptr<plataforma::ResultadoSQL> res;
  rs.cerrar();
  if (!FyG_Nalvo::EjecutarSQLConValores(sql, valores, true, std::nullopt, &c, &res) || !res) return false;
  rs.adoptar(res, &c, sql);
  return true;
}

// The values follow the order of the ten "?". The paid dates go as NULL unless `pagado` is set,
// even if the filter holds them. `salidas` is there only because the call requires it.
// `conciliados` is not sent: AbrirComprobantes applies it when reading, so changing it alone needs
// no refill.
bool CargarComprobantes(const Filtro& f) {
  QStringList salidas;
  return FyG_Nalvo::EjecutarSQLSTPValores(
      Q("QMB_COMPROBANTES_CONCILMANU_V2") + QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {QString::number(CodUsuario), Fecha(f.desde), Fecha(f.hasta), f.cuentaBancaria,
       f.fechaRegistro ? QStringLiteral("1") : QStringLiteral("0"), f.emitidos ? QStringLiteral("S") : QStringLiteral("N"),
       f.pagado ? QStringLiteral("S") : QStringLiteral("N"), f.pagado ? Fecha(f.pagadoDesde) : std::nullopt,
       f.pagado ? Fecha(f.pagadoHasta) : std::nullopt, QString::number(EjercicioActual)},
      salidas);
}

// The names are the aliases given in AbrirComprobantes, so a query using this order must select
// `fecha_r` and `fecha_d`. The other date breaks ties before the origin does.
QString OrdenComprobantes(bool fechaRegistro) {
  return (fechaRegistro ? QStringLiteral("fecha_r,fecha_d,") : QStringLiteral("fecha_d,fecha_r,")) +
         QStringLiteral("origen_tipo, origen_nro, ingreso");
}

bool AbrirComprobantes(plataforma::Recordset& rs, const Filtro& f, bool vaciar) {
  QString sql = QStringLiteral(
                    " SELECT fecha_de_registro fecha_r,fecha_docu fecha_d,origen_tipo, origen_nro, ingreso, egreso, "
                    "        descr_conciliado, conciliado, nro_resumen, docu_tipo, docu_nro, ejercicio, "
                    "        cuenta, clave, estado_comprob, fecha_concilia  FROM %1  WHERE usuario = %2")
                    .arg(Q("TMP_QMB_COMPROB_CONCILMANU_V2"))
                    .arg(CodUsuario);
  // The impossible condition still runs the query, so the grid gets its columns with no rows.
  if (vaciar) {
    sql += QStringLiteral("   AND 0=1");
  } else {
    if (!f.conciliados) sql += QStringLiteral(" AND conciliado='N'");
    sql += QStringLiteral(" order by ") + OrdenComprobantes(f.fechaRegistro);
  }
  // The order is already in the text, hence the empty one here. CargarRecordset returns nothing,
  // so whether `rs` ended up open is the only sign of success.
  FyG_Nalvo::CargarRecordset(rs, sql, QString());
  return rs.abierto();
}

// Zero amounts are listed as NULL, while `clave` is built from the stored side that carries the
// amount: debit 0 and credit 250 give 250, debit 80 and credit 0 give 80.
bool AbrirLineas(plataforma::Recordset& rs, const Filtro& f, bool vaciar) {
  // A line without movement type is listed too (the statement window lists
  // it and counts it in its totals).
  QString sql = QStringLiteral(
                    " SELECT reng.orden, reng.fecha, reng.numero, "
                    "   reng.comprob_tipo, reng.comprob_nro, descr.descripcion as descr_movimiento,"
                    "   CAST(NULLIF(reng.debito, 0) AS numeric(15,2)) AS debito ,"
                    "   CAST(NULLIF(reng.credito, 0) AS numeric(15,2)) AS credito, "
                    "   CASE reng.estado WHEN 'M' THEN 'C.Man' WHEN 'A' THEN 'C.Aut' END AS descr_estado, "
                    "   reng.origen_tipo, reng.origen_nro, reng.estado AS conciliado,"
                    "   %1(reng.origen_tipo, reng.origen_nro,"
                    "      CASE WHEN reng.credito = 0 THEN reng.debito ELSE reng.credito END) AS clave,"
                    "   reng.fecha_concilia  FROM %2 crb JOIN %3 reng ON crb.numero = reng.numero"
                    "   LEFT JOIN %4 descr ON reng.cod_mov = descr.codigo")
                    .arg(Q("qmb_clave_conciliacion"), Q("QMB_RESUMENES_BANCARIOS"), Q("QMB_RESUMENES_BANCARIOS_MOV"),
                         Q("QMB_TIPO_MOVIMIENTOS_CONC"));
  std::vector<Parametro> valores;
  if (vaciar) {
    sql += QStringLiteral("  WHERE 0 = 1");
  } else {
    // The upper limit is the start of the day after `hasta`, so lines with a time on the last day
    // are included: up to 31/03 takes everything before 01/04 at 00:00. An invalid date is bound
    // as NULL and then no line matches.
    sql += QStringLiteral("  WHERE reng.fecha >= CAST(? AS timestamp)"
                          "   AND reng.fecha < CAST(? AS timestamp) + interval '1 day'"
                          "   AND (CAST(? AS text) IS NULL OR crb.cuenta_ban = ?)");
    // The account appears twice because its condition has two "?", one for the NULL test and one
    // for the comparison.
    valores = {Fecha(f.desde), Fecha(f.hasta), Texto(f.cuentaBancaria), Texto(f.cuentaBancaria)};
  }
  // Both branches above have written a WHERE, which this AND relies on. A line with no state
  // counts as unreconciled.
  if (!f.conciliados) sql += QStringLiteral(" AND coalesce(reng.estado, 'N')='N'");
  sql += QStringLiteral(" order by reng.numero, reng.orden");
  return AbrirConValores(rs, sql, valores);
}

Comprobante ComprobanteDe(const plataforma::Recordset& rs) {
  Comprobante c;
  c.docuTipo = rs.campo(QStringLiteral("docu_tipo")).texto();
  c.ejercicio = rs.campo(QStringLiteral("ejercicio")).texto();
  c.docuNro = rs.campo(QStringLiteral("docu_nro")).texto();
  c.cuenta = rs.campo(QStringLiteral("cuenta")).texto();
  c.origenTipo = rs.campo(QStringLiteral("origen_tipo")).texto();
  c.origenNro = rs.campo(QStringLiteral("origen_nro")).texto();
  c.ingreso = Campo(rs, "ingreso");
  c.egreso = Campo(rs, "egreso");
  return c;
}

Linea LineaDe(const plataforma::Recordset& rs) {
  return {rs.campo(QStringLiteral("numero")).texto(), rs.campo(QStringLiteral("orden")).texto()};
}

// The voucher's values come from the grid row, while the line is looked up again by `numero` and
// `orden`, so its present amounts decide.
bool ParValido(const Comprobante& c, const Linea& l) {
  plataforma::Recordset rs;
  AbrirConValores(
      rs,
      QStringLiteral("SELECT %1(m.comprob_tipo, ?, CAST(? AS numeric), CAST(? AS numeric), m.debito, m.credito)"
                     "       AND %3(m.numero, ?)"
                     "  FROM %2 m WHERE m.numero = CAST(? AS numeric) AND m.orden = CAST(? AS numeric)")
          .arg(Q("qmb_conciliacion_par_valido"), Q("QMB_RESUMENES_BANCARIOS_MOV"), Q("qmb_resumen_de_la_cuenta")),
      {c.origenTipo, c.ingreso, c.egreso, c.cuenta, l.numero, l.orden});
  // PostgreSQL gives a true boolean as "t". A false or NULL result, a line that no longer exists
  // and a failed query all end as false, so false alone does not say that the pair was compared.
  return rs.abierto() && rs.RecordCount() == 1 && rs.campo(0).texto() == QStringLiteral("t");
}

// The routine's result is not read, so true means that the statement ran without an error. With
// 'N' the date is sent as NULL whatever `fecha` holds. `ejercicio` is bound as it is and must hold
// a number for its cast.
bool MarcarComprobante(const Comprobante& c, QChar marca, const QDate& fecha, const std::optional<QString>& resumen) {
  return FyG_Nalvo::EjecutarSQLConValores(
      QStringLiteral("SELECT %1(?, CAST(? AS numeric), CAST(? AS numeric), ?, ?, CAST(? AS numeric),"
                     " CAST(? AS numeric), ?, CAST(? AS timestamp), CAST(? AS numeric))")
          .arg(Q("qmb_conciliar_comprobante")),
      {c.docuTipo, c.ejercicio, Texto(c.docuNro), Texto(c.cuenta), Texto(c.origenTipo), Texto(c.origenNro),
       c.egreso, QString(marca), marca == 'N' ? std::nullopt : Fecha(fecha), resumen});
}

// The 'N' and the NULL date are written in the text, which leaves nine "?": seven for the voucher
// and two for the line's key.
bool AnularPar(const Comprobante& c, const Linea& l) {
  return FyG_Nalvo::EjecutarSQLConValores(
      QStringLiteral("SELECT %1(?, CAST(? AS numeric), CAST(? AS numeric), ?, ?, CAST(? AS numeric),"
                     " CAST(? AS numeric), 'N', NULL, CAST(? AS numeric), CAST(? AS numeric))")
          .arg(Q("qmb_conciliar_comprobante_par")),
      {c.docuTipo, c.ejercicio, Texto(c.docuNro), Texto(c.cuenta), Texto(c.origenTipo), Texto(c.origenNro),
       c.egreso, l.numero, l.orden});
}

// Without `origen` both origin values go as NULL, and with 'N' so does the date. As in
// MarcarComprobante, only an SQL error gives false.
bool MarcarLinea(const Linea& l, QChar marca, const QDate& fecha, const std::optional<Comprobante>& origen) {
  return FyG_Nalvo::EjecutarSQLConValores(
      QStringLiteral("SELECT %1(CAST(? AS numeric), CAST(? AS numeric), ?, CAST(? AS timestamp), ?,"
                     " CAST(? AS numeric))")
          .arg(Q("qmb_conciliar_linea")),
      {l.numero, l.orden, QString(marca), marca == 'N' ? std::nullopt : Fecha(fecha),
       origen ? Texto(origen->origenTipo) : std::nullopt, origen ? Texto(origen->origenNro) : std::nullopt});
}

// `porNumero` decides which typed text is the key, and `cualquierEjercicio` counts only when it is
// set. The key is trimmed first, so " 123 " is looked up as "123". `automatico` is demanded by
// ValidarCuenta and not used afterwards.
std::optional<CuentaElegida> CuentaTipeada(const QString& nro, const QString& cuenta, bool porNumero,
                                           bool cualquierEjercicio) {
  CuentaElegida c{nro.trimmed(), cuenta.trimmed(), {}, {}, {}};
  bool automatico = false;
  const bool valida =
      !porNumero ? Glob_QMB::ValidarCuenta(c.cuenta, c.banco, c.sucursal, c.nro, c.denominacion, false, false, false,
                                           Glob_QMB::kModoListaMonedas, QString(), automatico)
      : cualquierEjercicio
          ? Glob_QMB::CuentaPorNroCuenta(c.nro, c.banco, c.sucursal, c.cuenta, c.denominacion, false)
          : Glob_QMB::CuentaBancariaPorNumero(c.nro, c.banco, c.sucursal, c.cuenta, c.denominacion, false);
  if (!valida) return std::nullopt;
  return c;
}

std::optional<CuentaElegida> CuentaDelArbol(QWidget* padre, const QString& texto) {
  const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
      new frmCtasContables(padre), texto, QString(), true, false, 0, QString());
  if (elegida.isEmpty()) return std::nullopt;
  CuentaElegida c;
  // The choice is cut by position: nine characters of account, three skipped, then the name.
  // "111020001 - Banco" gives 111020001 and Banco, so a change in the tree's text format must be
  // followed here and in `mid(12)`.
  c.cuenta = elegida.left(9);
  // Reads `c.cuenta` by reference, so the account must be set before the first call. `columna`
  // enters the SQL unquoted and must remain a fixed column name; each call is a query of its own.
  const auto valor = [&](const char* columna) {
    return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT %1 FROM %2 WHERE ejercicio=%3 AND cuenta=%4")
                                                  .arg(QString::fromLatin1(columna), Q("lup_cuentas"))
                                                  .arg(EjercicioActual)
                                                  .arg(plataforma::literalTextoSiempre(c.cuenta)))
        .texto();
  };
  c.nro = valor("nro_cuenta");
  c.banco = valor("cod_banco");
  c.sucursal = valor("num_sucursal");
  c.denominacion = elegida.mid(12);
  return c;
}

}  // namespace ConciliacionManual
