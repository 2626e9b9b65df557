#pragma once
// What every treasury municipality loaded into the schema keeps, the demo's
// and the generated large one alike: books that balance, vouchers that
// belong to their cancellations and to bank accounts of the chart with
// those accounts' bank data, cancellations that pay exactly their orders
// and no order twice, garnishments' and assignments' counters that are
// what their vouchers paid, the order of payment (garnishments, then
// assignments, then the supplier), a cash box that never ends a day
// below zero, and numbering domains past the
// documents loaded. `consulta` answers the
// first field of a query as text, as pruebas::valorSQL does.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace invariantes {

using Consulta = std::function<QString(const QString&)>;

inline void comprobarTesoreria(const Consulta& consulta) {
  EXPECT_EQ(consulta("SELECT count(*) FROM (SELECT ejercicio, asiento FROM owner_nalvo.asientos_reng"
                     " GROUP BY ejercicio, asiento HAVING sum(importe_debe) <> sum(importe_haber)) x"),
            "0");
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.asientos a WHERE NOT EXISTS (SELECT 1 FROM"
                     " owner_nalvo.asientos_reng r WHERE r.ejercicio = a.ejercicio AND r.asiento = a.asiento)"),
            "0");
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.comprobantes c WHERE c.asiento IS NULL"), "0");
  // The accounts' daily totals are the entry lines' sums, whoever wrote
  // them (also the bulk writers that run as replicas).
  EXPECT_EQ(consulta("WITH t AS (SELECT ejercicio, cuenta, fecha, confirmado, clase, sum(debe) d, sum(haber) h"
                     "  FROM owner_nalvo.qmb_saldos_diarios GROUP BY 1, 2, 3, 4, 5 HAVING sum(debe) <> 0 OR sum(haber) <> 0),"
                     " l AS (SELECT r.ejercicio, r.cuenta, a.fech_asien::date, a.est_asien = 'C',"
                     "  owner_nalvo.qmb_clase_saldo_diario(r.tipo_ref), sum(r.importe_debe) d, sum(r.importe_haber) h"
                     "  FROM owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a USING (ejercicio, asiento)"
                     "  GROUP BY 1, 2, 3, 4, 5 HAVING sum(r.importe_debe) <> 0 OR sum(r.importe_haber) <> 0)"
                     " SELECT count(*) FROM ((TABLE t EXCEPT ALL TABLE l) UNION ALL (TABLE l EXCEPT ALL TABLE t)) x"),
            "0");
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.comprobantes c WHERE NOT EXISTS (SELECT 1 FROM"
                     " owner_nalvo.egresos e WHERE e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance)"),
            "0");
  // The treasury's cash box (the 1111 accounts) never ends a day below zero.
  EXPECT_EQ(consulta("SELECT count(*) FROM (SELECT sum(s) OVER (PARTITION BY ejercicio ORDER BY d) saldo FROM"
                     " (SELECT r.ejercicio, a.fech_asien::date d, sum(r.importe_debe - r.importe_haber) s"
                     "  FROM owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a USING (ejercicio, asiento)"
                     "  WHERE r.cuenta LIKE '1111%' GROUP BY 1, 2) x) y WHERE saldo < 0"),
            "0");

  // A voucher's account is a bank account of the chart of its year, and the
  // bank data it carries are those of that account's physical account.
  EXPECT_EQ(consulta(
                "SELECT string_agg(v.t || ' ' || v.cuenta, ', ') FROM ("
                "  SELECT 'REPA' t, ejercicio, cuenta, banco, sucursal, cuenta_ban FROM owner_nalvo.comprobantes"
                "  UNION ALL SELECT 'REIM', ejercicio, cuenta, banco, sucursal, cuenta_ban FROM owner_nalvo.comprobantes_reim"
                "  UNION ALL SELECT 'TRAN', ejercicio, cuenta, banco, sucursal, cuenta_ban FROM owner_nalvo.comprobantes_tran) v"
                " LEFT JOIN owner_nalvo.lup_cuentas l ON l.ejercicio = v.ejercicio AND l.cuenta = v.cuenta"
                " LEFT JOIN owner_nalvo.vis_lup_cuentas f ON f.ejercicio = v.ejercicio AND f.cuenta_hijo = v.cuenta"
                " WHERE l.cta_banco IS DISTINCT FROM 'S' OR f.cod_banco IS DISTINCT FROM v.banco"
                "    OR f.num_sucursal IS DISTINCT FROM v.sucursal OR f.nro_cuenta IS DISTINCT FROM v.cuenta_ban"),
            "<null>");

  // Vouchers plus deductions pay exactly the orders of each cancellation
  // (a voucher annulled and replaced, state 3, no longer pays anything).
  EXPECT_EQ(consulta("SELECT string_agg(nro_cance::text, ',') FROM (SELECT o.nro_cance, sum(o.importe_total) t,"
                     " (SELECT sum(importe) FROM owner_nalvo.comprobantes c WHERE c.ejercicio = o.ejercicio"
                     "   AND c.nro_cance = o.nro_cance AND c.estado <> 3) + coalesce((SELECT sum(importe) FROM"
                     "   owner_nalvo.retenciones r WHERE r.ejercicio = o.ejercicio AND r.nro_cance = o.nro_cance), 0) p"
                     " FROM owner_nalvo.qmb_vis_ordenes_cancelacion o GROUP BY o.ejercicio, o.nro_cance) x WHERE t <> p"),
            "<null>")
      << "a cancellation's vouchers and retentions are its orders' total";
  // Each cancellation's vouchers add up to its orders' liquid total, also
  // one whose orders were taken from it.
  EXPECT_EQ(consulta("SELECT string_agg(e.nro_cance || '/' || e.ejercicio, ', ') FROM owner_nalvo.egresos e"
                     " WHERE coalesce((SELECT sum(c.importe) FROM owner_nalvo.comprobantes c WHERE c.ejercicio ="
                     "   e.ejercicio AND c.nro_cance = e.nro_cance AND c.estado <> 3), 0)"
                     " <> coalesce((SELECT sum(o.importe_liquido) FROM owner_nalvo.qmb_vis_ordenes_cancelacion o"
                     "   WHERE o.ejercicio = e.ejercicio AND o.nro_cance = e.nro_cance), 0)"),
            "<null>")
      << "a cancellation's vouchers are its liquid total";

  // No order is paid twice, nor paid while annulled: an order names a
  // cancellation exactly when it is paid, and that cancellation is a live
  // one of its kind and supplier.
  EXPECT_EQ(consulta("SELECT string_agg(o.tipo || ' ' || o.numero || '/' || o.ejercicio, ', ') FROM ("
                     "  SELECT 'P' tipo, ejercicio, nro_op numero, nro_cance, cod_prov, estado_op = 'C' pagada"
                     "    FROM owner_nalvo.orden_pago"
                     "  UNION ALL SELECT 'A', ejercicio, nro_op, nro_cance, cod_prov, estado_op = 'C'"
                     "    FROM owner_nalvo.orden_pagoea"
                     "  UNION ALL SELECT 'D', ejercicio, nro_devol, nro_cance, cod_prov, estado_devol = 'C'"
                     "    FROM owner_nalvo.orden_devol"
                     "  UNION ALL SELECT 'R', ejercicio, nro_regul, nro_cance, cod_prov, estado_regul = 'C'"
                     "    FROM owner_nalvo.regul_gastos) o"
                     " LEFT JOIN owner_nalvo.egresos e ON e.ejercicio = o.ejercicio AND e.nro_cance = o.nro_cance"
                     " WHERE (o.nro_cance IS NOT NULL) <> o.pagada OR (o.nro_cance IS NOT NULL AND (e.estado IS"
                     "   DISTINCT FROM 'N' OR e.tipo_cance <> o.tipo OR e.cod_prov <> o.cod_prov))"),
            "<null>")
      << "an order is paid by one live cancellation of its own, and only while not annulled";

  // Each garnishment's and assignment's paid counter is what its live
  // vouchers paid it.
  EXPECT_EQ(consulta("SELECT string_agg(x.que || ' ' || x.codigo || ': ' || x.contador || ' <> ' || x.pagado, ', ')"
                     " FROM (SELECT 'embargo' que, m.cod_emb codigo, m.impo_cancelado contador,"
                     "   coalesce((SELECT sum(c.importe) FROM owner_nalvo.comprobantes c WHERE c.tipo_ben = 'E'"
                     "     AND c.cod_emb = m.cod_emb AND c.estado NOT IN (3, 4)), 0) pagado FROM owner_nalvo.embargos m"
                     "  UNION ALL SELECT 'cesión', s.cod_ces, s.impo_cancelado,"
                     "   coalesce((SELECT sum(c.importe) FROM owner_nalvo.comprobantes c WHERE c.tipo_ben = 'R'"
                     "     AND c.cod_ces = s.cod_ces AND c.estado NOT IN (3, 4)), 0) FROM owner_nalvo.cesionarios s) x"
                     " WHERE x.contador <> x.pagado"),
            "<null>")
      << "a garnishment's or assignment's paid amount is the sum of its live vouchers";

  // The order of payment: on a cancellation's day the supplier's
  // garnishments in force (registered, and not lifted by then) are paid by
  // court order (then code) before anything else; its assignments in force
  // that have started, by priority (then start, then code), before the
  // supplier. A cancellation pays nothing past a garnishment or assignment
  // that still owes once it is paid.
  const char* kPrioridad =
      "WITH canc AS (SELECT e.ejercicio, e.nro_cance, e.cod_prov, min(c.fecha)::date dia"
      "   FROM owner_nalvo.egresos e JOIN owner_nalvo.comprobantes c USING (ejercicio, nro_cance)"
      "  WHERE e.estado = 'N' AND c.estado NOT IN (3, 4) GROUP BY 1, 2, 3),"
      " pagos AS (SELECT c.ejercicio, c.nro_cance, c.tipo_ben, c.cod_emb, c.cod_ces, c.importe, k.dia"
      "   FROM owner_nalvo.comprobantes c JOIN canc k USING (ejercicio, nro_cance) WHERE c.estado NOT IN (3, 4)),"
      " deudas AS ("
      "  SELECT k.ejercicio, k.nro_cance, 'el embargo' que, m.cod_emb codigo,"
      "         ARRAY[extract(epoch FROM coalesce(m.fecha_emb, 'infinity')), m.cod_emb] orden,"
      "         m.impo_embargado - (SELECT coalesce(sum(p.importe), 0) FROM pagos p WHERE p.tipo_ben = 'E'"
      "           AND p.cod_emb = m.cod_emb AND (p.dia, p.ejercicio, p.nro_cance) <= (k.dia, k.ejercicio, k.nro_cance)) debe"
      "    FROM canc k JOIN owner_nalvo.embargos m ON m.cod_prov = k.cod_prov"
      "   WHERE m.fecha_alta::date <= k.dia AND (m.situacion = 'H' OR m.fecha_situacion::date > k.dia)"
      "  UNION ALL"
      "  SELECT k.ejercicio, k.nro_cance, 'la cesión', s.cod_ces,"
      "         ARRAY[coalesce(s.prioridad, 100), extract(epoch FROM coalesce(s.fecha_inicio, '-infinity')), s.cod_ces],"
      "         s.impo_cedido - (SELECT coalesce(sum(p.importe), 0) FROM pagos p WHERE p.tipo_ben = 'R'"
      "           AND p.cod_ces = s.cod_ces AND (p.dia, p.ejercicio, p.nro_cance) <= (k.dia, k.ejercicio, k.nro_cance))"
      "    FROM canc k JOIN owner_nalvo.cesionarios s ON s.cod_prov = k.cod_prov"
      "   WHERE s.fecha_alta::date <= k.dia AND coalesce(s.fecha_inicio::date <= k.dia, true)"
      "     AND (s.situacion = 'H' OR s.fecha_situacion::date > k.dia))"
      " SELECT string_agg(DISTINCT 'cancelación ' || d.nro_cance || '/' || d.ejercicio || ' paga ' || p.tipo_ben"
      "   || ' debiendo ' || d.que || ' ' || d.codigo || ' ' || d.debe, ', ')"
      "   FROM deudas d JOIN pagos p USING (ejercicio, nro_cance)"
      "  WHERE d.debe > 0 AND CASE d.que"
      "    WHEN 'el embargo' THEN p.tipo_ben <> 'E' OR (SELECT ARRAY[extract(epoch FROM coalesce(m.fecha_emb, 'infinity')),"
      "      m.cod_emb] FROM owner_nalvo.embargos m WHERE m.cod_emb = p.cod_emb) > d.orden"
      "    ELSE p.tipo_ben = 'C' OR (p.tipo_ben = 'R' AND (SELECT ARRAY[coalesce(s.prioridad, 100),"
      "      extract(epoch FROM coalesce(s.fecha_inicio, '-infinity')), s.cod_ces] FROM owner_nalvo.cesionarios s"
      "      WHERE s.cod_ces = p.cod_ces) > d.orden) END";
  EXPECT_EQ(consulta(QString::fromUtf8(kPrioridad)), "<null>")
      << "garnishments in force first by court order, assignments in force before the supplier";

  // A domain's next number is past every document loaded, and a last-number
  // domain holds at least the highest number used.
  struct Caso {
    const char* dominio;
    const char* maximo;
    int siguiente;  // 1: next-number domain, 0: last-number domain
  } casos[] = {
      {"CANC_OP\\2026", "SELECT max(nro_cance) FROM owner_nalvo.egresos WHERE ejercicio = 2026", 1},
      {"REPA\\2026", "SELECT max(docu_nro) FROM owner_nalvo.comprobantes WHERE ejercicio = 2026", 1},
      {"QMB\\DIN\\2026", "SELECT max(docu_nro) FROM owner_nalvo.ingresos WHERE docu_tipo = 'DIN'", 1},
      {"ASIENTO_LUP\\2026", "SELECT max(asiento) FROM owner_nalvo.asientos WHERE ejercicio = 2026", 1},
      {"MOV_BANCARIOS\\", "SELECT max(numero) FROM owner_nalvo.qmb_resumenes_bancarios", 1},
      {"BENEFICIARIO\\", "SELECT max(cod_ben) FROM owner_nalvo.beneficiarios", 1},
      {"NRO_REC", "SELECT max(nro_rec) FROM owner_nalvo.qmb_depositos_garantias", 1},
      {"EAIF\\2026", "SELECT max(numero) FROM owner_nalvo.qmb_ahorro_cab WHERE ejercicio = 2026", 1},
      {"DEUDA_EJ\\2026", "SELECT max(numero) FROM owner_nalvo.qmb_deuda_cab WHERE ejercicio = 2026", 1},
      {"TRAN\\2026", "SELECT max(docu_nro) FROM owner_nalvo.comprobantes_tran WHERE ejercicio = 2026", 0},
      {"OB\\2026", "SELECT max(origen_nro) FROM owner_nalvo.comprobantes WHERE origen_tipo = 'OB'", 0},
      {"BD\\2026", "SELECT max(origen_nro) FROM owner_nalvo.origenes_de_ingreso WHERE origen_tipo = 'BD'", 0},
  };
  for (const Caso& c : casos) {
    const QString v = consulta(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = '%1'")
                                   .arg(QString::fromLatin1(c.dominio)));
    const QString m = consulta(QString::fromLatin1(c.maximo));
    EXPECT_GE(v.toLongLong(), m.toLongLong() + c.siguiente) << c.dominio << " valor " << v.toStdString();
  }
  // A bank account's last cheque number is at least its highest cheque.
  EXPECT_EQ(consulta("SELECT string_agg(DISTINCT c.cuenta, ',') FROM owner_nalvo.comprobantes c"
                     " JOIN owner_nalvo.lup_cuentas l ON l.ejercicio = c.ejercicio AND l.cuenta = c.cuenta"
                     " WHERE substr(c.origen_tipo, 1, 2) IN ('CM', 'CA') AND l.cta_fisica = 'S'"
                     "   AND coalesce(l.nro_comprob, 0) < c.origen_nro"),
            "<null>");
}

// Every treasury book ends where the ledger ends on `dia` (the year's last
// day when not given), each filled by its own routine from the year's
// first day as user `usuario` (closed entries; no closing excluded, no
// unconfirmed opening): the bank book of each bank account, the treasury
// balances of each cash and bank account, the cash book's last balance,
// and the reconciliation balances' book balance of each physical bank
// account. The bank book's inflows and outflows, the treasury balances'
// debit and credit and the cash book's inflows and outflows are the
// ledger's debit and credit too (a book can end right with a movement
// shown on both sides that the ledger never booked). Each failure names
// the accounts. A day inside the year shows a movement booked on the wrong
// day, which the year's end cannot.
inline void comprobarLibrosConElMayor(const Consulta& consulta, int ejercicio, int usuario, const QDate& dia = {}) {
  const QString y = QString::number(ejercicio), u = QString::number(usuario);
  const QString desde = y + QStringLiteral("-01-01");
  const QString hasta = dia.isValid() ? dia.toString(Qt::ISODate) : y + QStringLiteral("-12-31");
  SCOPED_TRACE("los libros al " + hasta.toStdString());
  // The balance of each ledger account chosen by `cuentas` by the closed
  // entries up to that day.
  const auto mayorDe = [&](const QString& cuentas, const QString& importe) {
    return QStringLiteral("SELECT l.cuenta, coalesce((SELECT sum(%4) FROM"
                          " owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a USING (ejercicio, asiento)"
                          " WHERE r.ejercicio = l.ejercicio AND r.cuenta = l.cuenta AND a.est_asien = 'C'"
                          " AND a.fech_asien < DATE '%3' + 1), 0) saldo"
                          " FROM owner_nalvo.lup_cuentas l WHERE l.ejercicio = %1 AND l.totalizadora = 'N' AND (%2)")
        .arg(y, cuentas, hasta, importe);
  };
  const auto mayor = [&](const QString& cuentas) {
    return mayorDe(cuentas, QStringLiteral("r.importe_debe - r.importe_haber"));
  };
  const QString debe = QStringLiteral("r.importe_debe"), haber = QStringLiteral("r.importe_haber");
  const QString bancos = QStringLiteral("l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL");
  const QString tesoreria = QStringLiteral("l.cuenta LIKE '1111%' OR (") + bancos + ')';
  const auto distintos = [](const QString& libro, const QString& libroMayor) {
    return QStringLiteral("SELECT string_agg(coalesce(b.cuenta, m.cuenta) || ': ' || coalesce(b.saldo, 0) || ' <> '"
                          " || coalesce(m.saldo, 0), ', ') FROM (%1) b FULL JOIN (%2) m USING (cuenta)"
                          " WHERE coalesce(b.saldo, 0) <> coalesce(m.saldo, 0)")
        .arg(libro, libroMayor);
  };

  consulta(QStringLiteral("SELECT owner_nalvo.qmb_llenar_libro_banco(%1, %2, '%3', '%4', '', 'N', 'N', 'N', false)")
               .arg(u, y, desde, hasta));
  EXPECT_EQ(consulta(distintos(QStringLiteral("SELECT cuenta_log cuenta, sum(ingreso - egreso) + coalesce(sum(saldo)"
                                              " FILTER (WHERE tipo = 'S'), 0) saldo FROM owner_nalvo.qmb_tmp_libro_bcos"
                                              " WHERE usuario = %1 GROUP BY cuenta_log")
                                   .arg(u),
                               mayor(bancos))),
            "<null>")
      << "the bank book of each account ends where the ledger ends";
  for (const auto& [columna, importe] : {std::pair{"ingreso", debe}, std::pair{"egreso", haber}}) {
    EXPECT_EQ(consulta(distintos(QStringLiteral("SELECT cuenta_log cuenta, sum(%2) saldo FROM"
                                                " owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = %1 GROUP BY cuenta_log")
                                     .arg(u, QString::fromLatin1(columna)),
                                 mayorDe(bancos, importe))),
              "<null>")
        << "the bank book's " << columna << " column adds up to the ledger's";
  }

  consulta(QStringLiteral("SELECT owner_nalvo.qmb_llenar_saldos_tesoreria(%1, %2, '%3', '%4', 'N', 'N', true)")
               .arg(u, y, desde, hasta));
  EXPECT_EQ(consulta(distintos(QStringLiteral("SELECT codigo cuenta, saldo FROM owner_nalvo.tmp_qmb_balan_quim"
                                              " WHERE usuario = %1 AND nivel = 2")
                                   .arg(u),
                               mayor(tesoreria))),
            "<null>")
      << "the treasury balances are the ledger's";
  for (const auto& [columna, importe] : {std::pair{"debe", debe}, std::pair{"haber", haber}}) {
    EXPECT_EQ(consulta(distintos(QStringLiteral("SELECT codigo cuenta, %2 saldo FROM owner_nalvo.tmp_qmb_balan_quim"
                                                " WHERE usuario = %1 AND nivel = 2")
                                     .arg(u, QString::fromLatin1(columna)),
                                 mayorDe(tesoreria, importe))),
              "<null>")
        << "the treasury balances' " << columna << " is the ledger's";
  }

  consulta(QStringLiteral("SELECT owner_nalvo.qmb_llenar_libro_caja(%1, %2, '%3', '%4', 'N', 'N', false)")
               .arg(u, y, desde, hasta));
  EXPECT_EQ(consulta(QStringLiteral("SELECT (SELECT saldo FROM owner_nalvo.tmp_libro_caja WHERE cod_usuario = %1"
                                    " ORDER BY nro_orden DESC LIMIT 1) = (SELECT sum(saldo) FROM (%2) m)")
                         .arg(u, mayor(tesoreria))),
            "t")
      << "the cash book ends where the ledger ends";
  for (const auto& [columna, importe] : {std::pair{"ingreso", debe}, std::pair{"egreso", haber}}) {
    const QString libro = QStringLiteral("SELECT coalesce(sum(%2), 0) FROM owner_nalvo.tmp_libro_caja WHERE cod_usuario = %1")
                              .arg(u, QString::fromLatin1(columna));
    const QString delMayor = QStringLiteral("SELECT sum(saldo) FROM (%1) m").arg(mayorDe(tesoreria, importe));
    EXPECT_EQ(consulta(QStringLiteral("SELECT (%1) = (%2)").arg(libro, delMayor)), "t")
        << "the cash book's " << columna << " column adds up to the ledger's: " << consulta(libro).toStdString()
        << " <> " << consulta(delMayor).toStdString();
  }

  const QStringList fisicas =
      consulta(QStringLiteral("SELECT string_agg(DISTINCT nro_cuenta, '|') FROM owner_nalvo.lup_cuentas l"
                              " WHERE l.ejercicio = %1 AND %2")
                   .arg(y, bancos))
          .split(u'|');
  for (QString nro : fisicas) {
    nro.replace(u'\'', QStringLiteral("''"));
    consulta(QStringLiteral("CALL owner_nalvo.qmb_generar_saldos_concilia_v2(%1, '%2', '%3', '%4', 0, 1, '%3', 'S',"
                            " 'N', NULL, NULL, %5)")
                 .arg(u, desde, hasta, nro, y));
    EXPECT_EQ(consulta(QStringLiteral("SELECT (SELECT importe FROM owner_nalvo.tmp_qmb_saldos_conciliacion"
                                      " WHERE usuario = %1 AND tipo_item = 'SALDO') = (SELECT coalesce(sum(m.saldo), 0) FROM (%2) m"
                                      " JOIN owner_nalvo.lup_cuentas f ON f.ejercicio = %3 AND f.cuenta = m.cuenta"
                                      " WHERE f.nro_cuenta = '%4')")
                           .arg(u, mayor(bancos), y, nro)),
              "t")
        << "the reconciliation balances of " << nro.toStdString() << " start from the ledger's balance";
  }
}

}  // namespace invariantes
