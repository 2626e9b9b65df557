// The bank book and the reconciliation balances on the large municipality
// (scripts/db --volumen N: about 1,000,000 payment vouchers, 100,000
// transfer and retention vouchers, 50,000 deposits and 200,000 statement
// lines at N = 100), each against the same work done the plainest way on
// the same open connection, in alternated rounds:
//  1. the bank book of the year for every bank account (QMB_GENERAR_LIBRO_-
//     BANCO as task 185 calls it, values bound) against one INSERT ...
//     SELECT of the same movements into the same work table; target within
//     2x, under 30 s;
//  2. the same for the busiest account; target within 2x, under 3 s;
//  3. the first page of a book of about 20,000 rows (one account, from the
//     first day of the year to the day that gives that many) through the
//     filter window's "&Imprimir": checks, fill, count, 275 answered, the
//     report's query and layout, the first page drawn; target under 2 s;
//  3b. the year's book of the busiest account through the same window up to
//     its first preview page / one SELECT bringing every row of it with its
//     running balance (a window function) to the client in the book's
//     order; target within 1.5x, under 3 s;
//  4. the reconciliation balances of the account with most statement lines
//     (QMB_GENERAR_SALDOS_CONCILIA_V2 as task 110 calls it, the year, every
//     item) against one INSERT ... SELECT of the same items and balance;
//     target within 2x, under 5 s.
// Every round is rolled back, and the dead rows it leaves in the book's
// work table are vacuumed before the next (untimed).
//
// Needs PG* variables pointing at a cluster whose template (QB_PLANTILLA,
// else PGDATABASE, else qb_plantilla) holds the schema and the demo, as a
// superuser; the first run makes qb_caja_<N> from it (a few minutes), later
// runs find it.
//   bench_libro_bancos [N]     default 100
//   bench_libro_bancos N anio  only 3b, the year's book to its first page

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "platform/Interaccion.h"
#include "platform/informes/DocumentoInforme.h"
#include "platform/informes/MotorInforme.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/listings/InformesBancarios.h"
#include "treasury/listings/frmFiltroLibroBancos.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

namespace {

using medicion::ejecutar;
using medicion::valor;

// The movements of the physical bank accounts of 2026 registered between
// two dates (of one account when `cuenta` is not empty), the plainest way.
QByteArray libroPlano(const QString& cuenta, const QString& desde, const QString& hasta) {
  return QStringLiteral(
             "DELETE FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario = 1;"
             " INSERT INTO owner_nalvo.qmb_tmp_libro_bcos (usuario, ejercicio, banco, sucursal, cuenta, cuenta_log, fecha,"
             " fecha_doc, tipo, origen_tipo_orden, origen_tipo, origen_nro, docu_tipo, docu_nro, descripcion, ingreso,"
             " egreso, saldo)"
             " SELECT 1, 2026, l.cod_banco, l.num_sucursal, l.nro_cuenta, m.cuenta, m.fecha, m.fecha_doc,"
             " CASE WHEN m.ingreso <> 0 THEN 'I' ELSE 'E' END, m.orden_tipo, m.origen_tipo, m.origen_nro, m.docu_tipo,"
             " m.docu_nro, CASE WHEN m.sin_movimiento THEN left(m.descripcion || ' (reemplazo en la misma cuenta, sin"
             " movimiento de fondos)', 200) ELSE m.descripcion END, CASE WHEN m.sin_movimiento THEN 0 ELSE m.ingreso END,"
             " CASE WHEN m.sin_movimiento THEN 0 ELSE m.egreso END,"
             " CASE WHEN m.sin_movimiento THEN 0 ELSE m.ingreso - m.egreso END"
             " FROM owner_nalvo.qmb_vis_movimientos_banco m JOIN owner_nalvo.lup_cuentas l ON l.ejercicio = m.ejercicio"
             " AND l.cuenta = m.cuenta WHERE m.ejercicio = 2026 AND l.cta_fisica = 'S' AND l.cta_banco = 'S'"
             " AND l.cod_banco IS NOT NULL AND m.confirmado = 'S' AND m.fecha >= DATE '%2' AND m.fecha < DATE '%3' + 1%1")
      .arg(cuenta.isEmpty() ? QString() : QStringLiteral(" AND m.cuenta = '%1'").arg(cuenta), desde, hasta)
      .toUtf8();
}

// The reconciliation balances of bank account number `numero` for 2026 up
// to `hasta`, every item, the plainest way: the account's ledger accounts
// taken first as one array (so that each branch of the movements' view
// reads only theirs), the movements read once.
QByteArray saldosPlanos(const QString& numero, const QString& hasta) {
  const QString libro = QStringLiteral(
      "(SELECT mv.* , (mv.origen_tipo = 'APERT' OR (mv.conciliado IN ('A', 'M') AND mv.fecha_concilia IS"
      " NOT NULL AND mv.fecha_concilia < DATE '%2' + 1)) AS ok FROM owner_nalvo.qmb_vis_movimientos_banco mv"
      " WHERE mv.ejercicio = 2026 AND mv.cuenta = ANY (ARRAY(SELECT l.cuenta FROM owner_nalvo.lup_cuentas l"
      " WHERE l.ejercicio = 2026 AND l.nro_cuenta = '%1' AND l.cta_fisica = 'S')) AND mv.confirmado = 'S'"
      " AND NOT (mv.origen_tipo = 'CIERR') AND mv.fecha >= DATE '2026-01-01' AND mv.fecha < DATE '%2' + 1)")
                             .arg(numero, hasta);
  const QString resumen = QStringLiteral(
      "(SELECT l.*, r.numero AS resumen, t.descripcion AS tipo_desc FROM owner_nalvo.qmb_resumenes_bancarios r JOIN"
      " owner_nalvo.qmb_resumenes_bancarios_mov l ON l.numero = r.numero LEFT JOIN owner_nalvo.qmb_tipo_movimientos_conc t"
      " ON t.codigo = l.cod_mov WHERE r.cuenta_ban = '%1' AND l.fecha < DATE '%2' + 1 AND NOT (l.estado IN ('A', 'M')"
      " AND l.fecha_concilia IS NOT NULL AND l.fecha_concilia < DATE '%2' + 1))")
                              .arg(numero, hasta);
  return QStringLiteral(
             "DELETE FROM owner_nalvo.tmp_qmb_saldos_conciliacion WHERE usuario = 1;"
             " INSERT INTO owner_nalvo.tmp_qmb_saldos_conciliacion (usuario, orden, tipo_item, fecha, comprob_tipo,"
             " comprob_nro, descripcion, importe)"
             " WITH m AS MATERIALIZED %1, s AS MATERIALIZED %2,"
             " i AS (SELECT 2 AS orden, 'EMITIDO' AS tipo_item, fecha, docu_tipo AS comprob_tipo, docu_nro::text AS"
             " comprob_nro, coalesce(origen_tipo || ' ' || origen_nro || ' - ', '') || descripcion AS descripcion, egreso"
             " AS importe FROM m WHERE NOT ok AND egreso > 0"
             " UNION ALL SELECT 2, 'CREDBCO', fecha, comprob_tipo, comprob_nro, 'Resumen ' || resumen || ' ítem ' ||"
             " orden || coalesce(' - ' || tipo_desc, ''), credito FROM s WHERE credito > 0"
             " UNION ALL SELECT 4, 'DEPOSITO', fecha, docu_tipo, docu_nro::text, coalesce(origen_tipo || ' ' ||"
             " origen_nro || ' - ', '') || descripcion, ingreso FROM m WHERE NOT ok AND ingreso > 0"
             " UNION ALL SELECT 4, 'DEBBCO', fecha, comprob_tipo, comprob_nro, 'Resumen ' || resumen || ' ítem ' ||"
             " orden || coalesce(' - ' || tipo_desc, ''), debito FROM s WHERE debito > 0),"
             " b AS (SELECT coalesce(sum(ingreso - egreso), 0) AS saldo FROM m),"
             " t AS (SELECT coalesce(sum(importe) FILTER (WHERE orden = 2), 0) AS mas, coalesce(sum(importe) FILTER"
             " (WHERE orden = 4), 0) AS menos FROM i)"
             " SELECT 1, orden, tipo_item, fecha, comprob_tipo, comprob_nro, descripcion, importe FROM i"
             " UNION ALL SELECT 1, 1, 'SALDO', DATE '%3', NULL, NULL, 'Saldo según libros', saldo FROM b"
             " UNION ALL SELECT 1, 3, 'TOTMAS', DATE '%3', NULL, NULL, 'Total a sumar', mas FROM t"
             " UNION ALL SELECT 1, 5, 'TOTMEN', DATE '%3', NULL, NULL, 'Total a restar', menos FROM t"
             " UNION ALL SELECT 1, 6, 'TOTFIN', DATE '%3', NULL, NULL, 'Saldo según banco conciliado', saldo + mas - menos"
             " FROM b, t")
      .arg(libro, resumen, hasta)
      .toUtf8();
}

// Every round is rolled back, which leaves its rows in the work table as
// dead rows (1,288,988 for the book of every account): the next round of
// either side would pay for reading past them, as no clerk's run does once
// autovacuum has passed. They go before each round, untimed.
// VACUUM runs outside the block the program's connection keeps open.
void limpiarLibro(PGconn* pg) {
  for (const char* sql : {"ROLLBACK", "VACUUM owner_nalvo.qmb_tmp_libro_bcos"}) {
    PGresult* r = PQexec(pg, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) medicion::fallo("%s: %s\n", sql, PQerrorMessage(pg));
    PQclear(r);
  }
  ConexionPrincipal->reanudar();
}

bool llenarLibro(const QString& cuenta, const QDate& desde, const QDate& hasta) {
  using namespace InformesBancarios;
  return EjecutarRutina(QStringLiteral("QMB_GENERAR_LIBRO_BANCO"),
                        {"numeric", "numeric", "date", "date", "text", "text", "text", "text"},
                        {Numero(1), Numero(2026), Fecha(desde), Fecha(hasta), Texto(cuenta), Texto(QStringLiteral("N")),
                         Texto(QStringLiteral("N")), Texto(QStringLiteral("N"))});
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const bool soloAnio = argc > 2 && qstrcmp(argv[2], "anio") == 0;
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::sesionEnVolumen(QStringLiteral("qb_caja"), n, QStringLiteral("Quimbalda|bench|libro_bancos|0"))) return 1;
  // The report engine reads the project's templates.
  RutaInstalacion = medicion::raizProyecto() + QStringLiteral("/reports");
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const QDate desde(2026, 1, 1);
  const QDate hasta = std::min(QDate(2026, 12, 31), QDate::currentDate());
  const QString hastaTexto = hasta.toString(QStringLiteral("yyyy-MM-dd"));

  const QString movimientos = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026"));
  if (movimientos.toLongLong() < 5000LL * n) {
    medicion::fallo("hay %s comprobantes: cargue la base con scripts/db --volumen N\n", qPrintable(movimientos));
    return 1;
  }
  // The busiest account of the year.
  const QString cuenta = valor(QStringLiteral(
      "SELECT m.cuenta FROM owner_nalvo.qmb_vis_movimientos_banco m JOIN owner_nalvo.lup_cuentas l ON"
      " l.ejercicio=m.ejercicio AND l.cuenta=m.cuenta WHERE m.ejercicio=2026 AND l.cta_fisica='S' AND l.cta_banco='S'"
      " AND l.cod_banco IS NOT NULL GROUP BY m.cuenta ORDER BY count(*) DESC, m.cuenta LIMIT 1"));
  ejecutar(QStringLiteral("ROLLBACK"));

  // 1 and 2. The book of the year, every account and the busiest.
  const QString resumenLibro = QStringLiteral(
      "SELECT count(*) FILTER (WHERE tipo <> 'S') || '/' || coalesce(sum(ingreso - egreso) FILTER (WHERE tipo <> 'S'),"
      " 0) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario=1");
  const auto libro = [&](const QString& c, QString& programa, QString& plano) {
    return medicion::alternar(
        [&] {
          limpiarLibro(pg);
          bool ok = false;
          const double s = medicion::segundos([&] { ok = llenarLibro(c, desde, hasta); });
          if (!ok) medicion::fallo("QMB_GENERAR_LIBRO_BANCO falló\n");
          programa = valor(resumenLibro);
          ejecutar(QStringLiteral("ROLLBACK"));
          return s;
        },
        [&] {
          limpiarLibro(pg);
          const double s = medicion::sql(pg, libroPlano(c, QStringLiteral("2026-01-01"), hastaTexto));
          ConexionPrincipal->reanudar();
          plano = valor(resumenLibro);
          ejecutar(QStringLiteral("ROLLBACK"));
          return s;
        },
        5);
  };
  QString todasPrograma, todasPlano, unaPrograma, unaPlano;
  medicion::Rondas todas, una;
  if (!soloAnio) {
    todas = libro(QString(), todasPrograma, todasPlano);
    una = libro(cuenta, unaPrograma, unaPlano);
  }
  if (!soloAnio && (todasPrograma != todasPlano || unaPrograma != unaPlano || todasPrograma.isEmpty()))
    medicion::fallo("los movimientos difieren: %s / %s; %s / %s\n", qPrintable(todasPrograma), qPrintable(todasPlano),
                    qPrintable(unaPrograma), qPrintable(unaPlano));

  // 3. The first page of a book of about 20,000 rows through the window.
  const QString hastaPagina = valor(QStringLiteral(
      "SELECT coalesce(max(dia), DATE '%2')::text FROM (SELECT fecha::date AS dia, sum(count(*)) OVER (ORDER BY"
      " fecha::date) AS acumulado FROM owner_nalvo.qmb_vis_movimientos_banco WHERE ejercicio=2026 AND cuenta='%1' AND"
      " confirmado='S' GROUP BY fecha::date) x WHERE acumulado <= 20000").arg(cuenta, hastaTexto));
  ejecutar(QStringLiteral("ROLLBACK"));
  std::vector<double> primeraPagina;
  long long filasPagina = 0, filasAnio = 0;
  int paginas = 0, paginasAnio = 0;
  medicion::Rondas anio;
  std::vector<double> hastaCuentaAnio;  // to the page count, as the preview waited for before
  {
    frmFiltroLibroBancos filtro(false);
    filtro.show();
    QApplication::processEvents();
    filtro.MtbDesde[frmFiltroLibroBancos::kCuentaContable]->setText(cuenta);
    filtro.DtbDesdeAux5->setValue(desde);
    // "&Imprimir" up to the first preview page drawn: seconds.
    const auto hastaPrimeraPagina = [&](const QDate& hastaLibro, int& cantidad, long long& filas,
                                        std::vector<double>* hastaCuenta = nullptr) {
      filtro.DtbHastaAux5->setValue(hastaLibro);
      limpiarLibro(pg);
      QElapsedTimer reloj;
      bool vista = false;
      double s = 0;
      guion->respuestasMensaje.push_back(plataforma::RespSi);
      guion->guionesModales.push_back([&](QDialog& d) {
        auto doc = Func_NalvoImpresion::RptActivo().documento();
        vista = doc && !doc->imagenPagina(0, 96.0 / 25.4).isNull();
        s = reloj.nsecsElapsed() / 1e9;
        // The count once every page is laid out (after the clock).
        cantidad = Func_NalvoImpresion::RptActivo().cantidadPaginas();
        if (hastaCuenta) hastaCuenta->push_back(reloj.nsecsElapsed() / 1e9);
        d.reject();
        return 0;
      });
      reloj.start();
      filtro.ImprimirLibro();
      if (!vista) medicion::fallo("la vista del libro no mostró su primera página\n");
      filas = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_libro_bcos WHERE usuario=1")).toLongLong();
      ejecutar(QStringLiteral("ROLLBACK"));
      return s;
    };
    const QDate finPagina = QDate::fromString(hastaPagina, QStringLiteral("yyyy-MM-dd"));
    for (int i = 0; i < (soloAnio ? 0 : medicion::kRondas); ++i) primeraPagina.push_back(hastaPrimeraPagina(finPagina, paginas, filasPagina));

    // 3b. The year's book of the busiest account (task 185) up to its first
    // preview page, against one SELECT that brings every row of it with its
    // running balance (a window function) to the client.
    // In the book's order, with its amounts: a document annulled on a day
    // it pays at its first voucher (one window by document), a replacement
    // on its own account without amounts.
    const QByteArray saldoCorrido =
        QStringLiteral(
            "SELECT x.fecha, x.fecha_doc, x.origen_tipo, x.origen_nro, x.docu_tipo, x.docu_nro, x.descripcion,"
            " x.ingreso, x.egreso, sum(x.ingreso - x.egreso) OVER (ORDER BY x.fecha, x.clase, x.orden_tipo,"
            " x.primero::bigint, x.docu_nro::bigint, x.anulacion, (CASE WHEN x.anulacion = 1 THEN -x.origen_nro ELSE"
            " x.origen_nro END)::bigint ROWS UNBOUNDED PRECEDING) AS saldo"
            " FROM (SELECT m.*, CASE WHEN max(m.anulacion) OVER d = 1 THEN min(m.origen_nro) OVER d ELSE m.origen_nro"
            " END AS primero FROM (SELECT m.fecha, m.fecha_doc, m.origen_tipo, m.origen_nro, m.docu_tipo, m.docu_nro,"
            " CASE WHEN m.sin_movimiento THEN left(m.descripcion || ' (reemplazo en la misma cuenta, sin movimiento de"
            " fondos)', 200) ELSE m.descripcion END AS descripcion, CASE WHEN m.sin_movimiento THEN 0 ELSE m.ingreso"
            " END AS ingreso, CASE WHEN m.sin_movimiento THEN 0 ELSE m.egreso END AS egreso, m.orden_tipo,"
            " m.anulacion, CASE WHEN m.ingreso <> 0 AND m.anulacion = 0 THEN 1 ELSE 2 END AS clase,"
            " CASE WHEN m.docu_tipo = 'AS' THEN m.origen_nro ELSE m.docu_nro END AS documento"
            " FROM owner_nalvo.qmb_vis_movimientos_banco m WHERE m.ejercicio = 2026 AND m.cuenta = '%1'"
            " AND m.confirmado = 'S' AND m.fecha >= DATE '2026-01-01' AND m.fecha < DATE '%2' + 1) m"
            " WINDOW d AS (PARTITION BY m.fecha, m.clase, m.orden_tipo, m.docu_tipo COLLATE \"C\","
            " m.documento::bigint)) x ORDER BY x.fecha, x.clase, x.orden_tipo, x.primero::bigint, x.docu_nro::bigint,"
            " x.anulacion, (CASE WHEN x.anulacion = 1 THEN -x.origen_nro ELSE x.origen_nro END)::bigint")
            .arg(cuenta, hastaTexto)
            .toUtf8();
    anio = medicion::alternar([&] { return hastaPrimeraPagina(hasta, paginasAnio, filasAnio, &hastaCuentaAnio); },
                              [&] {
                                const double s = medicion::sql(pg, saldoCorrido);
                                ConexionPrincipal->reanudar();
                                return s;
                              },
                              5);
    filtro.close();
  }
  const auto imprimirAnio = [&] {
    medicion::imprimirTiempos("primera página del libro del año, cuenta más movida", anio.programa);
    medicion::imprimirTiempos("  SELECT con el saldo corrido (ventana), todas las filas", anio.vara);
    medicion::imprimirRelacion("primera página del año/SELECT con ventana", anio.relaciones(), 1.5);
    medicion::imprimirTiempos("  hasta contar todas sus páginas (referencia)", hastaCuentaAnio);
    std::printf("  (%lld filas, %d páginas; objetivo: primera página < 3 s)\n", filasAnio, paginasAnio);
  };

  if (soloAnio) {
    std::printf("Libro bancos del año, cuenta %s, primera página de la vista previa:\n", qPrintable(cuenta));
    imprimirAnio();
    ConexionAuxiliar.reset();
    ConexionAuditoria.reset();
    ConexionPrincipal.reset();
    return 0;
  }

  // 4. The reconciliation balances of the account with most statement lines.
  const QString numero = valor(QStringLiteral(
      "SELECT r.cuenta_ban FROM owner_nalvo.qmb_resumenes_bancarios r JOIN owner_nalvo.qmb_resumenes_bancarios_mov m ON"
      " m.numero=r.numero JOIN owner_nalvo.lup_cuentas l ON l.ejercicio=2026 AND l.nro_cuenta=r.cuenta_ban AND"
      " l.cta_fisica='S' GROUP BY r.cuenta_ban ORDER BY count(*) DESC LIMIT 1"));
  const QString lineasResumen = valor(QStringLiteral(
      "SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios r JOIN owner_nalvo.qmb_resumenes_bancarios_mov m ON"
      " m.numero=r.numero WHERE r.cuenta_ban='%1'").arg(numero));
  ejecutar(QStringLiteral("ROLLBACK"));
  const QString resumenSaldos = QStringLiteral(
      "SELECT count(*) || '/' || sum(importe) FILTER (WHERE tipo_item='TOTFIN') FROM"
      " owner_nalvo.tmp_qmb_saldos_conciliacion WHERE usuario=1");
  QString saldosPrograma, saldosPlano;
  const medicion::Rondas saldos = medicion::alternar(
      [&] {
        using namespace InformesBancarios;
        bool ok = false;
        const double s = medicion::segundos([&] {
          ok = EjecutarRutina(QStringLiteral("QMB_GENERAR_SALDOS_CONCILIA_V2"),
                              {"numeric", "date", "date", "text", "numeric", "numeric", "date", "text", "text", "date",
                               "date", "numeric"},
                              {Numero(1), Fecha(desde), Fecha(hasta), Texto(numero), Texto(QStringLiteral("0")),
                               Numero(1), Fecha(hasta), Texto(QStringLiteral("S")), Texto(QStringLiteral("N")),
                               std::nullopt, std::nullopt, Numero(2026)});
        });
        if (!ok) medicion::fallo("QMB_GENERAR_SALDOS_CONCILIA_V2 falló\n");
        saldosPrograma = valor(resumenSaldos);
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      },
      [&] {
        const double s = medicion::sql(pg, saldosPlanos(numero, hastaTexto));
        ConexionPrincipal->reanudar();
        saldosPlano = valor(resumenSaldos);
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      });
  if (saldosPrograma.isEmpty() || saldosPrograma != saldosPlano)
    medicion::fallo("los saldos de conciliación difieren: %s / %s\n", qPrintable(saldosPrograma),
                    qPrintable(saldosPlano));

  std::printf("Libro bancos y conciliación (%s comprobantes de pago del año):\n", qPrintable(movimientos));
  medicion::imprimirRelacion("libro del año, todas las cuentas/INSERT ... SELECT", todas.relaciones(), 2.0);
  medicion::imprimirTiempos("libro del año, todas las cuentas (< 30 s)", todas.programa);
  medicion::imprimirTiempos("  el mismo por INSERT ... SELECT", todas.vara);
  medicion::imprimirRelacion("libro del año de la cuenta más movida/INSERT", una.relaciones(), 2.0);
  medicion::imprimirTiempos("libro del año de la cuenta más movida (< 3 s)", una.programa);
  std::printf("  (movimientos/neto: todas %s; cuenta %s: %s)\n", qPrintable(todasPrograma), qPrintable(cuenta),
              qPrintable(unaPrograma));
  medicion::imprimirTiempos("primera página de un libro (< 2 s)", primeraPagina);
  std::printf("  (%lld filas hasta el %s, %d páginas)\n", filasPagina, qPrintable(hastaPagina), paginas);
  imprimirAnio();
  medicion::imprimirRelacion("saldos de conciliación/INSERT ... SELECT", saldos.relaciones(), 2.0);
  medicion::imprimirTiempos("saldos de conciliación de una cuenta (< 5 s)", saldos.programa);
  std::printf("  (cuenta bancaria %s, %s líneas de resumen; filas/saldo final %s)\n", qPrintable(numero),
              qPrintable(lineasResumen), qPrintable(saldosPrograma));
  for (const QString& t : guion->textos()) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
