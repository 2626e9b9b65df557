// A 50,000-row listing with one group level. Over rounds that alternate
// which side goes first:
//  - the first preview page (query, layout of the first page, the page
//    drawn) against libpq reading the rows the preview reads for it: the
//    same query's first rows through a cursor of the same connection (the
//    preview reads the rest as it lays the other pages out);
//  - the whole PDF written from the pages the preview holds, against QPainter
//    alone drawing the same text at the same places (each text item and line
//    the engine drew, recorded once) into a PDF of the same pages.
// Then the memory of the process while the PDF pages are drawn (it must not
// grow with the pages already drawn). Needs PG* variables pointing at a
// database where the user may create a table in "public". With
// QB_BENCH_CONSERVAR set, the PDFs stay in the folder it names.

#include "LibpqBench.h"
#include "Medicion.h"
#include "platform/Conexion.h"
#include "platform/Entorno.h"
#include "platform/informes/DocumentoInforme.h"
#include "platform/informes/MotorInforme.h"
#include "platform/informes/ProveedorConexion.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <libpq-fe.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFilas = 50000;
constexpr double kDpiPdf = 1200.0;  // the resolution the engine writes its PDF at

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

// What the engine drew on a page: each text item where it went, and each line.
struct Trazo {
  QPointF punto;
  QFont fuente;
  QString texto;
  QLineF linea;  // null for text
};
using PaginaGrabada = std::vector<Trazo>;

// A paint device of the PDF's size and resolution that keeps what is drawn
// on it, after QPainter has laid the text out.
class Grabador : public QPaintEngine {
 public:
  Grabador() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& t) override {
    pagina->push_back({painter()->transform().map(p), t.font(), t.text(), {}});
  }
  void drawLines(const QLineF* lineas, int n) override {
    for (int i = 0; i < n; ++i) pagina->push_back({{}, {}, {}, painter()->transform().map(lineas[i])});
  }
  Type type() const override { return QPaintEngine::User; }
  PaginaGrabada* pagina = nullptr;
};

class HojaGrabada : public QPaintDevice {
 public:
  explicit HojaGrabada(QSizeF mm) : mm_(mm) {}
  QPaintEngine* paintEngine() const override { return &motor_; }
  Grabador& grabador() const { return motor_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return qRound(mm_.width() * kDpiPdf / 25.4);
      case PdmHeight: return qRound(mm_.height() * kDpiPdf / 25.4);
      case PdmWidthMM: return qRound(mm_.width());
      case PdmHeightMM: return qRound(mm_.height());
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return int(kDpiPdf);
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  QSizeF mm_;
  mutable Grabador motor_;
};

QPageLayout paginaDe(const informes::DocumentoInforme& d) {
  return QPageLayout(QPageSize(d.tamanoPagina(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                     QPageLayout::Portrait, QMarginsF());
}

// QPainter alone: the recorded text items and lines, page after page.
void dibujarGrabado(const std::vector<PaginaGrabada>& paginas, const QPageLayout& pagina, const QString& ruta) {
  QPdfWriter pdf(ruta);
  pdf.setResolution(int(kDpiPdf));
  pdf.setPageLayout(pagina);
  QPainter p(&pdf);
  QPen lapiz(Qt::black);
  lapiz.setWidthF(0.2 * kDpiPdf / 25.4);
  for (std::size_t i = 0; i < paginas.size(); ++i) {
    if (i > 0) pdf.newPage();
    for (const Trazo& t : paginas[i]) {
      if (t.texto.isEmpty()) {
        p.setPen(lapiz);
        p.drawLine(t.linea);
      } else {
        p.setPen(Qt::black);
        p.setFont(t.fuente);
        p.drawText(t.punto, t.texto);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  plataforma::conservarMemoriaLiberada();  // as the program starts
  QApplication app(argc, argv);
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  p.clave = qEnvironmentVariable("PGPASSWORD");
  p.aplicacion = QStringLiteral("bench_informes");
  plataforma::Conexion conexion;
  if (!conexion.abrir(p)) {
    medicion::fallo("sin conexión: %s\n", qPrintable(conexion.ultimoError().mensaje));
    return 1;
  }
  const QString crear = QStringLiteral(
      "DROP TABLE IF EXISTS public.bench_informes;"
      "CREATE TABLE public.bench_informes AS "
      "SELECT 1110000 + i % 50 AS cuenta, i AS nro, DATE '2024-01-01' + i % 365 AS fecha, "
      "'Movimiento número ' || i || ' de la cuenta ' || (1110000 + i % 50) AS detalle, "
      "round((i * 7919 % 100000) / 100.0, 2)::numeric(15,2) AS importe FROM generate_series(1, %1) AS i").arg(kFilas);
  if (!conexion.ejecutar(crear) || !conexion.ejecutar(QStringLiteral("COMMIT"))) {
    medicion::fallo("no se pudo crear la tabla: %s\n", qPrintable(conexion.ultimoError().mensaje));
    return 1;
  }
  QTemporaryDir dir;
  // QB_BENCH_CONSERVAR keeps both PDFs, to compare a change's output with
  // the one before it.
  if (qEnvironmentVariableIsSet("QB_BENCH_CONSERVAR")) {
    dir.setAutoRemove(false);
    std::fprintf(stderr, "PDF en %s\n", qPrintable(dir.path()));
  }
  const QString ruta = dir.filePath(QStringLiteral("bench.rpt"));
  {
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(kPlantilla));
  }

  informes::MotorInforme motor;
  motor.setConexion(&conexion);
  if (!motor.setArchivoPlantilla(ruta)) {
    medicion::fallo("%s\n", qPrintable(motor.error().texto()));
    return 1;
  }
  QWidget ventana;
  ventana.resize(1000, 800);
  motor.setVentanaPadre(&ventana);

  // The first page of the preview: query, layout of its first page, the page drawn.
  bool bien = true;
  auto primeraPagina = [&] {
    return medicion::segundos([&] {
      bien = motor.iniciar() && !motor.documento()->imagenPagina(0, 96.0 / 25.4).isNull() && bien;
    });
  };
  // The listing's query binds no values: its first rows through a cursor,
  // as many as the preview reads with its query.
  auto libpq = [&] {
    if (!motor.documento()) return 1.0;
    if (!motor.consultaEjecutada().valores.empty()) medicion::fallo("la consulta del listado lleva valores\n");
    const double s = medicion::primeraPantalla(static_cast<PGconn*>(conexion.nativo()),
                                               motor.consultaEjecutada().sql.toUtf8(),
                                               informes::ProveedorConexion::kPrimerasFilas);
    conexion.reanudar();
    return s;
  };
  motor.iniciar();  // so the yardstick knows the query from the first round on
  const medicion::Rondas pagina = medicion::alternar(primeraPagina, libpq);
  if (!bien) {
    medicion::fallo("%s\n", qPrintable(motor.error().texto()));
    return 1;
  }
  const int paginas = motor.cantidadPaginas();

  // What the engine draws, recorded once: the yardstick's text and lines.
  const auto documento = motor.documento();
  std::vector<PaginaGrabada> grabadas(std::size_t(documento->cantidadPaginas()));
  {
    HojaGrabada hoja(documento->tamanoPagina());
    QPainter pintor(&hoja);
    for (std::size_t i = 0; i < grabadas.size(); ++i) {
      hoja.grabador().pagina = &grabadas[i];
      documento->dibujarPagina(pintor, int(i), kDpiPdf / 25.4);
    }
  }
  std::size_t trazos = 0;
  for (const auto& g : grabadas) trazos += g.size();

  // The whole PDF from the pages laid out, against QPainter alone.
  const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
  const QString pdfVara = dir.filePath(QStringLiteral("vara.pdf"));
  std::vector<std::pair<int, long>> memoria;
  const long rssAntes = rssKiB();
  auto pdfCompleto = [&] {
    memoria.clear();
    return medicion::segundos([&] {
      bien = motor.exportarPdf(pdf, [&](int pagina, int total) {
        if (pagina == 0 || pagina == total / 4 || pagina == total / 2 || pagina == total * 3 / 4 || pagina == total - 1)
          memoria.emplace_back(pagina + 1, rssKiB());
        return true;
      }) && bien;
    });
  };
  auto soloQPainter = [&] { return medicion::segundos([&] { dibujarGrabado(grabadas, paginaDe(*documento), pdfVara); }); };
  const auto enPantalla = motor.documento();
  const medicion::Rondas todo = medicion::alternar(pdfCompleto, soloQPainter);
  const bool mismasPaginas = motor.documento() == enPantalla;

  conexion.ejecutar(QStringLiteral("DROP TABLE public.bench_informes"));
  conexion.ejecutar(QStringLiteral("COMMIT"));

  std::printf("Listado de %d filas, un nivel de grupo (50 cuentas), %d páginas A4, %zu textos y líneas\n", kFilas,
              paginas, trazos);
  medicion::imprimirTiempos("libpq, sus primeras filas por cursor (misma conexión)", pagina.vara);
  medicion::imprimirTiempos("primera página de la vista", pagina.programa);
  medicion::imprimirTiempos("QPainter solo, el mismo texto en PDF", todo.vara);
  medicion::imprimirTiempos("PDF completo desde la vista", todo.programa);
  medicion::imprimirRelacion("primera página / primeras filas por libpq", pagina.relaciones(), 1.5);
  medicion::imprimirRelacion("PDF completo / QPainter solo", todo.relaciones(), 1.3);
  std::printf("  el PDF salió de las páginas de la vista, sin consultar de nuevo: %s; %lld KiB (QPainter solo: %lld KiB)\n",
              mismasPaginas ? "sí" : "no", static_cast<long long>(QFileInfo(pdf).size() / 1024),
              static_cast<long long>(QFileInfo(pdfVara).size() / 1024));
  std::printf("  memoria residente antes del PDF : %ld KiB\n", rssAntes);
  for (const auto& [numero, kib] : memoria) std::printf("    al dibujar la página %5d     : %ld KiB\n", numero, kib);
  return bien ? 0 : 1;
}
