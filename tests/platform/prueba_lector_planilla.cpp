// Workbooks from outside are refused with their cause, quickly and within a
// bounded memory: a damaged part, a shared text that does not exist, a
// sheet of too many cells or rows. Built here as the smallest .xlsx that
// shows each fault.

#include "platform/LectorPlanilla.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <minizip/zip.h>

namespace {

const QByteArray kLibro =
    "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"H\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const QByteArray kRelaciones =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
const QByteArray kTextos =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<si><t>BANCO</t></si></sst>";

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

bool escribirLibro(const QString& ruta, const QByteArray& textos, const QByteArray& laHoja) {
  zipFile z = zipOpen64(QFile::encodeName(ruta).constData(), APPEND_STATUS_CREATE);
  if (!z) return false;
  bool ok = true;
  for (const auto& [nombre, datos] : {std::pair{"xl/workbook.xml", kLibro}, std::pair{"xl/_rels/workbook.xml.rels", kRelaciones},
                                      std::pair{"xl/sharedStrings.xml", textos}, std::pair{"xl/worksheets/sheet1.xml", laHoja}}) {
    zip_fileinfo info{};
    ok = ok && zipOpenNewFileInZip64(z, nombre, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 1) == ZIP_OK &&
         zipWriteInFileInZip(z, datos.constData(), unsigned(datos.size())) == ZIP_OK && zipCloseFileInZip(z) == ZIP_OK;
  }
  return zipClose(z, nullptr) == ZIP_OK && ok;
}

TEST(LectorPlanilla, UnLibroDanadoOExcesivoSeRechazaConSuCausa) {
  QTemporaryDir dir;
  const QByteArray bien = "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"C2\"><v>15.5</v></c></row>";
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
  };
  int n = 0;
  for (const auto& c : casos) {
    const QString ruta = dir.filePath(QStringLiteral("libro%1.xlsx").arg(++n));
    ASSERT_TRUE(escribirLibro(ruta, c.textos, c.hoja)) << c.que;
    plataforma::LectorPlanilla l;
    const bool leido = l.abrir(ruta);
    EXPECT_EQ(leido, c.error.isEmpty()) << c.que;
    EXPECT_TRUE(l.error().startsWith(c.error)) << c.que << ": " << l.error().toStdString();
    if (leido) {
      EXPECT_EQ(l.texto(2, 2), "BANCO");
      EXPECT_EQ(l.texto(2, 3), "15.5");
    } else {
      EXPECT_EQ(l.ultimaFila(), 0) << c.que;
    }
  }
}

}  // namespace
