// Imports of bank statements end to end against COPY of the same rows into
// the same table: a 10,000-line statement text file loaded by the exchange
// package (its lines carried through the connection included), and a
// 5,000-row statement workbook (.xlsx) read and stored by the spreadsheet
// import. The yardstick is COPY FROM STDIN of the same rows, as csv, on the
// same connection. Target: each within 3x of its COPY.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo.
// Every run is rolled back. Reports; never fails on time.
//   bench_intercambio [lineas] [filas]     default 10000 5000

#include "ConexionBench.h"
#include "Medicion.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "reports/ImportacionPlanilla.h"
#include "reports/IntercambioArchivos.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>

#include <cstdio>
#include <cstdlib>

namespace {

using medicion::ejecutar;
using medicion::valor;

struct Movimiento {
  QDate fecha;
  QString concepto, comprobante, debito, credito, saldo;
};

std::vector<Movimiento> movimientos(int n) {
  std::vector<Movimiento> r;
  long long saldo = 125000000;  // cents
  for (int i = 0; i < n; ++i) {
    const long long importe = 1000 + (i * 7919LL) % 2500000;
    const bool debito = i % 3 == 0;
    saldo += debito ? -importe : importe;
    auto pesos = [](long long c) { return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')); };
    r.push_back({QDate(2026, 1, 1).addDays(i % 360),
                 (debito ? QStringLiteral("CHEQUE O'HIGGINS %1") : QStringLiteral("TRANSFERENCIA RECIBIDA %1")).arg(i),
                 QStringLiteral("%1").arg(100000 + i, 6, 10, QLatin1Char('0')), debito ? pesos(importe) : QString(),
                 debito ? QString() : pesos(importe), pesos(saldo)});
  }
  return r;
}

bool escribir(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

// The same rows as COPY reads them (csv).
QByteArray csv(const std::vector<Movimiento>& m, bool conItem, int primerItem, int paso) {
  QByteArray r;
  for (std::size_t i = 0; i < m.size(); ++i) {
    QString concepto = m[i].concepto;
    concepto.replace(u'"', QStringLiteral("\"\""));
    r += QStringLiteral("1,%1%2,\"%3\",%4,%5,%6,%7\n")
             .arg(conItem ? QString::number(primerItem + paso * int(i)) + u',' : QString(),
                  m[i].fecha.toString(Qt::ISODate), concepto, m[i].comprobante, m[i].debito, m[i].credito, m[i].saldo)
             .toUtf8();
  }
  return r;
}

// The fixed-width text of the statement layout IMP_EXT_TXT_V2.
QByteArray texto(const std::vector<Movimiento>& m) {
  QByteArray r;
  for (const Movimiento& x : m)
    r += (x.fecha.toString(QStringLiteral("dd/MM/yyyy")) + x.concepto.leftJustified(60) +
          x.comprobante.leftJustified(15) + x.debito.rightJustified(15) + x.credito.rightJustified(15) +
          x.saldo.rightJustified(15) + u'\n')
             .toUtf8();
  return r;
}

// A workbook of the version-2 statement sheet: a title, the data from B6,
// a totals line; dates in a date format, amounts as numbers.
bool libro(const QString& ruta, const std::vector<Movimiento>& m) {
  QByteArray hoja =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>EXTRACTO DE CUENTA CORRIENTE</t></is></c></row>";
  auto texto = [](const QString& ref, const QString& t) {
    return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, t.toHtmlEscaped());
  };
  auto numero = [](const QString& ref, const QString& v, int estilo) {
    return v.isEmpty() ? QString() : QStringLiteral("<c r=\"%1\" s=\"%2\"><v>%3</v></c>").arg(ref).arg(estilo).arg(v);
  };
  int fila = 6;
  for (const Movimiento& x : m) {
    const QString f = QString::number(fila);
    hoja += (QStringLiteral("<row r=\"%1\">").arg(fila) +
             numero("B" + f, QString::number(QDate(1899, 12, 30).daysTo(x.fecha)), 1) + texto("C" + f, x.concepto) +
             texto("D" + f, x.comprobante) + numero("E" + f, x.debito, 0) + numero("F" + f, x.credito, 0) +
             numero("G" + f, x.saldo, 0) + QStringLiteral("</row>"))
                .toUtf8();
    ++fila;
  }
  hoja += (QStringLiteral("<row r=\"%1\">").arg(fila) + texto(QStringLiteral("B%1").arg(fila), "TOTALES DEL PERIODO DICIEMBRE") +
           QStringLiteral("</row></sheetData></worksheet>"))
              .toUtf8();
  const std::vector<std::pair<const char*, QByteArray>> partes = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"xl/workbook.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
       "name=\"Extracto\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
       "Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/styles.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet "
       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"1\"><numFmt "
       "numFmtId=\"165\" formatCode=\"dd/mm/yyyy\"/></numFmts><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf "
       "numFmtId=\"165\"/></cellXfs></styleSheet>"},
      {"xl/worksheets/sheet1.xml", hoja}};
  zipFile z = zipOpen64(QFile::encodeName(ruta).constData(), APPEND_STATUS_CREATE);
  if (!z) return false;
  bool ok = true;
  for (const auto& [nombre, datos] : partes) {
    zip_fileinfo info{};
    ok = ok && zipOpenNewFileInZip64(z, nombre, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 1) == ZIP_OK &&
         zipWriteInFileInZip(z, datos.constData(), unsigned(datos.size())) == ZIP_OK &&
         zipCloseFileInZip(z) == ZIP_OK;
  }
  return zipClose(z, nullptr) == ZIP_OK && ok;
}

const auto& medir = medicion::medirDeshaciendo;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  auto* mensajes = guion.get();
  plataforma::instalarInteraccion(std::move(guion));
  const int lineas = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int filas = argc > 2 ? std::atoi(argv[2]) : 5000;
  if (!medicion::conectarPrincipal(QStringLiteral("bench_intercambio"))) return 1;
  CodUsuario = 1;

  // The workstation's folder.
  QTemporaryDir raiz;
  const QString puesto = raiz.path() + u'/';
  ejecutar(QStringLiteral("DELETE FROM owner_nalvo.qmb_tmp_extracto_banc_imp"));

  const auto texto10k = movimientos(lineas);
  const auto libro5k = movimientos(filas);
  const QByteArray textoCsv = csv(texto10k, true, 1, 1), libroCsv = csv(libro5k, true, filas - 1, -1);
  if (!escribir(puesto + "extracto.txt", texto(texto10k)) || !libro(puesto + "extracto.xlsx", libro5k)) {
    medicion::fallo("no se pudieron escribir los archivos de prueba\n");
    return 1;
  }

  const QString copia = QStringLiteral(
      "COPY owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item, fecha, concepto, comprobante, debito, credito, "
      "saldo) FROM STDIN WITH (FORMAT csv)");
  const auto rondasTexto = medicion::alternar(
      [&] {
        return medir([&] {
          return IntercambioArchivos::ImportarArchivoEnServidor(puesto, QStringLiteral("extracto.txt"),
                                                                QStringLiteral("IMP_EXT_TXT_V2"));
        });
      },
      [&] { return medir([&] { return ConexionPrincipal->copiarDesdeCliente(copia, textoCsv); }); });
  const auto rondasLibro = medicion::alternar(
      [&] {
        return medir([&] {
          int fila = 0;
          return ImportacionPlanilla::ImportarPlanillaSistema(puesto + "extracto.xlsx", QStringLiteral("IMP_EXT_V2"),
                                                              fila, kSistema);
        });
      },
      [&] { return medir([&] { return ConexionPrincipal->copiarDesdeCliente(copia, libroCsv); }); });

  // One more run of each, kept to check what it stored.
  IntercambioArchivos::ImportarArchivoEnServidor(puesto, QStringLiteral("extracto.txt"), QStringLiteral("IMP_EXT_TXT_V2"));
  const QString deTexto = valor("SELECT count(*) FROM owner_nalvo.qmb_tmp_extracto_banc_imp");
  int fila = 0;
  ImportacionPlanilla::ImportarPlanillaSistema(puesto + "extracto.xlsx", QStringLiteral("IMP_EXT_V2"), fila, kSistema);
  const QString deLibro = valor("SELECT count(*) || ' filas, ítems ' || min(item) || '-' || max(item) FROM "
                                "owner_nalvo.qmb_tmp_extracto_banc_imp");
  ejecutar(QStringLiteral("ROLLBACK"));
  for (const QString& m : mensajes->textos()) std::fprintf(stderr, "mensaje: %s\n", qPrintable(m));

  std::printf("Importación de extractos contra COPY de las mismas filas (%d líneas de texto, %d filas de planilla)\n",
              lineas, filas);
  std::printf("  guardadas: %s del texto; %s de la planilla\n", qPrintable(deTexto), qPrintable(deLibro));
  medicion::imprimirTiempos("texto por la conexión (programa)", rondasTexto.programa);
  medicion::imprimirTiempos("texto: COPY", rondasTexto.vara);
  medicion::imprimirRelacion("texto por la conexión / COPY", rondasTexto.relaciones(), 3.0);
  medicion::imprimirTiempos("planilla .xlsx (programa)", rondasLibro.programa);
  medicion::imprimirTiempos("planilla: COPY", rondasLibro.vara);
  medicion::imprimirRelacion("planilla .xlsx / COPY", rondasLibro.relaciones(), 3.0);
  return 0;
}
