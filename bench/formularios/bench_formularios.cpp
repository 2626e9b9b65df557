// Opening a data-entry window whose query returns 100,000 rows of 15
// columns: time until the grid first paints and the memory it takes,
// against psql fetching the same rows. Needs PG* variables pointing at a
// database where the user may create a table (scripts/db loads one).

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/SeguridadTareas.h"
#include "forms/VentanaABM.h"
#include "platform/Interaccion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>
#include <libpq-fe.h>
#include <sys/resource.h>

namespace {

constexpr int kFilas = 100000;
const char* kConsulta = "SELECT * FROM public.bench_formularios";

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
    cl->pfsQuery = QString::fromLatin1(kConsulta);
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

// Every task allowed, no audit: the benchmark measures the window.
class SinControles : public SeguridadTareas {
 public:
  DatosTarea ObtenerDatosTarea(const QString&, const QString&) override {
    DatosTarea d;
    d.existe = true;
    d.nivelAuditoria = 2;
    return d;
  }
  bool AplicarPermisosForm(QWidget*, ClaseForm*, const QString&, const QString&, const QString&) override { return true; }
  QString RegistrarEntradaAuditoria(const QString&, const QString&, const QString&) override { return {}; }
  void RegistrarSalidaAuditoria(const QString&, int, int, int, int) override {}
  bool SolicitarClaveTarea(bool, const QString&, const QString&, int, const QString&, const QString&) override {
    return true;
  }
};

class Pintado : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !pintado) {
      pintado = true;
      ms = reloj->nsecsElapsed() / 1e6;
    }
    return QObject::eventFilter(o, e);
  }
  QElapsedTimer* reloj = nullptr;
  bool pintado = false;
  double ms = 0;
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
  TimeoutSQL = 1000;
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  PQclear(PQexec(pg, "COMMIT"));
  PQclear(PQexec(pg, "DROP TABLE IF EXISTS public.bench_formularios"));
  const QByteArray crear = QStringLiteral(
      "CREATE TABLE public.bench_formularios AS SELECT g AS id, ('Proveedor ' || g)::varchar(40) AS nombre,"
      " lpad((20000000000 + g * 7)::text, 11, '0')::varchar(13) AS cuit, (g * 13.37)::numeric(12,2) AS importe,"
      " (g * -0.5)::numeric(14,2) AS saldo, (timestamp '2024-01-01' + g * interval '7 minutes')::timestamp(0) AS fecha,"
      " (date '2024-02-01' + (g % 400))::timestamp(0) AS vencimiento, (CASE WHEN g % 5 = 0 THEN 'A' ELSE 'N' END)::varchar(1) AS estado,"
      " 2024::numeric(4) AS ejercicio, ('1.1.2.' || (g % 90))::varchar(20) AS cuenta, lpad((g % 300)::text, 3, '0')::varchar(5) AS banco,"
      " (g % 250)::numeric(4) AS sucursal, ('Pago de la orden ' || g || ' del ejercicio')::varchar(60) AS observacion,"
      " (CASE WHEN g % 2 = 0 THEN 'OP' ELSE 'REIM' END)::varchar(4) AS tipo, (g % 1000)::numeric(5) AS cantidad"
      " FROM generate_series(1, %1) g").arg(kFilas).toUtf8();
  PGresult* r = PQexec(pg, crear.constData());
  if (PQresultStatus(r) != PGRES_COMMAND_OK) {
    std::fprintf(stderr, "no se pudo crear la tabla: %s\n", PQerrorMessage(pg));
    return 1;
  }
  PQclear(r);
  ConexionPrincipal->reanudar();

  // psql fetching the same rows (as the window orders them).
  QElapsedTimer reloj;
  reloj.start();
  QProcess psql;
  psql.setStandardOutputFile(QProcess::nullDevice());
  psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                                      QStringLiteral("-c"), QString::fromLatin1(kConsulta) + " ORDER BY id  ASC"});
  psql.waitForFinished(-1);
  const double msPsql = reloj.nsecsElapsed() / 1e6;
  rusage hijos{};
  getrusage(RUSAGE_CHILDREN, &hijos);
  const long picoPsqlKb = hijos.ru_maxrss;

  instalarSeguridadTareas(std::make_unique<SinControles>());
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  Pintado pintado;
  pintado.reloj = &reloj;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<VentanaGrande&>(d);
    v.grilla->viewport()->installEventFilter(&pintado);
    v.show();
    while (!pintado.pintado) QApplication::processEvents(QEventLoop::AllEvents, 50);
    v.close();
    return 0;
  });
  auto anterior = plataforma::instalarInteraccion(std::move(guion));
  const long antesKb = rssKb();
  auto cl = std::make_unique<ClaseForm>();
  reloj.restart();
  cl->EjecutarABM(new VentanaGrande, QStringLiteral("BENCH"), false);
  const long despuesKb = picoKb();
  const int filasLeidas = cl->pfrecPrincipal() ? cl->pfrecPrincipal()->RecordCount() : 0;
  Func_NalvoGeneral::LiberarClaseForm(cl);

  // What libpq itself holds for the same result.
  PGresult* solo = PQexec(pg, (QString::fromLatin1(kConsulta) + " ORDER BY id").toUtf8().constData());
  const double resultadoKb = PQresultMemorySize(solo) / 1024.0;
  PQclear(solo);
  PQclear(PQexec(pg, "ROLLBACK"));
  PQclear(PQexec(pg, "DROP TABLE public.bench_formularios"));

  const double aumentoKb = double(despuesKb - antesKb);
  std::printf("Ventana de datos con %d filas de 15 columnas (%d leídas)\n", kFilas, filasLeidas);
  std::printf("  psql (lectura completa)   : %8.1f ms, pico %8ld kB\n", msPsql, picoPsqlKb);
  std::printf("  primera pintura de grilla : %8.1f ms\n", pintado.ms);
  std::printf("  relación de tiempo        : %.2fx (objetivo <= 1.5x)\n", pintado.ms / msPsql);
  std::printf("  resultado en libpq        : %8.0f kB\n", resultadoKb);
  std::printf("  memoria que sumó abrirla  : %8.0f kB (pico del proceso %ld kB)\n", aumentoKb, despuesKb);
  std::printf("  relación de memoria       : %.2fx del resultado (objetivo <= 2x)\n", aumentoKb / resultadoKb);
  return 0;
}
