#pragma once
// Shared by the report engine's tests: rows in memory in place of the
// database, the sample templates of the repository, and the text and words
// of a PDF as poppler reads them.

#include "platform/informes/MotorInforme.h"
#include "platform/informes/ProveedorDatos.h"

#include <QDir>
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

inline QString ejecutar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString textoPdf(const QString& ruta) {
  return ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
}

inline int paginasPdf(const QString& ruta) {
  static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
  const auto m = re.match(ejecutar(QStringLiteral("pdfinfo"), {ruta}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Words of a PDF with the page they are on and their top, in points.
struct PalabraPdf {
  int pagina;
  double arriba;
  double abajo;
  QString texto;
};
inline std::vector<PalabraPdf> palabrasPdf(const QString& ruta) {
  std::vector<PalabraPdf> r;
  const QString html = ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ruta, QStringLiteral("-")});
  static const QRegularExpression pagina(QStringLiteral("<page "));
  static const QRegularExpression palabra(
      QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  int numero = 0;
  for (const QString& trozo : html.split(pagina)) {
    auto it = palabra.globalMatch(trozo);
    while (it.hasNext()) {
      const auto m = it.next();
      r.push_back({numero, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    ++numero;
  }
  return r;
}

}  // namespace pruebas
