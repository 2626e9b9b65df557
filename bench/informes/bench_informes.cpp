// A 50,000-row listing with one group level: time to the first preview page
// and to the whole PDF, against psql fetching the same rows, and the memory
// of the process while the PDF pages are drawn (it must not grow with the
// pages already drawn). Needs PG* variables pointing at a database where the
// user may create a table in "public".

#include "platform/Conexion.h"
#include "platform/informes/DocumentoInforme.h"
#include "platform/informes/MotorInforme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kFilas = 50000;

const char* const kPlantilla = R"(
[informe]
titulo = 'Listado de movimientos'
papel = A4 vertical
margenes = 12 10 12 10
[parametros]
municipalidad = 'Municipalidad de Demostración'
[consulta]
SELECT m.cuenta, m.nro, m.fecha, m.detalle, m.importe FROM public.bench_informes m
[orden]
+{m.nro}
[grupos]
cuenta = {m.cuenta}
[encabezado pagina] alto=16
texto 0 0 120 6 {@municipalidad} negrita tamaño=11
texto 0 6 120 5 {#titulo}
texto 126 0 60 5 'Página ' + {#pagina} + ' de ' + {#paginas} derecha
linea 0 14 186 14
[encabezado grupo cuenta] alto=7 repetir
texto 0 1 186 5 'Cuenta ' + {m.cuenta} negrita
[detalle] alto=4
texto 0 0 18 4 {m.nro} derecha
texto 22 0 20 4 {m.fecha} formato=fecha
texto 46 0 110 4 {m.detalle}
texto 158 0 28 4 {m.importe} formato=importe derecha
[pie grupo cuenta] alto=6
texto 46 1 110 4 'Total cuenta ' + {m.cuenta} + ' (' + cuenta() + ')' derecha
texto 158 1 28 4 suma({m.importe}) formato=importe derecha negrita
[pie informe] alto=8
texto 46 2 110 5 'Total general' derecha negrita
texto 158 2 28 5 suma({m.importe}) formato=importe derecha negrita
[pie pagina] alto=6
texto 0 1 120 4 'Importe de la página: ' + formato(suma({m.importe}), 'importe')
)";

long rssKiB() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> campos = f.readAll().split(' ');
  return campos.size() > 1 ? campos[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

double segundos(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  p.clave = qEnvironmentVariable("PGPASSWORD");
  p.aplicacion = QStringLiteral("bench_informes");
  plataforma::Conexion conexion;
  if (!conexion.abrir(p)) {
    std::fprintf(stderr, "sin conexión: %s\n", qPrintable(conexion.ultimoError().mensaje));
    return 1;
  }
  const QString crear = QStringLiteral(
      "DROP TABLE IF EXISTS public.bench_informes;"
      "CREATE TABLE public.bench_informes AS "
      "SELECT 1110000 + i % 50 AS cuenta, i AS nro, DATE '2024-01-01' + i % 365 AS fecha, "
      "'Movimiento número ' || i || ' de la cuenta ' || (1110000 + i % 50) AS detalle, "
      "round((i * 7919 % 100000) / 100.0, 2)::numeric(15,2) AS importe FROM generate_series(1, %1) AS i").arg(kFilas);
  if (!conexion.ejecutar(crear) || !conexion.ejecutar(QStringLiteral("COMMIT"))) {
    std::fprintf(stderr, "no se pudo crear la tabla: %s\n", qPrintable(conexion.ultimoError().mensaje));
    return 1;
  }
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("bench.rpt"));
  {
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(kPlantilla));
  }

  informes::MotorInforme motor;
  motor.setConexion(&conexion);
  if (!motor.setArchivoPlantilla(ruta)) {
    std::fprintf(stderr, "%s\n", qPrintable(motor.error().texto()));
    return 1;
  }

  // psql fetching the same rows in the same order.
  QElapsedTimer reloj;
  QProcess psql;
  reloj.start();
  psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-q"),
                                      QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-c"),
                                      QStringLiteral("SELECT m.cuenta, m.nro, m.fecha, m.detalle, m.importe "
                                                     "FROM public.bench_informes m ORDER BY m.cuenta, m.nro")});
  psql.waitForFinished(120000);
  const double tPsql = segundos(reloj);

  // First page of the preview: query, layout of every page, one page drawn.
  QWidget ventana;
  ventana.resize(1000, 800);
  motor.setVentanaPadre(&ventana);
  reloj.restart();
  if (!motor.iniciar()) {
    std::fprintf(stderr, "%s\n", qPrintable(motor.error().texto()));
    return 1;
  }
  const double tMaqueta = segundos(reloj);
  const QImage primera = motor.documento()->imagenPagina(0, 96.0 / 25.4);
  const double tPrimera = segundos(reloj);
  const int paginas = motor.cantidadPaginas();

  // The whole PDF, run from the start (query and layout again).
  const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
  std::vector<std::pair<int, long>> memoria;
  const long rssAntes = rssKiB();
  reloj.restart();
  const bool ok = motor.exportarPdf(pdf, [&](int pagina, int total) {
    if (pagina == 0 || pagina == total / 4 || pagina == total / 2 || pagina == total * 3 / 4 || pagina == total - 1)
      memoria.emplace_back(pagina + 1, rssKiB());
    return true;
  });
  const double tPdf = segundos(reloj);
  if (!ok) {
    std::fprintf(stderr, "%s\n", qPrintable(motor.error().texto()));
    return 1;
  }
  conexion.ejecutar(QStringLiteral("DROP TABLE public.bench_informes"));
  conexion.ejecutar(QStringLiteral("COMMIT"));

  std::printf("Listado de %d filas, un nivel de grupo (50 cuentas), %d páginas A4\n", kFilas, paginas);
  std::printf("  psql trae las mismas filas      : %.3f s\n", tPsql);
  std::printf("  consulta y páginas decididas    : %.3f s\n", tMaqueta);
  std::printf("  primera página de la vista      : %.3f s (objetivo < 1 s)\n", tPrimera);
  std::printf("  PDF completo                    : %.3f s (objetivo < 5 s), %.1f ms por página, %lld KiB\n", tPdf,
              tPdf * 1000 / std::max(paginas, 1), static_cast<long long>(QFileInfo(pdf).size() / 1024));
  std::printf("  memoria residente antes del PDF : %ld KiB\n", rssAntes);
  for (const auto& [pagina, kib] : memoria) std::printf("    al dibujar la página %5d     : %ld KiB\n", pagina, kib);
  return primera.isNull() ? 1 : 0;
}
