// The cancellation listings over the loaded municipality (scripts/db
// --volumen N for a large one): task 196 for the working year (the fill of
// the user's rows, the count and the listing up to its preview) against
// the same rows written by one INSERT ... SELECT (each cancellation's first
// voucher and latest payment row summed up before the join; its rows
// compared with the program's in the run), counted and fetched through
// libpq; the general cancellations listing of task 190 against
// libpq fetching its statement, over the whole year and over its first
// 100,000 cancellations (the cancellation range of the window, the size the
// issue names); the supplier filter's existence check on
// Aceptar against the plain EXISTS over the same join. Targets: within 2x;
// task 196 under 10 s, the listing under 3 s, the supplier check under 1 s.
//
// Needs PG* variables pointing at a cluster whose template (QB_PLANTILLA,
// else PGDATABASE, else qb_plantilla) holds the schema and the demo, as a
// superuser. The first run makes the database qb_listados_<N> from the
// template and generates the municipality in it (scripts/db --volumen N, a
// few minutes at 100); later runs, and bench_pagadores, find it. Writes
// only the work rows of user code 1. Reports; never fails on time.
//   bench_cancelaciones [N]     default 100

#include "ListadosBench.h"
#include "controls/MyTextBox.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/listings/frmFiltroEgresosCancelaciones.h"
#include "treasury/listings/frmFiltroOPCanceladas.h"
#include "treasury/listings/frmFiltroProveedores.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>

namespace {

// The listing shown in its preview, which the script closes at once.
double imprimir(plataforma::InteraccionGuionada& g, VentanaFiltro& f, const QString& consulta) {
  g.respuestasMensaje = {plataforma::RespSi};
  g.guionesModales.push_back([](QDialog&) { return int(QDialog::Accepted); });
  VentanaFiltro::PedidoImpresion p;
  p.NomFisicoConsulta = consulta;
  p.QueryCondicion = f.sSQLWhereFiltroConsulta;
  return medicion::segundos([&] {
    if (!f.Imprimir(p)) medicion::fallo("%s no se imprimió\n", qPrintable(consulta));
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!medicion::abrirBaseDeListados(argc, argv, QStringLiteral("bench_cancelaciones"))) return 1;
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  plataforma::InteraccionGuionada& g = *guion;
  auto anterior = plataforma::instalarInteraccion(std::move(guion));

  std::printf("órdenes canceladas del ejercicio: %s; cancelaciones: %s; proveedores: %s\n",
              qPrintable(Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(
                  "SELECT count(*) FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND nro_cance IS NOT NULL")).texto()),
              qPrintable(Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(
                  "SELECT count(*) FROM owner_nalvo.egresos WHERE ejercicio=2026")).texto()),
              qPrintable(Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(*) FROM owner_nalvo.proveedores")).texto()));

  // Task 196: the year's cancelled payment orders.
  frmFiltroOPCanceladas canceladas;
  canceladas.EvaluaCantRegistros = false;
  canceladas.CmdAceptar_Click();
  // The plainest fast form of the same rows: each cancellation of the year
  // with its first voucher date and its latest payment row (DISTINCT ON over
  // the payment history: numbering every row by a window took twice as
  // long), joined once with the year's orders and annulled orders; written,
  // counted and read back as the listing does.
  const QString filas196 = QStringLiteral(
      "WITH pagos AS (SELECT DISTINCT ON (nro_cance) nro_cance, estado,"
      " CASE WHEN estado = 'P' THEN fecha END AS fecha_de_pagado FROM owner_nalvo.egresos_pagado"
      " WHERE ejercicio = 2026 ORDER BY nro_cance, nro_orden DESC),"
      " registros AS (SELECT nro_cance, min(fecha_de_registro) AS fecha FROM owner_nalvo.comprobantes"
      " WHERE ejercicio = 2026 GROUP BY nro_cance),"
      " ordenes AS (SELECT nro_op, nro_cance, jurisdiccion, importe_total, importe_liquido FROM owner_nalvo.orden_pago"
      " WHERE ejercicio = 2026 AND nro_cance IS NOT NULL UNION ALL SELECT o.nro_op, a.nro_cance, o.jurisdiccion,"
      " o.importe_total, o.importe_liquido FROM owner_nalvo.egresos_anulaciones a JOIN owner_nalvo.orden_pago o"
      " ON o.ejercicio = a.ejercicio AND o.nro_op = a.nro_op WHERE a.ejercicio = 2026)"
      " SELECT 1 AS cod_usuario, 2026 AS ejercicio, o.nro_op, e.nro_cance, e.cod_prov, o.jurisdiccion, r.fecha,"
      " p.fecha_de_pagado, o.importe_total, o.importe_liquido, coalesce(p.estado, 'X') AS pagado, e.estado, 'P' AS tipo_op,"
      " left(pr.razon_social, 40) AS razon_social"
      " FROM ordenes o JOIN owner_nalvo.egresos e ON e.ejercicio = 2026 AND e.nro_cance = o.nro_cance"
      " AND e.tipo_cance = 'P' LEFT JOIN registros r ON r.nro_cance = e.nro_cance"
      " LEFT JOIN pagos p ON p.nro_cance = e.nro_cance"
      " LEFT JOIN owner_nalvo.proveedores pr ON pr.cod_prov = e.cod_prov");
  const QString llenar =
      QStringLiteral("SET LOCAL enable_nestloop = off; SET LOCAL work_mem = '64MB';"
                     " DELETE FROM owner_nalvo.tmp_qmb_listado_op_canceladas WHERE cod_usuario=1;"
                     " INSERT INTO owner_nalvo.tmp_qmb_listado_op_canceladas (cod_usuario, ejercicio, nro_op, nro_cance,"
                     " cod_prov, jurisdiccion, fecha_de_registro, fecha_de_pagado, importe_total, importe_liquido,"
                     " pagado, estado_cance, tipo_op, razon_social) ") +
      filas196 +
      QStringLiteral("; SELECT count(1) FROM owner_nalvo.tmp_qmb_listado_op_canceladas WHERE cod_usuario=1;"
                     " SELECT * FROM owner_nalvo.tmp_qmb_listado_op_canceladas WHERE cod_usuario=1");
  // The program's rows against the yardstick's, once, outside the time taken.
  imprimir(g, canceladas, QStringLiteral("OP_CANCELADAS"));
  medicion::mismasFilas("tarea 196",
                        QStringLiteral("SELECT cod_usuario, ejercicio, nro_op, nro_cance, cod_prov, jurisdiccion,"
                                       " fecha_de_registro, fecha_de_pagado, importe_total, importe_liquido, pagado,"
                                       " estado_cance, tipo_op, razon_social"
                                       " FROM owner_nalvo.tmp_qmb_listado_op_canceladas WHERE cod_usuario=1"),
                        filas196);
  medicion::informar("tarea 196: llenado, cuenta y listado (objetivo < 10 s)",
           medicion::alternar([&] { return imprimir(g, canceladas, QStringLiteral("OP_CANCELADAS")); },
                              [&] { return medicion::libpqPrincipal(llenar); }, 5),
           2.0);

  // Task 190: the general listing of the year's cancellations.
  frmFiltroEgresosCancelaciones cancelaciones;
  cancelaciones.EvaluaCantRegistros = false;
  cancelaciones.CmdAceptar_Click();
  const QString listado =
      cancelaciones.ArmarListado(QStringLiteral("EGRESOS_CANCE_OP_GRAL"), cancelaciones.sSQLWhereFiltroConsulta, {})->sql;
  medicion::informar("tarea 190: listado general de cancelaciones (objetivo < 3 s)",
           medicion::alternar([&] { return imprimir(g, cancelaciones, QStringLiteral("EGRESOS_CANCE_OP_GRAL")); },
                              [&] { return medicion::libpqPrincipal(listado); }, 5),
           2.0);

  // The same listing over the size: the window's cancellation range
  // from the year's first OP cancellation to its 100,000th.
  const QString tope = Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(
      "SELECT nro_cance FROM owner_nalvo.egresos WHERE ejercicio=2026 AND tipo_cance='P'"
      " ORDER BY nro_cance OFFSET 99999 LIMIT 1")).texto();
  if (tope.isEmpty()) medicion::fallo("el ejercicio no llega a 100.000 cancelaciones\n");
  frmFiltroEgresosCancelaciones cien;
  cien.EvaluaCantRegistros = false;
  cien.Check[8]->click();
  cien.Desde(8)->setValor(QStringLiteral("1"));
  cien.Hasta(8)->setValor(tope);
  cien.CmdAceptar_Click();
  const QString listadoCien =
      cien.ArmarListado(QStringLiteral("EGRESOS_CANCE_OP_GRAL"), cien.sSQLWhereFiltroConsulta, {})->sql;
  std::printf("cancelaciones hasta la %s: %s\n", qPrintable(tope),
              qPrintable(Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(
                  "SELECT count(*) FROM owner_nalvo.egresos WHERE ejercicio=2026 AND tipo_cance='P' AND nro_cance<=") +
                  tope).texto()));
  medicion::informar("tarea 190: listado general, 100.000 cancelaciones (objetivo < 3 s)",
           medicion::alternar([&] { return imprimir(g, cien, QStringLiteral("EGRESOS_CANCE_OP_GRAL")); },
                              [&] { return medicion::libpqPrincipal(listadoCien); }, 5),
           2.0);

  // The supplier filter accepted with nothing ticked: its existence check.
  frmFiltroProveedores proveedores;
  proveedores.EvaluaCantRegistros = true;
  const QString existe = QStringLiteral(
      "SELECT EXISTS (SELECT 1 FROM owner_nalvo.proveedores P LEFT JOIN owner_nalvo.vi_subrub_prov V ON"
      " P.cod_prov=V.cod_prov LEFT JOIN owner_nalvo.cat_agrup ON cat_agrup.codigo=V.cod_subrubro)");
  medicion::informar("filtro de proveedores: comprobación al aceptar (objetivo < 1 s)",
           medicion::alternar(
               [&] {
                 return medicion::segundos([&] { proveedores.ExistenRegistros(proveedores.ArmarFiltro()); });
               },
               [&] { return medicion::libpqPrincipal(existe); }),
           2.0);
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  return medicion::erroresDeLaCorrida() ? 1 : 0;
}
