// Opening the supplier pick list (after its filter window, every origin)
// and the beneficiary pick list over 50,000 rows each: time until the
// grid's first rows are painted, and a re-sort by name until the grid paints
// again, against plain libpq fetching the first screenful of the same
// statements (a cursor and its first 100 rows, as the lists read them) on
// the same open connection, in rounds that alternate which side goes first.
// Target: within 1.5x of libpq and under 2 s each.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser. The set-up adds 50,000 suppliers (codes 40000-89999),
// each with one beneficiary, with one INSERT ... SELECT generate_series
// each, and removes them at the end. Reports; never fails on time.

#include "ErroresPrograma.h"
#include "LibpqBench.h"
#include "Medicion.h"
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
#include <QTableView>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>

namespace {

constexpr int kFilas = 50000;

bool ejecutar(PGconn* pg, const QString& sql) {
  PGresult* r = PQexec(pg, sql.toUtf8().constData());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  if (!ok) medicion::fallo("%s\n", PQerrorMessage(pg));
  PQclear(r);
  return ok;
}

// Milliseconds plain libpq takes, on the program's own connection, to
// fetch the first screenful of `sql` through a cursor.
double libpq(const QString& sql) {
  const double s = medicion::primeraPantalla(static_cast<PGconn*>(ConexionPrincipal->nativo()), sql.toUtf8());
  ConexionPrincipal->reanudar();
  return s * 1e3;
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

// Both sides of one list over alternated rounds: the program's opening and
// re-sort, and libpq fetching the first screenful in its first and its name
// order. A side that fails or gives no time stops the run.
struct Rondas {
  std::vector<double> apertura, reorden, vara, varaOrden;
  int filas = 0;
};

Rondas alternar(const std::function<Medida()>& programa, const QString& sql, const QString& sqlOrden) {
  Rondas r;
  const auto lado = [&](bool esPrograma) {
    const int errores = medicion::erroresDeLaCorrida();
    if (esPrograma) {
      const Medida m = programa();
      if (!medicion::cifraValida(m.apertura) || !medicion::cifraValida(m.reorden) || m.filas <= 0)
        medicion::detener("la lista no dio sus tiempos (%g, %g ms, %d filas)\n", m.apertura, m.reorden, m.filas);
      r.apertura.push_back(m.apertura);
      r.reorden.push_back(m.reorden);
      r.filas = m.filas;
    } else {
      r.vara.push_back(libpq(sql));
      r.varaOrden.push_back(libpq(sqlOrden));
    }
    if (medicion::erroresDeLaCorrida() > errores) medicion::detener("un lado falló\n");
  };
  for (int i = 0; i < medicion::kRondas; ++i) {
    lado(i % 2 == 0);
    lado(i % 2 != 0);
  }
  return r;
}

std::vector<double> relaciones(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(a[i] / b[i]);
  return r;
}

std::vector<double> segundos(std::vector<double> ms) {
  for (double& v : ms) v /= 1e3;
  return ms;
}

void informar(const char* lista, const Rondas& r) {
  std::printf("%s: %d filas\n", lista, r.filas);
  medicion::imprimirTiempos("libpq, primera pantalla (cursor, 100 filas)", segundos(r.vara));
  medicion::imprimirTiempos("primeras filas visibles (objetivo < 2000 ms)", segundos(r.apertura));
  medicion::imprimirRelacion("relación con libpq", relaciones(r.apertura, r.vara), 1.5);
  medicion::imprimirTiempos("libpq, primera pantalla por nombre", segundos(r.varaOrden));
  medicion::imprimirTiempos("reordenado por nombre (objetivo < 2000 ms)", segundos(r.reorden));
  medicion::imprimirRelacion("relación con libpq, reordenado", relaciones(r.reorden, r.varaOrden), 1.5);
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
    medicion::fallo("sin conexión: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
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
  const Rondas proveedores = alternar(
      [&] {
        Medida m;
        g.guionesModales.push_back([&reloj](QDialog& d) {
          reloj.start();
          static_cast<VentanaFiltro&>(d).CmdAceptar_Click();
          return 1;
        });
        g.guionesModales.push_back(medirLista(m, reloj, QStringLiteral("razon_social")));
        frmFiltroProveedores filtro;
        int codigo = 0;
        Func_NalvoInvocaciones::SeleccionarProveedor(filtro, QString(), codigo, QStringLiteral("TODOS"), QString());
        return m;
      },
      consultaProveedores + " ORDER BY P.cod_prov", consultaProveedores + " ORDER BY P.razon_social");

  // Beneficiaries: the whole list with each one's supplier.
  const QString consultaBeneficiarios = QStringLiteral(
      "SELECT B.cod_ben, B.apynom, CASE owner_nalvo.DatoEsNulo(b.tipo_doc11) WHEN 0 THEN b.tipo_doc11||' - '||"
      "b.num_doc11 ELSE b.tipo_doc21||' - '||b.num_doc21 END AS DNI, p.razon_social FROM owner_nalvo.beneficiarios B,"
      " owner_nalvo.proveedores P WHERE B.cod_prov=P.cod_prov");
  const Rondas beneficiarios = alternar(
      [&] {
        Medida m;
        g.guionesModales.push_back(medirLista(m, reloj, QStringLiteral("apynom")));
        QString nombre;
        reloj.start();
        Func_NalvoInvocaciones::SeleccionarBeneficiario(nombre, QStringLiteral("Beneficiarios"));
        return m;
      },
      consultaBeneficiarios + " ORDER BY B.cod_ben", consultaBeneficiarios + " ORDER BY B.apynom");

  informar("Lista de proveedores (origen TODOS)", proveedores);
  informar("Lista de beneficiarios", beneficiarios);
  ejecutar(pg, QStringLiteral("ROLLBACK"));
  ejecutar(pg, borrar);
  ejecutar(pg, QStringLiteral("COMMIT"));
  return 0;
}
