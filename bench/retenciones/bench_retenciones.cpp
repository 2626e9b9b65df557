// Retention documents on the large municipality (scripts/db --volumen N adds
// 1,000N REPAD income rows with their retentions, about 8,000 in January at
// N = 100):
// - generating the document of one month through QMB_GENERAR_REIM, against
//   one INSERT ... SELECT that groups the same rows into lines and one
//   UPDATE that marks them, on the same connection (target: within 2x,
//   under 2 s); both undone after each round;
// - loading a document of 2,000 lines with its three tabs in its window,
//   against the three plain SELECTs of the tabs through libpq (target:
//   within 2x, under 1 s).
//
// Needs PG* variables pointing at such a database, as a superuser. Reports;
// never fails on time. The document it builds for the load is removed at
// the end.

#include "ConexionBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "controls/MyTextBox.h"
#include "platform/Interaccion.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/retentions/ReglasREIM.h"
#include "treasury/retentions/TareasRetenciones.h"
#include "treasury/retentions/frmREIM.h"

#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <cstdio>
#include <libpq-fe.h>

namespace {

using medicion::ejecutar;
using medicion::valor;

constexpr long long kGrande = 9000;  // the 2,000-line document's number
constexpr int kLineas = 2000;

double sql(PGconn* pg, const QByteArray& texto) {
  return medicion::segundos([&] {
    PGresult* r = PQexec(pg, texto.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
      std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(pg));
    PQclear(r);
  });
}

const char* kLimpiar =
    "DELETE FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=%1;"
    " DELETE FROM owner_nalvo.reim_composicion WHERE ejercicio=2026 AND docu_nro=%1;"
    " UPDATE owner_nalvo.ingresos SET reim_nro=NULL WHERE ejercicio=2026 AND docu_tipo='REPAD' AND reim_nro=%1;"
    " DELETE FROM owner_nalvo.reim_quimbalda WHERE ejercicio=2026 AND docu_nro=%1";

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::conectarPrograma(QStringLiteral("bench_retenciones"))) return 1;
  medicion::sesionDemo();
  TareasRetenciones::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  const QDate hasta(2026, 1, 31);
  const int mes = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND"
                                       " docu_tipo='REPAD' AND coalesce(reim_nro,0)=0 AND fecha_de_registro < '2026-02-01'"))
                      .toInt();
  if (mes < 1000) {
    std::fprintf(stderr, "enero tiene %d ingresos REPAD sin agrupar: cargue la base con scripts/db --volumen N\n", mes);
    return 1;
  }
  // What an interrupted run left.
  medicion::sinDisparadores(QString::fromLatin1(kLimpiar).arg(kGrande));
  // The last document deposited, so that a new one may be generated.
  ejecutar(QStringLiteral("UPDATE owner_nalvo.reim_quimbalda SET estado='D' WHERE ejercicio=2026 AND estado='N'"));
  ejecutar(QStringLiteral("COMMIT"));

  // Generation of January, undone after each round.
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const QByteArray vara = QStringLiteral(
                              "INSERT INTO owner_nalvo.reim_quimbalda (ejercicio, docu_tipo, docu_nro, fecha_de_registro,"
                              " fecha_desde, fecha_hasta, estado) VALUES (2026, 'REIM', 8999, current_date, '2026-01-01',"
                              " '2026-01-31', 'N');"
                              " INSERT INTO owner_nalvo.reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta,"
                              " orden, importe) SELECT 2026, 'REIM', 8999, r.codigo, ' ', nextval('owner_nalvo.nroorden_reim_seq'),"
                              " sum(r.importe) FROM owner_nalvo.ingresos i JOIN owner_nalvo.retenciones r ON r.ejercicio ="
                              " i.ejercicio AND r.nro_cance = i.nro_cance WHERE i.ejercicio = 2026 AND i.docu_tipo = 'REPAD'"
                              " AND coalesce(i.reim_nro, 0) = 0 AND i.fecha_de_registro < '2026-02-01' GROUP BY r.codigo;"
                              " UPDATE owner_nalvo.ingresos SET reim_nro = 8999 WHERE ejercicio = 2026 AND docu_tipo = 'REPAD'"
                              " AND coalesce(reim_nro, 0) = 0 AND fecha_de_registro < '2026-02-01'")
                              .toUtf8();
  QString totalPrograma, totalSQL;
  const medicion::Rondas generacion = medicion::alternar(
      [&] {
        long long nro = 0;
        const double s = medicion::segundos([&] { nro = ReglasREIM::Generar(hasta).value_or(0); });
        totalPrograma = valor(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.reim_composicion WHERE"
                                             " ejercicio=2026 AND docu_nro=%1").arg(nro));
        ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      },
      [&] {
        const double s = sql(pg, vara);
        totalSQL = valor(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.reim_composicion WHERE"
                                        " ejercicio=2026 AND docu_nro=8999"));
        ejecutar(QStringLiteral("ROLLBACK"));
        ConexionPrincipal->reanudar();
        return s;
      });
  if (totalPrograma != totalSQL)
    std::fprintf(stderr, "los totales difieren: %s / %s\n", qPrintable(totalPrograma), qPrintable(totalSQL));

  // The generation's undone rounds leave dead rows behind in the income and
  // the lines; they go before the load is measured (a plain session: VACUUM
  // runs outside a transaction).
  QProcess::execute(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-c"),
                                             QStringLiteral("VACUUM ANALYZE owner_nalvo.ingresos, owner_nalvo.reim_composicion,"
                                                            " owner_nalvo.comprobantes_reim, owner_nalvo.tmp_qmb_reim_ri_rpt")});

  // A document of 2,000 lines, each of a retention code of its own and paid
  // by its cheque, over 2,000 receipts (the relation pairs each retention
  // with the live vouchers of its code: one code per line keeps it at one
  // row per retention, as a document whose lines are its codes has it).
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.deducciones (ejercicio, codigo, descripcion) SELECT 2026, 6000 + g,"
                          " 'Retención de prueba ' || g FROM generate_series(1, %1) g ON CONFLICT DO NOTHING")
               .arg(kLineas));
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.reim_quimbalda VALUES (2026, 'REIM', %1, '2026-03-02', '2026-02-01',"
                          " '2026-02-28', 'N', NULL)").arg(kGrande));
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden,"
                          " importe) SELECT 2026, 'REIM', %1, 6000 + g, '111210001', 5000000 + g, 100 + g FROM"
                          " generate_series(1, %2) g").arg(kGrande).arg(kLineas));
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden,"
                          " fecha_de_registro, banco, sucursal, cuenta_ban, origen_tipo, origen_nro, fecha, estado, marca_cha)"
                          " SELECT ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, '2026-03-02', '011', '0220',"
                          " '9430815/8', 'CM', 90000000 + orden - 5000000, '2026-03-02', 'N', NULL FROM"
                          " owner_nalvo.reim_composicion WHERE ejercicio=2026 AND docu_nro=%1").arg(kGrande));
  ejecutar(QStringLiteral("UPDATE owner_nalvo.ingresos SET reim_nro=%1 WHERE (ejercicio, nro_orden) IN (SELECT ejercicio,"
                          " nro_orden FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='REPAD' AND"
                          " coalesce(reim_nro,0)=0 AND fecha_de_registro >= '2026-02-01' ORDER BY nro_orden LIMIT %2)")
               .arg(kGrande).arg(kLineas));
  ejecutar(QStringLiteral("COMMIT"));
  QProcess::execute(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-c"),
                                             QStringLiteral("ANALYZE owner_nalvo.ingresos, owner_nalvo.reim_composicion,"
                                                            " owner_nalvo.comprobantes_reim")});

  medicion::Rondas carga;
  int filas[3] = {0, 0, 0};
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmREIM&>(d);
    v.show();
    QString anio = QStringLiteral("2026");
    QString nro = QString::number(kGrande);
    v.LevantaMaestroLocal(anio, QStringLiteral("REIM"), nro, false);  // both sides' caches warmed once
    const QString condicion = QStringLiteral(" WHERE Ejercicio = 2026 AND docu_tipo ='REIM' AND docu_nro=%1").arg(kGrande);
    const QByteArray lineas =
        (QStringLiteral("SELECT ejercicio,docu_tipo,docu_nro,fecha_de_registro,retencion,codigo,origen_tipo,origen_nro,"
                        "cuenta,fecha,importe,origen_tipo_dep,origen_nro_dep,dec_estado, estado,cod_ret,banco,sucursal,"
                        "cuenta_ban,orden FROM owner_nalvo.qmb_visreim") + condicion + " ORDER BY fecha_de_registro")
            .toUtf8();
    const QByteArray composicion =
        (QStringLiteral("SELECT ejercicio,docu_tipo,docu_nro,REIM,retencion,codigo,importe,fecha,estado FROM"
                        " owner_nalvo.qmb_visreimcomposicion") + condicion + " ORDER BY REIM,fecha")
            .toUtf8();
    const QByteArray relacion =
        QStringLiteral("SELECT v.reim, v.retencion, v.codigo, c.origen_tipo, c.origen_nro, c.cuenta, v.fecha FROM"
                       " owner_nalvo.qmb_visreimcomposicion v LEFT JOIN owner_nalvo.comprobantes_reim c ON c.ejercicio ="
                       " v.ejercicio AND c.docu_tipo = v.docu_tipo AND c.docu_nro = v.docu_nro AND c.cod_ret = v.codigo"
                       " AND c.estado <> 'D' WHERE v.ejercicio = 2026 AND v.docu_tipo = 'REIM' AND v.docu_nro = %1"
                       " ORDER BY v.reim, v.fecha")
            .arg(kGrande)
            .toUtf8();
    carga = medicion::alternar(
        [&] {
          return medicion::segundos([&] {
            QString a = QStringLiteral("2026");
            QString n = QString::number(kGrande);
            v.LevantaMaestroLocal(a, QStringLiteral("REIM"), n, false);
            QApplication::processEvents();
          });
        },
        [&] { return sql(pg, lineas) + sql(pg, composicion) + sql(pg, relacion); });
    for (int i = 0; i < 3; ++i) filas[i] = v.GrillaItems[size_t(i)]->model()->rowCount();
    ConexionPrincipal->reanudar();
    v.close();
    return 0;
  });
  Despachador::Despachar(173);
  ejecutar(QStringLiteral("ROLLBACK"));
  medicion::sinDisparadores(QString::fromLatin1(kLimpiar).arg(kGrande) +
                            QStringLiteral("; DELETE FROM owner_nalvo.deducciones WHERE ejercicio=2026 AND codigo > 6000"));

  std::printf("documentos de retención:\n");
  medicion::imprimirRelacion("generar enero con QMB_GENERAR_REIM/INSERT ... SELECT y UPDATE", generacion.relaciones(), 2.0);
  medicion::imprimirTiempos("generar enero (objetivo < 2 s)", generacion.programa);
  std::printf("  (%d ingresos REPAD agrupados, total %s)\n", mes, qPrintable(totalPrograma));
  medicion::imprimirRelacion("cargar un REIM de 2.000 líneas con sus tres solapas/tres SELECT", carga.relaciones(), 2.0);
  medicion::imprimirTiempos("cargar el REIM (objetivo < 1 s)", carga.programa);
  std::printf("  (filas: %d líneas, %d de composición, %d de relación)\n", filas[0], filas[1], filas[2]);
  for (const QString& t : guion->textos()) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
