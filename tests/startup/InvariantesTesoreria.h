#pragma once
// What every treasury municipality loaded into the schema keeps, the demo's
// and the generated large one alike: books that balance, vouchers that
// belong to their cancellations and to bank accounts of the chart with
// those accounts' bank data, cancellations that pay exactly their orders,
// and numbering domains past the documents loaded. `consulta` answers the
// first field of a query as text, as pruebas::valorSQL does.

#include <QString>
#include <functional>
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
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.comprobantes c WHERE NOT EXISTS (SELECT 1 FROM"
                     " owner_nalvo.egresos e WHERE e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance)"),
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

  // Vouchers plus deductions pay exactly the orders of each cancellation.
  EXPECT_EQ(consulta("SELECT string_agg(nro_cance::text, ',') FROM (SELECT o.nro_cance, sum(o.importe_total) t,"
                     " (SELECT sum(importe) FROM owner_nalvo.comprobantes c WHERE c.ejercicio = o.ejercicio"
                     "   AND c.nro_cance = o.nro_cance) + coalesce((SELECT sum(importe) FROM owner_nalvo.retenciones r"
                     "   WHERE r.ejercicio = o.ejercicio AND r.nro_cance = o.nro_cance), 0) p"
                     " FROM owner_nalvo.qmb_vis_ordenes_cancelacion o GROUP BY o.ejercicio, o.nro_cance) x WHERE t <> p"),
            "<null>");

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

}  // namespace invariantes
