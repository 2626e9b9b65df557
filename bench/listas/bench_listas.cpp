// Opening the supplier pick list (after its filter window, every origin)
// and the beneficiary pick list over 50,000 rows each: time until the
// grid's first rows are painted, and a re-sort by name until the grid paints
// again, against psql fetching the same rows. Target: within 1.5x of psql
// and under 2 s each.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser. The set-up adds 50,000 suppliers (codes 40000-89999),
// each with one beneficiary, with one INSERT ... SELECT generate_series
// each, and removes them at the end. Reports; never fails on time.

#include "forms/ClaseForm.h"
#include "forms/VentanaFiltro.h"
#include "forms/frmSeleccion.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/listings/frmFiltroProveedores.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableView>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>

namespace {

constexpr int kFilas = 50000;

bool ejecutar(PGconn* pg, const QString& sql) {
  PGresult* r = PQexec(pg, sql.toUtf8().constData());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  if (!ok) std::fprintf(stderr, "%s\n", PQerrorMessage(pg));
  PQclear(r);
  return ok;
}

// Milliseconds psql takes to fetch every row of `sql`.
double psql(const QString& sql) {
  QElapsedTimer reloj;
  reloj.start();
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-c"), sql});
  p.waitForFinished(-1);
  return reloj.nsecsElapsed() / 1e6;
}

// Waits for the grid to paint once more and answers the time on `reloj`.
class Pintado : public QObject {
 public:
  double esperar(QTableView& g, QElapsedTimer& reloj) {
    pintado_ = false;
    g.viewport()->installEventFilter(this);
    g.viewport()->update();
    while (!pintado_) QApplication::processEvents(QEventLoop::AllEvents, 20);
    g.viewport()->removeEventFilter(this);
    return reloj.nsecsElapsed() / 1e6;
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) pintado_ = true;
    return QObject::eventFilter(o, e);
  }

 private:
  bool pintado_ = false;
};

struct Medida {
  double apertura = 0;
  double reorden = 0;
  int filas = 0;
};

// The list's script: first paint, then a re-sort by the name column.
std::function<int(QDialog&)> medirLista(Medida& m, QElapsedTimer& reloj, const QString& campoNombre) {
  return [&m, &reloj, campoNombre](QDialog& d) {
    auto& v = static_cast<frmSeleccion&>(d);
    Pintado pintado;
    v.show();
    m.apertura = pintado.esperar(*v.Grilla(), reloj);
    m.filas = v.Grilla()->model()->rowCount();
    reloj.restart();
    v.cl->EjecutarItemToolBar(QStringLiteral("CAMPOO=") + campoNombre);
    m.reorden = pintado.esperar(*v.Grilla(), reloj);
    v.hide();
    return 0;
  };
}

void informar(const char* lista, const Medida& m, double msPsql, double msPsqlOrden) {
  std::printf("%s: %d filas\n", lista, m.filas);
  std::printf("  psql                    : %8.1f ms    reordenado %8.1f ms\n", msPsql, msPsqlOrden);
  std::printf("  primeras filas visibles : %8.1f ms    reordenado %8.1f ms\n", m.apertura, m.reorden);
  std::printf("  relación                : %8.2fx       reordenado %8.2fx (objetivo <= 1.5x y < 2000 ms)\n",
              m.apertura / msPsql, m.reorden / msPsqlOrden);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", "postgres");
  p.clave = qEnvironmentVariable("PGPASSWORD");
  ConexionPrincipal = std::make_unique<plataforma::Conexion>();
  if (!ConexionPrincipal->abrir(p)) {
    std::fprintf(stderr, "sin conexión: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return 1;
  }
  OwnerBase = QStringLiteral("OWNER_NALVO");
  EjercicioActual = 2026;
  TimeoutSQL = 1000;
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  ejecutar(pg, QStringLiteral("COMMIT"));
  const QString borrar = QStringLiteral(
      "DELETE FROM owner_nalvo.beneficiarios WHERE cod_ben BETWEEN 40000 AND 89999;"
      " DELETE FROM owner_nalvo.proveedores WHERE cod_prov BETWEEN 40000 AND 89999");
  // No generated municipality of that size yet: the rows are made here.
  if (!ejecutar(pg, borrar) ||
      !ejecutar(pg, QStringLiteral(
                        "INSERT INTO owner_nalvo.proveedores (cod_prov, razon_social, tipo_prov, cuit, fecha_alta)"
                        " SELECT g, 'Proveedor ' || left(md5(g::text), 24), g % 3, '30-' || lpad(g::text, 8, '0') || '-' || g % 10,"
                        " timestamp '2020-01-01' + g * interval '1 hour' FROM generate_series(40000, %1) g;"
                        " INSERT INTO owner_nalvo.beneficiarios (cod_prov, cod_ben, apynom, fecha_alta, situacion,"
                        " tipo_doc21, num_doc21) SELECT g, g, 'Beneficiario ' || left(md5(g::text), 40), timestamp '2020-01-01',"
                        " 'H', NULL, 20000000 + g FROM generate_series(40000, %1) g; ANALYZE owner_nalvo.proveedores;"
                        " ANALYZE owner_nalvo.beneficiarios")
                        .arg(40000 + kFilas - 1)))
    return 1;
  ConexionPrincipal->reanudar();

  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  plataforma::InteraccionGuionada& g = *guion;
  auto anterior = plataforma::instalarInteraccion(std::move(guion));
  QElapsedTimer reloj;

  // Suppliers: the filter window accepted with nothing ticked, then the list.
  const QString consultaProveedores = Func_NalvoInvocaciones::ConsultaProveedores(QStringLiteral("TODOS"), 2026, {});
  const double psqlProveedores = psql(consultaProveedores + " ORDER BY P.cod_prov");
  const double psqlProveedoresOrden = psql(consultaProveedores + " ORDER BY P.razon_social");
  Medida proveedores;
  g.guionesModales.push_back([&reloj](QDialog& d) {
    reloj.start();
    static_cast<VentanaFiltro&>(d).CmdAceptar_Click();
    return 1;
  });
  g.guionesModales.push_back(medirLista(proveedores, reloj, QStringLiteral("razon_social")));
  {
    frmFiltroProveedores filtro;
    int codigo = 0;
    Func_NalvoInvocaciones::SeleccionarProveedor(filtro, QString(), codigo, QStringLiteral("TODOS"), QString());
  }

  // Beneficiaries: the whole list with each one's supplier.
  const QString consultaBeneficiarios = QStringLiteral(
      "SELECT B.cod_ben, B.apynom, CASE owner_nalvo.DatoEsNulo(b.tipo_doc11) WHEN 0 THEN b.tipo_doc11||' - '||"
      "b.num_doc11 ELSE b.tipo_doc21||' - '||b.num_doc21 END AS DNI, p.razon_social FROM owner_nalvo.beneficiarios B,"
      " owner_nalvo.proveedores P WHERE B.cod_prov=P.cod_prov");
  const double psqlBeneficiarios = psql(consultaBeneficiarios + " ORDER BY B.cod_ben");
  const double psqlBeneficiariosOrden = psql(consultaBeneficiarios + " ORDER BY B.apynom");
  Medida beneficiarios;
  g.guionesModales.push_back(medirLista(beneficiarios, reloj, QStringLiteral("apynom")));
  QString nombre;
  reloj.start();
  Func_NalvoInvocaciones::SeleccionarBeneficiario(nombre, QStringLiteral("Beneficiarios"));

  informar("Lista de proveedores (origen TODOS)", proveedores, psqlProveedores, psqlProveedoresOrden);
  informar("Lista de beneficiarios", beneficiarios, psqlBeneficiarios, psqlBeneficiariosOrden);
  ejecutar(pg, QStringLiteral("ROLLBACK"));
  ejecutar(pg, borrar);
  ejecutar(pg, QStringLiteral("COMMIT"));
  return 0;
}
