#pragma once
// Shared by the report engine's tests: rows in memory in place of the
// database, the sample templates of the repository, and the text and words
// of a PDF as poppler reads them.

#include "platform/informes/MotorInforme.h"
#include "platform/informes/ProveedorDatos.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pruebas {

// Answers each report's query with rows kept by report name ("" is the
// main one) and remembers every query it was asked.
class ProveedorPrueba : public informes::ProveedorDatos {
 public:
  QMap<QString, std::shared_ptr<informes::DatosEnMemoria>> datos;
  std::vector<std::pair<QString, informes::ConsultaPreparada>> pedidas;

  std::shared_ptr<informes::FuenteDatos> consultar(const QString& informe, const informes::ConsultaPreparada& c,
                                                   informes::ErrorInforme* error) override {
    pedidas.emplace_back(informe, c);
    if (auto d = datos.value(informe.toLower())) return d;
    if (error)
      *error = informes::ErrorInforme::de(informes::kErrorConsulta, QStringLiteral("Consulta del informe"),
                                          QStringLiteral("sin datos de prueba para \"%1\"").arg(informe));
    return nullptr;
  }
};

inline QString raizRepositorio() { return qEnvironmentVariable("QB_RAIZ", QStringLiteral(".")); }
inline QString carpetaQuimbalda() { return raizRepositorio() + QStringLiteral("/reports/Quimbalda/Reportes/Formato85"); }
inline QString carpetaDov() { return raizRepositorio() + QStringLiteral("/reports/Dov/Reportes/Formato60"); }
inline QString plantillaMuestra() { return carpetaQuimbalda() + QStringLiteral("/QMB_MuestraListado.rpt"); }

// The demo municipality's logo as the database returns a bytea.
inline QString logoComoBytea() {
  QFile f(raizRepositorio() + QStringLiteral("/db/demo/1000_logo_municipio.sql"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString base64;
  static const QRegularExpression linea(QStringLiteral("^\\s*'([A-Za-z0-9+/=]+)'"));
  for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
    const auto m = linea.match(l);
    if (m.hasMatch()) base64 += m.captured(1);
  }
  return QStringLiteral("\\x") + QString::fromLatin1(QByteArray::fromBase64(base64.toLatin1()).toHex());
}

// The sample listing's rows as its query returns them, already sorted by
// year, document type and number: `filas` rows over two years and three
// types, with amounts whose sums are known exactly.
struct FilaMuestra {
  int ejercicio;
  QString tipo;
  int numero;
  QString descripcion;
  QString importe;
};
inline std::vector<FilaMuestra> filasMuestra(int filas) {
  std::vector<FilaMuestra> r;
  const QString tipos[] = {QStringLiteral("DIN"), QStringLiteral("OPA"), QStringLiteral("REC")};
  for (int i = 0; i < filas; ++i) {
    const int bloque = i * 6 / std::max(filas, 1);
    const int numero = i + 1;
    r.push_back({2023 + bloque / 3, tipos[bloque % 3], numero,
                 numero == 15 ? QStringLiteral("Pago a O'Higgins") : QStringLiteral("Documento %1").arg(numero),
                 QStringLiteral("%1.%2").arg(numero * 37 % 1000).arg(numero % 4 * 25, 2, 10, QLatin1Char('0'))});
  }
  return r;
}

inline std::shared_ptr<informes::DatosEnMemoria> datosMuestra(const std::vector<FilaMuestra>& filas) {
  using informes::TipoColumna;
  auto d = std::make_shared<informes::DatosEnMemoria>(std::vector<informes::DatosEnMemoria::Columna>{
      {QStringLiteral("ejercicio"), TipoColumna::Entero}, {QStringLiteral("docu_tipo"), TipoColumna::Texto},
      {QStringLiteral("docu_nro"), TipoColumna::Entero}, {QStringLiteral("fecha"), TipoColumna::FechaHora},
      {QStringLiteral("descripcion"), TipoColumna::Texto}, {QStringLiteral("importe"), TipoColumna::Numero}});
  for (const FilaMuestra& f : filas)
    d->agregarFila({QString::number(f.ejercicio), f.tipo, QString::number(f.numero),
                    QStringLiteral("%1-03-%2 00:00:00").arg(f.ejercicio).arg(f.numero % 28 + 1, 2, 10, QLatin1Char('0')),
                    f.descripcion, f.importe});
  return d;
}

inline std::shared_ptr<informes::DatosEnMemoria> datosLogo() {
  auto d = std::make_shared<informes::DatosEnMemoria>(std::vector<informes::DatosEnMemoria::Columna>{
      {QStringLiteral("imagen"), informes::TipoColumna::Binario}});
  d->agregarFila({logoComoBytea()});
  return d;
}

inline std::shared_ptr<informes::DatosEnMemoria> datosResumen(const std::vector<FilaMuestra>& filas) {
  using informes::TipoColumna;
  auto d = std::make_shared<informes::DatosEnMemoria>(std::vector<informes::DatosEnMemoria::Columna>{
      {QStringLiteral("docu_tipo"), TipoColumna::Texto}, {QStringLiteral("cantidad"), TipoColumna::Entero},
      {QStringLiteral("total"), TipoColumna::Numero}});
  QMap<QString, std::pair<int, plataforma::Decimal>> t;
  for (const FilaMuestra& f : filas) {
    t[f.tipo].first++;
    t[f.tipo].second += plataforma::Decimal::desdeTextoOCero(f.importe);
  }
  for (auto it = t.begin(); it != t.end(); ++it)
    d->agregarFila({it.key(), QString::number(it->first), it->second.aTexto()});
  return d;
}

// The engine set on the sample listing, its rows from `proveedor`.
inline bool cargarMuestra(informes::MotorInforme& motor, std::shared_ptr<informes::ProveedorDatos> proveedor) {
  motor.setProveedor(std::move(proveedor));
  motor.setCarpetasSubinformes({carpetaDov()});
  return motor.setArchivoPlantilla(plantillaMuestra());
}

// The rows of the sample's main query, of the logo and of its summary.
inline void datosDeMuestra(ProveedorPrueba& proveedor, const std::vector<FilaMuestra>& filas) {
  proveedor.datos.insert(QString(), datosMuestra(filas));
  proveedor.datos.insert(QStringLiteral("dov_logomuni.rpt"), datosLogo());
  proveedor.datos.insert(QStringLiteral("resumen"), datosResumen(filas));
}

inline QString ejecutar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Copies every file under `origen` to the same place under `destino`.
inline void copiarArbol(const QString& origen, const QString& destino) {
  QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    const QString d = destino + f.mid(origen.size());
    QDir().mkpath(QFileInfo(d).path());
    QFile::copy(f, d);
  }
}

inline QString textoPdf(const QString& ruta) {
  return ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
}

// With QB_INFORMES_SALIDA set, keeps a copy of an output to look at.
inline void conservar(const QString& ruta, const QString& nombre) {
  const QString carpeta = qEnvironmentVariable("QB_INFORMES_SALIDA");
  if (carpeta.isEmpty()) return;
  QDir().mkpath(carpeta);
  QFile::remove(carpeta + u'/' + nombre);
  QFile::copy(ruta, carpeta + u'/' + nombre);
}

inline int paginasPdf(const QString& ruta) {
  static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
  const auto m = re.match(ejecutar(QStringLiteral("pdfinfo"), {ruta}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The page numbers that the footers "Página N de M" of a PDF show, in the
// order of its pages: what a printer received, copies and ranges included.
inline QStringList paginasImpresas(const QString& ruta) {
  QStringList orden;
  static const QRegularExpression pie(QStringLiteral("Página (\\d+) de (\\d+)"));
  auto it = pie.globalMatch(textoPdf(ruta));
  while (it.hasNext()) orden << it.next().captured(1);
  return orden;
}

// Words of a PDF with the page they are on and their top, in points.
struct PalabraPdf {
  int pagina;
  double arriba;
  double abajo;
  QString texto;
  double izquierda = 0, derecha = 0;
};
inline std::vector<PalabraPdf> palabrasPdf(const QString& ruta) {
  std::vector<PalabraPdf> r;
  const QString html = ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ruta, QStringLiteral("-")});
  static const QRegularExpression pagina(QStringLiteral("<page "));
  static const QRegularExpression palabra(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  int numero = 0;
  for (const QString& trozo : html.split(pagina)) {
    auto it = palabra.globalMatch(trozo);
    while (it.hasNext()) {
      const auto m = it.next();
      r.push_back({numero, m.captured(2).toDouble(), m.captured(4).toDouble(), m.captured(5), m.captured(1).toDouble(),
                   m.captured(3).toDouble()});
    }
    ++numero;
  }
  return r;
}

}  // namespace pruebas
