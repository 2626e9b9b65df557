// The year's treasury balance sheet and general ledger on the large
// municipality (scripts/db --volumen N; about 1,000,000 vouchers with their
// entries at N = 100):
// - the balance sheet of the whole year with the default depths through
//   QMB_BAL_GENERAR_BALANCE, as the window calls it (bound values, the
//   execution layer), against one set-based INSERT ... SELECT of the same
//   section sums over the same entries on the same connection;
// - the general ledger's balances of every account of the year
//   (LUP_LIBRO_MAYOR before the year's last day), against one
//   INSERT ... SELECT of the same sums.
// Targets: within 2x and under 30 s each. Both sides are undone after each
// round. Needs PG* variables pointing at a server where the volume database
// can be made (or already is), as a superuser. Reports; never fails on time.

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "Medicion.h"
#include "startup/Globales.h"
#include "treasury/listings/InformesBancarios.h"

#include <QApplication>
#include <cstdio>
#include <libpq-fe.h>

namespace {

using medicion::ejecutar;
using medicion::valor;

double sql(PGconn* pg, const QByteArray& texto) {
  return medicion::segundos([&] {
    PGresult* r = PQexec(pg, texto.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
      medicion::fallo("libpq: %s\n", PQerrorMessage(pg));
    PQclear(r);
  });
}

// The balance sheet's sections, the plainest way: the year's closed entries
// that move a treasury account, each counterpart line summed into its
// section, and the treasury's opening and closing balances.
const char* kBalancePlano = R"(
INSERT INTO owner_nalvo.tmp_qmb_balan_quim (usuario, ejercicio, orden, codigo, descripcion, nivel, debe, haber)
WITH tes AS (
  SELECT cuenta FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND totalizadora = 'N'
     AND (cuenta LIKE '1111%' OR (cta_fisica = 'S' AND cta_banco = 'S' AND cod_banco IS NOT NULL))
), lin AS (
  SELECT r.asiento, r.cuenta, r.importe_debe AS d, r.importe_haber AS h, r.tipo_ref, a.fech_asien,
         t.cuenta IS NOT NULL AS es_tes
    FROM owner_nalvo.asientos_reng r
    JOIN owner_nalvo.asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
    LEFT JOIN tes t ON t.cuenta = r.cuenta
   WHERE r.ejercicio = 2026 AND a.est_asien = 'C'
), ent AS (
  SELECT asiento, bool_or(tipo_ref = 'APERT') AS apert FROM lin GROUP BY asiento HAVING bool_or(es_tes)
)
SELECT 1, 2026, 0, s.seccion, s.seccion, 0, sum(s.debe), sum(s.haber)
  FROM (SELECT CASE WHEN l.es_tes THEN 'T' WHEN l.cuenta LIKE '4%' THEN 'R'
                    WHEN l.cuenta LIKE '5%' OR l.cuenta LIKE '2111%' THEN 'G' ELSE 'X' END AS seccion,
               l.d AS debe, l.h AS haber
          FROM lin l JOIN ent e USING (asiento)
         WHERE NOT e.apert OR l.es_tes) s
 GROUP BY s.seccion
)";

const char* kMayorPlano = R"(
DELETE FROM owner_nalvo.tmp_mayor WHERE usuario = 1;
INSERT INTO owner_nalvo.tmp_mayor (usuario, cuenta, ejercicio, saldo_anterior)
SELECT 1, l.cuenta, l.ejercicio, coalesce(s.saldo, 0)
  FROM owner_nalvo.lup_cuentas l
  LEFT JOIN (SELECT r.cuenta, sum(r.importe_debe - r.importe_haber) AS saldo
               FROM owner_nalvo.asientos_reng r
               JOIN owner_nalvo.asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
              WHERE r.ejercicio = 2026 AND a.est_asien = 'C' AND a.fech_asien < '2026-12-31'
              GROUP BY r.cuenta) s ON s.cuenta = l.cuenta
 WHERE l.ejercicio = 2026
)";

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const QString base = QStringLiteral("qb_libros_%1").arg(n);
  if (!medicion::baseDeVolumen(base, n)) return 1;
  qputenv("PGDATABASE", base.toUtf8());
  medicion::instalarGuion();
  if (!medicion::conectarPrincipal(QStringLiteral("Quimbalda|bench|libros|0"))) return 1;
  medicion::sesionDemo();
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const QString lineas = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.asientos_reng WHERE ejercicio = 2026"));
  const QString cuentas = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026"));

  using namespace InformesBancarios;
  QString totalPrograma;
  const medicion::Rondas balance = medicion::alternar(
      [&] {
        bool ok = false;
        const double s = medicion::segundos([&] {
          ok = EjecutarRutina(QStringLiteral("QMB_BAL_GENERAR_BALANCE"),
                              {"numeric", "numeric", "date", "date", "numeric", "text", "numeric", "text", "text", "text"},
                              {Numero(1), Numero(2026), Fecha(QDate(2026, 1, 1)), Fecha(QDate(2026, 12, 31)), Numero(4),
                               Texto(QStringLiteral("GPC")), Numero(4), Texto(QStringLiteral("N")),
                               Texto(QStringLiteral("S")), Texto(QStringLiteral("N"))});
        });
        if (!ok) medicion::fallo("QMB_BAL_GENERAR_BALANCE falló\n");
        totalPrograma = valor(QStringLiteral("SELECT debe || ' / ' || haber FROM owner_nalvo.tmp_qmb_balan_quim WHERE "
                                             "usuario = 1 AND orden = 90"));
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      },
      [&] {
        const double s = sql(pg, QByteArray("DELETE FROM owner_nalvo.tmp_qmb_balan_quim WHERE usuario = 1;") + kBalancePlano);
        ejecutar(QStringLiteral("ROLLBACK"));
        ConexionPrincipal->reanudar();
        return s;
      });

  QString mayorPrograma, mayorPlano;
  const medicion::Rondas mayor = medicion::alternar(
      [&] {
        bool ok = false;
        const double s = medicion::segundos([&] {
          ok = EjecutarRutina(QStringLiteral("LUP_LIBRO_MAYOR"), {"numeric", "numeric", "date"},
                              {Numero(1), Numero(2026), Fecha(QDate(2026, 12, 31))});
        });
        if (!ok) medicion::fallo("LUP_LIBRO_MAYOR falló\n");
        mayorPrograma = valor(QStringLiteral("SELECT count(*) || ' / ' || sum(abs(saldo_anterior)) FROM "
                                             "owner_nalvo.tmp_mayor WHERE usuario = 1"));
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      },
      [&] {
        const double s = sql(pg, kMayorPlano);
        mayorPlano = valor(QStringLiteral("SELECT count(*) || ' / ' || sum(abs(saldo_anterior)) FROM "
                                          "owner_nalvo.tmp_mayor WHERE usuario = 1"));
        ejecutar(QStringLiteral("ROLLBACK"));
        ConexionPrincipal->reanudar();
        return s;
      });
  if (mayorPrograma != mayorPlano)
    medicion::fallo("los saldos del mayor difieren: %s / %s\n", qPrintable(mayorPrograma), qPrintable(mayorPlano));

  std::printf("Balance y libro mayor del año (%s renglones de asientos, %s cuentas):\n", qPrintable(lineas),
              qPrintable(cuentas));
  medicion::imprimirRelacion("balance del año/INSERT ... SELECT de las sumas", balance.relaciones(), 2.0);
  medicion::imprimirTiempos("balance del año (objetivo < 30 s)", balance.programa);
  std::printf("  (totales Debe / Haber: %s)\n", qPrintable(totalPrograma));
  medicion::imprimirRelacion("mayor de todas las cuentas/INSERT ... SELECT", mayor.relaciones(), 2.0);
  medicion::imprimirTiempos("mayor de todas las cuentas (objetivo < 30 s)", mayor.programa);
  return 0;
}
