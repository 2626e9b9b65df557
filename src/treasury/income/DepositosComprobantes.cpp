/*
 * Lists, totals, takes and releases the vouchers that make up a deposit, for two classes:
 * retentions and transfers. Columnas gives both classes the same result columns, so the lists, the
 * totals and ComprobanteDe work on either. A voucher is pending with state 'N' and no deposit;
 * Tomar moves it to 'A' under a deposit and Liberar moves it back. Both updates repeat the
 * expected state in their WHERE and count the affected rows, so a voucher changed since it was
 * listed is noticed. Neither commits: the transaction belongs to the caller.
 */
#include "treasury/income/DepositosComprobantes.h"

#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/Calificar.h"

namespace DepositosComprobantes {

using DepositosIngreso::ClaveDeposito;
using Glob_QMB::interno::q;
using plataforma::Decimal;
using plataforma::Parametro;

namespace {

constexpr int kOcupado = 59;

bool retenciones(Clase c) { return c == Clase::Retenciones; }

// A read with its values bound; a failure shows the SQL layer's message.
std::shared_ptr<plataforma::ResultadoSQL> Consultar(const QString& sql, const std::vector<Parametro>& v) {
  // Null means the read failed; a read that found nothing returns a result with zero rows. Callers
  // have to test both.
  std::shared_ptr<plataforma::ResultadoSQL> res;
  if (!FyG_Nalvo::EjecutarSQLConValores(sql, v, true, std::nullopt, nullptr, &res)) return nullptr;
  return res;
}

// The columns of an item or a pending voucher, and the tables they come
// from (RP the vouchers, RC the retention lines).
QString Columnas(Clase c) {
  // Both branches must keep the same names in the same order, which kColumnas follows too.
  // Transfers have no retention code or order, so they fill those with '' and 0. The retention
  // amount comes from RC, not from the voucher. The text ends right after the tables, so that
  // callers can add a JOIN or a WHERE.
  return retenciones(c)
             ? QStringLiteral("SELECT RP.origen_tipo, RP.origen_nro, RP.cuenta, RP.fecha, RC.importe, RP.docu_tipo, "
                              "RP.docu_nro, RP.estado, RP.ejercicio, RP.cod_ret::text AS cod_ret, RP.banco, RP.sucursal, "
                              "RP.cuenta_ban, RP.orden FROM ") +
                   q(QStringLiteral("comprobantes_reim")) + QStringLiteral(" RP JOIN ") +
                   q(QStringLiteral("reim_composicion")) +
                   QStringLiteral(" RC ON RC.ejercicio = RP.ejercicio AND RC.docu_tipo = RP.docu_tipo AND "
                                  "RC.docu_nro = RP.docu_nro AND RC.cuenta = RP.cuenta AND RC.cod_ret = RP.cod_ret AND "
                                  "RC.orden = RP.orden")
             : QStringLiteral("SELECT RP.origen_tipo, RP.origen_nro, RP.cuenta, RP.fecha, RP.importe, RP.docu_tipo, "
                              "RP.docu_nro, RP.estado, RP.ejercicio, ''::text AS cod_ret, RP.banco, RP.sucursal, "
                              "RP.cuenta_ban, 0 AS orden FROM ") +
                   q(QStringLiteral("comprobantes_tran")) + QStringLiteral(" RP");
}

// A deposit's items are its vouchers in state 'A' or 'C', found by the deposit columns that Tomar
// fills.
QString CondicionItems(const ClaveDeposito& d) {
  return QStringLiteral(" WHERE RP.estado IN ('A', 'C') AND RP.ejercicio = %1 AND RP.origen_tipo_dep = %2 AND "
                        "RP.origen_nro_dep = %3")
      .arg(d.ejercicio)
      .arg(plataforma::literalTextoSiempre(d.tipo.trimmed()))
      .arg(d.nro);
}

// The pending vouchers a deposit is offered, as the filter asks (see all,
// clearing, currency, transit deposit); `valores` receives its values in
// the order of its marks.
QString ConsultaPendientes(Clase c, const Filtro& f, std::vector<Parametro>& valores) {
  const QString todos = QString::fromLatin1(f.verTodos ? "S" : "N");
  const QString clearing = f.clearing.trimmed();
  const QString figurativo = QString::fromLatin1(f.figurativo ? "S" : "N");
  // Without "see all", clearing "EF." offers only vouchers of origin EFP, and any other clearing
  // offers the rest in the chosen currency. With clearing "SC" and currency 2, a voucher passes if
  // its origin is not EFP and its account has currency 2. An account without a currency counts as
  // 1, as does a blank currency in the filter.
  QString sql = Columnas(c) + QStringLiteral(" JOIN ") + q(QStringLiteral("lup_cuentas")) +
                QStringLiteral(
                    " C ON C.ejercicio = RP.ejercicio AND C.cuenta = RP.cuenta WHERE RP.ejercicio = ? AND "
                    "RP.origen_tipo_dep IS NULL AND RP.origen_nro_dep IS NULL AND RP.estado = 'N' AND "
                    "(? = 'S' OR (? = 'EF.' AND RP.origen_tipo = 'EFP') OR (? <> 'EF.' AND "
                    "coalesce(C.moneda, 1) = ?::numeric AND RP.origen_tipo <> 'EFP'))");
  // Five values for five marks; clearing goes in twice because two marks compare it. Adding a mark
  // to the SQL means adding its value at the same place here.
  valores = {QString::number(f.ejercicio), todos, clearing, clearing,
             f.moneda.trimmed().isEmpty() ? QStringLiteral("1") : f.moneda.trimmed()};
  if (retenciones(c)) {
    // Only retention lines above zero are offered, even with "see all". Otherwise a transit
    // deposit takes the vouchers of origin IN and a normal one takes those of other origins. The
    // three new marks come after the first five, so their values are appended in the same order.
    sql += QStringLiteral(" AND RC.importe > 0 AND (? = 'S' OR (? = 'S' AND RP.origen_tipo = 'IN') OR "
                          "(? <> 'S' AND RP.origen_tipo <> 'IN'))");
    valores.insert(valores.end(), {todos, figurativo, figurativo});
  }
  return sql;
}

// The voucher's whole key.
QString Clave(Clase c) {
  // Year, type and number identify a transfer voucher. A retention document can hold several
  // vouchers, so the code, account, origin and order are needed to reach a single one.
  if (!retenciones(c)) return QStringLiteral("ejercicio = ? AND docu_tipo = ? AND docu_nro = ?");
  return QStringLiteral("ejercicio = ? AND docu_tipo = ? AND docu_nro = ? AND cod_ret = ? AND cuenta = ? "
                        "AND origen_tipo = ? AND origen_nro = ? AND orden = ?");
}

// The values must follow the marks of Clave one for one: three for a transfer, eight for a
// retention.
std::vector<Parametro> ValoresClave(Clase c, const Comprobante& v) {
  std::vector<Parametro> r{QString::number(v.ejercicio), v.docuTipo, QString::number(v.docuNro)};
  if (retenciones(c))
    r.insert(r.end(), {v.codRet, v.cuenta, v.origenTipo, QString::number(v.origenNro), QString::number(v.orden)});
  return r;
}

QString Tabla(Clase c) { return Tipo(c).tablaItems; }

// A write with its values bound; a failure shows the SQL layer's message
// (the database's refusal, an annulled voucher or document, with its
// reason; 59 for a busy row).
bool Ejecutar(const QString& sql, const std::vector<Parametro>& v) { return FyG_Nalvo::EjecutarSQLConValores(sql, v); }

void Error(const QString& texto) { Func_NalvoErrores::MostrarMensajeError(texto, QStringLiteral("Error")); }

}  // namespace

// The entries follow the order of the SELECT in Columnas. The seven from estado on have blank
// titles and zero widths, but the rows still need them: ComprobanteDe reads the year, the
// retention code and the order to build the voucher's key.
const Columna kColumnas[kCantColumnas] = {
    {"origen_tipo", "Tipo", "Tipo", 6, 5},       {"origen_nro", "Número", "Número", 7, 6},
    {"cuenta", "Cuenta", "Cuenta", 20, 16},      {"fecha", "Fecha", "fecha", 7, 7},
    {"importe", "Importe", "Importe", 7, 7},     {"docu_tipo", "Doc. Tipo", "Doc. Tipo", 6, 6},
    {"docu_nro", "Doc. Nro", "Doc. Nro", 8, 6},  {"estado", "", "", 0, 0},
    {"ejercicio", "", "", 0, 0},                 {"cod_ret", "", "", 0, 0},
    {"banco", "", "", 0, 0},                     {"sucursal", "", "", 0, 0},
    {"cuenta_ban", "", "", 0, 0},                {"orden", "", "", 0, 0}};

Clase ClaseDeTarea(const QString& tarea) {
  // Case and outer spaces don't matter here. Every other task, an empty one included, is treated
  // as transfers.
  return tarea.trimmed().toUpper() == QLatin1String("DEPOSITOS_REIM") ? Clase::Retenciones : Clase::Transferencias;
}

const DepositosIngreso::TipoDeposito& Tipo(Clase c) {
  return retenciones(c) ? DepositosIngreso::DepositoDeRetenciones() : DepositosIngreso::DepositoDeTransferencias();
}

QString ConsultaItems(Clase c, const ClaveDeposito& d) {
  return Columnas(c) + CondicionItems(d) + QStringLiteral(" ORDER BY RP.docu_tipo, RP.docu_nro, RP.origen_nro");
}

DepositosIngreso::Totales TotalItems(Clase c, const ClaveDeposito& d) {
  // The sum runs over the same tables and condition as ConsultaItems, so the total agrees with the
  // list. An empty deposit gives 0 through coalesce, while a failed read returns the default
  // totals after its message.
  DepositosIngreso::Totales t;
  auto res = Consultar(QStringLiteral("SELECT coalesce(sum(a.importe), 0), count(*) FROM (") + Columnas(c) +
                           CondicionItems(d) + QStringLiteral(") a"),
                       {});
  if (!res || res->filas() == 0) return t;
  t.total = Decimal::desdeTextoOCero(res->texto(0, 0));
  t.cantidad = res->texto(0, 1).toLongLong();
  return t;
}

bool BloquearPendientes(Clase c) {
  // The lock is tried without waiting, and any result other than Bloqueadas is told to the user as
  // busy.
  if (Bloqueos::ItemsPendientes(retenciones(c) ? Bloqueos::Items::ComprobantesRetencion
                                               : Bloqueos::Items::ComprobantesTransferencia,
                                Bloqueos::Modo::SinEspera, 0, {}, false) == Bloqueos::Resultado::Bloqueadas)
    return true;
  Func_NalvoErrores::MostrarMensaje(kOcupado);
  return false;
}

bool CargarPendientes(Clase c, const Filtro& f, plataforma::Recordset& rs) {
  std::vector<Parametro> valores;
  // Built in its own statement because it also fills valores, which the read below binds. When the
  // read fails, rs is left as it was.
  const QString sql = ConsultaPendientes(c, f, valores);
  auto res = Consultar(sql + QStringLiteral(" ORDER BY RP.fecha, RP.docu_nro, RP.origen_nro"), valores);
  if (!res) return false;
  rs.adoptar(res, ConexionPrincipal.get());
  return true;
}

Decimal TotalPendientes(Clase c, const Filtro& f) {
  std::vector<Parametro> valores;
  const QString sql = ConsultaPendientes(c, f, valores);
  // The list's own query is wrapped as a subquery, so the total covers exactly what
  // CargarPendientes would show for the same filter. No vouchers and a failed read both come back
  // without an amount.
  auto res = Consultar(QStringLiteral("SELECT coalesce(sum(a.importe), 0) FROM (") + sql + QStringLiteral(") a"),
                       valores);
  return res && res->filas() ? Decimal::desdeTextoOCero(res->texto(0, 0)) : Decimal();
}

QString ConsultaSinDepositar(Clase c, int ejercicio) {
  // This text still carries the {OWNER} mark, which has to be replaced before it can run. It
  // applies the pending rule for the whole year, without the filter's clearing, currency or
  // transit choices. The two classes list their columns in a different order, so a reader should
  // go by name and not by position.
  if (retenciones(c))
    return QStringLiteral(
               "SELECT COMPROBANTES_REIM.DOCU_TIPO, COMPROBANTES_REIM.DOCU_NRO, COMPROBANTES_REIM.ORIGEN_TIPO, "
               "COMPROBANTES_REIM.ORIGEN_NRO, COMPROBANTES_REIM.FECHA, REIM_COMPOSICION.IMPORTE, LUP_CUENTAS.CUENTA "
               "FROM {OWNER}.COMPROBANTES_REIM COMPROBANTES_REIM JOIN {OWNER}.REIM_COMPOSICION REIM_COMPOSICION "
               "ON COMPROBANTES_REIM.EJERCICIO = REIM_COMPOSICION.EJERCICIO AND "
               "COMPROBANTES_REIM.DOCU_TIPO = REIM_COMPOSICION.DOCU_TIPO AND "
               "COMPROBANTES_REIM.DOCU_NRO = REIM_COMPOSICION.DOCU_NRO AND "
               "COMPROBANTES_REIM.CUENTA = REIM_COMPOSICION.CUENTA AND "
               "COMPROBANTES_REIM.COD_RET = REIM_COMPOSICION.COD_RET AND "
               "COMPROBANTES_REIM.ORDEN = REIM_COMPOSICION.ORDEN "
               "JOIN {OWNER}.LUP_CUENTAS LUP_CUENTAS ON COMPROBANTES_REIM.EJERCICIO = LUP_CUENTAS.EJERCICIO AND "
               "COMPROBANTES_REIM.CUENTA = LUP_CUENTAS.CUENTA "
               "WHERE COMPROBANTES_REIM.EJERCICIO = %1 AND COMPROBANTES_REIM.ORIGEN_TIPO_DEP IS NULL AND "
               "COMPROBANTES_REIM.ORIGEN_NRO_DEP IS NULL AND COMPROBANTES_REIM.ESTADO = 'N' AND "
               "REIM_COMPOSICION.IMPORTE > 0")
        .arg(ejercicio);
  return QStringLiteral(
             "SELECT COMPROBANTES_TRAN.ORIGEN_TIPO, COMPROBANTES_TRAN.ORIGEN_NRO, LUP_CUENTAS.CUENTA, "
             "COMPROBANTES_TRAN.FECHA, COMPROBANTES_TRAN.DOCU_TIPO, COMPROBANTES_TRAN.DOCU_NRO, "
             "COMPROBANTES_TRAN.IMPORTE FROM {OWNER}.COMPROBANTES_TRAN COMPROBANTES_TRAN "
             "JOIN {OWNER}.LUP_CUENTAS LUP_CUENTAS ON COMPROBANTES_TRAN.EJERCICIO = LUP_CUENTAS.EJERCICIO AND "
             "COMPROBANTES_TRAN.CUENTA = LUP_CUENTAS.CUENTA "
             "WHERE COMPROBANTES_TRAN.EJERCICIO = %1 AND COMPROBANTES_TRAN.ORIGEN_TIPO_DEP IS NULL AND "
             "COMPROBANTES_TRAN.ORIGEN_NRO_DEP IS NULL AND COMPROBANTES_TRAN.ESTADO = 'N'")
      .arg(ejercicio);
}

// Takes the recordset's current row, which must come from Columnas. Fields are read by name, and a
// transfer row gives an empty code and order 0, which its shorter key leaves out.
Comprobante ComprobanteDe(const plataforma::Recordset& rs) {
  Comprobante v;
  v.ejercicio = int(rs.campo(QStringLiteral("ejercicio")).entero());
  v.docuTipo = rs.campo(QStringLiteral("docu_tipo")).texto();
  v.docuNro = rs.campo(QStringLiteral("docu_nro")).entero();
  v.codRet = rs.campo(QStringLiteral("cod_ret")).texto();
  v.cuenta = rs.campo(QStringLiteral("cuenta")).texto();
  v.origenTipo = rs.campo(QStringLiteral("origen_tipo")).texto();
  v.origenNro = rs.campo(QStringLiteral("origen_nro")).entero();
  v.orden = rs.campo(QStringLiteral("orden")).entero();
  return v;
}

bool Tomar(Clase c, const ClaveDeposito& d, const Comprobante& v) {
  // The deposit's type and number come first because their marks stand in the SET, ahead of the
  // key's marks. A transfer binds five values and a retention ten.
  std::vector<Parametro> p{d.tipo.trimmed(), QString::number(d.nro)};
  for (const Parametro& x : ValoresClave(c, v)) p.push_back(x);
  if (!Ejecutar(QStringLiteral("UPDATE ") + Tabla(c) +
                    QStringLiteral(" SET origen_tipo_dep = ?, estado = 'A', origen_nro_dep = ? WHERE ") + Clave(c) +
                    QStringLiteral(" AND estado = 'N' AND origen_tipo_dep IS NULL AND origen_nro_dep IS NULL"),
                p))
    return false;
  // An UPDATE that matches nothing is no database error, so the count decides. If another deposit
  // took the voucher meanwhile, its state is 'A', no row matches and the user is told.
  if (ConexionPrincipal->filasAfectadas() == 1) return true;
  Error(QString::fromUtf8("El comprobante ya no está pendiente de depósito."));
  return false;
}

bool Liberar(Clase c, const ClaveDeposito& d, const Comprobante& v) {
  // The savepoint lets a failed release undo only its own work and leave the caller's transaction
  // usable. It needs an open transaction. Releasing several vouchers sets the same name again, and
  // a rollback goes back to the latest one.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ActualizarREIMQuimbalda"))) return false;
  // The document before its voucher, as its annulment takes them; without
  // waiting, since the vouchers the picker took are held already.
  if (retenciones(c) && Bloqueos::DocumentoRetencion(v.ejercicio, v.docuNro, Bloqueos::Modo::SinEspera, nullptr, false,
                                                    v.docuTipo) != Bloqueos::Resultado::Bloqueadas) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ActualizarREIMQuimbalda"), false);
    Func_NalvoErrores::MostrarMensaje(kOcupado);
    return false;
  }
  // Here the key comes first and the deposit last, the reverse of Tomar, because this SET has no
  // marks.
  std::vector<Parametro> p = ValoresClave(c, v);
  p.insert(p.end(), {d.tipo.trimmed(), QString::number(d.nro)});
  // A failed statement has shown the SQL layer's message; a voucher no
  // longer in the deposit shows ours.
  QString motivo;
  // Only state 'A' is released: a voucher in 'C' matches no row and ends in the message that it no
  // longer belongs to the deposit.
  bool ok = Ejecutar(QStringLiteral("UPDATE ") + Tabla(c) +
                         QStringLiteral(" SET origen_tipo_dep = NULL, estado = 'N', origen_nro_dep = NULL WHERE ") +
                         Clave(c) + QStringLiteral(" AND origen_tipo_dep = ? AND origen_nro_dep = ? AND estado = 'A'"),
                     p);
  if (ok && ConexionPrincipal->filasAfectadas() != 1) {
    ok = false;
    motivo = QString::fromUtf8("El comprobante ya no pertenece al depósito.");
  }
  // Its retention document has a pending voucher again.
  if (ok && retenciones(c))
    ok = Ejecutar(QStringLiteral("UPDATE ") + q(QStringLiteral("reim_quimbalda")) +
                      QStringLiteral(" SET estado = 'N' WHERE ejercicio = ? AND docu_tipo = ? AND docu_nro = ? AND "
                                     "estado IN ('N', 'D')"),
                  {QString::number(v.ejercicio), v.docuTipo, QString::number(v.docuNro)});
  // The rows changed in the retention document are not counted: a document in a state other than
  // 'N' or 'D' is left as it is, and the release still succeeds.
  if (ok) return true;
  // PostgreSQL refuses further statements after a failed one until this rollback. It also gives
  // the voucher back to the deposit when only the document's update failed.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ActualizarREIMQuimbalda"), false);
  if (!motivo.isEmpty()) Error(motivo);
  return false;
}

}  // namespace DepositosComprobantes
