/*
 * Turns one list of movements into either of two inputs: padded text lines, returned as bytes for
 * the caller to save, or a workbook written straight to disk. The workbook path builds the sheet's
 * XML as one string, then hands it to the packer, which zips it with the fixed parts around it.
 * Amounts arrive as ready-made text, so their format is the caller's choice in both. No state is
 * kept between calls, and the writers report failure only through their result.
 */
#pragma once
// Bank statement files written for the benchmarks: the fixed-width text of
// the statement layouts and a version-2 statement workbook (.xlsx: a title,
// the data from B6, a totals line; dates in a date format, amounts as
// numbers). Link minizip.

#include <QDate>
#include <QFile>
#include <QString>

#include <minizip/zip.h>

#include <utility>
#include <vector>

namespace extractos {

// An empty amount becomes a blank column in the text and no cell in the workbook. Amounts enter
// the sheet's XML unescaped, so there they must be plain numbers such as 1234.50.
struct Movimiento {
  QDate fecha;
  QString concepto, comprobante, debito, credito, saldo;
};

inline bool escribir(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

// The fixed-width text of IMP_EXT_TXT_V2 (IMP_EXT: after `reservado`, six columns).
inline QByteArray texto(const std::vector<Movimiento>& m, const QString& reservado = {}) {
  QByteArray r;
  // Padding never cuts: a concept over 60 characters shifts the columns after it. Without a prefix
  // a line is 10 + 60 + 4 × 15 = 130 characters, counted before the UTF-8 conversion, so accented
  // letters make it longer in bytes.
  for (const Movimiento& x : m)
    r += (reservado + x.fecha.toString(QStringLiteral("dd/MM/yyyy")) + x.concepto.leftJustified(60) +
          x.comprobante.leftJustified(15) + x.debito.rightJustified(15) + x.credito.rightJustified(15) +
          x.saldo.rightJustified(15) + u'\n')
             .toUtf8();
  return r;
}

inline bool guardarLibro(const QString& ruta, const QByteArray& hoja);

inline bool libro(const QString& ruta, const std::vector<Movimiento>& m) {
  QByteArray hoja =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>EXTRACTO DE CUENTA CORRIENTE</t></is></c></row>";
  // Both values go in one arg() call, so a "%1" inside a concept stays as it is.
  auto texto = [](const QString& ref, const QString& t) {
    return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, t.toHtmlEscaped());
  };
  auto numero = [](const QString& ref, const QString& v, int estilo) {
    return v.isEmpty() ? QString() : QStringLiteral("<c r=\"%1\" s=\"%2\"><v>%3</v></c>").arg(ref).arg(estilo).arg(v);
  };
  int fila = 6;
  for (const Movimiento& x : m) {
    const QString f = QString::number(fila);
    // A date cell holds the days since 30/12/1899: 01/01/2025 gives 45658, which style 1 shows as
    // a date.
    hoja += (QStringLiteral("<row r=\"%1\">").arg(fila) +
             numero("B" + f, QString::number(QDate(1899, 12, 30).daysTo(x.fecha)), 1) + texto("C" + f, x.concepto) +
             texto("D" + f, x.comprobante) + numero("E" + f, x.debito, 0) + numero("F" + f, x.credito, 0) +
             numero("G" + f, x.saldo, 0) + QStringLiteral("</row>"))
                .toUtf8();
    ++fila;
  }
  // Here `fila` is one past the last movement, or still 6 when there are none.
  hoja += (QStringLiteral("<row r=\"%1\">").arg(fila) + texto(QStringLiteral("B%1").arg(fila), "TOTALES DEL PERIODO DICIEMBRE") +
           QStringLiteral("</row></sheetData></worksheet>"))
              .toUtf8();
  return guardarLibro(ruta, hoja);
}

// A workbook of one sheet whose XML is `hoja` (its cells' style 1 a date,
// style 0 general), written to `ruta`.
inline bool guardarLibro(const QString& ruta, const QByteArray& hoja) {
  // The rId1 of the workbook part must match the one in its relationships, which leads to the
  // sheet.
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
  // zipClose comes before `ok` so the handle is released even after a part failed.
  return zipClose(z, nullptr) == ZIP_OK && ok;
}

}  // namespace extractos
