// The revenue classifier and the collection catalogues on a large
// municipality, each against the plainest way on the same open connection,
// in rounds that alternate which side goes first:
// - the classifier of a budget year (5,000 items with their two links):
//   the rows read and the tree drawn, against plain libpq fetching the rows
//   of the same SELECT with its two outer joins (target: within 2x, under
//   1 s); an item added, saved with its links and the tree read again
//   (target: under 1 s);
// - the catalogue list of the import window (2,000 catalogues), read and
//   filled (target: under 1 s);
// - 50 catalogues of 500 lines imported into a collection receipt through
//   the import routine, as the window calls it, against the INSERT ...
//   SELECT statements that copy the same lines on libpq (target: within
//   2x, under 10 s). Each round is rolled back.
//
// On a database where scripts/db --volumen 100 has run, its classifier of
// 2027 and its catalogues 100001 on. Elsewhere the rows are generated here
// (budget year 2091, catalogues 900001 on) and removed at the end. Needs
// PG* variables pointing, as the schema owner or a superuser, at a database
// loaded by scripts/db --demo.

#include "ErroresPrograma.h"
#include "Medicion.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/Func_NalvoJurisdicciones.h"
#include "platform/Conexion.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/income/frmImportRecauda.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <cstdio>
#include <libpq-fe.h>

namespace {

constexpr int kImportados = 50;

bool ejecutar(const QString& sql) {
  if (ConexionPrincipal->ejecutar(sql) && ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"))) return true;
  medicion::fallo("falló: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
  return false;
}

const QString kLimpiar = QStringLiteral(
    "DELETE FROM owner_nalvo.recursos WHERE anio_presup = 2091;"
    "DELETE FROM owner_nalvo.qmb_ingresos_catalogo WHERE nro_cat > 900000;");

// The same shapes as db/volumen/50_clasificador_y_catalogos.sql at N = 100.
bool generar() {
  return ejecutar(kLimpiar + QStringLiteral(
      "INSERT INTO owner_nalvo.recursos (anio_presup, tipo, clase, concepto, subconcepto, denominacion,"
      " denominacion_ab, totalizadora, calculado)"
      " SELECT 2091, t, c, k, s, 'Recurso ' || t || c || k || s, 'Rec ' || t || c || k || s,"
      " CASE WHEN s = 0 THEN 'S' ELSE 'N' END, 1000 * s"
      " FROM generate_series(1, 50) t, LATERAL (SELECT 0 AS c, 0 AS k, 0 AS s"
      "  UNION ALL SELECT c, 0, 0 FROM generate_series(1, 3) c"
      "  UNION ALL SELECT c, k, 0 FROM generate_series(1, 3) c, generate_series(1, 4) k"
      "  UNION ALL SELECT c, k, s FROM generate_series(1, 3) c, generate_series(1, 4) k, generate_series(1, 7) s) i;"
      "INSERT INTO owner_nalvo.vi_rub_ori SELECT anio_presup, tipo, clase, concepto, subconcepto, 11"
      " FROM owner_nalvo.recursos WHERE anio_presup = 2091;"
      "INSERT INTO owner_nalvo.vi_rub_car SELECT anio_presup, tipo, clase, concepto, subconcepto, '1120000'"
      " FROM owner_nalvo.recursos WHERE anio_presup = 2091;"
      "INSERT INTO owner_nalvo.qmb_ingresos_catalogo (nro_cat, descripcion, fecha_recaudacion, jurisdiccion,"
      " boca_recauda, reg_recursos, reg_clearing, fecha_proceso, usuario, importado, ejercicio)"
      " SELECT 900000 + i, 'Recaudación ' || i, date '2026-02-01' + i % 200, '1110103000', 1 + i % 4, 500, 2,"
      " date '2026-02-02' + i % 200, 'DEMO', 'N', 2026 FROM generate_series(1, 2000) i;"
      "INSERT INTO owner_nalvo.qmb_ingresos_recursos (nro_cat, renglon, anio_presup, tipo, clase, concepto,"
      " subconcepto, forma_de_pago, importe)"
      " SELECT 900000 + i, r, 2026, 12, 1, 1, 1 + r % 2, '5', 100 + r"
      " FROM generate_series(1, 2000) i, generate_series(1, 500) r;"
      "INSERT INTO owner_nalvo.qmb_ingresos_clearing (nro_cat, clearing, importe)"
      " SELECT nro_cat, 'EF.', sum(importe) FROM owner_nalvo.qmb_ingresos_recursos WHERE nro_cat > 900000"
      " GROUP BY nro_cat;"
      "ANALYZE owner_nalvo.recursos; ANALYZE owner_nalvo.qmb_ingresos_recursos;"));
}

// Seconds plain libpq takes to run `sql` (and fetch its rows) on the
// program's own connection.
double libpq(const QByteArray& sql) {
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const double s = medicion::segundos([&] {
    PGresult* r = PQexec(pg, sql.constData());
    const ExecStatusType estado = PQresultStatus(r);
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK) medicion::fallo("%s\n", PQerrorMessage(pg));
    PQclear(r);
  });
  ConexionPrincipal->reanudar();
  return s;
}

// The tree as the window draws it from the rows it reads.
double cargarArbol(int anio, int* nodos) {
  QTreeWidget arbol;
  arbol.resize(500, 400);
  arbol.show();
  QApplication::processEvents();
  QElapsedTimer reloj;
  reloj.start();
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, Func_NalvoInvocaciones::ConsultaRecursosPorRubro(anio),
                             QStringLiteral("tipo,clase,concepto,subconcepto"));
  Func_NalvoJurisdicciones::CargarArbolRecursos(arbol, rs);
  arbol.repaint();
  QApplication::processEvents();
  const double s = reloj.nsecsElapsed() / 1e9;
  if (nodos) {
    *nodos = 0;
    for (QTreeWidgetItemIterator it(&arbol); *it; ++it) ++*nodos;
  }
  return s;
}

void medirClasificador(int anio) {
  int nodos = 0;
  const QByteArray plano =
      (Func_NalvoInvocaciones::ConsultaRecursosPorRubro(anio) + QStringLiteral(" ORDER BY 1, 2, 3, 4")).toUtf8();
  const medicion::Rondas r =
      medicion::alternar([&] { return cargarArbol(anio, &nodos); }, [&] { return libpq(plano); });
  std::printf("clasificador por rubro de %d: %d nodos\n", anio, nodos);
  medicion::imprimirTiempos("libpq, la misma consulta", r.vara);
  medicion::imprimirTiempos("árbol dibujado (meta: 1000 ms)", r.programa);
  medicion::imprimirRelacion("relación con libpq", r.relaciones(), 2.0);

  // A subconcepto added under the first concepto, as the window saves it,
  // and the tree read again; taken away after each round.
  const QString clave = QStringLiteral("%1, 1, 1, 1, 99").arg(anio);
  std::vector<double> ciclo;
  for (int i = 0; i < medicion::kRondas; ++i) {
    ciclo.push_back(medicion::segundos([&] {
      bool ok = FyG_Nalvo::EjecutarSQLConValores(
          QStringLiteral("INSERT INTO owner_nalvo.recursos (anio_presup, tipo, clase, concepto, subconcepto,"
                         " denominacion, denominacion_ab, totalizadora) VALUES (%1, ?, ?, 'N')")
              .arg(clave),
          {QStringLiteral("Recurso nuevo d'prueba"), QStringLiteral("Nuevo")});
      ok = ok && FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO owner_nalvo.vi_rub_ori VALUES (%1, 11)").arg(clave));
      ok = ok &&
           FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO owner_nalvo.vi_rub_car VALUES (%1, '1120000')").arg(clave));
      ok = ok && FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"));
      if (!ok) medicion::fallo("no se agregó el recurso\n");
      cargarArbol(anio, nullptr);
    }));
    ejecutar(QStringLiteral("DELETE FROM owner_nalvo.recursos WHERE (anio_presup, tipo, clase, concepto, subconcepto)"
                            " = (%1)")
                 .arg(clave));
  }
  medicion::imprimirTiempos("agregar, grabar y releer (meta: 1000 ms)", ciclo);
}

void medirCatalogos(qlonglong primero) {
  frmImportRecauda ventana;
  std::vector<double> lista;
  for (int i = 0; i < medicion::kRondas; ++i)
    lista.push_back(medicion::segundos([&] { ventana.CargarRecaudaciones(QStringLiteral(" importado='N' ")); }));
  std::printf("catálogos por importar: %d listados\n", ventana.ListaCatalogos()->topLevelItemCount());
  medicion::imprimirTiempos("lista de la ventana (meta: 1000 ms)", lista);

  // A collection receipt of the clerk's, in the open transaction.
  const QString documento = QStringLiteral(
      "INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro,"
      " boca_recauda, jurisdiccion, tipo_de_ingreso) VALUES (2026, nextval('owner_nalvo.nroorden_ingresos_seq'),"
      " 'REDO', -99999, '2026-03-02', '2026-03-02', 1, '1110103000', 'N')");
  auto preparar = [&] {
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    if (!ConexionPrincipal->ejecutar(documento)) medicion::fallo("%s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
  };
  QByteArray plano;
  for (qlonglong c = primero; c < primero + kImportados; ++c)
    plano += QStringLiteral(
                 "INSERT INTO owner_nalvo.recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase,"
                 " concepto, subconcepto, codigo_axt, forma_de_pago, clearing, importe, estado_recurso, tipo_rec)"
                 " SELECT 2026, (SELECT coalesce(max(x.nro_orden), 0) FROM owner_nalvo.recursos_percibidos x"
                 " WHERE x.ejercicio = 2026 AND x.docu_tipo = 'REDO' AND x.docu_nro = -99999)"
                 " + row_number() OVER (ORDER BY r.renglon), 'REDO', -99999, r.tipo, r.clase, r.concepto,"
                 " r.subconcepto, r.codigo_axt, r.forma_de_pago, NULL, r.importe, 'N', 'P'"
                 " FROM owner_nalvo.qmb_ingresos_recursos r WHERE r.nro_cat = %1;"
                 "INSERT INTO owner_nalvo.qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe,"
                 " estado) SELECT 2026, currval('owner_nalvo.nroorden_ingresos_seq'), %2, k.clearing, k.importe, 'N'"
                 " FROM owner_nalvo.qmb_ingresos_clearing k WHERE k.nro_cat = %1;"
                 "UPDATE owner_nalvo.qmb_ingresos_catalogo SET importado = 'S', docu_tipo = 'REDO', docu_nro = -99999,"
                 " ejercicio = 2026 WHERE nro_cat = %1;")
                 .arg(c)
                 .arg(c - primero + 1)
                 .toUtf8();
  const medicion::Rondas r = medicion::alternar(
      [&] {
        preparar();
        const double s = medicion::segundos([&] {
          for (qlonglong c = primero; c < primero + kImportados; ++c)
            if (!FyG_Nalvo::EjecutarSQLSTP(QStringLiteral("owner_nalvo.QMB_IMPORTAR_INGRESO(2026,%1,'REDO',-99999)").arg(c)))
              medicion::fallo("no se importó el catálogo %lld\n", c);
        });
        ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      },
      [&] {
        preparar();
        const double s = libpq(plano);
        ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
        return s;
      });
  std::printf("importación de %d catálogos de 500 líneas\n", kImportados);
  medicion::imprimirTiempos("INSERT ... SELECT por libpq", r.vara);
  medicion::imprimirTiempos("rutina de importación (meta: 10000 ms)", r.programa);
  medicion::imprimirRelacion("relación con libpq", r.relaciones(), 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  p.clave = qEnvironmentVariable("PGPASSWORD");
  ConexionPrincipal = std::make_unique<plataforma::Conexion>();
  if (!ConexionPrincipal->abrir(p)) {
    medicion::fallo("sin conexión: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return 1;
  }
  OwnerBase = QStringLiteral("OWNER_NALVO");
  EjercicioActual = 2026;
  std::shared_ptr<plataforma::ResultadoSQL> r;
  const bool hayVolumen =
      ConexionPrincipal->ejecutar(QStringLiteral("SELECT count(*) FROM public.qb_volumen WHERE n = 100"), &r) && r &&
      r->filas() == 1 && r->texto(0, 0) == QLatin1String("1");
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  QElapsedTimer reloj;
  reloj.start();
  if (hayVolumen) {
    std::printf("Clasificador y catálogos en el municipio grande (scripts/db --volumen 100)\n");
  } else {
    if (!generar()) return 1;
    std::printf("Clasificador y catálogos (filas generadas en %.1f s)\n", reloj.nsecsElapsed() / 1e9);
  }
  medirClasificador(hayVolumen ? 2027 : 2091);
  medirCatalogos(hayVolumen ? 100001 : 900001);
  if (!hayVolumen) ejecutar(kLimpiar);
  ConexionPrincipal.reset();
  return 0;
}
