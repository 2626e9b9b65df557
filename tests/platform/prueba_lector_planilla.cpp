// Workbooks from outside are refused with their cause, quickly and within a
// bounded memory: a damaged part, a shared text that does not exist, a
// sheet of too many cells or rows. Built here as the smallest .xlsx that
// shows each fault.

#include "platform/LectorPlanilla.h"

#include <QTemporaryDir>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <minizip/zip.h>

namespace {

// Packs small .xlsx workbooks from byte strings with minizip, opens them with LectorPlanilla and
// checks either the refusal message or the cells read. The workbook and its relationships stay
// fixed, while each test supplies the shared texts, the sheet and, where dates matter, the styles.
// A file has to be written and closed before abrir, and error, ultimaFila, celda and texto are
// asked afterwards. The last two tests wrap the same rows in different XML, so that both ways of
// reading must agree with one table of expected values.
const QByteArray kLibro =
    "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"H\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// The Id must equal the r:id in kLibro, and Target is relative to xl/, so it leads to the
// xl/worksheets/sheet1.xml entry that escribirLibro writes. Change one and the others must follow.
const QByteArray kRelaciones =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
// One shared text, so 0 is the valid index and the 5 used below falls outside.
const QByteArray kTextos =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>BANCO</t></si></sst>";

// Rows are spliced in unchecked, which lets a case pass broken XML. The root declares no prefix,
// so an attribute such as x:r is an undeclared reference here.
QByteArray hoja(const QByteArray& filas) {
  return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" + filas + "</sheetData></worksheet>";
}

// `cuantas` rows of `porFila` one-digit cells each.
QByteArray muchas(int cuantas, int porFila) {
  QByteArray f;
  f.reserve(qsizetype(cuantas) * (12 + porFila * 14));
  for (int i = 0; i < cuantas; ++i) {
    f += "<row>";
    for (int j = 0; j < porFila; ++j) f += "<c><v>1</v></c>";
    f += "</row>";
  }
  return f;
}

// Returns true when each part was stored and the archive closed. Empty `estilos` leaves
// xl/styles.xml out of the package altogether.
bool escribirLibro(const QString& ruta, const QByteArray& textos, const QByteArray& laHoja,
                   const QByteArray& estilos = {}) {
  zipFile z = zipOpen64(QFile::encodeName(ruta).constData(), APPEND_STATUS_CREATE);
  if (!z) return false;
  bool ok = true;
  std::vector<std::pair<const char*, QByteArray>> partes = {
      {"xl/workbook.xml", kLibro}, {"xl/_rels/workbook.xml.rels", kRelaciones},
      {"xl/sharedStrings.xml", textos}, {"xl/worksheets/sheet1.xml", laHoja}};
  if (!estilos.isEmpty()) partes.emplace_back("xl/styles.xml", estilos);
  for (const auto& [nombre, datos] : partes) {
    zip_fileinfo info{};
    // The && chain stops at the first failure, and `ok` then keeps the remaining parts from being
    // attempted. Compression level 1 favours speed, which matters for the sheet of 501000 cells.
    ok = ok && zipOpenNewFileInZip64(z, nombre, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 1) == ZIP_OK &&
         zipWriteInFileInZip(z, datos.constData(), unsigned(datos.size())) == ZIP_OK && zipCloseFileInZip(z) == ZIP_OK;
  }
  // zipClose stands first so that the handle is released even when a part failed; with `ok` on the
  // left it would be skipped.
  return zipClose(z, nullptr) == ZIP_OK && ok;
}

TEST(LectorPlanilla, UnLibroDanadoOExcesivoSeRechazaConSuCausa) {
  QTemporaryDir dir;
  const QByteArray bien = "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"C2\"><v>15.5</v></c></row>";
  // Each excess breaks one limit alone: 501 rows of 1000 cells make 501000 cells in few rows, and
  // 100001 empty rows hold no cells. The cut sheet loses 30 bytes: 24 are the closing sheetData
  // and worksheet tags, and the other 6 are the closing row tag, so the text ends inside an open
  // row.
  const struct {
    const char* que;
    QByteArray textos, hoja;
    QString error;  // empty: it reads
  } casos[] = {
      {"sano", kTextos, hoja(bien), {}},
      {"textos compartidos dañados", "<?xml version=\"1.0\"?><sst><si><t>BANCO</t></si", hoja(bien),
       "la parte xl/sharedStrings.xml del libro está dañada"},
      {"índice fuera de los textos", kTextos, hoja("<row r=\"2\"><c r=\"B2\" t=\"s\"><v>5</v></c></row>"),
       "la celda B2 remite al texto compartido 5, que el libro no tiene"},
      {"índice que no es un número", kTextos, hoja("<row r=\"3\"><c r=\"D3\" t=\"s\"><v>x</v></c></row>"),
       "la celda D3 remite al texto compartido x, que el libro no tiene"},
      {"demasiadas celdas", kTextos, hoja(muchas(501, 1000)), "la hoja tiene más de 500000 celdas"},
      {"demasiadas filas", kTextos, hoja(muchas(100001, 0)), "la hoja tiene más de 100000 filas"},
      {"hoja dañada", kTextos, hoja("<row><c><v>1</v></row>"), "la hoja está dañada"},
      {"hoja cortada", kTextos, hoja(bien).chopped(30), "la hoja está dañada"},
      {"referencia no declarada", kTextos, hoja("<row><c x:r=\"A1\"><v>1</v></c></row>"), "la hoja está dañada"},
  };
  int n = 0;
  for (const auto& c : casos) {
    const QString ruta = dir.filePath(QStringLiteral("libro%1.xlsx").arg(++n));
    ASSERT_TRUE(escribirLibro(ruta, c.textos, c.hoja)) << c.que;
    plataforma::LectorPlanilla l;
    const bool leido = l.abrir(ruta);
    EXPECT_EQ(leido, c.error.isEmpty()) << c.que;
    // Only the beginning is compared, so a message may go on with further detail after the
    // expected words.
    EXPECT_TRUE(l.error().startsWith(c.error)) << c.que << ": " << l.error().toStdString();
    if (leido) {
      EXPECT_EQ(l.texto(2, 2), "BANCO");
      EXPECT_EQ(l.texto(2, 3), "15.5");
    } else {
      // A refused book leaves no rows behind, even when the fault comes after cells that were
      // already well formed.
      EXPECT_EQ(l.ultimaFila(), 0) << c.que;
    }
  }
}

// Every kind of cell, read by the sheet's scanner; and the same sheet read
// again with something only the stream reader reads (a processing
// instruction and CDATA), cell for cell the same.
TEST(LectorPlanilla, CadaClaseDeCeldaSeLeeIgualPorCualquierLector) {
  QTemporaryDir dir;
  // The second text is split into runs, which must be joined as "Pago " plus "a O'Higgins"; the
  // phonetic run after them must not be added.
  const QByteArray textos =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"2\">"
      "<si><t>BANCO</t></si><si><r><t>Pago </t></r><r><rPr><b/></rPr><t>a O&apos;Higgins</t></r>"
      "<rPh sb=\"0\" eb=\"1\"><t>fonética</t></rPh></si></sst>";
  // A cell's s attribute is a zero-based index into cellXfs, not a format number: s=1 leads to the
  // built-in date format 14, and s=2 to format 164, declared here as a date.
  const QByteArray estilos =
      "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy;@\"/></numFmts>"
      "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";
  // Serial 46096 is 15/03/2026, and the .75 in G1 is a time of day that the expected text drops.
  // Cells without r continue from the previous one: in row 5 the first falls in column 1, and the
  // one after D5 in column 5. The value x1 is no number, so it is expected as text.
  const QByteArray filas =
      "<row r=\"1\" spans=\"1:9\" x14ac:dyDescent=\"0.25\">"
      "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\" s=\"0\"><v>1</v></c>"
      "<c r='C1' t='inlineStr'><is><t xml:space=\"preserve\">Año &amp; Núñez &#8364;&#x31;</t></is></c>"
      "<c r=\"D1\"><f>1+1</f><v>1.5E3</v></c><c r=\"E1\"><v>-0.1</v></c>"
      "<c r=\"F1\" s=\"1\"><v>46096</v></c><c r=\"G1\" s=\"2\"><v>46096.75</v></c>"
      "<c r=\"H1\" t=\"d\"><v>2026-03-15T10:00:00</v></c><c r=\"I1\"/></row>"
      // No r attributes: rows and columns follow each other.
      "<row><c><v>7</v></c><c t=\"b\"><v>1</v></c><c t=\"str\"><v>texto</v></c><c><v></v></c><c><v>x1</v></c></row>"
      "<!-- un comentario --><row r=\"5\"><c t=\"e\"><v>#N/A</v></c><c r=\"D5\"><v>3</v></c><c><v>4</v></c></row>";
  // Unlike hoja, this root declares x14ac, which the dyDescent attribute of the first row needs in
  // order to be well formed.
  const auto hojaCon = [](const QByteArray& contenido) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
           "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\" mc:Ignorable=\"x14ac\">\n"
           "  <dimension ref=\"A1:I5\"/><sheetData>" + contenido + "</sheetData></worksheet>\n";
  };
  using T = plataforma::CeldaPlanilla::Tipo;
  // The last two entries ask for places never written, row 3 and the column after the end of row
  // 2; both must come back empty.
  const struct {
    int fila, columna;
    T tipo;
    const char* texto;
  } esperadas[] = {
      {1, 1, T::Texto, "BANCO"}, {1, 2, T::Texto, "Pago a O'Higgins"}, {1, 3, T::Texto, "Año & Núñez €1"},
      {1, 4, T::Numero, "1500"}, {1, 5, T::Numero, "-0.1"}, {1, 6, T::Fecha, "15/03/2026"},
      {1, 7, T::Fecha, "15/03/2026"}, {1, 8, T::Fecha, "15/03/2026"}, {1, 9, T::Vacia, ""},
      {2, 1, T::Numero, "7"}, {2, 2, T::Texto, "1"}, {2, 3, T::Texto, "texto"}, {2, 4, T::Vacia, ""},
      {2, 5, T::Texto, "x1"}, {5, 1, T::Texto, "#N/A"}, {5, 4, T::Numero, "3"}, {5, 5, T::Numero, "4"},
      {3, 1, T::Vacia, ""}, {2, 6, T::Vacia, ""},
  };
  // The pattern occurs once, in A2, so this sheet differs from the first in that cell's markup
  // alone.
  QByteArray conCdata = filas;
  conCdata.replace("<v>7</v>", "<v><![CDATA[7]]></v>");
  const QByteArray hojas[] = {hojaCon(filas), hojaCon("<?otro lector?>" + filas), hojaCon(conCdata)};
  int n = 0;
  for (const QByteArray& h : hojas) {
    const QString ruta = dir.filePath(QStringLiteral("clases%1.xlsx").arg(++n));
    ASSERT_TRUE(escribirLibro(ruta, textos, h, estilos));
    plataforma::LectorPlanilla l;
    ASSERT_TRUE(l.abrir(ruta)) << n << ": " << l.error().toStdString();
    // The highest row number, not a count: rows 3 and 4 do not exist.
    EXPECT_EQ(l.ultimaFila(), 5) << n;
    for (const auto& e : esperadas) {
      EXPECT_EQ(l.celda(e.fila, e.columna).tipo, e.tipo) << n << " " << e.fila << "," << e.columna;
      EXPECT_EQ(l.texto(e.fila, e.columna), QString::fromUtf8(e.texto)) << n << " " << e.fila << "," << e.columna;
    }
  }
}

// Numbers as a reader of the sheet sees them, written in every shape (most
// are written from their digits, the rest through a double), by the scanner
// and by the stream reader alike; and cells out of order or written twice
// (the last one at a place stands).
TEST(LectorPlanilla, LosNumerosYElOrdenDeLasCeldasSeLeenIgualPorCualquierLector) {
  QTemporaryDir dir;
  // Expected texts drop padding zeros and the sign of zero, and avoid exponents.
  // 12345.678901234567 is rounded to 15 significant digits, 12345.6789012346, while the 16-digit
  // integer keeps them all. A decimal comma makes no number, so "5,5" stays as written.
  const struct {
    const char* escrito;
    const char* leido;
  } numeros[] = {
      {"1500.50", "1500.5"}, {"007", "7"}, {"-0.1", "-0.1"}, {"0.0001234", "0.0001234"},
      {"0.00001234", "0.00001234"}, {"123456789012345", "123456789012345"},
      {"1234567890123456", "1234567890123456"}, {"99999999999.99", "99999999999.99"}, {"-0", "0"}, {"1.", "1"},
      {"12345.678901234567", "12345.6789012346"}, {"0.12345678901", "0.12345678901"}, {"2E-3", "0.002"},
      {" 5", "5"}, {"5,5", "5,5"},
  };
  QByteArray filas;
  // Entry i goes to cell A of row i + 1, so the 15 entries fill rows 1 to 15. The table must stay
  // below 20 entries, or it would run into the rows 20 and 30 added afterwards.
  for (int i = 0; i < int(std::size(numeros)); ++i)
    filas += "<row r=\"" + QByteArray::number(i + 1) + "\"><c r=\"A" + QByteArray::number(i + 1) + "\"><v>" +
             numeros[i].escrito + "</v></c></row>";
  // Row 30 before row 20, C20 before B20, B20 written twice.
  filas += "<row r=\"30\"><c r=\"A30\"><v>3</v></c></row><row r=\"20\"><c r=\"C20\"><v>2</v></c>"
           "<c r=\"B20\"><v>1</v></c><c r=\"B20\" t=\"inlineStr\"><is><t>otra</t></is></c></row>";
  const QByteArray hojas[] = {hoja(filas), hoja("<?otro lector?>" + filas)};
  int n = 0;
  for (const QByteArray& h : hojas) {
    const QString ruta = dir.filePath(QStringLiteral("numeros%1.xlsx").arg(++n));
    ASSERT_TRUE(escribirLibro(ruta, kTextos, h));
    plataforma::LectorPlanilla l;
    ASSERT_TRUE(l.abrir(ruta)) << n << ": " << l.error().toStdString();
    for (int i = 0; i < int(std::size(numeros)); ++i) {
      // "5,5" is the one entry expected as text; the type is checked apart because the text alone
      // would not tell a number from a string.
      const bool numero = QByteArray(numeros[i].leido) != "5,5";
      EXPECT_EQ(l.celda(i + 1, 1).tipo, numero ? plataforma::CeldaPlanilla::Tipo::Numero : plataforma::CeldaPlanilla::Tipo::Texto)
          << n << " " << numeros[i].escrito;
      EXPECT_EQ(l.texto(i + 1, 1), QString::fromLatin1(numeros[i].leido)) << n << " " << numeros[i].escrito;
    }
    // Row 20 is written last, yet the answer must be the greatest row, 30.
    EXPECT_EQ(l.ultimaFila(), 30) << n;
    // The later inline text replaces the number 1 written first at B20, type included.
    EXPECT_EQ(l.texto(20, 2), "otra") << n;
    EXPECT_EQ(l.texto(20, 3), "2") << n;
    EXPECT_EQ(l.texto(30, 1), "3") << n;
    // Two kinds of gap: A20 lies in a row that has other cells, and A25 in a row that was never
    // written.
    EXPECT_EQ(l.celda(20, 1).tipo, plataforma::CeldaPlanilla::Tipo::Vacia) << n;
    EXPECT_EQ(l.celda(25, 1).tipo, plataforma::CeldaPlanilla::Tipo::Vacia) << n;
  }
}

}  // namespace
