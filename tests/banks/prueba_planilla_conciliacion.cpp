// The bank-book and statement workbooks (task IMP_CONC_BANCARIA, menu code
// 201): from the menu as DEMO, rows 3 on of the first sheet into the user's
// own rows, another user's rows untouched; a text in an amount column named
// by its row with both tables as they were; rows past 32,767; a user
// without the right. The workbooks are written here as .xlsx (the reader
// reads .xls the same way; no .xls writer is at hand).

#include "banks/BaseBancos.h"
#include "treasury/banks/PlanillaConciliacion.h"
#include "treasury/banks/frmImpConcBanc.h"

#include <QPushButton>
#include <QRadioButton>
#include <minizip/zip.h>

namespace pruebas {
namespace {

// A workbook whose first sheet holds `filas` from row 1 (each cell a text,
// or a number when it starts with '#').
bool EscribirLibro(const QString& ruta, const QList<QStringList>& filas) {
  // The sheet and the table of shared texts grow side by side, since a text cell carries the
  // position of its text in that table and not the text itself.
  QByteArray textos = "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  QByteArray hoja = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                    "<sheetData>";
  int n = 0;
  for (int f = 0; f < filas.size(); ++f) {
    hoja += "<row r=\"" + QByteArray::number(f + 1) + "\">";
    for (int c = 0; c < filas[f].size(); ++c) {
      const QString v = filas[f][c];
      // An empty cell is not written at all, as in a real sheet; the reference on each later cell
      // keeps it in its own column. An empty row still gets its row element, so the numbering
      // holds.
      if (v.isEmpty()) continue;
      // One letter is enough for columns A to Z. The third value of the fourth row becomes C4.
      const QByteArray ref = QByteArray(1, char('A' + c)) + QByteArray::number(f + 1);
      if (v.startsWith('#')) {
        hoja += "<c r=\"" + ref + "\"><v>" + v.mid(1).toUtf8() + "</v></c>";
      } else {
        // n goes up once for each text appended on the next line, so the two must stay together.
        // Repeated texts get an entry each, which keeps the index a plain count.
        hoja += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(n++) + "</v></c>";
        // Escaped because the text goes into XML, where a bare & or < would break the part.
        textos += "<si><t>" + v.toHtmlEscaped().toUtf8() + "</t></si>";
      }
    }
    hoja += "</row>";
  }
  hoja += "</sheetData></worksheet>";
  textos += "</sst>";
  const QByteArray libro =
      "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
      "<sheet name=\"H\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  // rId1 is what ties the sheet named in the workbook to its part; the target is relative to the
  // xl folder.
  const QByteArray relaciones =
      "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
  zipFile z = zipOpen64(QFile::encodeName(ruta).constData(), APPEND_STATUS_CREATE);
  if (!z) return false;
  bool ok = true;
  for (const auto& [nombre, datos] : {std::pair{"xl/workbook.xml", libro}, std::pair{"xl/_rels/workbook.xml.rels", relaciones},
                                      std::pair{"xl/sharedStrings.xml", textos}, std::pair{"xl/worksheets/sheet1.xml", hoja}}) {
    zip_fileinfo info{};
    // The chain stops at the first failure: once ok is false no further part is opened or written.
    ok = ok && zipOpenNewFileInZip64(z, nombre, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 1) == ZIP_OK &&
         zipWriteInFileInZip(z, datos.constData(), unsigned(datos.size())) == ZIP_OK && zipCloseFileInZip(z) == ZIP_OK;
  }
  // zipClose stands on the left so that it runs even when a part failed; with ok first, the short
  // circuit would leave the archive open.
  return zipClose(z, nullptr) == ZIP_OK && ok;
}

// Each test gets its own fixture, and so its own temporary folder for the workbooks, removed with
// its files when the fixture is destroyed.
class PlanillaConciliacionPrueba : public BaseBancos {
 protected:
  // TearDown runs after a failed ASSERT as well, so the window's entry is forgotten however the
  // test ended.
  void TearDown() override {
    RegistroVentanas::Olvidar(QStringLiteral("frmImpConcBanc"));
    BaseBancos::TearDown();
  }
  // The table's rows as one string, sorted by user and voucher, with the user's name in place of
  // the code. NULL amounts are left out, so a row with one amount has five parts and a zero stored
  // for the blank one would show as a sixth. It names the statement table's columns, which the
  // book table does not share.
  static QString filas(const char* tabla) {
    return escalar(QStringLiteral("SELECT string_agg(concat_ws(';', u.usuario, t.comprob_nro, to_char(t.fecha, 'DD/MM/YYYY'),"
                                  " t.cod_mov, t.debito, t.credito), '|' ORDER BY u.usuario, t.comprob_nro)"
                                  " FROM owner_nalvo.%1 t JOIN owner_nalvo.usuarios u ON u.cod_usuario = t.usuario")
                       .arg(QString::fromLatin1(tabla)));
  }
  QTemporaryDir dir;
};

TEST_F(PlanillaConciliacionPrueba, DesdeElMenuCargaLasFilasDelUsuarioYUnaCeldaMalaNoCambiaNada) {
  // A row of PARCIAL's, there before the import, which must come through both imports as it is.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.qmb_tmp_res_banco_imp SELECT cod_usuario, 77, '2026-01-02', 1, 5.00,"
                               " NULL FROM owner_nalvo.usuarios WHERE usuario = 'PARCIAL'"));
  const QString bueno = dir.filePath(QStringLiteral("resumen.xlsx"));
  // Rows 1 and 2 are title and headings. Row 6 has a date but no voucher, and 1004 in row 7 is not
  // among the rows expected: loading ends at the first row without a voucher number.
  ASSERT_TRUE(EscribirLibro(bueno, {{"Resumen de enero"},
                                    {"Comprobante", "Fecha", "Movimiento", "Débito", "Crédito"},
                                    {"#1001", "10/01/2026", "#3", "#1500.5", ""},
                                    {"#1002", "11/01/2026", "#6", "", "#250"},
                                    {"#1003", "12/01/2026", "#4", "#3850", ""},
                                    {"", "13/01/2026"},
                                    {"#1004", "14/01/2026", "#4", "#1", ""}}));
  abrir<frmImpConcBanc>(201, [&](frmImpConcBanc& v) {
    EXPECT_TRUE(v.OpLibro->isChecked());
    // The window opens on the bank book, so the statement has to be chosen, and chosen again at
    // the second opening.
    v.OpBanco->click();
    guion->respuestasArchivo.push_back(bueno);
    QTest::mouseClick(v.CmdSi, Qt::LeftButton);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("La importación finalizó correctamente."));
    // A notice, under the notice's icon.
    EXPECT_EQ(guion->registros.back().mensaje.icono, plataforma::IconoInformacion);
    // The window goes away after a good import; after a failed one it stays, as checked below, so
    // another file can be picked.
    EXPECT_FALSE(v.isVisible());
  });
  const QString cargadas = QStringLiteral(
      "DEMO;1001;10/01/2026;3;1500.50|DEMO;1002;11/01/2026;6;250.00|DEMO;1003;12/01/2026;4;3850.00|"
      "PARCIAL;77;02/01/2026;1;5.00");
  EXPECT_EQ(filas("qmb_tmp_res_banco_imp"), cargadas);

  // A text in the debit of row 4: named, and nothing changes.
  const QString malo = dir.filePath(QStringLiteral("malo.xlsx"));
  // Two empty rows stand in for the headings, which puts 2001 in row 3 and the text diez in row 4,
  // fourth column: cell D4.
  ASSERT_TRUE(EscribirLibro(malo, {{}, {}, {"#2001", "10/01/2026", "#3", "#10", ""},
                                   {"#2002", "11/01/2026", "#3", "diez", ""}}));
  abrir<frmImpConcBanc>(201, [&](frmImpConcBanc& v) {
    v.OpBanco->click();
    guion->respuestasArchivo.push_back(malo);
    QTest::mouseClick(v.CmdSi, Qt::LeftButton);
    EXPECT_TRUE(ultimoTexto().startsWith(QStringLiteral("La importación finalizó con errores. Verifique la linea 4")))
        << ultimoTexto().toStdString();
    EXPECT_TRUE(ultimoTexto().contains(QStringLiteral("D4"))) << ultimoTexto().toStdString();
    EXPECT_TRUE(v.isVisible());
    // Not a workbook by its name.
    guion->respuestasArchivo.push_back(dir.filePath(QStringLiteral("resumen.txt")));
    QTest::mouseClick(v.CmdSi, Qt::LeftButton);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Verifique el archivo seleccionado para la importación"));
  });
  // Equal to the string from before: 2001, good in itself, was not kept, and the rows of the first
  // import were not lost either.
  EXPECT_EQ(filas("qmb_tmp_res_banco_imp"), cargadas);
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_libro_banco_imp")), QStringLiteral("0"));
}

TEST_F(PlanillaConciliacionPrueba, UnLibroBancoDeMasDe32767FilasSeCargaEntero) {
  // 33000 rows, past 32,767, the highest signed 16-bit number. The two empty rows take the place
  // of the headings.
  QList<QStringList> libro{{}, {}};
  for (int i = 1; i <= 33000; ++i)
    libro << QStringList{QStringLiteral("05/02/2026"), QStringLiteral("#%1").arg(i), QStringLiteral("Pago %1").arg(i),
                         QStringLiteral("#%1.25").arg(i), QString()};
  const QString ruta = dir.filePath(QStringLiteral("libro.xlsx"));
  ASSERT_TRUE(EscribirLibro(ruta, libro));
  const PlanillaConciliacion::Resultado r =
      PlanillaConciliacion::Importar(ruta, PlanillaConciliacion::Destino::LibroBanco);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  // Importar is called here without its window, so the test sends the COMMIT itself before the
  // rows are counted.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")));
  EXPECT_EQ(r.filas, 33000);
  // The numbers 1 to 33000 add up to 544516500, and 33000 times 0.25 adds 8250. count(haber) skips
  // NULL, so 0 means the blank credits were stored as NULL. The highest description is Pago 9999
  // because texts compare character by character.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) || ';' || max(comprob_nro) || ';' || sum(debe) || ';' ||"
                                   " count(haber) || ';' || max(descripcion) FROM owner_nalvo.qmb_tmp_libro_banco_imp")),
            QStringLiteral("33000;33000;544524750.00;0;Pago 9999"));
}

TEST_F(PlanillaConciliacionPrueba, SinElPermisoNoSeAbre) {
  entrarComo(QStringLiteral("PARCIAL"));
  bool abierta = false;
  // The script goes ahead of those already queued. Should the window open after all, it raises the
  // flag and closes it, so the test fails instead of waiting on a modal window.
  guion->guionesModales.insert(guion->guionesModales.begin(), DialogoGuionado<frmImpConcBanc>(
                                                                  [&abierta](frmImpConcBanc&) { abierta = true; },
                                                                  AlTerminar::Cerrar));
  Despachador::Despachar(201);
  EXPECT_FALSE(abierta);
}

}  // namespace
}  // namespace pruebas
