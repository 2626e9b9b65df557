// The lookup trees on a large municipality: the time from the query to the
// tree drawn on the screen, against plain libpq fetching the same rows on
// the same open connection, in rounds that alternate which side goes first
// (target: within 2x); and the chart-of-accounts window over the whole
// chart, opened and refilled.
//
// On a database where scripts/db --volumen 100 has run, the trees of its
// 2026 (about 20,500 accounts, 800 bank accounts; 200 jurisdictions of 25
// dependencies). Elsewhere the rows are generated here, set-based, in
// fiscal year 2090 and under jurisdictions 9xxxxxxxxx, so the demo's own
// rows are never touched: a chart of about 21,000 accounts with 800
// physical bank accounts, and 200 jurisdictions of 25 dependencies (or as
// many as the argument says); they are removed at the end. Needs PG*
// variables pointing, as the schema owner or a superuser, at a database
// loaded by scripts/db --demo.
//   bench_arboles [dependencias por jurisdicción]

#include "ErroresPrograma.h"
#include "controls/frmBuscar_EnArbol.h"
#include "Medicion.h"
#include "forms/ClaseForm.h"
#include "lookups/Func_NalvoArbol.h"
#include "treasury/common/ArbolPlanCuentas.h"
#include "treasury/masterdata/frmLUP_Cuentas.h"
#include "platform/Conexion.h"
#include "platform/Interaccion.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <vector>

namespace {

constexpr int kEjercicio = 2090;
constexpr int kEjercicioVolumen = 2026;
constexpr int kJurisdicciones = 200;

bool ejecutar(const QString& sql) {
  if (ConexionPrincipal->ejecutar(sql) && ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"))) return true;
  medicion::fallo("falló: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
  return false;
}

const QString kLimpiar = QStringLiteral(
    "DELETE FROM owner_nalvo.lup_cuentas WHERE ejercicio=2090;"
    "DELETE FROM owner_nalvo.dependencias WHERE jurisdiccion LIKE '9%';"
    "DELETE FROM owner_nalvo.jurisdicciones WHERE jurisdiccion LIKE '9%';");

// Codes: digits 1-5 one level each, 6-7 the sixth, 8-9 the seventh.
bool generar(int porJurisdiccion) {
  const QString sql = QStringLiteral(
      "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_banco, cta_padre, totalizadora)"
      " VALUES (2090,'100000000','ACTIVO','N',NULL,'S'), (2090,'110000000','ACTIVO CORRIENTE','N','100000000','S'),"
      " (2090,'111000000','DISPONIBILIDADES','N','110000000','S'), (2090,'111200000','BANCOS','S','111000000','S');"
      // Eight banks (the eighth the transit accounts), two groups each.
      "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_banco, cta_padre, totalizadora)"
      " SELECT 2090, '1112' || b || '0000', 'Banco ' || b, 'S', '111200000', 'S' FROM generate_series(1,8) b"
      " UNION ALL SELECT 2090, '1112' || b || lpad(g::text,2,'0') || '00', 'Grupo ' || g, 'S', '1112' || b || '0000', 'S'"
      " FROM generate_series(1,8) b, generate_series(1,2) g;"
      // 800 bank accounts: physical at a bank, or transit under 11128.
      "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, moneda, cod_banco,"
      " num_sucursal, nro_cuenta, cta_banco, cta_padre, totalizadora)"
      " SELECT 2090, '1112' || b || lpad(g::text,2,'0') || lpad(k::text,2,'0'), 'Cuenta ' || b || '-' || g || '-' || k,"
      " CASE WHEN b=8 THEN 'N' ELSE 'S' END, CASE WHEN k % 10 = 0 THEN 55 ELSE 1 END,"
      " CASE WHEN b=8 THEN NULL ELSE '011' END, CASE WHEN b=8 THEN NULL ELSE '0220' END,"
      " CASE WHEN b=8 THEN NULL ELSE concat(b, '/', g, k) END, 'S', '1112' || b || lpad(g::text,2,'0') || '00', 'N'"
      " FROM generate_series(1,8) b, generate_series(1,2) g, generate_series(1,50) k;"
      // The rest of the chart: four roots down to about 17,000 leaves.
      "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_padre, totalizadora)"
      " SELECT 2090, c, 'Cuenta ' || c, NULL, CASE WHEN right(c,2) <> '00' THEN 'N' ELSE 'S' END"
      " FROM (SELECT DISTINCT unnest(ARRAY["
      "   concat(r, '00000000'), concat(r, a, '0000000'), concat(r, a, b, '000000'), concat(r, a, b, c, '00000'),"
      "   concat(r, a, b, c, e, '0000'), concat(r, a, b, c, e, lpad(g::text,2,'0'), '00'),"
      "   concat(r, a, b, c, e, lpad(g::text,2,'0'), lpad(k::text,2,'0'))]) AS c"
      "  FROM generate_series(2,5) r, generate_series(1,5) a, generate_series(1,5) b, generate_series(1,3) c,"
      "   generate_series(1,2) e, generate_series(1,4) g, generate_series(1,7) k) x;"
      // Jurisdictions, under their group 9000000000 (a jurisdiction's
      // parent exists), and their dependencies: one in five a top, the
      // others below the tops in turn.
      "INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion, seleccionable)"
      " SELECT '9' || lpad(j::text, 9, '0'), 'Jurisdicción ' || j, CASE WHEN j = 0 THEN 'N' ELSE 'S' END"
      " FROM generate_series(0,%1) j;"
      "INSERT INTO owner_nalvo.dependencias (jurisdiccion, codigo, descripcion, padre)"
      " SELECT '9' || lpad(j::text, 9, '0'), lpad(i::text, 6, '0'), 'Dependencia ' || i,"
      " CASE WHEN i > (%2 + 4) / 5 THEN lpad(((i - 1) % ((%2 + 4) / 5) + 1)::text, 6, '0') END"
      " FROM generate_series(1,%1) j, generate_series(1,%2) i;"
      "ANALYZE owner_nalvo.lup_cuentas; ANALYZE owner_nalvo.dependencias;")
                          .arg(kJurisdicciones)
                          .arg(porJurisdiccion);
  return ejecutar(kLimpiar + sql);
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Seconds plain libpq takes, on the program's own connection, to fetch
// every row of `sql`.
double libpq(const QByteArray& sql) {
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const double s = medicion::segundos([&] {
    PGresult* r = PQexec(pg, sql.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) medicion::fallo("%s\n", PQerrorMessage(pg));
    PQclear(r);
  });
  ConexionPrincipal->reanudar();
  return s;
}

void medir(const char* nombre, const QString& sql, const std::function<void(QTreeWidget&)>& cargar) {
  int nodos = 0, todos = 0;
  std::vector<double> completar;
  const QByteArray texto = sql.toUtf8();
  const medicion::Rondas r = medicion::alternar(
      [&] {
        QTreeWidget arbol;
        arbol.resize(500, 400);
        arbol.show();
        QApplication::processEvents();
        QElapsedTimer reloj;
        reloj.start();
        cargar(arbol);
        // Drawn: the pending paint of the filled tree done.
        arbol.repaint();
        QApplication::processEvents();
        const double s = reloj.nsecsElapsed() / 1e9;
        nodos = 0;
        for (QTreeWidgetItemIterator it(&arbol); *it; ++it) ++nodos;
        // What a search over every node adds once: the branches not yet made.
        QElapsedTimer resto;
        resto.start();
        todos = int(controles::NodosDelArbol(arbol).size());
        completar.push_back(resto.nsecsElapsed() / 1e6);
        return s;
      },
      [&] { return libpq(texto); });
  std::printf("%s: %d nodos hechos al abrir, de %d (hacer los demás, como al buscar: %.1f ms)\n", nombre, nodos, todos,
              mediana(completar));
  medicion::imprimirTiempos("libpq, la misma consulta", r.vara);
  medicion::imprimirTiempos("árbol dibujado", r.programa);
  medicion::imprimirRelacion("relación con libpq", r.relaciones(), 2.0);
}

// The chart window as task 187 opens it (without its modal loop): the
// rows, the tree, the first node shown; then the refill after a saved
// change, which reloads the tree, finds the changed account and reopens
// the rows.
void medirVentanaPlan() {
  std::vector<double> apertura, recarga;
  int nodos = 0;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer reloj;
    reloj.start();
    ClaseForm cl;
    cl.Version = 2;
    cl.pfsNomFisicoTabla = QStringLiteral("owner_nalvo.lup_cuentas");
    cl.pfsQuery = QStringLiteral(" SELECT * FROM owner_nalvo.lup_cuentas WHERE ejercicio = ") +
                  QString::number(EjercicioActual) + QStringLiteral(" ORDER BY ejercicio, cuenta");
    auto* v = new frmLUP_Cuentas;
    v->cl = &cl;
    cl.setForm(v);
    cl.AbrirRecordsetPrincipal();
    v->SetVariablesABMLocal();
    v->PosCargarFormLocal();
    v->CargarControlesLocal();
    v->show();
    v->repaint();
    QApplication::processEvents();
    apertura.push_back(reloj.nsecsElapsed() / 1e6);
    const QList<QTreeWidgetItem*> todos = v->ArbolCuentas->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    nodos = int(todos.size());
    const QString cambiada = Glob_QMB::CuentaDeNodo(todos.value(todos.size() / 2));
    reloj.restart();
    v->RecargarYBuscar(cambiada);
    v->repaint();
    QApplication::processEvents();
    recarga.push_back(reloj.nsecsElapsed() / 1e6);
    v->cl = nullptr;
    delete v;
  }
  std::printf("  %-38s %7d nodos  abrir %8.1f ms  recargar tras un cambio %8.1f ms  (meta: 1000 ms cada una)\n",
              "ventana del plan de cuentas", nodos, mediana(apertura), mediana(recarga));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());
  const int porJurisdiccion = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 25;

  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  p.clave = qEnvironmentVariable("PGPASSWORD");
  ConexionPrincipal = std::make_unique<plataforma::Conexion>();
  if (!ConexionPrincipal->abrir(p)) {
    medicion::fallo("sin conexión: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return 1;
  }
  OwnerBase = QStringLiteral("OWNER_NALVO");
  // The large municipality when the database holds it.
  QString una = QStringLiteral("9000000100");
  const bool volumen = ConexionPrincipal->ejecutar(QStringLiteral("SELECT 1 FROM public.qb_volumen WHERE n = 100"));
  std::shared_ptr<plataforma::ResultadoSQL> r;
  const bool hayVolumen =
      volumen && ConexionPrincipal->ejecutar(QStringLiteral("SELECT max(jurisdiccion) FROM owner_nalvo.dependencias"
                                                            " WHERE jurisdiccion LIKE '113%' AND EXISTS"
                                                            " (SELECT 1 FROM public.qb_volumen WHERE n = 100)"),
                                             &r) &&
      r && r->filas() == 1 && !r->esNulo(0, 0);
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  QElapsedTimer reloj;
  reloj.start();
  if (hayVolumen) {
    una = r->texto(0, 0);
    EjercicioActual = kEjercicioVolumen;
    std::printf("Árboles de las búsquedas en el municipio grande (scripts/db --volumen 100)\n");
  } else {
    EjercicioActual = kEjercicio;
    if (!generar(porJurisdiccion)) return 1;
    std::printf("Árboles de las búsquedas (filas generadas en %.1f s)\n", reloj.nsecsElapsed() / 1e9);
  }

  using namespace Func_NalvoArbol;
  medir("plan de cuentas entero", SQLArbolCuentasContables({}, false),
        [](QTreeWidget& a) { CargarArbolCuentasContables(a, {}, false); });
  medir("plan de cuentas de tesorería (colores)", Glob_QMB::SQLArbolPlanCuentas({}),
        [](QTreeWidget& a) { Glob_QMB::CargarArbolPlanCuentas(a, {}); });
  medirVentanaPlan();
  medir("cuentas bancarias físicas y ancestros", SQLArbolCuentasContables({}, true),
        [](QTreeWidget& a) { CargarArbolCuentasContables(a, {}, true); });
  medir("árbol bancario (colores)", SQLArbolCuentasBancarias(true, false, 0, {}),
        [](QTreeWidget& a) { CargarArbolCuentasBancarias(a, {}, true, false, 0, {}); });
  medir("árbol bancario en pesos", SQLArbolCuentasBancarias(false, false, 1, QStringLiteral("1")),
        [](QTreeWidget& a) { CargarArbolCuentasBancarias(a, {}, false, false, 1, QStringLiteral("1")); });
  medir("dependencias de una jurisdicción", SQLArbolDependencias(una),
        [&](QTreeWidget& a) { CargarArbolDependencias(a, una); });
  // Every jurisdiction at once (no caller asks for it: each passes its
  // jurisdiction field).
  medir("dependencias de todas", SQLArbolDependencias(), [](QTreeWidget& a) { CargarArbolDependencias(a); });

  if (!hayVolumen) ejecutar(kLimpiar);
  ConexionPrincipal.reset();
  return 0;
}
