// The accounting entry of a cancellation of 200 orders paid by 200 vouchers
// (Qmb_RP_Asiento_Comprobantes, called as the recording calls it) against
// the same inserts written as one set-based statement, on a municipality
// of a million vouchers a year. Target: the routine within 3x.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser. The first run fills the year with the large municipality
// (set-based, a few minutes; later runs find it there); every measured run
// is rolled back. Reports; never fails on time.
//   bench_tesoreria [vouchers]     default 1000000

#include "ConexionBench.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts vouchers as well as orders, since prepararCancelacion draws one voucher per order; the
// report prints it for both. The order range 900001 to 900200 in that method's deletes is written
// out by hand and must follow any change here.
constexpr int kOrdenes = 200;
// Odd, so the median is one real run: index 12 of the 25 sorted times, with 12 on either side.
constexpr int kRepeticiones = 25;
// Kept below 1000000 because generated cancellations start at 1000001 and the generating
// statements pick their rows with nro_cance > 1000000. kConjunto carries the same number as a
// literal, so the two have to change together.
const QString kCance = QStringLiteral("900000");

// First column of the first row as text. A query that fails and one without rows both give an
// empty string, which toLong() in main turns into 0.
QString valor(const QString& sql) {
  plataforma::Recordset rs;
  if (!rs.abrir(*ConexionPrincipal, sql) || rs.Eof()) return {};
  return rs.campo(0).texto();
}

// Goes straight to the connection and leaves the transaction open, so the caller decides what is
// committed. The message shows only the first 300 characters because the set-based statements are
// very long.
bool ejecutar(const QString& sql) {
  if (ConexionPrincipal->ejecutar(sql)) return true;
  medicion::fallo("falló: %s\n%s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje), qPrintable(sql.left(300)));
  return false;
}

// The year 2026 grown to `comprobantes` vouchers: four per cancellation,
// two orders each, and the entry of each cancellation. Generated set-based
// with the triggers of the tables off, consistent by construction.
bool generar(long comprobantes) {
  // Integer division: 1,000,000 vouchers make 250,000 cancellations, and 1,000,003 make the same
  // number, the remainder being dropped.
  const long cancelaciones = comprobantes / 4;
  const QString n = QString::number(cancelaciones);
  std::printf("generando %ld comprobantes de %ld cancelaciones...\n", comprobantes, cancelaciones);
  std::fflush(stdout);
  QElapsedTimer reloj;
  reloj.start();
  // Order matters: the temporary tables come first because the inserts pick from them by g %
  // count, which is why their index i starts at 0. For g = 1 the rows are cancellation 1000001,
  // orders 1000002 and 1000003, vouchers with origin 50000004 to 50000007 and entry 100001.
  // Amounts balance: two orders of 20001 equal four vouchers of 10000.50, the 40002.00 debited.
  // The sequence is then moved past the last entry, triggers return before anything is measured,
  // and ANALYZE gives the planner the new sizes. The COMMIT keeps the year when main rolls back at
  // the end.
  const QStringList pasos = {
      "SET session_replication_role = replica",
      "CREATE TEMP TABLE bench_cuentas AS SELECT row_number() OVER (ORDER BY cuenta) - 1 AS i, cuenta, cod_banco, "
      "num_sucursal, nro_cuenta FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cta_banco='S' AND cta_fisica='S' "
      "AND totalizadora='N'",
      "CREATE TEMP TABLE bench_prov AS SELECT row_number() OVER (ORDER BY b.cod_ben) - 1 AS i, b.cod_prov, b.cod_ben "
      "FROM owner_nalvo.beneficiarios b JOIN owner_nalvo.proveedores p USING (cod_prov) WHERE b.situacion='H' "
      "AND b.prioridad=1 AND p.tipo_prov <> 3",
      "INSERT INTO owner_nalvo.egresos (ejercicio, nro_cance, estado, cod_prov, tipo_cance) "
      "SELECT 2026, 1000000 + g, 'N', p.cod_prov, 'P' FROM generate_series(1, " + n + ") g "
      "JOIN bench_prov p ON p.i = g % (SELECT count(*) FROM bench_prov)",
      "INSERT INTO owner_nalvo.orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, "
      "importe_liquido, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado) "
      "SELECT 2026, 1000000 + 2 * e.g + k, e.nro_cance, e.cod_prov, DATE '2026-01-01' + (e.g % 300)::integer, 20001, 20001, 0, "
      "'DEC', (e.g % 999) || '/2026', 'C', 'S' "
      "FROM (SELECT nro_cance - 1000000 AS g, nro_cance, cod_prov FROM owner_nalvo.egresos WHERE nro_cance > 1000000) e "
      "CROSS JOIN generate_series(0, 1) k",
      "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, "
      "banco, sucursal, cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, importe, estado, asiento) "
      "SELECT 2026, e.nro_cance, 'C', p.cod_ben, DATE '2026-01-01' + (e.g % 300)::integer, DATE '2026-01-01' + (e.g % 300)::integer, "
      "c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, 'REPA', 1000000 + e.g, 'CM', 50000000 + 4 * e.g + k, "
      "10000.50, 1, 100000 + e.g "
      "FROM (SELECT nro_cance - 1000000 AS g, nro_cance, cod_prov FROM owner_nalvo.egresos WHERE nro_cance > 1000000) e "
      "JOIN bench_prov p ON p.i = e.g % (SELECT count(*) FROM bench_prov) "
      "CROSS JOIN generate_series(0, 3) k "
      "JOIN bench_cuentas c ON c.i = (e.g + k) % (SELECT count(*) FROM bench_cuentas)",
      "INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien) "
      "SELECT 2026, 100000 + g, DATE '2026-01-01' + (g % 300), 'Para registrar la cancelación ' || (1000000 + g) || '/2026', "
      "'Tesorería Municipal', 'C', 'A' FROM generate_series(1, " + n + ") g",
      "INSERT INTO owner_nalvo.asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, "
      "tipo_ref, nro_ref) "
      "SELECT 2026, 100000 + g, 1, '211110001', 40002.00, 0, 'REPA', (1000000 + g)::text FROM generate_series(1, " + n + ") g "
      "UNION ALL SELECT 2026, c.asiento, 1 + row_number() OVER (PARTITION BY c.asiento ORDER BY c.cuenta), c.cuenta, 0, "
      "sum(c.importe), 'REPA', c.docu_nro::text FROM owner_nalvo.comprobantes c WHERE c.nro_cance > 1000000 "
      "GROUP BY c.asiento, c.cuenta, c.docu_nro",
      "UPDATE owner_nalvo.secuencias SET valor = 100001 + " + n + " WHERE dominio = 'ASIENTO_LUP\\2026'",
      "SET session_replication_role = origin",
      "ANALYZE owner_nalvo.comprobantes",
      "ANALYZE owner_nalvo.orden_pago",
      "ANALYZE owner_nalvo.asientos_reng",
      "ANALYZE owner_nalvo.egresos",
      "COMMIT",
  };
  // Stops at the first failure, since later steps read the rows of earlier ones and the COMMIT is
  // the last of them.
  for (const QString& s : pasos)
    if (!ejecutar(s)) return false;
  std::printf("  generado en %.1f s\n", reloj.nsecsElapsed() / 1e9);
  return true;
}

// The cancellation to enter: 200 orders of supplier 117 (one in four with a
// retention), recorded under its number with 200 vouchers drawn on the bank
// accounts, as the recording leaves it before the entry.
bool prepararCancelacion() {
  // Needs bench_cuentas in this session. The deletes clear an earlier cancellation of the same
  // number, details before the orders and the orders before their header. Every fourth order
  // withholds 450: order 900004 totals 15004 and pays 14554, and the deductions series 4, 8, ...
  // 200 hits exactly those 50 orders. Each voucher takes its order's net amount, so vouchers and
  // net orders both add up to 2,997,600, which the entry relies on to balance.
  const QStringList pasos = {
      "DELETE FROM owner_nalvo.retenciones WHERE ejercicio=2026 AND nro_cance=" + kCance,
      "DELETE FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=" + kCance,
      "DELETE FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='REPAD' AND nro_cance=" + kCance,
      "DELETE FROM owner_nalvo.orden_pago_deduc WHERE ejercicio=2026 AND nro_op BETWEEN 900001 AND 900200",
      "DELETE FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND nro_op BETWEEN 900001 AND 900200",
      "DELETE FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=" + kCance,
      "INSERT INTO owner_nalvo.egresos (ejercicio, nro_cance, estado, cod_prov, tipo_cance) VALUES (2026, " + kCance +
          ", 'N', 117, 'P')",
      "INSERT INTO owner_nalvo.orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, "
      "importe_liquido, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado) "
      "SELECT 2026, 900000 + g, " + kCance + ", 117, DATE '2026-03-01', 15000 + g, 15000 + g - CASE WHEN g % 4 = 0 "
      "THEN 450 ELSE 0 END, CASE WHEN g % 4 = 0 THEN 450 ELSE 0 END, 'DEC', g || '/2026', 'C', 'S' "
      "FROM generate_series(1, " + QString::number(kOrdenes) + ") g",
      "INSERT INTO owner_nalvo.orden_pago_deduc (ejercicio, nro_op, codigo_deduc, comprob_deduc, importe_reten, cuenta) "
      "SELECT 2026, 900000 + g, 3, 'IIBB-' || g, 450, '211490003' FROM generate_series(4, " + QString::number(kOrdenes) +
          ", 4) g",
      "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, "
      "banco, sucursal, cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, importe, estado) "
      "SELECT 2026, " + kCance + ", 'C', 17, DATE '2026-03-02', DATE '2026-03-02', c.cuenta, c.cod_banco, "
      "c.num_sucursal, c.nro_cuenta, 'REPA', " + kCance + ", 'CM', 60000000 + o.nro_op, o.importe_liquido, 1 "
      "FROM owner_nalvo.orden_pago o JOIN bench_cuentas c ON c.i = o.nro_op % (SELECT count(*) FROM bench_cuentas) "
      "WHERE o.ejercicio = 2026 AND o.nro_cance = " + kCance,
  };
  for (const QString& s : pasos)
    if (!ejecutar(s)) return false;
  // Runs once the orders and vouchers exist, and the statistics are refreshed only if it succeeds.
  // Nothing is committed here: main's final ROLLBACK removes the whole cancellation.
  return FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::CalificarConOwner("Agregar_Cancelacion") + " (2026," + kCance +
                                   "," + kCance + ",'P')") &&
         ejecutar("ANALYZE owner_nalvo.orden_pago");
}

// The same rows the routine writes, in one statement without its checks.
const QString kConjunto = QStringLiteral(
    "WITH numero AS (UPDATE owner_nalvo.secuencias SET valor = valor + 1 WHERE dominio = 'ASIENTO_LUP\\2026' "
    "RETURNING valor - 1 AS asiento), "
    "cabecera AS (INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien) "
    "SELECT 2026, asiento, DATE '2026-03-02', 'Para registrar la cancelación 900000/2026', 'Tesorería Municipal', 'C', 'A' "
    "FROM numero RETURNING asiento), "
    "lineas AS (SELECT cuenta, sum(importe) AS neto FROM ("
    "SELECT '211110003'::varchar AS cuenta, (SELECT sum(importe_liquido) FROM owner_nalvo.orden_pago WHERE ejercicio=2026 "
    "AND nro_cance=900000) + (SELECT coalesce(sum(importe), 0) FROM owner_nalvo.retenciones WHERE ejercicio=2026 AND "
    "nro_cance=900000) AS importe "
    "UNION ALL SELECT cuenta, -importe FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=900000 "
    "UNION ALL SELECT cuenta, -importe FROM owner_nalvo.retenciones WHERE ejercicio=2026 AND nro_cance=900000) x "
    "GROUP BY cuenta HAVING sum(importe) <> 0), "
    "renglones AS (INSERT INTO owner_nalvo.asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, "
    "importe_haber, tipo_ref, nro_ref) SELECT 2026, c.asiento, row_number() OVER (ORDER BY l.neto < 0, l.cuenta), l.cuenta, "
    "greatest(l.neto, 0), greatest(-l.neto, 0), 'REPA', '900000' FROM cabecera c, lineas l) "
    "UPDATE owner_nalvo.comprobantes SET asiento = (SELECT asiento FROM cabecera) WHERE ejercicio=2026 AND nro_cance=900000");

// Median of the runs, each rolled back to a savepoint so that every run
// starts from the same rows.
template <class Operacion>
double mediana(Operacion&& operacion) {
  // Times in milliseconds.
  std::vector<double> tiempos;
  for (int i = 0; i < kRepeticiones; ++i) {
    // Set before the clock starts, so that neither the savepoint nor its rollback counts in the
    // time.
    ejecutar("SAVEPOINT bench_asiento");
    QElapsedTimer reloj;
    reloj.start();
    // A failed run ends the measurement at once, with -1 in place of a time.
    if (!operacion()) return -1;
    tiempos.push_back(reloj.nsecsElapsed() / 1e6);
    // Also undoes the advance of the entry number, because secuencias is an ordinary table and not
    // a database sequence; kConjunto therefore takes the same number in every run.
    ejecutar("ROLLBACK TO SAVEPOINT bench_asiento");
  }
  std::sort(tiempos.begin(), tiempos.end());
  return tiempos[tiempos.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The raw pointer is taken before the move hands ownership over, so that the messages gathered
  // during the runs can still be read at the end.
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  auto* mensajes = guion.get();
  plataforma::instalarInteraccion(std::move(guion));
  // An argument that is not a number reads as 0, which no count falls below, so the year is then
  // used as it stands.
  const long comprobantes = argc > 1 ? std::atol(argv[1]) : 1000000;
  if (!medicion::conectarPrincipal(QStringLiteral("bench_tesoreria"))) return 1;

  // Counts all the vouchers of the year, whether generated or loaded before.
  if (valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026").toLong() < comprobantes) {
    if (!generar(comprobantes)) return 1;
  } else {
    // Temporary tables end with their session, so a run that finds the year already filled has to
    // rebuild this one for prepararCancelacion. Keep the query equal to the one in generar.
    // bench_prov is not needed here, as the supplier and the beneficiary of the measured
    // cancellation are fixed.
    ejecutar("CREATE TEMP TABLE bench_cuentas AS SELECT row_number() OVER (ORDER BY cuenta) - 1 AS i, cuenta, cod_banco, "
             "num_sucursal, nro_cuenta FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cta_banco='S' "
             "AND cta_fisica='S' AND totalizadora='N'");
  }
  if (!prepararCancelacion()) return 1;

  // Built once, outside the clock.
  const QString llamada = Func_NalvoOwner::CalificarConOwner("Qmb_RP_Asiento_Comprobantes") + " (2026, " + kCance +
                          ", 1, '', 99999999)";
  const double rutina = mediana([&] { return FyG_Nalvo::EjecutarSQLSTP(llamada); });
  // Starts from the same rows as the routine, whose runs were rolled back. The statement debits
  // net orders plus retentions and credits each voucher and retention to its account, so the nets
  // add up to zero. The sign of each net picks the column: -14554 becomes debit 0 and credit
  // 14554, and debits are numbered first.
  const double conjunto = mediana([&] { return ejecutar(kConjunto); });
  // Read before the ROLLBACK, which takes the vouchers of the cancellation away.
  const QString lineas = valor("SELECT count(DISTINCT cuenta) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                               "nro_cance=" + kCance);
  ejecutar("ROLLBACK");
  // Sent to stderr to keep the report on stdout apart.
  for (const QString& m : mensajes->textos()) std::fprintf(stderr, "mensaje: %s\n", qPrintable(m));

  // The voucher count is queried after the ROLLBACK, so it leaves out the 200 measured vouchers
  // and includes the generated ones, already committed.
  std::printf("Asiento de una cancelación de %d órdenes y %d comprobantes (%s cuentas pagadoras), "
              "%s comprobantes en el ejercicio; mediana de %d\n",
              kOrdenes, kOrdenes, qPrintable(lineas),
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026")), kRepeticiones);
  std::printf("  Qmb_RP_Asiento_Comprobantes : %8.2f ms\n", rutina);
  std::printf("  una sentencia de conjunto   : %8.2f ms\n", conjunto);
  // With 30 ms against 12 ms this prints 2.50x and "cumple"; exactly three times still meets the
  // target. The exit code is 0 either way.
  std::printf("  relación %.2fx (objetivo: hasta 3x) %s\n", rutina / conjunto, rutina <= 3 * conjunto ? "cumple" : "NO CUMPLE");
  return 0;
}
