// The spreadsheet import by layout, on workbooks a real spreadsheet program
// wrote: the sources are flat documents under planillas/, saved as .xlsx
// and .xls by the spreadsheet program when it is installed, else the copies
// it saved earlier, committed beside them.

#include "startup/BaseMensajes.h"

#include "reports/ImportacionPlanilla.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

using ImportacionPlanilla::ImportarPlanilla;

namespace {

class Planillas : public BaseMensajes {
 protected:
  static void SetUpTestSuite() {
    BaseMensajes::SetUpTestSuite();
    const QString fuentes = qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/tests/reports/planillas");
    carpeta = fuentes;
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (programa.isEmpty()) return;
    generadas = new QTemporaryDir;
    QDir f(fuentes);
    QStringList libros;
    for (const QString& n : f.entryList({QStringLiteral("*.fods")})) libros << f.filePath(n);
    const QString perfil = QStringLiteral("-env:UserInstallation=file://") + generadas->path() + QStringLiteral("/perfil");
    bool ok = true;
    for (const auto& [filtro, cuales] :
         {std::pair{QStringLiteral("xlsx:Calc MS Excel 2007 XML"), libros},
          std::pair{QStringLiteral("xls:MS Excel 97"), QStringList{f.filePath(QStringLiteral("extracto.fods"))}}}) {
      QProcess p;
      p.start(programa, QStringList{perfil, QStringLiteral("--headless"), QStringLiteral("--convert-to"), filtro,
                                    QStringLiteral("--outdir"), generadas->path()} +
                            cuales);
      ok = ok && p.waitForFinished(240000) && p.exitCode() == 0;
    }
    for (const char* n : {"extracto.xlsx", "extracto.xls", "extracto_celda_mala.xlsx", "extracto_cortado.xlsx"})
      ok = ok && QFile::exists(generadas->filePath(QString::fromLatin1(n)));
    if (ok) carpeta = generadas->path();
  }
  static void TearDownTestSuite() {
    delete generadas;
    generadas = nullptr;
    BaseMensajes::TearDownTestSuite();
  }
  void SetUp() override {
    BaseMensajes::SetUp();
    CodUsuario = 1;
  }
  QString filas() {
    return pruebas::valorSQL(
        *ConexionPrincipal,
        "SELECT string_agg(concat_ws(';', usuario, item, coalesce(to_char(fecha, 'DD/MM/YYYY'), ''), concepto, "
        "coalesce(comprobante, ''), coalesce(debito::text, ''), coalesce(credito::text, ''), coalesce(saldo::text, '')),"
        " '|' ORDER BY usuario, item DESC) FROM owner_nalvo.qmb_tmp_extracto_banc_imp");
  }

  pruebas::GuionInteraccion guion;
  static inline QString carpeta;
  static inline QTemporaryDir* generadas = nullptr;
};

TEST_F(Planillas, LosLibrosXlsYXlsxSeImportanConSusItemsYLasFilasDeOtrosQuedan) {
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item, concepto) VALUES (1, 99, 'ANTERIOR')")));
  comoAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item, concepto) VALUES (2, 1, 'DE OTRO')"));
  const QString esperadas =
      "1;3;01/12/2026;SALDO ANTERIOR;0;;;1250000.00|"
      "1;2;02/12/2026;TRANSF. O'BRIEN S.A.;000123;;15000.50;1265000.50|"
      "1;1;03/12/2026;CHEQUE 4411;124;300.25;;1264700.25|"
      "1;0;04/12/2026;COMISION MANTENIMIENTO;000125;1200.00;;1263500.25";
  for (const char* libro : {"extracto.xlsx", "extracto.xls"}) {
    int fila = -1;
    ImportacionPlanilla::Resumen r;
    EXPECT_TRUE(ImportacionPlanilla::ImportarPlanillaSistema(carpeta + '/' + libro, "IMP_EXT_V2", fila, "Quimbalda", &r))
        << libro << ": " << guion->textos().join('|').toStdString();
    EXPECT_EQ(fila, -1);
    EXPECT_EQ(r.leidas, 4);
    EXPECT_EQ(r.filaFin, 10);  // the totals line ends the data
    EXPECT_EQ(filas(), esperadas) << libro;
  }
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("COMMIT")));
  EXPECT_EQ(pruebas::valorSQL(base->admin(), "SELECT string_agg(usuario || concepto, ',') FROM "
                                             "owner_nalvo.qmb_tmp_extracto_banc_imp WHERE usuario = 2 OR item = 99"),
            "2DE OTRO");
  comoAdmin(QStringLiteral("DELETE FROM owner_nalvo.qmb_tmp_extracto_banc_imp"));
}

TEST_F(Planillas, UnaCeldaMalaOUnaLecturaCortadaDicenSuFilaYNoGrabanNada) {
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item, concepto) VALUES (1, 99, 'ANTERIOR')")));
  struct {
    const char* libro;
    int fila;
    QString mensaje;
  } casos[] = {
      {"extracto_celda_mala.xlsx", 8,
       "La celda E8 de la planilla no es un número: \"300,25 X\". No se importó ninguna fila."},
  };
  for (const auto& c : casos) {
    guion->registros.clear();
    int fila = 0;
    EXPECT_FALSE(ImportarPlanilla(c.libro, carpeta + '/', "IMP_EXT_V2", fila)) << c.libro;
    EXPECT_EQ(fila, c.fila) << c.libro;
    EXPECT_EQ(guion->textos(), QStringList{c.mensaje});
    EXPECT_EQ(filas(), "1;99;;ANTERIOR;;;;") << c.libro;
  }

  // A row the table refuses (a concept longer than the column it is sent
  // to): the database's message, then the sheet row; nothing stored.
  cambiarConfiguracion(QStringLiteral("dov_impexp_item"),
                       "UPDATE owner_nalvo.dov_impexp_item SET nombre_campo_tabla = 'ABREV' "
                       "WHERE codigo = 'IMP_EXT_V2' AND nombre_campo_tabla = 'CONCEPTO'");
  guion->registros.clear();
  int fila = 0;
  EXPECT_FALSE(ImportarPlanilla("extracto.xlsx", carpeta + '/', "IMP_EXT_V2", fila));
  EXPECT_EQ(fila, 9);
  ASSERT_EQ(guion->textos().size(), 2);
  EXPECT_EQ(guion->textos()[1], "No se pudo grabar la fila 9 de la planilla. No se importó ninguna fila.");
  EXPECT_EQ(filas(), "1;99;;ANTERIOR;;;;");

  // Reading from A1 (any layout but version 2) meets the title first: no
  // data row, false, and the caller's row untouched.
  guion->registros.clear();
  fila = 77;
  EXPECT_FALSE(ImportarPlanilla("extracto.xlsx", carpeta + '/', "IMP_EXT", fila));
  EXPECT_EQ(fila, 77);
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_FALSE(ImportarPlanilla("no_existe.xlsx", carpeta + '/', "IMP_EXT", fila));
  EXPECT_EQ(guion->titulos(), QStringList{"Error"});
}

// A stop row (more than 19 characters in the first column: here a heading
// between two groups of movements) ends the data. The rows above it are
// stored and the import succeeds; nothing under it is read, whatever it
// holds.
TEST_F(Planillas, LaFilaDeCorteTerminaLosDatosAunqueSigaHabiendoFilas) {
  int fila = 0;
  ImportacionPlanilla::Resumen r;
  EXPECT_TRUE(ImportacionPlanilla::ImportarPlanillaSistema(carpeta + "/extracto_cortado.xlsx", "IMP_EXT_V2", fila,
                                                           "Quimbalda", &r))
      << guion->textos().join('|').toStdString();
  EXPECT_EQ(fila, 0);
  EXPECT_EQ(r.leidas, 2);
  EXPECT_EQ(r.filaFin, 8);
  EXPECT_EQ(r.omitidas, 2);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  // ITEM counts down to the sheet's last used row, footer included.
  EXPECT_EQ(filas(), "1;4;01/12/2026;SALDO ANTERIOR;0;;;1250000.00|"
                     "1;3;02/12/2026;TRANSF. O'BRIEN S.A.;000123;;15000.50;1265000.50");
}

}  // namespace
