// The two costs of an income document's lines that grow with data:
//  1. a collection catalogue of 10,000 lines imported into a new collection
//     receipt through the import window (its stored import routine, inside
//     the open transaction), then the resource lines read back as the
//     window's list reads them; target under 5 s;
//  2. one resource line added through the resource-line dialog to a document
//     of 1,000 lines: the dialog's save (validation, insert, its row read
//     again, the next line number) and the master's reload of its resource
//     list, clearing list and both totals; target under 300 ms.
// Each round works in a transaction that is rolled back, so every round
// finds the same data.
//
// Needs PG* variables pointing at a cluster as a superuser and a database
// loaded by scripts/db --demo (QB_PLANTILLA, else PGDATABASE, as
// scripts/medir sets it), from which it makes qb_bench_lineas_ingreso and drops it
// at the end.
//   bench_lineas_ingreso

#include "ConexionBench.h"
#include "Medicion.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/VentanaFiltro.h"
#include "platform/Interaccion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/frmImportRecauda.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstdio>

namespace {

const char* kBase = "qb_bench_lineas_ingreso";

// Catalogue 9000: 10,000 budget lines over the year's non-totalling
// resources and three clearing codes; DIN 9000: a document of 1,000 lines.
const char* kDatos = R"(
INSERT INTO owner_nalvo.qmb_ingresos_catalogo (nro_cat, descripcion, fecha_recaudacion, jurisdiccion, boca_recauda,
                                               reg_recursos, reg_clearing)
VALUES (9000, 'Recaudación anual de prueba', '2026-03-02', '1110103000', 2, 10000, 3);
INSERT INTO owner_nalvo.qmb_ingresos_recursos (nro_cat, renglon, anio_presup, tipo, clase, concepto, subconcepto,
                                               forma_de_pago, importe)
SELECT 9000, g, 2026, r.tipo, r.clase, r.concepto, r.subconcepto, '5', 100 + g % 997 + 0.25
  FROM generate_series(1, 10000) g
  JOIN (SELECT row_number() OVER (ORDER BY tipo, clase, concepto, subconcepto) - 1 AS i, count(*) OVER () AS n, *
          FROM owner_nalvo.recursos WHERE anio_presup = 2026 AND totalizadora = 'N') r ON r.i = g % r.n;
INSERT INTO owner_nalvo.qmb_ingresos_clearing (nro_cat, clearing, importe)
SELECT 9000, c, sum(importe) / 3 FROM owner_nalvo.qmb_ingresos_recursos, unnest(ARRAY['EF.', '24', 'SC']) c
 WHERE nro_cat = 9000 GROUP BY c;
INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro,
                                  boca_recauda, jurisdiccion, tipo_de_ingreso)
VALUES (2026, 9000, 'DIN', 9000, '2026-03-02', '2026-03-02', 1, '1110103000', 'N');
INSERT INTO owner_nalvo.recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto,
                                             subconcepto, forma_de_pago, clearing, importe, estado_recurso, tipo_rec)
SELECT 2026, g, 'DIN', 9000, 12, 1, 1, 1, '5', 'EF.', 10 + g, 'N', 'P' FROM generate_series(1, 1000) g;
INSERT INTO owner_nalvo.qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado)
SELECT 2026, 9000, g, 'EF.', 10 + g, 'N' FROM generate_series(1, 1000) g;
COMMIT;
)";

// What an income window reads again once a line was saved: its resource
// list (joined to the classifiers and codes it shows), its clearing list and
// both totals.
void RecargarDocumento(const QString& tipo, long long nro, long long orden) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral("SELECT RP.nro_orden, RP.tipo_rec, COALESCE(R.denominacion, AX.descripcion) AS recurso,"
                         " FP.descripcion AS forma, C.descripcion AS clearing, RP.importe, RP.estado_recurso"
                         " FROM owner_nalvo.recursos_percibidos RP"
                         " LEFT JOIN owner_nalvo.recursos R ON R.anio_presup = RP.ejercicio AND R.tipo = RP.tipo"
                         "  AND R.clase = RP.clase AND R.concepto = RP.concepto AND R.subconcepto = RP.subconcepto"
                         " LEFT JOIN owner_nalvo.axt_recursos AX ON AX.ejercicio = RP.ejercicio"
                         "  AND AX.codigo_axt = RP.codigo_axt"
                         " LEFT JOIN owner_nalvo.formas_de_pago FP ON FP.codigo = RP.forma_de_pago"
                         " LEFT JOIN owner_nalvo.clearing C ON C.codigo = RP.clearing"
                         " WHERE RP.ejercicio = 2026 AND RP.docu_tipo = '%1' AND RP.docu_nro = %2 ORDER BY RP.nro_orden")
              .arg(tipo)
              .arg(nro));
  plataforma::Recordset cl;
  FyG_Nalvo::CargarRecordset(cl, QStringLiteral("SELECT * FROM owner_nalvo.qmb_clering_comp WHERE ejercicio = 2026"
                                                " AND docu_nro_ing = %1 ORDER BY clering, nro_orden_cle")
                                     .arg(orden));
  Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(" SELECT COALESCE(SUM(importe),0) FROM owner_nalvo.Recursos_Percibidos"
                                                    " RP WHERE RP.ejercicio=2026 and RP.docu_tipo='%1' and RP.docu_nro=%2")
                                         .arg(tipo)
                                         .arg(nro));
  Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(" SELECT COALESCE(SUM(importe),0) FROM owner_nalvo.qmb_clering_comp C"
                                                    " WHERE C.ejercicio=2026 and C.docu_nro_ing=%1")
                                         .arg(orden));
}

double ImportarCatalogo() {
  FyG_Nalvo::EjecutarSQL(QStringLiteral(
      "INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro,"
      " boca_recauda, jurisdiccion) VALUES (2026, 9001, 'REDO', -1, '2026-03-02', '2026-03-02', 2, '1110103000')"));
  double s = 0;
  auto* guion = new plataforma::InteraccionGuionada;
  auto anterior = plataforma::instalarInteraccion(std::unique_ptr<plataforma::Interaccion>(guion));
  // The catalogue filter, accepted with the document's jurisdiction and
  // collection point; the clerk ticks the catalogue and imports it; then
  // the window reads its lines again.
  guion->guionesModales.push_back([](QDialog& d) {
    static_cast<VentanaFiltro&>(d).CmdAceptar_Click();
    return 0;
  });
  guion->guionesModales.push_back([&s](QDialog& d) {
    auto& v = static_cast<frmImportRecauda&>(d);
    s = medicion::segundos([&] {
      for (int i = 0; i < v.ListaCatalogos()->topLevelItemCount(); ++i)
        if (v.ListaCatalogos()->topLevelItem(i)->text(0) == QLatin1String("9000"))
          v.ListaCatalogos()->topLevelItem(i)->setCheckState(0, Qt::Checked);
      v.CmdImportar_Click();
      RecargarDocumento(QStringLiteral("REDO"), -1, 9001);
    });
    return 0;
  });
  frmImportRecauda importador;
  importador.Iniciar(QStringLiteral("2"), QStringLiteral("1110103000"), QStringLiteral("REDO"), QStringLiteral("-1"));
  for (const QString& t : guion->textos()) std::fprintf(stderr, "aviso: %s\n", qPrintable(t));
  plataforma::instalarInteraccion(std::move(anterior));
  if (Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(*) FROM owner_nalvo.recursos_percibidos"
                                                        " WHERE docu_tipo='REDO' AND docu_nro=-1"))
          .entero() != 10000)
    medicion::fallo("la importación no dejó 10.000 líneas\n");
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  return s;
}

double AgregarLinea() {
  double s = 0;
  auto* guion = new plataforma::InteraccionGuionada;
  auto anterior = plataforma::instalarInteraccion(std::unique_ptr<plataforma::Interaccion>(guion));
  guion->guionesModales.push_back([&s](QDialog& d) {
    auto& v = static_cast<FrmIngresosRecaudacionItems&>(d);
    v.show();
    v.Mtb(8)->setText(QStringLiteral("1210101"));
    v.Mtb(19)->setText(QStringLiteral("Tasa General de Inmuebles Urbanos"));
    v.Nbx(11)->setText(QStringLiteral("123.45"));
    s = medicion::segundos([&] {
      v.CmdGrabar_Click();
      RecargarDocumento(QStringLiteral("DIN"), 9000, 9000);
    });
    v.hide();
    return 0;
  });
  FrmIngresosRecaudacionItems dialogo;
  dialogo.ProcesaItem(QStringLiteral("OTROS_INGRESOS"), 2026, QStringLiteral("DIN"), 9000, 0, 0,
                      QStringLiteral("OWNER_NALVO.Recursos_Percibidos"), QStringLiteral("A"));
  for (const QString& t : guion->textos()) std::fprintf(stderr, "aviso: %s\n", qPrintable(t));
  if (Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT max(nro_orden) FROM owner_nalvo.recursos_percibidos"
                                                        " WHERE docu_tipo='DIN' AND docu_nro=9000"))
          .entero() != 1001)
    medicion::fallo("la línea no quedó como la 1001\n");
  plataforma::instalarInteraccion(std::move(anterior));
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());
  // The database the demo was loaded into (scripts/medir's), copied.
  const QString plantilla =
      qEnvironmentVariable("QB_PLANTILLA", qEnvironmentVariable("PGDATABASE", QStringLiteral("qb_plantilla")));
  {
    plataforma::Conexion postgres;
    plataforma::ParametrosConexion p;
    p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    p.extra = QStringLiteral("dbname=postgres");
    if (!postgres.abrir(p)) {
      medicion::fallo("sin servidor: %s\n", qPrintable(postgres.ultimoError().mensaje));
      return 1;
    }
    postgres.ejecutarSinTransaccion(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(QLatin1String(kBase)));
    if (!postgres.ejecutarSinTransaccion(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(QLatin1String(kBase), plantilla))) {
      medicion::fallo("no se pudo copiar %s: %s\n", qPrintable(plantilla), qPrintable(postgres.ultimoError().mensaje));
      return 1;
    }
  }
  qputenv("PGDATABASE", kBase);
  if (!medicion::conectarPrincipal(QStringLiteral("Quimbalda|bench|ingresos|0"))) return 1;
  EjercicioActual = 2026;
  CodUsuario = 1;
  if (!ConexionPrincipal->ejecutar(QString::fromUtf8(kDatos))) {
    medicion::fallo("datos: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return 1;
  }
  ConexionPrincipal->reanudar();

  std::printf("Ingresos: importación de un catálogo y alta de una línea\n");
  std::vector<double> importacion, alta;
  for (int i = 0; i < 5; ++i) importacion.push_back(ImportarCatalogo());
  medicion::imprimirTiempos("catálogo de 10.000 líneas (objetivo < 5000 ms)", importacion);
  std::fflush(stdout);
  for (int i = 0; i < medicion::kRondas; ++i) alta.push_back(AgregarLinea());
  medicion::imprimirTiempos("línea en documento de 1.000 (objetivo < 300 ms)", alta);
  std::fflush(stdout);

  ConexionPrincipal.reset();
  plataforma::Conexion postgres;
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  p.extra = QStringLiteral("dbname=postgres");
  if (postgres.abrir(p))
    postgres.ejecutarSinTransaccion(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(QLatin1String(kBase)));
  return 0;
}
