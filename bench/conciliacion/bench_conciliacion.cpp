// Bank reconciliation on the large municipality (scripts/db --volumen N,
// db/volumen/97), each measure against the same work done the plainest way
// through libpq on the window's own open connection, in alternated rounds:
//
// - The manual reconciliation (task 108) of the main payments account
//   (account 1: about 2,000N vouchers of the five sources and 200N statement
//   lines in the year) loaded by "Mostrar" for March and for the whole year
//   / one INSERT ... SELECT of the five sources into the user's work rows
//   and the two grids' queries. Targets: within 2x; under 2 s for the month
//   and 5 s for the year.
// - On the reconciliation account (account N + 1), its first five and a half
//   months shown (about 100N rows in each grid): one pair reconciled
//   ("Modificar": check, the two marks, COMMIT, both grids read again) and
//   annulled ("Borrar", 678) / the two UPDATEs, COMMIT and the two grids'
//   queries. Targets: within 2x, under 0.5 s. The counterpart found when
//   the paired line is selected: under 100 ms.
// - The automatic reconciliation (task 107) of the reconciliation account
//   (about 200N vouchers and 170N unreconciled lines), first run and a
//   second one with nothing left to pair / one UPDATE ... FROM per table of
//   the same pairs. Targets: within 2x, first run under 10 s, second under
//   2 s.
// - A 30,000-row statement workbook into QMB_TMP_RES_BANCO_IMP (the
//   window's import and COMMIT) / COPY of the same rows. Target: within 3x,
//   under 15 s.
//
//   bench_conciliacion [N] [--sin-cargas] [--solo manual|automatica|planilla]
//     N defaults to 100; --sin-cargas skips the manual window's loads;
//     --solo runs one part alone (to profile it), the others' figures
//     printed empty
//
// Needs PG* variables pointing at a database that holds the schema and the
// demo (QB_PLANTILLA, else PGDATABASE, else qb_plantilla), as a superuser;
// the first run makes qb_conciliacion_<N> from it (a few minutes), later
// runs find it. Every mark a round writes is undone afterwards.

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "ExtractosBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Globales.h"
#include "treasury/banks/PlanillaConciliacion.h"
#include "treasury/banks/TareasBancos.h"
#include "treasury/banks/frmConciliacionAutomatica.h"
#include "treasury/banks/frmConciliacionManual.h"
#include "treasury/common/LanzadoresTesoreria.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

namespace {

using medicion::ejecutar;
using medicion::sql;
using medicion::valor;

constexpr int kFilasPlanilla = 30000;

PGconn* pg() { return static_cast<PGconn*>(ConexionPrincipal->nativo()); }

// The window's side works as the demo clerk's login (the routines mark the
// work rows of the session's user); the yardstick and the clean-up as the
// administrator the benchmark connected as.
void comoDemo(bool demo) {
  ejecutar(demo ? QStringLiteral("SET SESSION AUTHORIZATION \"DEMO\"") : QStringLiteral("RESET SESSION AUTHORIZATION"));
  ejecutar(QStringLiteral("COMMIT"));
}

// A bank account of the volume: its number at the bank and its ledger
// accounts as an array literal.
struct Cuenta {
  QString nro;
  QString cuentas;
};

Cuenta cuentaDeVolumen(int i) {
  Cuenta c;
  c.nro = QStringLiteral("%1/%2").arg(1000000 + i * 37).arg(i % 10);
  c.cuentas = valor(QStringLiteral("SELECT 'ARRAY[' || string_agg(DISTINCT quote_literal(cuenta), ',') || ']::varchar[]'"
                                   " FROM owner_nalvo.lup_cuentas WHERE nro_cuenta = '%1' AND cta_banco = 'S'")
                        .arg(c.nro));
  return c;
}

// The row (1-based) of a grid's recordset whose field `campo` reads
// `texto` (and `campo2` reads `texto2`, when given); 0 when none.
int filaDe(ClaseForm* c, const QString& campo, const QString& texto, const QString& campo2 = {},
           const QString& texto2 = {}) {
  plataforma::Recordset* rs = c->pfrecPrincipal();
  if (!rs || !rs->abierto()) return 0;
  const int antes = rs->AbsolutePosition();
  int hallada = 0;
  for (int k = 1; k <= rs->RecordCount() && hallada == 0; ++k) {
    rs->setAbsolutePosition(k);
    if (rs->campo(campo).texto() == texto && (campo2.isEmpty() || rs->campo(campo2).texto() == texto2)) hallada = k;
  }
  if (antes > 0) rs->setAbsolutePosition(antes);
  return hallada;
}

int filas(frmConciliacionManual& v, int i) {
  plataforma::Recordset* rs = v.clItems(i)->pfrecPrincipal();
  return rs && rs->abierto() ? rs->RecordCount() : 0;
}

// Row `fila` (1-based) of grid `i` made current, as a click makes it.
void elegir(frmConciliacionManual& v, int i, int fila) {
  QTableView* g = v.Grillas[size_t(i)];
  while (g->model()->canFetchMore({})) g->model()->fetchMore({});
  int columna = 0;
  while (g->isColumnHidden(columna)) ++columna;
  g->selectionModel()->setCurrentIndex(g->model()->index(fila - 1, columna), QItemSelectionModel::ClearAndSelect);
  QApplication::processEvents();
}

// The filter of the manual window: the account as the list of bank
// accounts fills it (number, ledger account, bank, branch), the period;
// "Mostrar" not yet.
void filtrar(frmConciliacionManual& v, const QString& nro, const QDate& desde, const QDate& hasta) {
  const QStringList c = valor(QStringLiteral("SELECT cuenta || '|' || cod_banco || '|' || num_sucursal FROM"
                                             " owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND nro_cuenta = '%1'"
                                             " AND cta_banco = 'S' ORDER BY cuenta LIMIT 1")
                                .arg(nro))
                            .split('|');
  if (c.size() != 3) medicion::fallo("la cuenta %s no está en el plan\n", qPrintable(nro));
  v.bRecargaPorFiltro = false;
  v.Mtb[2]->setText(nro);
  v.Mtb[3]->setText(c.value(0));
  v.Ctb[0]->setText(c.value(1));
  v.Ctb[1]->setText(c.value(2));
  v.bRecargaPorFiltro = true;
  v.Dtb[4]->setValue(desde);
  v.Dtb[5]->setValue(hasta);
  v.DtbAux0->setValue(QDate::currentDate());
}

// The two grids' queries as the window sends them, for the yardstick.
QByteArray gridsSQL(const QString& nro, const QDate& desde, const QDate& hasta) {
  return QStringLiteral(
             "SELECT fecha_de_registro fecha_r, fecha_docu fecha_d, origen_tipo, origen_nro, ingreso, egreso,"
             " descr_conciliado, conciliado, nro_resumen, docu_tipo, docu_nro, ejercicio, cuenta, clave,"
             " estado_comprob, fecha_concilia FROM owner_nalvo.tmp_qmb_comprob_concilmanu_v2 WHERE usuario = 1"
             " ORDER BY fecha_d, fecha_r, origen_tipo, origen_nro, ingreso;"
             " SELECT reng.orden, reng.fecha, reng.numero, reng.comprob_tipo, reng.comprob_nro,"
             " descr.descripcion AS descr_movimiento, CAST(NULLIF(reng.debito, 0) AS numeric(15,2)) AS debito,"
             " CAST(NULLIF(reng.credito, 0) AS numeric(15,2)) AS credito,"
             " CASE reng.estado WHEN 'M' THEN 'C.Man' WHEN 'A' THEN 'C.Aut' END AS descr_estado, reng.origen_tipo,"
             " reng.origen_nro, reng.estado AS conciliado, owner_nalvo.qmb_clave_conciliacion(reng.origen_tipo,"
             " reng.origen_nro, CASE WHEN reng.credito = 0 THEN reng.debito ELSE reng.credito END) AS clave,"
             " reng.fecha_concilia FROM owner_nalvo.qmb_resumenes_bancarios crb"
             " JOIN owner_nalvo.qmb_resumenes_bancarios_mov reng ON crb.numero = reng.numero"
             " LEFT JOIN owner_nalvo.qmb_tipo_movimientos_conc descr ON reng.cod_mov = descr.codigo"
             " WHERE reng.fecha >= '%2' AND reng.fecha < DATE '%3' + 1 AND crb.cuenta_ban = '%1'"
             " ORDER BY reng.numero, reng.orden")
      .arg(nro, desde.toString(Qt::ISODate), hasta.toString(Qt::ISODate))
      .toUtf8();
}

// The listing of the five sources as one INSERT ... SELECT into the user's
// work rows (the user's rows deleted first), for the yardstick.
QByteArray listadoSQL(const Cuenta& c, const QDate& desde, const QDate& hasta) {
  return QStringLiteral(
             "DELETE FROM owner_nalvo.tmp_qmb_comprob_concilmanu_v2 WHERE usuario = 1;"
             " INSERT INTO owner_nalvo.tmp_qmb_comprob_concilmanu_v2 (usuario, fecha_de_registro, fecha_docu,"
             " origen_tipo, origen_nro, ingreso, egreso, descr_conciliado, conciliado, nro_resumen, docu_tipo, docu_nro,"
             " ejercicio, cuenta, clave, estado_comprob, fecha_concilia)"
             " SELECT 1, x.fecha_r, x.fecha_d, x.origen_tipo, x.origen_nro, x.ingreso, x.egreso,"
             " CASE WHEN x.conciliado IN ('A', 'M') THEN 'C.Man' END, coalesce(x.conciliado, 'N'), x.nro_resumen,"
             " x.docu_tipo, x.docu_nro, x.ejercicio, x.cuenta, owner_nalvo.qmb_clave_conciliacion(x.origen_tipo,"
             " x.origen_nro, coalesce(x.ingreso, x.egreso)), x.estado, x.fecha_concilia"
             " FROM owner_nalvo.qmb_comprobantes_conciliables(%1, '%2', DATE '%3' + 1, false, 'N', 'N', NULL, NULL) x")
      .arg(c.cuentas, desde.toString(Qt::ISODate), hasta.toString(Qt::ISODate))
      .toUtf8();
}

// Every 'A' mark on the account undone (lines of its statements, vouchers
// of its ledger accounts), committed: the rounds start from the volume's
// state.
bool deshacerPares(const Cuenta& c) {
  const QString n = QStringLiteral("conciliado = NULL, fecha_concilia = NULL, nro_resumen = NULL");
  return medicion::sinDisparadores(
      QStringLiteral(
          "UPDATE owner_nalvo.qmb_resumenes_bancarios_mov m SET estado = 'N', fecha_concilia = NULL,"
          " origen_tipo = NULL, origen_nro = NULL FROM owner_nalvo.qmb_resumenes_bancarios r"
          " WHERE r.numero = m.numero AND r.cuenta_ban = '%1' AND m.estado = 'A';"
          " UPDATE owner_nalvo.comprobantes SET %3 WHERE cuenta = ANY (%2) AND conciliado = 'A';"
          " UPDATE owner_nalvo.comprobantes_tran SET %3 WHERE cuenta = ANY (%2) AND conciliado = 'A';"
          " UPDATE owner_nalvo.origenes_de_ingreso SET %3 WHERE cuenta = ANY (%2) AND conciliado = 'A';"
          " UPDATE owner_nalvo.asientos_reng SET %3 WHERE cuenta = ANY (%2::text[]) AND conciliado = 'A';"
          " UPDATE owner_nalvo.comprobantes_reim SET %3 WHERE cuenta = ANY (%2) AND conciliado = 'A';"
          " UPDATE owner_nalvo.comprobantes_reim SET conciliacion_anul = NULL, fecha_conc_anul = NULL,"
          " nro_resumen_anul = NULL WHERE cuenta = ANY (%2) AND conciliacion_anul = 'A'")
          .arg(c.nro, c.cuentas, n));
}

// The pairs the automatic reconciliation wrote on the account, kept for the
// yardstick: each line with its voucher's origin and source (the one whose
// row names the line's statement).
bool guardarPares(const Cuenta& c) {
  const QString fuente = QStringLiteral(
      "SELECT '%1' FROM owner_nalvo.%2 v WHERE v.ejercicio = 2026 AND v.cuenta = ANY (%3) AND v.origen_tipo = m.origen_tipo"
      " AND v.origen_nro = m.origen_nro AND v.nro_resumen = m.numero AND v.conciliado = 'A'");
  return ejecutar(QStringLiteral(
             "DROP TABLE IF EXISTS public.bench_pares_conciliacion;"
             " CREATE TABLE public.bench_pares_conciliacion AS"
             " SELECT m.numero, m.orden, m.origen_tipo, m.origen_nro, s.docu_tipo"
             "   FROM owner_nalvo.qmb_resumenes_bancarios_mov m"
             "   JOIN owner_nalvo.qmb_resumenes_bancarios r ON r.numero = m.numero AND r.cuenta_ban = '%1'"
             "  CROSS JOIN LATERAL (%2 UNION ALL %3 UNION ALL %4 UNION ALL %5 UNION ALL"
             "        SELECT 'AS' FROM owner_nalvo.asientos_reng v WHERE v.ejercicio = 2026 AND v.asiento = m.origen_nro"
             "           AND v.cuenta = ANY (%6::text[]) AND v.nro_resumen = m.numero AND v.conciliado = 'A' LIMIT 1) s"
             "          (docu_tipo)"
             "  WHERE m.estado = 'A'; ANALYZE public.bench_pares_conciliacion; COMMIT")
                     .arg(c.nro, fuente.arg(QStringLiteral("REPA"), QStringLiteral("comprobantes"), c.cuentas),
                          fuente.arg(QStringLiteral("REIM"), QStringLiteral("comprobantes_reim"), c.cuentas),
                          fuente.arg(QStringLiteral("TRAN"), QStringLiteral("comprobantes_tran"), c.cuentas),
                          fuente.arg(QStringLiteral("DEP"), QStringLiteral("origenes_de_ingreso"), c.cuentas),
                          c.cuentas));
}

// The yardstick's writing of the same pairs: one UPDATE ... FROM per table.
QByteArray paresSQL(const Cuenta& c) {
  const QString fuente = QStringLiteral(
      " UPDATE owner_nalvo.%2 v SET conciliado = 'A', fecha_concilia = current_date, nro_resumen = p.numero"
      " FROM public.bench_pares_conciliacion p WHERE p.docu_tipo = '%1' AND v.ejercicio = 2026"
      " AND v.cuenta = ANY (%3) AND v.origen_tipo = p.origen_tipo AND v.origen_nro = p.origen_nro;");
  return (QStringLiteral(
              "UPDATE owner_nalvo.qmb_resumenes_bancarios_mov m SET estado = 'A', fecha_concilia = current_date,"
              " origen_tipo = p.origen_tipo, origen_nro = p.origen_nro FROM public.bench_pares_conciliacion p"
              " WHERE m.numero = p.numero AND m.orden = p.orden;") +
          fuente.arg(QStringLiteral("REPA"), QStringLiteral("comprobantes"), c.cuentas) +
          fuente.arg(QStringLiteral("REIM"), QStringLiteral("comprobantes_reim"), c.cuentas) +
          fuente.arg(QStringLiteral("TRAN"), QStringLiteral("comprobantes_tran"), c.cuentas) +
          fuente.arg(QStringLiteral("DEP"), QStringLiteral("origenes_de_ingreso"), c.cuentas) +
          QStringLiteral(" UPDATE owner_nalvo.asientos_reng v SET conciliado = 'A', fecha_concilia = current_date,"
                         " nro_resumen = p.numero FROM public.bench_pares_conciliacion p WHERE p.docu_tipo = 'AS'"
                         " AND v.ejercicio = 2026 AND v.asiento = p.origen_nro AND v.cuenta = ANY (%1::text[]);"
                         " COMMIT")
              .arg(c.cuentas))
      .toUtf8();
}

// The statement workbook: two heading rows, then `n` rows of voucher
// number, date (a date cell), movement code and one amount.
QByteArray hojaResumen(int n, QByteArray& copia) {
  QByteArray hoja =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Resumen bancario</t></is></c></row>"
      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Comprobante</t></is></c>"
      "<c r=\"B2\" t=\"inlineStr\"><is><t>Fecha</t></is></c></row>";
  copia.clear();
  for (int k = 1; k <= n; ++k) {
    const QByteArray f = QByteArray::number(k + 2);
    const QDate fecha = QDate(2026, 1, 1).addDays(k % 360);
    const QByteArray importe = QByteArray::number(100 + (k * 7919) % 900000 + (k % 97) / 100.0, 'f', 2);
    const bool debito = k % 3 != 0;
    const QByteArray nro = QByteArray::number(40000000 + k);
    const QByteArray mov = QByteArray::number(1 + k % 9);
    hoja += "<row r=\"" + f + "\"><c r=\"A" + f + "\"><v>" + nro + "</v></c><c r=\"B" + f + "\" s=\"1\"><v>" +
            QByteArray::number(QDate(1899, 12, 30).daysTo(fecha)) + "</v></c><c r=\"C" + f + "\"><v>" + mov +
            "</v></c><c r=\"" + (debito ? "D" : "E") + f + "\"><v>" + importe + "</v></c></row>";
    copia += "1\t" + nro + '\t' + fecha.toString(Qt::ISODate).toLatin1() + '\t' + mov + '\t' +
             (debito ? importe : QByteArray("\\N")) + '\t' + (debito ? QByteArray("\\N") : importe) + '\n';
  }
  return hoja + "</sheetData></worksheet>";
}

// DELETE of the user's rows, COPY of the same rows and COMMIT through libpq.
double copiarResumen(const QByteArray& copia) {
  return medicion::segundos([&] {
    PQclear(PQexec(pg(), "DELETE FROM owner_nalvo.qmb_tmp_res_banco_imp WHERE usuario = 1"));
    PGresult* r = PQexec(pg(), "COPY owner_nalvo.qmb_tmp_res_banco_imp FROM STDIN");
    PQclear(r);
    if (PQputCopyData(pg(), copia.constData(), int(copia.size())) != 1 || PQputCopyEnd(pg(), nullptr) != 1)
      medicion::fallo("COPY: %s\n", PQerrorMessage(pg()));
    while ((r = PQgetResult(pg())) != nullptr) {
      if (PQresultStatus(r) != PGRES_COMMAND_OK) medicion::fallo("COPY: %s\n", PQerrorMessage(pg()));
      PQclear(r);
    }
    PQclear(PQexec(pg(), "COMMIT"));
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  bool conCargas = true;
  QByteArray solo;
  for (int a = 2; a < argc; ++a) {
    if (QByteArray(argv[a]) == "--sin-cargas") conCargas = false;
    else if (QByteArray(argv[a]) == "--solo" && a + 1 < argc) solo = argv[++a];
  }
  const auto parte = [&](const char* nombre) { return solo.isEmpty() || solo == nombre; };
  const QString base = QStringLiteral("qb_conciliacion_%1").arg(n);
  if (!medicion::baseDeVolumen(base, n)) return 1;
  qputenv("PGDATABASE", base.toUtf8());
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::conectarPrograma(QStringLiteral("bench_conciliacion"))) return 1;
  medicion::sesionDemo();
  TareasBancos::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  const Cuenta pagos = cuentaDeVolumen(1);
  const Cuenta conciliacion = cuentaDeVolumen(n + 1);
  if (pagos.cuentas.isEmpty() || conciliacion.cuentas.isEmpty()) {
    medicion::fallo("la base no tiene las cuentas del municipio de volumen %d\n", n);
    return 1;
  }
  // Whatever an interrupted run left.
  if (!deshacerPares(conciliacion)) return 1;
  std::printf("municipio de volumen %d; cuenta de pagos %s, cuenta de conciliación %s\n", n, qPrintable(pagos.nro),
              qPrintable(conciliacion.nro));

  // --- The manual reconciliation's load: account 1, March and the year.
  struct Periodo {
    const char* nombre;
    QDate desde, hasta;
    double objetivo;
  };
  const Periodo periodos[] = {{"marzo", QDate(2026, 3, 1), QDate(2026, 3, 31), 2.0},
                              {"año", QDate(2026, 1, 1), QDate(2026, 12, 31), 5.0}};
  // --- The pair: the reconciliation account's first five and a half months.
  const QDate parDesde(2026, 1, 1), parHasta(2026, 6, 15);
  const QStringList par = valor(QStringLiteral(
                                    "SELECT t.docu_nro || '|' || t.origen_nro || '|' || l.numero || '|' || l.orden"
                                    "  FROM owner_nalvo.comprobantes_tran t"
                                    "  JOIN owner_nalvo.qmb_resumenes_bancarios_mov l ON l.debito = t.importe"
                                    "   AND l.comprob_tipo = 'TRD' AND coalesce(l.estado, 'N') = 'N'"
                                    "   AND l.fecha BETWEEN '2026-04-01' AND '2026-05-31'"
                                    "  JOIN owner_nalvo.qmb_resumenes_bancarios r ON r.numero = l.numero"
                                    "   AND r.cuenta_ban = '%1'"
                                    " WHERE t.cuenta = ANY (%2) AND t.fecha BETWEEN '2026-04-01' AND '2026-05-28'"
                                    "   AND coalesce(t.conciliado, 'N') = 'N'"
                                    " ORDER BY t.docu_nro LIMIT 1")
                                    .arg(conciliacion.nro, conciliacion.cuentas))
                              .split('|');
  if (par.size() != 4) {
    medicion::fallo("la cuenta de conciliación no tiene un par de transferencia: ¿base sin db/volumen/97?\n");
    return 1;
  }
  const QString docuNro = par[0], origenNro = par[1], resumen = par[2], orden = par[3];

  std::vector<medicion::Rondas> cargas(2);
  std::vector<int> filasCarga[2];
  medicion::Rondas conciliar, anular;
  std::vector<double> ubicar;
  int filasPar[2] = {0, 0};

  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmConciliacionManual&>(d);
    v.show();
    for (int p = 0; p < (conCargas ? 2 : 0); ++p) {
      const Periodo& per = periodos[p];
      filtrar(v, pagos.nro, per.desde, per.hasta);
      const QByteArray listado = listadoSQL(pagos, per.desde, per.hasta);
      const QByteArray grillas = gridsSQL(pagos.nro, per.desde, per.hasta);
      // Both sides' server caches warmed once.
      v.MostrarItems();
      ejecutar(QStringLiteral("ROLLBACK"));
      cargas[size_t(p)] = medicion::alternar(
          [&] {
            const double s = medicion::segundos([&] {
              v.MostrarItems();
              QApplication::processEvents();
            });
            filasCarga[p] = {filas(v, 0), filas(v, 1)};
            ejecutar(QStringLiteral("ROLLBACK"));
            return s;
          },
          [&] {
            const double s = sql(pg(), listado) + sql(pg(), grillas);
            PQclear(PQexec(pg(), "ROLLBACK"));
            ConexionPrincipal->reanudar();
            return s;
          },
          5);
    }

    // The pair, in the reconciliation account's grids.
    filtrar(v, conciliacion.nro, parDesde, parHasta);
    comoDemo(true);
    v.MostrarItems();
    ejecutar(QStringLiteral("COMMIT"));
    comoDemo(false);
    filasPar[0] = filas(v, 0);
    filasPar[1] = filas(v, 1);
    const int filaComprobante = filaDe(v.clItems(0), QStringLiteral("docu_tipo"), QStringLiteral("TRAN"),
                                       QStringLiteral("docu_nro"), docuNro);
    const int filaLinea =
        filaDe(v.clItems(1), QStringLiteral("numero"), resumen, QStringLiteral("orden"), orden);
    if (filaComprobante == 0 || filaLinea == 0) {
      medicion::fallo("el par elegido (%s, %s/%s) no está en las grillas (%d de %d, %d de %d; banco %s)\n",
                      qPrintable(docuNro), qPrintable(resumen), qPrintable(orden), filaComprobante, filas(v, 0),
                      filaLinea, filas(v, 1), qPrintable(v.Ctb[0]->Text()));
      v.close();
      return 0;
    }
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    const QByteArray grillas = gridsSQL(conciliacion.nro, parDesde, parHasta);
    const QByteArray conciliarSQL =
        QStringLiteral("UPDATE owner_nalvo.comprobantes_tran SET conciliado = 'A', fecha_concilia = '%1',"
                       " nro_resumen = %2 WHERE ejercicio = 2026 AND docu_tipo = 'TRAN' AND docu_nro = %3;"
                       " UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET estado = 'A', fecha_concilia = '%1',"
                       " origen_tipo = 'OB', origen_nro = %4 WHERE numero = %2 AND orden = %5; COMMIT")
            .arg(hoy, resumen, docuNro, origenNro, orden)
            .toUtf8();
    const QByteArray anularSQL =
        QStringLiteral("UPDATE owner_nalvo.comprobantes_tran SET conciliado = 'N', fecha_concilia = NULL,"
                       " nro_resumen = NULL WHERE ejercicio = 2026 AND docu_tipo = 'TRAN' AND docu_nro = %1;"
                       " UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET estado = 'N', fecha_concilia = NULL,"
                       " origen_tipo = NULL, origen_nro = NULL WHERE numero = %2 AND orden = %3; COMMIT")
            .arg(docuNro, resumen, orden)
            .toUtf8();
    const QString marcaLinea = QStringLiteral("SELECT coalesce(estado, 'N') FROM owner_nalvo.qmb_resumenes_bancarios_mov"
                                              " WHERE numero = %1 AND orden = %2")
                                   .arg(resumen, orden);
    for (int r = 0; r < medicion::kRondas; ++r) {
      const auto programa = [&] {
        comoDemo(true);
        elegir(v, 0, filaComprobante);
        elegir(v, 1, filaLinea);
        conciliar.programa.push_back(medicion::segundos([&] {
          v.CmdModificar_Click();
          QApplication::processEvents();
        }));
        if (valor(marcaLinea) != QLatin1String("A")) medicion::fallo("el par no quedó conciliado\n");
        ejecutar(QStringLiteral("ROLLBACK"));
        // The counterpart: from another line to the paired one.
        elegir(v, 0, filaComprobante == 1 ? 2 : 1);
        elegir(v, 1, filaLinea == 1 ? 2 : 1);
        ubicar.push_back(medicion::segundos([&] { elegir(v, 1, filaLinea); }));
        if (v.clItems(0)->pfrecPrincipal()->AbsolutePosition() != filaComprobante)
          medicion::fallo("no se ubicó la contraparte\n");
        guion->respuestasMensaje.push_back(6);
        anular.programa.push_back(medicion::segundos([&] {
          v.CmdBorrar_Click();
          QApplication::processEvents();
        }));
        if (valor(marcaLinea) != QLatin1String("N")) medicion::fallo("el par no quedó anulado\n");
        ejecutar(QStringLiteral("ROLLBACK"));
        comoDemo(false);
      };
      const auto vara = [&] {
        conciliar.vara.push_back(sql(pg(), conciliarSQL) + sql(pg(), grillas));
        anular.vara.push_back(sql(pg(), anularSQL) + sql(pg(), grillas));
        ConexionPrincipal->reanudar();
      };
      if (r % 2 == 0) {
        programa();
        vara();
      } else {
        vara();
        programa();
      }
    }
    v.close();
    return 0;
  });
  // A part left out takes its window's script back.
  if (parte("manual")) Despachador::Despachar(108);
  else guion->guionesModales.pop_back();
  ejecutar(QStringLiteral("ROLLBACK"));

  // --- The automatic reconciliation of the reconciliation account.
  const QString lineasSinConciliar =
      valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov m"
                           " JOIN owner_nalvo.qmb_resumenes_bancarios r ON r.numero = m.numero"
                           " WHERE r.cuenta_ban = '%1' AND coalesce(m.estado, 'N') = 'N'")
                .arg(conciliacion.nro));
  const QString comprobantesSinConciliar =
      valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_comprobantes_conciliables(%1, '-infinity',"
                           " 'infinity', true, 'S', 'N', NULL, NULL) WHERE coalesce(conciliado, 'N') = 'N'")
                .arg(conciliacion.cuentas));
  ejecutar(QStringLiteral("ROLLBACK"));
  medicion::Rondas automatica;
  std::vector<double> segunda;
  QString pares;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmConciliacionAutomatica&>(d);
    v.show();
    // "Aceptar" reads the number typed (and checks it).
    v.Mtb[2]->setText(conciliacion.nro);
    automatica = medicion::alternar(
        [&] {
          const double s = medicion::segundos([&] { v.CmdAceptar_Click(); });
          if (pares.isEmpty()) {
            guardarPares(conciliacion);
            pares = valor(QStringLiteral("SELECT count(*) FROM public.bench_pares_conciliacion"));
            ejecutar(QStringLiteral("ROLLBACK"));
          }
          segunda.push_back(medicion::segundos([&] { v.CmdAceptar_Click(); }));
          deshacerPares(conciliacion);
          return s;
        },
        [&] {
          // The first round is the program's: its pairs are known here.
          const double s = sql(pg(), paresSQL(conciliacion));
          ConexionPrincipal->reanudar();
          deshacerPares(conciliacion);
          return s;
        },
        5);
    v.close();
    return 0;
  });
  if (parte("automatica")) Despachador::Despachar(107);
  else guion->guionesModales.pop_back();
  ejecutar(QStringLiteral("DROP TABLE IF EXISTS public.bench_pares_conciliacion; COMMIT"));

  // --- The statement workbook.
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("resumen.xlsx"));
  QByteArray copia;
  if (!extractos::guardarLibro(ruta, hojaResumen(kFilasPlanilla, copia))) {
    medicion::fallo("no se pudo escribir %s\n", qPrintable(ruta));
    return 1;
  }
  int importadas = 0;
  // Both sides' rows, compared after each round: the import must store
  // what COPY stores, value for value.
  const QString filasCargadas = QStringLiteral(
      "SELECT count(*) || ' ' || md5(string_agg(t::text, '|' ORDER BY t::text))"
      " FROM owner_nalvo.qmb_tmp_res_banco_imp t WHERE usuario = 1");
  QString cargadasPrograma, cargadasVara;
  medicion::Rondas planilla;
  if (parte("planilla")) planilla = medicion::alternar(
      [&] {
        const double s = medicion::segundos([&] {
          const auto r = PlanillaConciliacion::Importar(ruta, PlanillaConciliacion::Destino::ResumenBancario);
          if (!r.ok) medicion::fallo("la importación falló: %s\n", qPrintable(r.error));
          importadas = r.filas;
          ejecutar(QStringLiteral("COMMIT"));
        });
        cargadasPrograma = valor(filasCargadas);
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      },
      [&] {
        const double s = copiarResumen(copia);
        ConexionPrincipal->reanudar();
        cargadasVara = valor(filasCargadas);
        ejecutar(QStringLiteral("ROLLBACK"));
        if (cargadasVara != cargadasPrograma)
          medicion::fallo("la importación no guardó las filas de COPY: %s / %s\n", qPrintable(cargadasPrograma),
                          qPrintable(cargadasVara));
        return s;
      });
  ejecutar(QStringLiteral("DELETE FROM owner_nalvo.qmb_tmp_res_banco_imp WHERE usuario = 1; COMMIT"));

  // --- The report.
  for (int p = 0; p < 2; ++p) {
    std::printf("carga de la conciliación manual, cuenta %s, %s (%d comprobantes, %d ítems):\n", qPrintable(pagos.nro),
                periodos[p].nombre, filasCarga[p].size() > 0 ? filasCarga[p][0] : 0,
                filasCarga[p].size() > 1 ? filasCarga[p][1] : 0);
    medicion::imprimirTiempos("ventana (Mostrar)", cargas[size_t(p)].programa);
    medicion::imprimirTiempos("INSERT ... SELECT y las dos grillas (libpq)", cargas[size_t(p)].vara);
    medicion::imprimirRelacion("ventana / libpq", cargas[size_t(p)].relaciones(), 2.0);
    std::printf("  objetivo: menos de %.0f s\n", periodos[p].objetivo);
  }
  std::printf("par de la cuenta %s (%d comprobantes, %d ítems en las grillas):\n", qPrintable(conciliacion.nro),
              filasPar[0], filasPar[1]);
  medicion::imprimirTiempos("conciliar el par (Modificar)", conciliar.programa);
  medicion::imprimirTiempos("dos UPDATE, COMMIT y las dos grillas", conciliar.vara);
  medicion::imprimirRelacion("conciliar / libpq", conciliar.relaciones(), 2.0);
  medicion::imprimirTiempos("anular el par (Borrar, 678)", anular.programa);
  medicion::imprimirTiempos("dos UPDATE, COMMIT y las dos grillas", anular.vara);
  medicion::imprimirRelacion("anular / libpq", anular.relaciones(), 2.0);
  std::printf("  objetivo: menos de 500 ms cada uno\n");
  medicion::imprimirTiempos("ubicar la contraparte (objetivo < 100 ms)", ubicar);
  std::printf("conciliación automática de la cuenta %s (%s ítems y %s comprobantes sin conciliar; %s pares):\n",
              qPrintable(conciliacion.nro), qPrintable(lineasSinConciliar), qPrintable(comprobantesSinConciliar),
              qPrintable(pares));
  medicion::imprimirTiempos("primera corrida (objetivo < 10 s)", automatica.programa);
  medicion::imprimirTiempos("UPDATE ... FROM de los mismos pares", automatica.vara);
  medicion::imprimirRelacion("primera corrida / UPDATE ... FROM", automatica.relaciones(), 2.0);
  medicion::imprimirTiempos("segunda corrida, nada que conciliar (< 2 s)", segunda);
  std::printf("planilla de %d filas en QMB_TMP_RES_BANCO_IMP (%d importadas):\n", kFilasPlanilla, importadas);
  medicion::imprimirTiempos("importación y COMMIT", planilla.programa);
  medicion::imprimirTiempos("COPY de las mismas filas y COMMIT", planilla.vara);
  medicion::imprimirRelacion("importación / COPY (objetivo < 15 s)", planilla.relaciones(), 3.0);
  return medicion::erroresDeLaCorrida() > 0 ? 1 : 0;
}
