// The treasury's cancellation pick list over the large municipality: the
// filter window accepted on the working year, then the list of the year's
// payment-order cancellations (about 490,000 rows at N = 100) until its
// grid's first rows are painted, against libpq fetching the first
// screenful of the same statement (a cursor and its first 100 rows, as the
// list reads them) on the same connection, in alternated rounds; and, for
// the record, libpq fetching every row. Targets: first rows under 1 s and
// within 1.5x of the first screenful.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser. A database without the large municipality gets it first
// (scripts/db --volumen N, minutes at 100); later runs find it there.
// Reports; never fails on time.
//   bench_seleccion [N]     default 100

#include "ConexionBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "controls/numberBox.h"
#include "forms/SeleccionarRegistro.h"
#include "forms/VentanaFiltro.h"
#include "forms/frmSeleccion.h"
#include "platform/Entorno.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

namespace {

QString raiz() { return qEnvironmentVariable("QB_RAIZ", QStringLiteral(QB_RAIZ_FUENTES)); }

// The cancellations filter as the list needs it: the fiscal year.
class FiltroCancelaciones : public VentanaFiltro {
 public:
  FiltroCancelaciones() {
    auto* l = new QVBoxLayout(this);
    auto* chk = new QCheckBox(QStringLiteral("&Ejercicio"), this);
    l->addWidget(chk);
    l->addWidget(anio);
    for (const char* nombre : {"CmdAceptar", "CmdCancelar"}) {
      auto* b = new QPushButton(QString::fromLatin1(nombre), this);
      b->setObjectName(QString::fromLatin1(nombre));
      l->addWidget(b);
    }
    sNomTablaPrincipal = QStringLiteral("OWNER_NALVO.QMB_VIS_EGRESOS_CANCEOP VIS");
    AgregarFiltro(sNomTablaPrincipal, QStringLiteral("VIS.ejercicio"), chk, anio);
    TerminarCarga();
  }
  controles::numberBox* anio = new controles::numberBox(this);
};

QString texto(const QString& sql) {
  std::shared_ptr<plataforma::ResultadoSQL> r;
  if (!ConexionPrincipal->ejecutar(sql, &r) || !r || r->filas() == 0) return {};
  return r->texto(0, 0);
}

// Seconds plain libpq takes, on the program's own connection, to fetch every
// row of `sql`; `filas` gets how many.
double libpq(const QString& sql, int* filas = nullptr) {
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const QByteArray texto = sql.toUtf8();
  const double s = medicion::segundos([&] {
    PGresult* r = PQexec(pg, texto.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) medicion::fallo("%s\n", PQerrorMessage(pg));
    if (filas) *filas = PQresultStatus(r) == PGRES_TUPLES_OK ? PQntuples(r) : -1;
    PQclear(r);
  });
  ConexionPrincipal->reanudar();
  return s;
}

// Seconds plain libpq takes to fetch the first screenful of `sql` through a
// cursor of the open transaction, in one round trip.
double primeraPantalla(const QString& sql) {
  const double s = medicion::primeraPantalla(static_cast<PGconn*>(ConexionPrincipal->nativo()), sql.toUtf8());
  ConexionPrincipal->reanudar();
  return s;
}

// Waits until the grid has painted once more.
class Pintado : public QObject {
 public:
  void esperar(QTableView& g) {
    pintado_ = false;
    g.viewport()->installEventFilter(this);
    g.viewport()->update();
    while (!pintado_) QApplication::processEvents(QEventLoop::AllEvents, 20);
    g.viewport()->removeEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) pintado_ = true;
    return QObject::eventFilter(o, e);
  }

 private:
  bool pintado_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  plataforma::conservarMemoriaLiberada();  // as the program starts
  QApplication app(argc, argv);
  const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100;
  if (!medicion::conectarPrincipal(QStringLiteral("bench_seleccion"))) return 1;
  EjercicioActual = 2026;
  if (texto(QStringLiteral("SELECT to_regclass('public.qb_volumen') IS NOT NULL")) != QStringLiteral("t")) {
    std::printf("generando el municipio de volumen %d...\n", n);
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(raiz() + QStringLiteral("/scripts/db"), {QStringLiteral("--volumen"), QString::number(n)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
      medicion::fallo("falló scripts/db --volumen %d\n", n);
      return 1;
    }
  }
  ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"));

  // The statement the list sends: the filter's condition (kept from the
  // program's first round, which runs before the yardstick's) over the
  // cancellations alone, one row each in the number's order, as the list
  // reads them when the filter names no order and no voucher column.
  QString donde;
  const auto consulta = [&donde] {
    return QStringLiteral("SELECT CAST(VIS.Nro_cance AS text), CAST(VIS.cod_prov AS text) AS cod_prov, "
                          "VIS.razon_social, CAST(VIS.Fecha_de_Registro AS date) as Fecha_De_Registro, "
                          " CASE VIS.Estado WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'Anulado' END estado, "
                          " VIS.Tipo_de_Proveedor, VIS.ejercicio,Vis.nro_cance as numero  FROM "
                          "OWNER_NALVO.QMB_Vis_Egresos_Cance_Lista VIS  WHERE ") +
           donde + QStringLiteral(" AND tipo_cance='OP' ORDER BY numero");
  };

  // As the main window does once it is on screen: the first list's window
  // made ahead.
  Func_NalvoGeneral::PrepararVentanaSeleccion();
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  plataforma::InteraccionGuionada& g = *guion;
  auto anterior = plataforma::instalarInteraccion(std::move(guion));
  int mostradas = 0;
  // Where the program's time goes, round by round: the filter's accept (its
  // existence check), the list's query and the window made up to its show,
  // the show, and the first paint of the rows.
  std::vector<double> aceptar, armar, mostrar, pintar;
  const auto programa = [&] {
    QElapsedTimer reloj;
    g.guionesModales.push_back([&](QDialog& d) {
      auto& f = static_cast<VentanaFiltro&>(d);
      reloj.start();
      f.CmdAceptar_Click();
      aceptar.push_back(reloj.nsecsElapsed() / 1e9);
      return 1;
    });
    double segundos = 0;
    g.guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      const double armada = reloj.nsecsElapsed() / 1e9;
      armar.push_back(armada - aceptar.back());
      Pintado pintado;
      v.show();
      const double mostrada = reloj.nsecsElapsed() / 1e9;
      mostrar.push_back(mostrada - armada);
      pintado.esperar(*v.Grilla());
      segundos = reloj.nsecsElapsed() / 1e9;
      pintar.push_back(segundos - mostrada);
      mostradas = v.Grilla()->model()->rowCount();
      v.hide();
      return 0;
    });
    FiltroCancelaciones filtro;
    int ejercicio = 0;
    long long nro = 0;
    Glob_QMB::SeleccionarCancelacion(filtro, ejercicio, nro, QStringLiteral("VIS.ejercicio=2026"), QStringLiteral("OP"));
    donde = filtro.sSQLWhereFiltroConsulta;
    ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"));
    // The program back waiting for the user, outside the time taken: what
    // it leaves for then (the next list's window) runs now, as it would
    // before a clerk asks for another list.
    QApplication::processEvents();
    return segundos;
  };
  const medicion::Rondas r = medicion::alternar(programa, [&] { return primeraPantalla(consulta()); }, 5);
  int filas = 0;
  std::vector<double> todas;
  for (int i = 0; i < 3; ++i) todas.push_back(libpq(consulta(), &filas));

  std::printf("Lista de cancelaciones de órdenes de pago del ejercicio: %d filas (%d en la grilla al verse)\n", filas,
              mostradas);
  std::printf("  condición del filtro: %s\n", qPrintable(donde));
  medicion::imprimirTiempos("libpq, la primera pantalla (cursor, 100 filas)", r.vara);
  medicion::imprimirTiempos("filtro aceptado -> primeras filas visibles", r.programa);
  medicion::imprimirRelacion("relación con la primera pantalla", r.relaciones(), 1.5);
  medicion::imprimirTiempos("  de ello: aceptar el filtro (su consulta de existencia)", aceptar);
  medicion::imprimirTiempos("  de ello: la consulta de la lista y la ventana armada", armar);
  medicion::imprimirTiempos("  de ello: mostrar la ventana", mostrar);
  medicion::imprimirTiempos("  de ello: hasta pintar las filas", pintar);
  medicion::imprimirTiempos("libpq, todas las filas (referencia)", todas);
  std::printf("  objetivo: primeras filas visibles en menos de 1000 ms\n");
  return 0;
}
