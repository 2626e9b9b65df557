// Opening a data-entry window whose query returns 100,000 rows of 15
// columns: the time until its grid first paints, against libpq fetching the
// same rows on the same connection. Each round is a process of its own,
// which first shows a main window as the program does before any task, then
// opens the window twice (first and second window of the run), the fetch
// and the window alternating which goes first. The first window of a
// process that has shown nothing before is printed beside them. Then the
// memory a window takes per row, from one window of 1,000,000 rows, and
// how many rows fit in the stated memory. Needs PG* variables pointing at a
// database where the user may create a table (scripts/db loads one).
//   bench_formularios                          the whole run
//   bench_formularios --ronda <n> [--sin-principal]  one round (started by the run)
//   bench_formularios --memoria                one window of kFilasMemoria rows

#include "ConexionBench.h"
#include "Medicion.h"
#include "SeguridadLibre.h"
#include "controls/Precalentamiento.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/SeguridadTareas.h"
#include "forms/VentanaABM.h"
#include "platform/Entorno.h"
#include "platform/Interaccion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>
#include <future>
#include <libpq-fe.h>
#include <sys/resource.h>

namespace {

constexpr int kFilas = 100000;
constexpr int kFilasMemoria = 1000000;
constexpr double kMemoriaDeclaradaMiB = 1024;  // what one window may take on the workstation
const char* const kTabla = "public.bench_formularios";
const char* const kTablaMemoria = "public.bench_formularios_memoria";

QString tabla() {
  return QString::fromLatin1(qEnvironmentVariableIsSet("QB_BENCH_MEMORIA") ? kTablaMemoria : kTabla);
}

// The window the benchmark opens: a grid and a status bar.
class VentanaGrande : public VentanaABM {
 public:
  VentanaGrande() {
    auto* l = new QVBoxLayout(this);
    grilla = new QTableView(this);
    grilla->setObjectName(QStringLiteral("Grilla"));
    l->addWidget(grilla);
    l->addWidget(BarradeEstado());
    resize(1000, 700);
  }
  void SetVariablesABMLocal() override {
    cl->pfsQuery = QStringLiteral("SELECT * FROM ") + tabla();
    cl->pfsCampoOrden = QStringLiteral("id");
    cl->pfsNomLogicoTabla = QStringLiteral("Comprobantes");
    cl->pfiCantCamposGrilla = 15;
    cl->ReDimArray(kArrayTitulos, 15, false);
    for (int i = 0; i < 15; ++i) cl->SetItemArray(kArrayTitulos, i, QStringLiteral("Columna %1").arg(i + 1));
  }
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  QTableView* grilla;
};


// Notes the time of the grid's first paint.
class Pintado : public QObject {
 public:
  explicit Pintado(const QElapsedTimer& r) : reloj(r) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && segundos == 0) segundos = reloj.nsecsElapsed() / 1e9;
    return QObject::eventFilter(o, e);
  }
  const QElapsedTimer& reloj;
  double segundos = 0;
};

long rssKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

long picoKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

bool conectar() {
  if (!medicion::conectarPrincipal(QStringLiteral("bench_formularios"))) return false;
  instalarSeguridadTareas(std::make_unique<medicion::SeguridadLibre>());
  return true;
}

// Opens the window and closes it once its grid has painted: the time to
// that first paint, and the rows it read.
double abrirVentana(int* filas = nullptr) {
  QElapsedTimer reloj;
  Pintado pintado(reloj);
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<VentanaGrande&>(d);
    v.grilla->viewport()->installEventFilter(&pintado);
    v.show();
    while (pintado.segundos == 0) QApplication::processEvents(QEventLoop::AllEvents, 50);
    v.close();
    return 0;
  });
  plataforma::instalarInteraccion(std::move(guion));
  auto cl = std::make_unique<ClaseForm>();
  reloj.start();
  cl->EjecutarABM(new VentanaGrande, QStringLiteral("BENCH"), false);
  if (filas) *filas = cl->pfrecPrincipal() ? cl->pfrecPrincipal()->RecordCount() : 0;
  Func_NalvoGeneral::LiberarClaseForm(cl);
  return pintado.segundos;
}

// libpq fetching the same rows, in the order the window asks for, on the same connection.
double traerConLibpq() {
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const QByteArray sql = (QStringLiteral("SELECT * FROM ") + tabla() + QStringLiteral(" ORDER BY id  ASC")).toUtf8();
  return medicion::segundos([&] { PQclear(PQexec(pg, sql.constData())); });
}

// One round: [main window], then two (fetch, window) pairs in the round's order.
int ronda(int n, bool conPrincipal) {
  if (!conectar()) return 1;
  QMainWindow principal;
  if (conPrincipal) {
    principal.menuBar()->addMenu(QStringLiteral("&Tesorería"))->addAction(QStringLiteral("Comprobantes"));
    principal.statusBar()->showMessage(QStringLiteral("Listo"));
    principal.resize(1024, 700);
    principal.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // What the main window does once its menu shows.
    controles::PrecalentarVentanas();
  }
  // The server's side warmed once, untimed (the process's first query of the
  // table reads its catalog and pages): both sides then find it as warm.
  traerConLibpq();
  double libpq[2], ventana[2];
  for (int k = 0; k < 2; ++k) {
    if ((n + k) % 2 == 0) {
      libpq[k] = traerConLibpq();
      ventana[k] = abrirVentana();
    } else {
      ventana[k] = abrirVentana();
      libpq[k] = traerConLibpq();
    }
  }
  std::printf("%f %f %f %f\n", libpq[0], ventana[0], libpq[1], ventana[1]);
  return 0;
}

// One window of kFilasMemoria rows: what the process grew while it was open,
// and what libpq itself holds for the same result.
int memoria() {
  if (!conectar()) return 1;
  qputenv("QB_BENCH_MEMORIA", "1");
  const long antes = rssKb();
  int filas = 0;
  abrirVentana(&filas);
  const long pico = picoKb();
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  PGresult* r = PQexec(pg, (QStringLiteral("SELECT * FROM ") + tabla()).toUtf8().constData());
  const double resultadoKb = PQresultMemorySize(r) / 1024.0;
  PQclear(r);
  std::printf("%d %ld %f\n", filas, pico - antes, resultadoKb);
  return 0;
}

bool crearTabla(PGconn* pg, const char* nombre, int filas) {
  const QByteArray crear = QStringLiteral(
      "DROP TABLE IF EXISTS %1; "
      "CREATE TABLE %1 AS SELECT g AS id, ('Proveedor ' || g)::varchar(40) AS nombre,"
      " lpad((20000000000 + g * 7)::text, 11, '0')::varchar(13) AS cuit, (g * 13.37)::numeric(12,2) AS importe,"
      " (g * -0.5)::numeric(14,2) AS saldo, (timestamp '2024-01-01' + g * interval '7 minutes')::timestamp(0) AS fecha,"
      " (date '2024-02-01' + (g % 400))::timestamp(0) AS vencimiento, (CASE WHEN g % 5 = 0 THEN 'A' ELSE 'N' END)::varchar(1) AS estado,"
      " 2024::numeric(4) AS ejercicio, ('1.1.2.' || (g % 90))::varchar(20) AS cuenta, lpad((g % 300)::text, 3, '0')::varchar(5) AS banco,"
      " (g % 250)::numeric(4) AS sucursal, ('Pago de la orden ' || g || ' del ejercicio')::varchar(60) AS observacion,"
      " (CASE WHEN g % 2 = 0 THEN 'OP' ELSE 'REIM' END)::varchar(4) AS tipo, (g % 1000)::numeric(5) AS cantidad"
      " FROM generate_series(1, %2) g; ANALYZE %1").arg(QString::fromLatin1(nombre)).arg(filas).toUtf8();
  PGresult* r = PQexec(pg, crear.constData());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  if (!ok) medicion::fallo("no se pudo crear la tabla: %s\n", PQerrorMessage(pg));
  PQclear(r);
  return ok;
}

// One round in a process of its own: its `cifras` figures, or the run stops
// (a round that fails, ends abnormally or gives fewer figures).
QList<double> correrHijo(const QStringList& args, int cifras) {
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), args);
  p.waitForFinished(-1);
  QList<double> v;
  for (const QByteArray& x : p.readAllStandardOutput().trimmed().split(' ')) v << x.toDouble();
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || v.size() != cifras)
    medicion::detener("%s: %d cifras, estado %d\n%s\n", qPrintable(args.join(u' ')), int(v.size()), p.exitCode(),
                      p.readAllStandardError().constData());
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  plataforma::conservarMemoriaLiberada();  // as the program starts
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() >= 3 && args[1] == "--ronda") return ronda(args[2].toInt(), !args.contains("--sin-principal"));
  if (args.size() == 2 && args[1] == "--memoria") return memoria();

  if (!conectar()) return 1;
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  PQclear(PQexec(pg, "COMMIT"));
  if (!crearTabla(pg, kTabla, kFilas) || !crearTabla(pg, kTablaMemoria, kFilasMemoria)) return 1;
  ConexionPrincipal->reanudar();

  std::vector<double> primera, segunda, sinPrincipal;
  std::vector<double> tPrimera, tSegunda, tLibpq;
  for (int n = 0; n < medicion::kRondas; ++n) {
    const QList<double> v = correrHijo({"--ronda", QString::number(n)}, 4);
    primera.push_back(v[1] / v[0]);
    segunda.push_back(v[3] / v[2]);
    tLibpq.push_back(v[0]);
    tLibpq.push_back(v[2]);
    tPrimera.push_back(v[1]);
    tSegunda.push_back(v[3]);
    const QList<double> s = correrHijo({"--ronda", QString::number(n), "--sin-principal"}, 4);
    sinPrincipal.push_back(s[1] / s[0]);
  }
  const QList<double> m = correrHijo({"--memoria"}, 3);

  PQclear(PQexec(pg, "ROLLBACK"));
  PQclear(PQexec(pg, "DROP TABLE public.bench_formularios; DROP TABLE public.bench_formularios_memoria"));

  std::printf("Ventana de datos con %d filas de 15 columnas, hasta la primera pintura de la grilla\n", kFilas);
  medicion::imprimirTiempos("libpq trae las filas (misma conexión)", tLibpq);
  medicion::imprimirTiempos("primera ventana tras la ventana principal", tPrimera);
  medicion::imprimirTiempos("segunda ventana", tSegunda);
  medicion::imprimirRelacion("primera ventana / libpq", primera, 1.3);
  medicion::imprimirRelacion("segunda ventana / libpq", segunda, 1.1);
  medicion::imprimirRelacion("primera ventana sin ventana principal / libpq", sinPrincipal, 1.3);
  if (m.size() == 3 && m[0] > 0) {
    const double kbPorFila = m[1] / m[0];
    std::printf("Memoria de una ventana de %.0f filas: %.0f MiB (%.0f bytes por fila; el resultado de libpq, %.0f MiB)\n",
                m[0], m[1] / 1024, kbPorFila * 1024, m[2] / 1024);
    std::printf("  techo: con %.0f MiB una ventana abre hasta %.0f filas de estas 15 columnas\n", kMemoriaDeclaradaMiB,
                kMemoriaDeclaradaMiB * 1024 / kbPorFila);
  }
  return 0;
}
