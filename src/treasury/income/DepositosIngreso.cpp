/*
 * Keeps a deposit of collected income in two tables: its header in Origenes_de_Ingreso and its
 * items as lines of qmb_clering_comp that carry the deposit's type and number. A line moves from
 * state 'N' (pending) to 'A' (in a deposit), and the UPDATE statements written here name the state
 * they expect, so a row that has changed meanwhile matches nothing and the step is refused. The
 * picker's full list, its list by parts and its total share one query text and one set of bound
 * values, which keeps them in agreement. No step commits, so the header, the lines taken and the
 * reductions stand or fall together with the caller's transaction.
 */
#include "treasury/income/DepositosIngreso.h"

#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Conexion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/SeccionesDeposito.h"
#include "treasury/income/LineasIngreso.h"

namespace DepositosIngreso {

using Glob_QMB::interno::q;
using plataforma::Decimal;
using plataforma::Parametro;

namespace {

// Shown when pending lines, or the item to reduce, could not be locked without waiting.
constexpr int kMensajeOcupado = 59;
// Takes the reason given by ImporteRechazado as its parameter.
constexpr int kMensajeValorInvalido = 169;

// A read with its values bound; a failure shows the SQL layer's message.
std::shared_ptr<plataforma::ResultadoSQL> Consultar(const QString& sql, const std::vector<Parametro>& valores) {
  // Null means the read failed; a read that found nothing returns a result with zero rows, so
  // callers that need a row test both.
  std::shared_ptr<plataforma::ResultadoSQL> res;
  if (!FyG_Nalvo::EjecutarSQLConValores(sql, valores, true, std::nullopt, nullptr, &res)) return nullptr;
  return res;
}

QString Fecha(const QDate& d) { return d.toString(Qt::ISODate); }
// An invalid QDate is bound as NULL, not as an empty text that a date column would refuse.
Parametro FechaONulo(const QDate& d) { return d.isValid() ? Parametro(Fecha(d)) : std::nullopt; }
// A blank text becomes NULL and any other is bound trimmed, so " 01 " goes out as "01". In
// ValoresPendientes that NULL is what turns the clearing filter off.
Parametro TextoONulo(const QString& t) { return t.trimmed().isEmpty() ? std::nullopt : Parametro(t.trimmed()); }


// The order of the list.
QString OrdenPendientes() {
  // The document number and line number break ties between lines of the same date and collection
  // point, which gives the list a fixed order.
  return QStringLiteral(" ORDER BY ING.fecha_de_registro, ING.boca_recauda, tcc.docu_nro_ing, tcc.nro_orden_cle");
}

// The pending lines as the picker lists them, bound to ValoresPendientes;
// `mas`, more columns after those.
QString ConsultaPendientes(const QString& mas = {}) {
  // A line is pending only if both it and its income qualify: the line in state 'N', the income in
  // state 'N' or NULL and of type 'N' or 'D', or with document type ORGP or ORGE. The inner join
  // to clearing drops lines whose code is not in that table. The cast in "?::text IS NULL" gives
  // the server a type for a parameter that has none from its context. ConsultaIngresosSinDepositar
  // repeats these conditions, so a change here belongs there too.
  return QStringLiteral(
             "SELECT ING.boca_recauda, ING.docu_tipo, ING.docu_nro, ING.fecha_de_registro, tcc.importe, "
             "c.descripcion AS clearing, tcc.docu_nro_ing, tcc.nro_orden_cle, tcc.clering") +
         mas + QStringLiteral(" FROM ") +
         q(QStringLiteral("ingresos")) + QStringLiteral(" ING JOIN ") + q(QStringLiteral("qmb_clering_comp")) +
         QStringLiteral(" tcc ON ING.ejercicio = tcc.ejercicio AND ING.nro_orden = tcc.docu_nro_ing JOIN ") +
         q(QStringLiteral("clearing")) +
         QStringLiteral(
             " c ON tcc.clering = c.codigo WHERE ING.ejercicio = ? AND (ING.estado IS NULL OR ING.estado = 'N') AND "
             "(ING.tipo_de_ingreso IN ('N', 'D') OR ING.docu_tipo IN ('ORGP', 'ORGE')) AND "
             "(?::text IS NULL OR tcc.clering = ?) AND tcc.estado = 'N'");
}

// The year, and the clearing code twice (NULL: every code).
std::vector<Parametro> ValoresPendientes(int ejercicio, const QString& clearing) {
  // One value for each placeholder of ConsultaPendientes, in its order; a filter added there needs
  // its value here.
  return {QString::number(ejercicio), TextoONulo(clearing), TextoONulo(clearing)};
}

// The last statement (run through the layer, which showed its failure)
// touched exactly one row; a statement that found nothing is shown too.
bool UnaFila(bool ok, const QString& que) {
  // The affected row count belongs to the connection's last statement, so nothing else may run
  // between that statement and this check.
  if (!ok) return false;
  if (ConexionPrincipal->filasAfectadas() == 1) return true;
  Func_NalvoErrores::MostrarMensajeError(que, QStringLiteral("Error"));
  return false;
}

}  // namespace

std::vector<Parametro> ValoresClave(const ClaveDeposito& c) {
  // The order matches "ejercicio, origen_tipo, origen_nro" in the queries that bind it. The type
  // is trimmed, so a padded "BD " still finds "BD".
  return {QString::number(c.ejercicio), c.tipo.trimmed(), QString::number(c.nro)};
}

std::optional<Alta> PrepararAlta(int ejercicio, const QString& operacion) {
  QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, ejercicio, operacion, true)) return std::nullopt;
  Alta a;
  a.fecha = fecha;
  // a.tipo still holds its default here, so the number suggested is the one for that type.
  a.sugerido = SeccionesDeposito::SugerirNumero(ejercicio, a.tipo);
  return a;
}

long long NumeroProvisorio() { return SeccionesDeposito::NumeroProvisorio(); }

bool ExisteDeposito(const ClaveDeposito& clave) {
  return SeccionesDeposito::ExisteNumero(clave.ejercicio, clave.tipo, clave.nro);
}

bool EscribirCabecera(const Cabecera& c) {
  std::vector<Parametro> v = ValoresClave(c.clave);
  // These eight values follow the three of the key and must keep the column order of the INSERT
  // below, eleven in all.
  for (const Parametro& p : {FechaONulo(c.fechaDoc), TextoONulo(c.cuenta), TextoONulo(c.estado), TextoONulo(c.banco),
                             TextoONulo(c.sucursal), TextoONulo(c.cuentaBancaria), FechaONulo(c.fecha),
                             TextoONulo(c.clearing)})
    v.push_back(p);
  // On an existing header the state is left out of the SET list, so c.estado counts only for a new
  // row, where NULL becomes 'A'. The final WHERE limits the update to headers in state 'A'; for
  // any other the statement succeeds but touches no row, which UnaFila turns into the message.
  const QString sql =
      QStringLiteral("INSERT INTO ") + q(QStringLiteral("Origenes_de_Ingreso")) +
      QStringLiteral(" (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen, banco, sucursal, "
                     "cuenta_ban, fecha, clearing) VALUES (?, ?, ?, ?, ?, coalesce(?, 'A'), ?, ?, ?, ?, ?) "
                     "ON CONFLICT (ejercicio, origen_tipo, origen_nro) DO UPDATE SET fecha_doc = EXCLUDED.fecha_doc, "
                     "cuenta = EXCLUDED.cuenta, banco = EXCLUDED.banco, sucursal = EXCLUDED.sucursal, "
                     "cuenta_ban = EXCLUDED.cuenta_ban, fecha = EXCLUDED.fecha, clearing = EXCLUDED.clearing "
                     "WHERE ") +
      q(QStringLiteral("Origenes_de_Ingreso")) + QStringLiteral(".estado_origen = 'A'");
  return UnaFila(FyG_Nalvo::EjecutarSQLConValores(sql, v),
                 QString::fromUtf8("El depósito no puede modificarse: está confirmado."));
}

std::optional<Cabecera> LeerCabecera(const ClaveDeposito& clave) {
  auto res = Consultar(QStringLiteral("SELECT fecha_doc::date, cuenta, estado_origen, banco, sucursal, cuenta_ban, "
                                      "fecha::date, clearing FROM ") +
                           q(QStringLiteral("Origenes_de_Ingreso")) +
                           QStringLiteral(" WHERE ejercicio = ? AND origen_tipo = ? AND origen_nro = ?"),
                       ValoresClave(clave));
  // A failed read and a missing header both return nothing; only the failure has shown a message.
  if (!res || res->filas() == 0) return std::nullopt;
  Cabecera c;
  c.clave = clave;
  // Text that is not a date gives an invalid QDate, which EscribirCabecera would store again as
  // NULL.
  c.fechaDoc = QDate::fromString(res->texto(0, 0), Qt::ISODate);
  c.cuenta = res->texto(0, 1);
  c.estado = res->texto(0, 2);
  c.banco = res->texto(0, 3);
  c.sucursal = res->texto(0, 4);
  c.cuentaBancaria = res->texto(0, 5);
  c.fecha = QDate::fromString(res->texto(0, 6), Qt::ISODate);
  c.clearing = res->texto(0, 7);
  return c;
}

Totales TotalesDeposito(const ClaveDeposito& clave) {
  Totales t;
  auto res = Consultar(QStringLiteral("SELECT coalesce(sum(importe), 0), count(*) FROM ") +
                           q(QStringLiteral("qmb_clering_comp")) +
                           QStringLiteral(" WHERE ejercicio = ? AND origen_tipo = ? AND origen_nro = ?"),
                       ValoresClave(clave));
  // After a failed read the totals are zero, the same as for a deposit without items.
  if (!res || res->filas() == 0) return t;
  t.total = Decimal::desdeTextoOCero(res->texto(0, 0));
  t.cantidad = res->texto(0, 1).toLongLong();
  return t;
}

bool BloquearPendientes(int ejercicio, const QString& clearing) {
  // Any result other than Bloqueadas is reported as busy, whatever its cause.
  if (Bloqueos::ItemsPendientes(Bloqueos::Items::LineasClearing, Bloqueos::Modo::SinEspera, ejercicio, clearing,
                                false) == Bloqueos::Resultado::Bloqueadas)
    return true;
  Func_NalvoErrores::MostrarMensaje(kMensajeOcupado);
  return false;
}

bool AbrirPendientes(plataforma::Recordset& rs, int ejercicio, const QString& clearing, Resumen& resumen) {
  // The list's own statement, each row with the count and total of them
  // all: the server has every row in hand before the first (it sorts them).
  const QString sql =
      ConsultaPendientes(QStringLiteral(", count(*) OVER () AS cantidad_lista, sum(tcc.importe) OVER () AS total_lista")) +
      OrdenPendientes();
  std::shared_ptr<plataforma::ResultadoSQL> res;
  if (!FyG_Nalvo::AbrirPorPartesConValores(sql, ValoresPendientes(ejercicio, clearing), &res) || !res) return false;
  // Reset only after the list has opened, so a failure leaves the caller's summary as it was. An
  // empty list has no first row to carry the figures and leaves both at zero.
  resumen = Resumen();
  if (res->hayFila(0)) {
    // With three lines of 100, 50 and 25, every row carries 3 and 175, so the first row is enough.
    // The columns are found by name and do not depend on how many precede them.
    resumen.cantidad = res->texto(0, res->indiceColumna(QStringLiteral("cantidad_lista"))).toLongLong();
    resumen.total = Decimal::desdeTextoOCero(res->texto(0, res->indiceColumna(QStringLiteral("total_lista"))));
  }
  rs.adoptar(res, ConexionPrincipal.get());
  return true;
}

bool CargarPendientes(plataforma::Recordset& rs, int ejercicio, const QString& clearing, Decimal* total) {
  auto res = Consultar(ConsultaPendientes() + OrdenPendientes(), ValoresPendientes(ejercicio, clearing));
  if (!res) return false;
  // Written only after a successful read; on failure the caller's total keeps its former value.
  if (total) {
    *total = Decimal();
    const int importe = res->indiceColumna(QStringLiteral("importe"));
    for (int f = 0; f < res->filas(); ++f) *total = *total + Decimal::desdeTextoOCero(res->texto(f, importe));
  }
  rs.adoptar(res, ConexionPrincipal.get());
  return true;
}

Decimal TotalPendientes(int ejercicio, const QString& clearing) {
  // The list's order is left out because a sum does not need it. A failed read gives zero, as does
  // an empty list.
  auto res = Consultar(QStringLiteral("SELECT coalesce(sum(importe), 0) FROM (") + ConsultaPendientes() +
                           QStringLiteral(") a"),
                       ValoresPendientes(ejercicio, clearing));
  return res && res->filas() ? Decimal::desdeTextoOCero(res->texto(0, 0)) : Decimal();
}

QString ConsultaIngresosSinDepositar(int ejercicio) {
  // The year is an int, so placing it in the text needs no quoting. The LEFT JOIN keeps lines
  // whose collection point has no row in BOCA_RECAUDADORA; their description comes out NULL.
  return QStringLiteral(
             "SELECT INGRESOS.DOCU_TIPO, INGRESOS.DOCU_NRO, INGRESOS.FECHA_DE_REGISTRO, INGRESOS.BOCA_RECAUDA, "
             "QMB_CLERING_COMP.IMPORTE, BOCA_RECAUDADORA.DESCRIPCION AS DES_BOCA, CLEARING.DESCRIPCION AS DES_CLEARING "
             "FROM {OWNER}.INGRESOS JOIN {OWNER}.QMB_CLERING_COMP QMB_CLERING_COMP "
             "ON INGRESOS.EJERCICIO = QMB_CLERING_COMP.EJERCICIO AND INGRESOS.NRO_ORDEN = QMB_CLERING_COMP.DOCU_NRO_ING "
             "JOIN {OWNER}.CLEARING CLEARING ON QMB_CLERING_COMP.CLERING = CLEARING.CODIGO "
             "LEFT JOIN {OWNER}.BOCA_RECAUDADORA BOCA_RECAUDADORA ON INGRESOS.BOCA_RECAUDA = BOCA_RECAUDADORA.CODIGO "
             "WHERE INGRESOS.EJERCICIO = %1 AND (INGRESOS.ESTADO IS NULL OR INGRESOS.ESTADO = 'N') AND "
             "(INGRESOS.TIPO_DE_INGRESO IN ('N', 'D') OR INGRESOS.DOCU_TIPO IN ('ORGP', 'ORGE')) AND "
             "QMB_CLERING_COMP.ESTADO = 'N'")
      .arg(ejercicio);
}

bool TomarLinea(const ClaveDeposito& deposito, const QString& clearing, long long docuNroIng, long long nroOrdenCle) {
  // The year is the deposit's own, so a line of another year is never matched. Requiring state 'N'
  // makes a second attempt on the same line touch no row and end in the message.
  const bool ok = FyG_Nalvo::EjecutarSQLConValores(
      QStringLiteral("UPDATE ") + q(QStringLiteral("qmb_clering_comp")) +
          QStringLiteral(" SET origen_tipo = ?, estado = 'A', origen_nro = ? WHERE ejercicio = ? AND docu_nro_ing = ? "
                         "AND clering = ? AND nro_orden_cle = ? AND estado = 'N'"),
      {deposito.tipo.trimmed(), QString::number(deposito.nro), QString::number(deposito.ejercicio),
       QString::number(docuNroIng), clearing.trimmed(), QString::number(nroOrdenCle)});
  return UnaFila(ok, QString::fromUtf8("La línea ya no está pendiente de depósito."));
}

long long TomarTodo(const ClaveDeposito& deposito, const QString& clearing) {
  QStringList salidas;
  if (!FyG_Nalvo::EjecutarSQLSTPValores(
          q(QStringLiteral("QMB_DEP_SELECCIONAR_TODO_CL")) + QStringLiteral("(?, ?, ?, ?, NULL)"),
          {QString::number(deposito.ejercicio), clearing.trimmed(), deposito.tipo.trimmed(),
           QString::number(deposito.nro)},
          salidas))
    return -1;
  // An empty output list reads as 0, so only -1 tells of a failure.
  return salidas.value(0).toLongLong();
}

std::optional<QString> ImporteRechazado(const QString& clearing, const Decimal& anterior, const Decimal& nuevo) {
  // With a former amount of 100, a new amount of 100 or more stops here, 0 or less stops at the
  // next check, and 40 goes on to the clearing code's own rule. Passing the first two leaves both
  // the item and its remainder above zero.
  if (!(nuevo < anterior)) return QStringLiteral(" un importe menor al del clearing");
  if (!(nuevo > Decimal())) return QStringLiteral("un importe mayor que cero");
  return LineasIngreso::ImporteClearingRechazado(clearing, nuevo);
}

// Reducing an item of 100 to 40 leaves 40 on its line and inserts a pending line of 60; if the
// document's highest line for that clearing code is 3, the new one is 4. The two amounts add up to
// the former one, so the document's total does not change.
ResultadoReduccion ReducirItem(const ItemDeposito& item, const Decimal& nuevo) {
  const std::vector<Parametro> clave{QString::number(item.ejercicio), QString::number(item.docuNroIng),
                                     item.clearing.trimmed(), QString::number(item.nroOrdenCle)};
  const QString tabla = q(QStringLiteral("qmb_clering_comp"));
  // The item as it stands, held until the deposit's transaction ends.
  Bloqueos::Filas res;
  // The lock comes before the amount is read, so the remainder is worked out from a value no other
  // session can alter. A row that no longer exists gets the busy message too.
  if (Bloqueos::LineaClearing(item.ejercicio, item.docuNroIng, item.clearing, item.nroOrdenCle,
                              Bloqueos::Modo::SinEspera, &res, false) != Bloqueos::Resultado::Bloqueadas ||
      res->filas() != 1) {
    Func_NalvoErrores::MostrarMensaje(kMensajeOcupado);
    return ResultadoReduccion::Fallida;
  }
  // The former amount is the first column of the locked row, not a figure passed in by the caller,
  // which may be out of date.
  const Decimal anterior = Decimal::desdeTextoOCero(res->texto(0, 0));
  if (auto motivo = ImporteRechazado(item.clearing, anterior, nuevo)) {
    Func_NalvoErrores::MostrarMensaje(kMensajeValorInvalido, {*motivo});
    return ResultadoReduccion::Rechazada;
  }
  // Set after the refusals, which therefore have nothing to undo. In PostgreSQL a failed statement
  // blocks the whole transaction until a rollback; going back to this point clears that and keeps
  // the deposit's earlier work.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT QMB_REDUCIR_ITEM"))) return ResultadoReduccion::Fallida;
  std::vector<Parametro> conImporte{nuevo.aTexto()};
  conImporte.insert(conImporte.end(), clave.begin(), clave.end());
  // The key's first three values appear twice, first as the new line's own columns and then in the
  // WHERE. The line number is left out because the highest is sought over all lines of that
  // document and clearing code.
  const std::vector<Parametro> conResto{clave[0], clave[1], clave[2], (anterior - nuevo).aTexto(),
                                        clave[0], clave[1], clave[2]};
  // A failed statement shows the SQL layer's message; one that found its
  // row changed, ours.
  bool fallo = false;
  // Returns false both for a failed statement and for one that did not touch exactly one row;
  // `fallo` tells them apart, so that the user sees one message and not two.
  auto unaFila = [&](const QString& sql, const std::vector<Parametro>& valores) {
    if (!FyG_Nalvo::EjecutarSQLConValores(sql, valores)) {
      fallo = true;
      return false;
    }
    return ConexionPrincipal->filasAfectadas() == 1;
  };
  // State 'A' limits the reduction to a line already taken into a deposit. As the INSERT runs only
  // after this has found its row, max(nro_orden_cle) has at least one line to count from.
  const bool reducida = unaFila(QStringLiteral("UPDATE ") + tabla +
                                    QStringLiteral(" SET importe = ? WHERE ejercicio = ? AND docu_nro_ing = ? AND "
                                                   "clering = ? AND nro_orden_cle = ? AND estado = 'A'"),
                                conImporte);
  // The remainder: a pending line, in no deposit, numbered after the
  // highest line of the document and clearing code.
  const bool resto =
      reducida &&
      unaFila(QStringLiteral("INSERT INTO ") + tabla +
                  QStringLiteral(" (ejercicio, docu_nro_ing, clering, nro_orden_cle, importe, estado, origen_tipo, "
                                 "origen_nro) SELECT ?::numeric, ?::numeric, ?::text, max(nro_orden_cle) + 1, "
                                 "?::numeric, 'N', NULL, NULL FROM ") +
                  tabla + QStringLiteral(" WHERE ejercicio = ? AND docu_nro_ing = ? AND clering = ?"),
              conResto);
  if (resto && FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT QMB_REDUCIR_ITEM")))
    return ResultadoReduccion::Reducida;
  // Also undoes the reduced amount when only the remainder's INSERT failed; otherwise 60 of the
  // 100 in the example would vanish from the document.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT QMB_REDUCIR_ITEM"));
  if (!fallo)
    Func_NalvoErrores::MostrarMensajeError(
        QString::fromUtf8("No se pudo modificar el importe del ítem; el ítem queda como estaba."),
        QStringLiteral("Error"));
  return ResultadoReduccion::Fallida;
}

}  // namespace DepositosIngreso
