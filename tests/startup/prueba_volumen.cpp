// The large municipality's generator (scripts/db --volumen) at its smallest
// size, on a copy of the demo: the rows it adds keep the schema's keys and
// the books' invariants, the program goes on numbering after them, and a
// second run is refused. At N = 2, as generated, every book of the year
// ends where the ledger ends.

#include "InvariantesTesoreria.h"
#include "support/BaseDePruebas.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

using plataforma::Conexion;

using pruebas::valorSQL;

// scripts/db --volumen N on the suite's database (PGDATABASE points at it);
// its exit code and what it said on standard error.
std::pair<int, QString> generarVolumen(int n = 1) {
  QProcess p;
  p.start(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/scripts/db"), {QStringLiteral("--volumen"), QString::number(n)});
  p.waitForFinished(300000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

TEST(MunicipioDeVolumen, ClavesLibrosYNumeracionTrasGenerarlo) {
  QB_REQUIERE_SERVIDOR();
  pruebas::BaseTemporal base(QStringLiteral("volumen"));
  auto consulta = [&](const QString& sql) { return valorSQL(base.admin(), sql); };
  const QString demo = consulta("SELECT count(*) FROM owner_nalvo.comprobantes");
  auto pendientes = [&](const char* clearing) {
    return consulta(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_clering_comp WHERE ejercicio = 2026 AND "
                                   "estado = 'N' AND clering LIKE '%1'").arg(QLatin1String(clearing)))
        .toInt();
  };
  const int pendientesDemo = pendientes("%"), pendientes24Demo = pendientes("24");

  const auto [codigo, errores] = generarVolumen();
  ASSERT_EQ(codigo, 0) << errores.toStdString();

  // N = 1 is a hundredth of the large municipality.
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.proveedores WHERE cod_prov > 10000"), "500");
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta LIKE '11129%'"
                     " AND cta_fisica = 'S'"),
            "8");
  // The classifier of 2027 (100 items a tipo) and 20 catalogues of 500 lines.
  EXPECT_EQ(consulta("SELECT count(*) || '|' || count(o.codigo) FROM owner_nalvo.recursos r LEFT JOIN"
                     " owner_nalvo.vi_rub_ori o USING (anio_presup, tipo, clase, concepto, subconcepto)"
                     " WHERE r.anio_presup = 2027"),
            "100|100");
  EXPECT_EQ(consulta("SELECT count(DISTINCT nro_cat) || '|' || count(*) FROM owner_nalvo.qmb_ingresos_recursos"
                     " WHERE nro_cat > 100000"),
            "20|10000");
  // The statements of 30 and 31 (and the demo's two, 17 lines); the
  // reconciliation account (97, account 2 at N = 1) has its own.
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov m JOIN"
                     " owner_nalvo.qmb_resumenes_bancarios r USING (numero) WHERE r.cuenta_ban <> '1000074/2'"),
            "7017");
  EXPECT_GE(consulta("SELECT count(*) FROM owner_nalvo.comprobantes").toLong() - demo.toLong(), 10000);
  // Supplier 10001 has 200 payable orders (and a few more of its own) and
  // a cancellation of 200.
  EXPECT_GE(consulta("SELECT count(*) FROM owner_nalvo.orden_pago WHERE ejercicio = 2026 AND cod_prov = 10001"
                     " AND estado_op = 'N' AND confirmado = 'S' AND nro_cance IS NULL").toInt(),
            200);
  EXPECT_EQ(consulta("SELECT max(n) FROM (SELECT count(*) n FROM owner_nalvo.orden_pago WHERE ejercicio = 2026"
                     " AND cod_prov = 10001 AND nro_cance IS NOT NULL GROUP BY nro_cance) x"),
            "200");
  // States agree: an annulled cancellation's orders are payable again and
  // its vouchers out of the checks; paid registrations name live ones.
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.egresos e JOIN owner_nalvo.egresos_anulaciones a"
                     " USING (ejercicio, nro_cance) JOIN owner_nalvo.orden_pago o ON o.ejercicio = a.ejercicio"
                     " AND o.nro_op = a.nro_op WHERE e.estado = 'A' AND (o.nro_cance IS NOT NULL OR o.estado_op <> 'N')"),
            "0");
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.comprobantes c JOIN owner_nalvo.egresos e USING (ejercicio,"
                     " nro_cance) WHERE (e.estado = 'A') <> (c.estado = 4)"),
            "0");
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.egresos_pagado p JOIN owner_nalvo.egresos e USING (ejercicio,"
                     " nro_cance) WHERE e.estado = 'A'"),
            "0");
  // No cheque number repeats on an account, so the duplicate check passes.
  EXPECT_EQ(consulta("SELECT count(*) FROM (SELECT 1 FROM owner_nalvo.comprobantes WHERE substr(origen_tipo, 1, 2)"
                     " IN ('CM', 'CA') AND estado NOT IN (3, 4) GROUP BY banco, sucursal, cuenta_ban, origen_tipo,"
                     " origen_nro HAVING count(*) > 1) x"),
            "0");
  // Collected income: 1,000 pending clearing lines, 100 of them of "24";
  // 500 confirmed deposits of 20 items, each entry debiting the deposit's
  // account with its items' total. The last supplier's 20 payable
  // devolution orders and its payment of 5 orders by 5 transfers.
  EXPECT_EQ(pendientes("%") - pendientesDemo, 1000);
  EXPECT_EQ(pendientes("24") - pendientes24Demo, 100);
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso d WHERE d.origen_tipo = 'BD'"
                     " AND d.origen_nro > 4 AND d.estado_origen = 'C' AND (SELECT count(*) FROM"
                     " owner_nalvo.qmb_clering_comp l WHERE l.ejercicio = d.ejercicio AND l.origen_tipo = 'BD'"
                     " AND l.origen_nro = d.origen_nro AND l.estado = 'C') = 20"),
            "500");
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.qmb_vis_depositos d WHERE d.ejercicio = 2026 AND"
                     " d.origen_tipo = 'BD' AND d.origen_nro > 4 AND d.estado_origen = 'C' AND NOT EXISTS (SELECT 1 FROM owner_nalvo.asientos_reng r"
                     " WHERE r.ejercicio = 2026 AND r.tipo_ref = 'BD' AND r.nro_ref = d.origen_nro::text AND"
                     " r.cuenta = d.cuenta AND r.importe_debe = d.monto_dep)"),
            "0");
  EXPECT_EQ(consulta("SELECT count(*) FILTER (WHERE estado_devol = 'N') || '/' || count(*) FILTER (WHERE estado_devol = 'C')"
                     " || '/' || (SELECT count(*) FROM owner_nalvo.comprobantes c JOIN owner_nalvo.egresos e USING"
                     " (ejercicio, nro_cance) WHERE e.cod_prov = 10500 AND e.tipo_cance = 'D')"
                     " FROM owner_nalvo.orden_devol WHERE ejercicio = 2026 AND cod_prov = 10500"),
            "20/5/5");
  // Ten cancellations settle internal debt by their DIN: its resource and
  // clearing lines each add up to the internal-debt voucher that carries
  // its number (one DIN of five lines, the others of ten). Every payment
  // order carries its expense's classification.
  EXPECT_EQ(consulta("SELECT count(*) || '/' || sum(l.n) FROM owner_nalvo.ingresos i JOIN owner_nalvo.comprobantes c ON"
                     " c.ejercicio = i.ejercicio AND c.nro_cance = i.nro_cance AND c.tipo_ben = 'D' AND c.din = i.docu_nro"
                     " CROSS JOIN LATERAL (SELECT count(*) n, sum(r.importe) s FROM owner_nalvo.recursos_percibidos r WHERE"
                     " r.ejercicio = i.ejercicio AND r.docu_tipo = i.docu_tipo AND r.docu_nro = i.docu_nro) l"
                     " WHERE i.ejercicio = 2026 AND i.docu_tipo = 'DIN' AND i.tipo_de_ingreso = 'D' AND i.docu_nro > 3"
                     " AND l.s = c.importe AND (SELECT sum(importe) FROM owner_nalvo.qmb_clering_comp k WHERE"
                     " k.ejercicio = i.ejercicio AND k.docu_nro_ing = i.nro_orden) = c.importe"),
            "10/95");
  EXPECT_EQ(consulta("SELECT count(*) FROM owner_nalvo.orden_pago WHERE codigo_ga_ca_ec IS NULL"), "0");
  invariantes::comprobarTesoreria(consulta);

  // Every foreign key holds, checked by the server: each one dropped and
  // added again (validating every row) inside a transaction undone after.
  Conexion& admin = base.admin();
  const QString claves = consulta(
      "SELECT string_agg(format('ALTER TABLE %s DROP CONSTRAINT %I, ADD CONSTRAINT %I %s', conrelid::regclass,"
      " conname, conname, pg_get_constraintdef(oid)), '; ') FROM pg_constraint WHERE contype = 'f'"
      " AND connamespace = 'owner_nalvo'::regnamespace");
  EXPECT_TRUE(admin.ejecutar(claves)) << admin.ultimoError().mensaje.toStdString();
  admin.ejecutar(QStringLiteral("ROLLBACK"));

  // The program numbers a new cancellation, its receipt, voucher and entry
  // after the generated ones, as a DEMO user, and commits.
  auto c = base.conectar(QStringLiteral("DEMO"), QStringLiteral("#demoomed"));
  ASSERT_TRUE(c);
  const QStringList guardar = {
      "INSERT INTO owner_nalvo.egresos (ejercicio, nro_cance, cod_prov, tipo_cance) SELECT 2026, valor, 10002, 'P'"
      " FROM owner_nalvo.secuencias WHERE dominio = 'CANC_OP\\2026'",
      "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, cuenta, banco, sucursal,"
      " cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, importe, fecha_de_registro, asiento)"
      " SELECT 2026, (SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'CANC_OP\\2026'), 'C', 10002, cuenta,"
      " cod_banco, num_sucursal, nro_cuenta, 'REPA', (SELECT valor FROM owner_nalvo.secuencias WHERE dominio ="
      " 'REPA\\2026'), 'CM', nro_comprob + 1, 1500, '2026-12-01', (SELECT valor FROM owner_nalvo.secuencias WHERE"
      " dominio = 'ASIENTO_LUP\\2026') FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta = '111290101'",
      "INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien) SELECT 2026, valor, '2026-12-01'"
      " FROM owner_nalvo.secuencias WHERE dominio = 'ASIENTO_LUP\\2026'",
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios (numero, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal,"
      " cuenta, saldo_ant) SELECT (SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'MOV_BANCARIOS\\'),"
      " '2026-12-03', '2026-11-01', '2026-11-30', nro_cuenta, cod_banco, num_sucursal, cuenta, 0"
      " FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta = '111290101'",
      "INSERT INTO owner_nalvo.beneficiarios (cod_prov, cod_ben, apynom, fecha_alta) SELECT 10002, valor,"
      " 'Apoderado', '2026-12-01' FROM owner_nalvo.secuencias WHERE dominio = 'BENEFICIARIO\\'",
      "UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio IN ('CANC_OP\\2026', 'REPA\\2026',"
      " 'ASIENTO_LUP\\2026', 'MOV_BANCARIOS\\', 'BENEFICIARIO\\')",
      "COMMIT",
  };
  for (const QString& s : guardar) EXPECT_TRUE(c->ejecutar(s)) << s.toStdString() << ": " << c->ultimoError().mensaje.toStdString();
  EXPECT_EQ(valorSQL(*c, "SELECT count(*) FROM owner_nalvo.comprobantes WHERE cod_ben = 10002 AND importe = 1500"), "1");

  // A second run says so and changes nothing.
  const auto [otra, motivo] = generarVolumen();
  EXPECT_NE(otra, 0);
  EXPECT_TRUE(motivo.contains(QStringLiteral("no se genera dos veces"))) << motivo.toStdString();
  EXPECT_EQ(consulta("SELECT count(*) FROM public.qb_volumen"), "1");
}

// The books the clerks read against the ledger on the generated data: the
// bank charges are manual entries, as the program records them, so the
// bank book of the two accounts that carry them lists them too.
TEST(MunicipioDeVolumen, LibrosComoElMayorConVolumenDos) {
  QB_REQUIERE_SERVIDOR();
  pruebas::BaseTemporal base(QStringLiteral("volumen2"));
  auto consulta = [&](const QString& sql) { return valorSQL(base.admin(), sql); };
  const auto [codigo, errores] = generarVolumen(2);
  ASSERT_EQ(codigo, 0) << errores.toStdString();
  invariantes::comprobarTesoreria(consulta);
  invariantes::comprobarLibrosConElMayor(consulta, 2026, 1);
  base.admin().ejecutar(QStringLiteral("ROLLBACK"));
}

}  // namespace
