// Cash programming on the large municipality (scripts/db --volumen N: about
// 750,000 paid orders classified by their expense, db/volumen/98, and
// 1,100,000 collected resource lines at N = 100), each against the same
// work done the plainest way on the same open connection, in alternated
// rounds where there is a yardstick:
//  1. a monthly scheme of 300 lines (the layout grown to 300 rows for the
//     run) estimated from July, in its window (task 120): "Agregar", the two
//     lists, "Generar" (header, QMB_GENERAR_EAIF, the lines reloaded), timed
//     against one INSERT of the header and one INSERT ... SELECT of the same
//     lines' monthly actual figures; target under 2 s;
//  2. one line corrected through its line window (the value written,
//     qmb_caif_actualizatotvb, the lines reloaded); target under 0.5 s;
//  3. "Grabar" (the number of "EAIF\2026" NOWAIT, re-keying, COMMIT); the
//     scheme is deleted after each round;
//  4. the payable-debt statement of quarters 1 to 4 (QMB_GENERAR_DEUDA_-
//     EXIGIBLE_ULT under its header, as "Generar" calls it) against one
//     INSERT ... SELECT of the same lines; held to within 2x, under 5 s;
//  5. the paid and collected listing's fill over the year
//     (QMB_CAIF_PAGADO_PERCI, as task 104 calls it) against one set-based
//     INSERT ... SELECT of the same sums; target within 2x, under 5 s.
// Rounds of 4 and 5 are undone; the layout's extra rows go at the end.
//
// Needs PG* variables pointing at a cluster whose template (QB_PLANTILLA,
// else PGDATABASE, else qb_plantilla) holds the schema and the demo, as a
// superuser; the first run makes qb_caja_<N> from it (a few minutes), later
// runs find it.
//   bench_caja [N]     default 100

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "controls/numberBox.h"
#include "platform/Interaccion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/cashplan/FrmEsquemaAIF.h"
#include "treasury/cashplan/ProgramacionCaja.h"
#include "treasury/cashplan/TareasCaja.h"
#include "treasury/cashplan/frmEsquemaAIFItems.h"
#include "treasury/common/LanzadoresTesoreria.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

namespace {

using medicion::ejecutar;
using medicion::valor;

constexpr int kLineasEsquema = 300;

// Payments of the year: the first voucher's registration of each standing
// cancellation, and the confirmed orders with their classification's line.
const char* kPagos =
    " pagos AS (SELECT e.ejercicio, e.nro_cance, min(c.fecha_de_registro) AS fecha FROM owner_nalvo.egresos e"
    " JOIN owner_nalvo.comprobantes c ON c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance"
    " WHERE e.ejercicio = 2026 AND e.estado = 'N' GROUP BY 1, 2),"
    " ordenes AS (SELECT o.codigo_ga_ca_ec, o.fech_op, o.importe_total, p.fecha AS fecha_pago"
    " FROM owner_nalvo.orden_pago o LEFT JOIN pagos p ON p.ejercicio = o.ejercicio AND p.nro_cance = o.nro_cance"
    " WHERE o.ejercicio = 2026 AND o.estado_op <> 'A' AND o.confirmado = 'S')";

// The detail lines' amounts between two dates, per month of registration or
// payment: "linea" is seccion.orden. Both sides are summed per day on their
// own keys (resource type and class, classification) before codes, months
// and lines are worked out (a few thousand rows, not one per resource line
// or order); a payment counts by its first voucher, so the vouchers after
// the last date never decide one.
//
// The statements that read them tell the planner to join the year's rows
// by merging them in key order over the covering indexes (no hash joins,
// no nested loops, no parallel workers), as the program's routine does:
// left to itself it probes the orders one cancellation at a time (2.9
// million index probes), and the comparison would measure the planner's
// guess instead of the program.
const char* kPlanPorIndices =
    "SET LOCAL enable_hashjoin = off; SET LOCAL enable_nestloop = off;"
    " SET LOCAL max_parallel_workers_per_gather = 0; ";
QString importesPorMes(const QString& desde, const QString& hasta) {
  return QStringLiteral(
             " cobrado AS (SELECT lpad(tipo::text, 2, '0') || clase::text AS codigo, extract(month FROM dia)::int"
             " AS mes, importe FROM (SELECT r.tipo, r.clase, i.fecha_de_registro::date AS dia, sum(r.importe) AS importe"
             " FROM owner_nalvo.recursos_percibidos r JOIN owner_nalvo.ingresos i ON i.ejercicio = r.ejercicio"
             " AND i.docu_tipo = r.docu_tipo AND i.docu_nro = r.docu_nro WHERE r.ejercicio = 2026 AND r.tipo_rec = 'P'"
             " AND r.tipo IS NOT NULL AND coalesce(i.estado, 'N') <> 'A' AND i.fecha_de_registro >= DATE '%1'"
             " AND i.fecha_de_registro < DATE '%2' + 1 GROUP BY 1, 2, 3) x),"
             " recursos AS (SELECT (SELECT m.seccion || '.' || m.orden FROM owner_nalvo.caif_imputacion m"
             " WHERE m.clasificador = 'R' AND c.codigo LIKE m.codigo || '%' ORDER BY length(m.codigo) DESC LIMIT 1)"
             " AS linea, mes, importe FROM cobrado c),"
             " pagos AS (SELECT codigo_ga_ca_ec, extract(month FROM dia)::int AS mes, importe FROM"
             " (SELECT o.codigo_ga_ca_ec, p.fecha::date AS dia, sum(o.importe_total)"
             " AS importe FROM (SELECT nro_cance, min(fecha_de_registro) AS fecha FROM owner_nalvo.comprobantes"
             " WHERE ejercicio = 2026 AND fecha_de_registro < DATE '%2' + 1 GROUP BY nro_cance) p"
             " JOIN owner_nalvo.egresos e ON e.ejercicio = 2026"
             " AND e.nro_cance = p.nro_cance AND e.estado = 'N' JOIN owner_nalvo.orden_pago o ON o.ejercicio = 2026"
             " AND o.nro_cance = p.nro_cance AND o.estado_op <> 'A' AND o.confirmado = 'S'"
             " WHERE p.fecha >= DATE '%1' AND p.fecha < DATE '%2' + 1 GROUP BY 1, 2) x),"
             " pagado AS (SELECT m.seccion || '.' || m.orden AS linea, p.mes, p.importe FROM pagos p"
             " JOIN owner_nalvo.caif_imputacion m ON m.clasificador = 'G' AND m.codigo = p.codigo_ga_ca_ec::text),"
             " d AS (SELECT linea, mes, sum(importe) AS importe FROM (SELECT * FROM recursos UNION ALL"
             " SELECT * FROM pagado) x WHERE linea IS NOT NULL GROUP BY 1, 2)")
      .arg(desde, hasta);
}

// The listing's rows, the plainest way: the detail lines' sums, headings
// and results by their rules.
QByteArray listadoPlano(long long usuario) {
  return (QString::fromLatin1(kPlanPorIndices) +
          QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_caif_paga_perci WHERE usuario = %1;"
                         " INSERT INTO owner_nalvo.tmp_qmb_caif_paga_perci (usuario, anio_presup, seccion, orden, texto,"
                         " importe, nivel, tipo, formula, codigo) WITH") .arg(usuario) +
          importesPorMes(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")) +
          QStringLiteral(
              ", l AS (SELECT t.seccion, t.orden, t.texto, CASE WHEN t.orden > 1 THEN coalesce(sum(d.importe), 0) END"
              " AS importe FROM owner_nalvo.caif_titu t LEFT JOIN d ON d.linea = t.seccion || '.' || t.orden"
              " GROUP BY t.seccion, t.orden, t.texto),"
              " s AS (SELECT seccion, sum(importe) AS v FROM l WHERE orden > 1 GROUP BY seccion),"
              " v AS (SELECT (SELECT v FROM s WHERE seccion = 1) AS s1, (SELECT v FROM s WHERE seccion = 2) AS s2,"
              " (SELECT v FROM s WHERE seccion = 4) AS s4, (SELECT v FROM s WHERE seccion = 5) AS s5)"
              " SELECT %1, 2026, l.seccion, l.orden, l.texto, CASE WHEN l.orden > 1 THEN l.importe"
              " WHEN l.seccion = 3 THEN v.s1 - v.s2 WHEN l.seccion = 6 THEN v.s1 + v.s4"
              " WHEN l.seccion = 7 THEN v.s2 + v.s5 WHEN l.seccion = 8 THEN v.s1 + v.s4 - v.s2 - v.s5"
              " ELSE (SELECT s.v FROM s WHERE s.seccion = l.seccion) END,"
              " CASE WHEN l.orden = 1 THEN 1 ELSE 2 END,"
              " CASE WHEN l.seccion IN (1, 4, 9) THEN 'R' WHEN l.seccion IN (2, 5, 10) THEN 'G' ELSE 'T' END,"
              " CASE l.seccion WHEN 3 THEN 'I-II' WHEN 6 THEN 'I+IV' WHEN 7 THEN 'II+V' WHEN 8 THEN 'VI-VII' END,"
              " l.seccion || '.' || l.orden FROM l, v")
              .arg(usuario))
      .toUtf8();
}

// A monthly scheme's header and lines with the actual figures of January to
// June, the plainest way (the detail lines; headings left to the program).
QByteArray esquemaPlano(long long numero) {
  QString columnas, valores;
  for (int k = 1; k <= 12; ++k) {
    columnas += QStringLiteral(", ") + ProgramacionCaja::NombreCampoValor(k);
    valores += k <= 6 ? QStringLiteral(", coalesce(sum(d.importe) FILTER (WHERE d.mes = %1), 0)").arg(k)
                      : QStringLiteral(", 0");
  }
  return (QString::fromLatin1(kPlanPorIndices) +
          QStringLiteral("INSERT INTO owner_nalvo.qmb_ahorro_cab VALUES (2026, %1, LOCALTIMESTAMP(0), 12, 7);"
                         " INSERT INTO owner_nalvo.qmb_ahorro_det (ejercicio, numero, seccion, orden%2) WITH")
              .arg(numero)
              .arg(columnas) +
          importesPorMes(QStringLiteral("2026-01-01"), QStringLiteral("2026-06-30")) +
          QStringLiteral(" SELECT 2026, %1, t.seccion, t.orden%2 FROM owner_nalvo.caif_titu t LEFT JOIN d ON"
                         " d.linea = t.seccion || '.' || t.orden GROUP BY t.seccion, t.orden")
              .arg(numero)
              .arg(valores))
      .toUtf8();
}

// The statement of quarters 1 to 4, the plainest way.
QByteArray deudaPlana(long long numero) {
  return (QStringLiteral("INSERT INTO owner_nalvo.qmb_deuda_cab VALUES (2026, %1, LOCALTIMESTAMP(0), 1, 4);"
                         " INSERT INTO owner_nalvo.qmb_deuda_det (ejercicio, numero, codigo_ga_ca_ec, deuda_inicio, cuota,"
                         " coeficiente, caja_periodo, deuda_cierre) WITH")
              .arg(numero) +
          QString::fromLatin1(kPagos) +
          QStringLiteral(
              ", detalle AS (SELECT g.codigo_ga_ca_ec,"
              " coalesce(sum(o.importe_total) FILTER (WHERE o.fech_op < DATE '2026-01-01' AND (o.fecha_pago IS NULL"
              " OR o.fecha_pago >= DATE '2026-01-01')), 0) AS inicio,"
              " coalesce(sum(o.importe_total) FILTER (WHERE o.fech_op >= DATE '2026-01-01'), 0) AS cuota,"
              " coalesce(sum(o.importe_total) FILTER (WHERE o.fecha_pago >= DATE '2026-01-01'), 0) AS caja"
              " FROM owner_nalvo.ga_ca_ec g LEFT JOIN ordenes o ON o.codigo_ga_ca_ec = g.codigo_ga_ca_ec"
              " WHERE g.totalizadora = 'N' GROUP BY g.codigo_ga_ca_ec),"
              " lineas AS (SELECT g.codigo_ga_ca_ec, sum(d.inicio) AS inicio, sum(d.cuota) AS cuota, sum(d.caja) AS caja"
              " FROM owner_nalvo.ga_ca_ec g JOIN detalle d ON CASE WHEN g.totalizadora = 'S' THEN"
              " d.codigo_ga_ca_ec::text LIKE rtrim(g.codigo_ga_ca_ec::text, '0') || '%' ELSE d.codigo_ga_ca_ec ="
              " g.codigo_ga_ca_ec END GROUP BY g.codigo_ga_ca_ec)"
              " SELECT 2026, %1, codigo_ga_ca_ec, inicio, cuota, 1, caja, inicio + cuota - caja FROM lineas")
              .arg(numero))
      .toUtf8();
}

void elegir(QComboBox* c, const QString& codigo) {
  for (int i = 0; i < c->count(); ++i)
    if (c->itemData(i).toString().trimmed() == codigo) c->setCurrentIndex(i);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::sesionEnVolumen(QStringLiteral("qb_caja"), n, QStringLiteral("Quimbalda|bench|caja|0"))) return 1;
  if (!medicion::abrirHoyEnCalendario()) return 1;
  TareasCaja::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());

  const QString ordenes = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND"
                                               " codigo_ga_ca_ec IS NOT NULL"));
  if (ordenes.toLongLong() < 1000LL * n) {
    medicion::fallo("hay %s órdenes clasificadas: cargue la base con scripts/db --volumen N\n", qPrintable(ordenes));
    return 1;
  }
  // What an interrupted run left, then the layout grown to 300 rows: more
  // detail lines in the six sections that have them.
  const QString limpiar = QStringLiteral(
      "DELETE FROM owner_nalvo.qmb_ahorro_det WHERE ejercicio=2026 AND numero >= 999990;"
      " DELETE FROM owner_nalvo.qmb_ahorro_cab WHERE ejercicio=2026 AND numero >= 999990;"
      " DELETE FROM owner_nalvo.qmb_ahorro_det WHERE orden >= 100;"
      " DELETE FROM owner_nalvo.caif_titu WHERE orden >= 100");
  ejecutar(limpiar);
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.caif_titu (seccion, orden, texto) SELECT (ARRAY[1, 2, 4, 5, 9,"
                          " 10])[1 + g % 6], 100 + g / 6, 'Línea adicional ' || g FROM generate_series(0, %1 - 1 -"
                          " (SELECT count(*) FROM owner_nalvo.caif_titu)) g")
              .arg(kLineasEsquema));
  ejecutar(QStringLiteral("COMMIT"));
  const QString lineasEsquema = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.caif_titu"));

  // 1-3. The scheme in its window.
  medicion::Rondas generacion;
  std::vector<double> correccion, grabacion;
  QString totalPrograma, totalSQL;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<FrmEsquemaAIF&>(d);
    v.show();
    QApplication::processEvents();
    generacion = medicion::alternar(
        [&] {
          const double s = medicion::segundos([&] {
            v.CmdAgregar_Click();
            elegir(v.Cbo[3], QStringLiteral("12"));
            elegir(v.Cbo[4], QStringLiteral("7"));
            v.CmdGenerar_Click();
            QApplication::processEvents();
          });
          const long long numero = v.Numero();
          totalPrograma = valor(QStringLiteral("SELECT sum(valor_i + valor_vi) FROM owner_nalvo.qmb_ahorro_det WHERE"
                                               " ejercicio=2026 AND numero=%1 AND orden > 1").arg(numero));
          // A line of the estimated half corrected in its window.
          QAbstractItemModel* m = v.Grilla()->model();
          for (int i = 0; m && i < m->rowCount(); ++i)
            if (m->index(i, 3).data().toString().trimmed() == QStringLiteral("Bienes de consumo"))
              v.Grilla()->setCurrentIndex(m->index(i, 3));
          guion->guionesModales.push_back([](QDialog& d) {
            auto& item = static_cast<frmEsquemaAIFItems&>(d);
            item.show();
            item.Nbx[10]->setText(QStringLiteral("1000000"));
            item.boton(BotonEstandar::CmdGrabar)->click();
            return 0;
          });
          correccion.push_back(medicion::segundos([&] {
            v.CmdModificarItem_Click();
            QApplication::processEvents();
          }));
          if (valor(QStringLiteral("SELECT valor_vii FROM owner_nalvo.qmb_ahorro_det WHERE ejercicio=2026 AND"
                                   " numero=%1 AND seccion=2 AND orden=1").arg(numero)).isEmpty())
            medicion::fallo("la corrección no llegó a la cabecera de la sección\n");
          grabacion.push_back(medicion::segundos([&] {
            v.CmdGrabar_Click();
            QApplication::processEvents();
          }));
          if (v.ModoEdicion != 0) medicion::fallo("el esquema no se grabó\n");
          ProgramacionCaja::BorrarDocumento(ProgramacionCaja::Esquema(), 2026, v.Numero());
          return s;
        },
        [&] {
          const double s = medicion::sql(pg, esquemaPlano(999990));
          ConexionPrincipal->reanudar();
          totalSQL = valor(QStringLiteral("SELECT sum(valor_i + valor_vi) FROM owner_nalvo.qmb_ahorro_det WHERE"
                                          " ejercicio=2026 AND numero=999990 AND orden > 1"));
          ejecutar(QStringLiteral("ROLLBACK"));
          return s;
        });
    v.close();
    return 0;
  });
  Despachador::Despachar(120);
  ejecutar(QStringLiteral("ROLLBACK"));
  if (totalPrograma.isEmpty() || totalPrograma != totalSQL)
    medicion::fallo("los importes del esquema difieren: %s / %s\n", qPrintable(totalPrograma), qPrintable(totalSQL));

  // 4. The payable-debt statement of the year, under its header.
  QString deudaPrograma, deudaSQL;
  const QString totalDeuda = QStringLiteral(
      "SELECT sum(deuda_inicio) || '/' || sum(cuota) || '/' || sum(caja_periodo) FROM owner_nalvo.qmb_deuda_det WHERE"
      " ejercicio=2026 AND numero=%1");
  const medicion::Rondas deuda = medicion::alternar(
      [&] {
        ejecutar(QStringLiteral("INSERT INTO owner_nalvo.qmb_deuda_cab VALUES (2026, 999991, LOCALTIMESTAMP(0), 1, 4)"));
        bool ok = false;
        const double s = medicion::segundos([&] {
          ok = FyG_Nalvo::EjecutarSQLSTP(
              QStringLiteral("owner_nalvo.QMB_GENERAR_DEUDA_EXIGIBLE_ULT(2026,999991,1,4,4)"));
        });
        if (!ok) medicion::fallo("QMB_GENERAR_DEUDA_EXIGIBLE_ULT falló\n");
        deudaPrograma = valor(totalDeuda.arg(999991));
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      },
      [&] {
        const double s = medicion::sql(pg, deudaPlana(999992));
        ConexionPrincipal->reanudar();
        deudaSQL = valor(totalDeuda.arg(999992));
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      });
  if (deudaPrograma.isEmpty() || deudaPrograma != deudaSQL)
    medicion::fallo("la deuda exigible difiere: %s / %s\n", qPrintable(deudaPrograma), qPrintable(deudaSQL));

  // 5. The listing's fill over the year.
  QString listadoPrograma, listadoSQL;
  const QString totalListado = QStringLiteral(
      "SELECT count(*) || '/' || sum(importe) FILTER (WHERE nivel = 2) || '/' || sum(importe) FILTER (WHERE"
      " seccion = 8) FROM owner_nalvo.tmp_qmb_caif_paga_perci WHERE usuario=1");
  const medicion::Rondas listado = medicion::alternar(
      [&] {
        bool ok = false;
        const double s = medicion::segundos([&] {
          ok = FyG_Nalvo::EjecutarSQLSTP(
              QStringLiteral("owner_nalvo.QMB_CAIF_PAGADO_PERCI(1, 2026, '01/01/2026', '31/12/2026')"));
        });
        if (!ok) medicion::fallo("QMB_CAIF_PAGADO_PERCI falló\n");
        listadoPrograma = valor(totalListado);
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      },
      [&] {
        const double s = medicion::sql(pg, listadoPlano(1));
        ConexionPrincipal->reanudar();
        listadoSQL = valor(totalListado);
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      });
  if (listadoPrograma.isEmpty() || listadoPrograma != listadoSQL)
    medicion::fallo("el listado difiere: %s / %s\n", qPrintable(listadoPrograma), qPrintable(listadoSQL));

  ejecutar(limpiar);
  ejecutar(QStringLiteral("COMMIT"));

  std::printf("Programación de caja (%s órdenes clasificadas; esquema de %s líneas):\n", qPrintable(ordenes),
              qPrintable(lineasEsquema));
  medicion::imprimirTiempos("generar un esquema mensual (objetivo < 2 s)", generacion.programa);
  medicion::imprimirTiempos("  el mismo por INSERT ... SELECT", generacion.vara);
  medicion::imprimirRelacion("generar/INSERT ... SELECT (sin cabeceras)", generacion.relaciones(), 2.0);
  medicion::imprimirTiempos("corregir una línea, recalcular, recargar (< 0.5 s)", correccion);
  medicion::imprimirTiempos("grabar el esquema", grabacion);
  medicion::imprimirRelacion("deuda exigible T1-T4/INSERT ... SELECT", deuda.relaciones(), 2.0);
  medicion::imprimirTiempos("deuda exigible T1-T4 (< 5 s)", deuda.programa);
  medicion::imprimirRelacion("QMB_CAIF_PAGADO_PERCI del año/INSERT ... SELECT", listado.relaciones(), 2.0);
  medicion::imprimirTiempos("QMB_CAIF_PAGADO_PERCI del año (< 5 s)", listado.programa);
  std::printf("  (esquema: enero + junio %s; deuda %s; listado filas/líneas/resultado %s)\n", qPrintable(totalPrograma),
              qPrintable(deudaPrograma), qPrintable(listadoPrograma));
  for (const QString& t : guion->textos()) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
