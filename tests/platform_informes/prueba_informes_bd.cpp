// The engine on a real database: the sample listing over rows its caller has
// just written (not committed) on the same connection, the selection formula
// run as SQL with bound values, another schema owner, and query failures.

#include "ApoyoInformes.h"
#include "platform/Conexion.h"
#include "platform/informes/ProveedorConexion.h"
#include "platform/informes/VistaInforme.h"
#include "support/BaseDePruebas.h"
#include "support/ImpresionQt.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

using namespace informes;
using plataforma::Decimal;

namespace {

// Counts the queries that reach the connection.
class ProveedorContado : public ProveedorConexion {
 public:
  using ProveedorConexion::ProveedorConexion;
  // Goes up before the base call runs, so a query that then fails is counted too. Tests compare
  // two readings of it to tell whether the engine went back to the database.
  int consultas = 0;
  std::shared_ptr<FuenteDatos> consultar(const QString& informe, const ConsultaPreparada& c, ErrorInforme* e) override {
    ++consultas;
    return ProveedorConexion::consultar(informe, c, e);
  }
};

// %1 is the schema, so the same text serves owner_nalvo and otro_owner. The role switch makes
// owner_nalvo the owner of the table. The GRANT lets the tests' own connection write and read it,
// and RESET ROLE gives the shared admin session its role back.
const char* const kCrearTabla = R"(
  SET ROLE owner_nalvo;
  CREATE TABLE %1.tmp_muestra_listado (
    usuario integer NOT NULL, ejercicio integer NOT NULL, docu_tipo varchar(5) NOT NULL,
    docu_nro integer NOT NULL, fecha timestamp(0), descripcion varchar(80), importe numeric(15,2));
  GRANT SELECT, INSERT, UPDATE, DELETE ON %1.tmp_muestra_listado TO quimbalda_usuarios;
  RESET ROLE)";

// The same rows as the in-memory sample, written in one statement.
const char* const kInsertarFilas = R"(
  INSERT INTO %1.tmp_muestra_listado
  SELECT %2, 2023 + ((i - 1) * 6 / 300) / 3, (ARRAY['DIN','OPA','REC'])[((i - 1) * 6 / 300) % 3 + 1], i,
         make_date(2023 + ((i - 1) * 6 / 300) / 3, 3, i % 28 + 1),
         CASE WHEN i = 15 THEN 'Pago a O''Higgins' ELSE 'Documento ' || i END,
         (i * 37 % 1000) + (i % 4 * 25) / 100.0
    FROM generate_series(1, 300) AS i)";

// One database serves the whole suite, and each test gets its own connection, provider and engine.
// The tables are committed once by the admin session. The rows belong to the test's open
// transaction and go away with the ROLLBACK in TearDown, so tests don't see each other's data.
class InformesBD : public ::testing::Test {
 protected:
  // Without a server this returns early and base stays null, so SetUp makes its own server check
  // before it touches base.
  static void SetUpTestSuite() {
    if (!pruebas::hayServidor()) return;
    base = new pruebas::BaseTemporal(QStringLiteral("informes"));
    auto& adm = base->admin();
    ASSERT_TRUE(adm.ejecutar(QString::fromLatin1(kCrearTabla).arg(QStringLiteral("owner_nalvo"))))
        << adm.ultimoError().mensaje.toStdString();
    // The logo table comes with the schema; a bare database gets it here.
    std::shared_ptr<plataforma::ResultadoSQL> r;
    // to_regclass gives NULL for a missing table instead of raising an error, so the check doesn't
    // abort the admin transaction. The boolean arrives as the text "t".
    ASSERT_TRUE(adm.ejecutar(QStringLiteral("SELECT to_regclass('owner_nalvo.logo_municipio') IS NULL"), &r));
    if (r->texto(0, 0) == u"t") {
      for (const char* script : {"/db/schema/1000_logo_municipio.sql", "/db/demo/1000_logo_municipio.sql"}) {
        QFile f(pruebas::raizRepositorio() + QString::fromLatin1(script));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The search path sends the unqualified names of the scripts to owner_nalvo, and the role
        // makes it the owner of what they create. The semicolon before RESET ends a last statement
        // that has none of its own. Both settings are reset because later steps use this same
        // admin session.
        ASSERT_TRUE(adm.ejecutar(QStringLiteral("SET search_path = owner_nalvo; SET ROLE owner_nalvo; ") +
                                 QString::fromUtf8(f.readAll()) + QStringLiteral("; RESET ROLE; RESET search_path")))
            << adm.ultimoError().mensaje.toStdString();
      }
    }
    // The tests work on other sessions, which can't see these tables until this one commits.
    ASSERT_TRUE(adm.ejecutar(QStringLiteral("COMMIT")));
  }
  // With no server base is still null, and deleting a null pointer does nothing.
  static void TearDownTestSuite() {
    delete base;
    base = nullptr;
  }
  void SetUp() override {
    QB_REQUIERE_SERVIDOR();
    ASSERT_TRUE(dir.isValid());
    conexion = base->conectar(QStringLiteral("DEMO"), QStringLiteral("#demoomed"));
    ASSERT_TRUE(conexion);
    // Written and not committed: only this session sees them.
    ASSERT_TRUE(conexion->ejecutar(QString::fromLatin1(kInsertarFilas).arg(QStringLiteral("owner_nalvo")).arg(7)))
        << conexion->ultimoError().mensaje.toStdString();
    // User 8 gets the same 300 rows, so a report that lost its user filter would show 600. The
    // first arg() fills each %1 and the second fills %2. The blank after each modulo sign in the
    // statement matters: written as "%3", it would be taken for a place marker.
    ASSERT_TRUE(conexion->ejecutar(QString::fromLatin1(kInsertarFilas).arg(QStringLiteral("owner_nalvo")).arg(8)));
    // Built over the connection that wrote the rows. A provider on another session would find the
    // table empty, as nothing has been committed.
    proveedor = std::make_shared<ProveedorContado>(*conexion);
    ASSERT_TRUE(pruebas::cargarMuestra(motor, proveedor));
    motor.setParametro(QStringLiteral("usuario"), ValorInforme::numero(7));
  }
  // Runs even when SetUp stopped early, hence the null check. The rollback also undoes what a test
  // updated or inserted on this connection.
  void TearDown() override {
    if (conexion) conexion->ejecutar(QStringLiteral("ROLLBACK"));
  }
  // Runs a query on the test's own connection, so it sees the uncommitted rows, and returns one
  // string per row with the fields joined by "|". Callers split them again with section(), so a
  // field must not contain that sign. After a failed query r stays null and the list is empty.
  QStringList filas(const QString& sql) {
    std::shared_ptr<plataforma::ResultadoSQL> r;
    EXPECT_TRUE(conexion->ejecutar(sql, &r)) << conexion->ultimoError().mensaje.toStdString();
    QStringList l;
    for (int f = 0; r && f < r->filas(); ++f) {
      QStringList campos;
      for (int c = 0; c < r->columnas(); ++c) campos << r->texto(f, c);
      l << campos.join(u'|');
    }
    return l;
  }

  // Shared by the tests of the suite; null when there is no server.
  static pruebas::BaseTemporal* base;
  // Declared ahead of proveedor and motor because members are destroyed in reverse order: the
  // engine and the provider go first, while their connection still exists.
  std::unique_ptr<plataforma::Conexion> conexion;
  std::shared_ptr<ProveedorContado> proveedor;
  MotorInforme motor;
  QTemporaryDir dir;
};
pruebas::BaseTemporal* InformesBD::base = nullptr;

// Checks the PDF against the server's own sums instead of fixed numbers: the totals are queried
// from the same rows, put in the report's number format and looked for in the text taken out of
// the PDF.
TEST_F(InformesBD, LaMuestraDe300FilasSaleEnPdfConTotalesLogoYPaginas) {
  motor.setTitulo(QStringLiteral("Listado de documentos"));
  motor.setFormula(0, QStringLiteral("municipalidad='Municipalidad de Demostración'"));
  motor.setFormula(1, QStringLiteral("fecha='15/03/2024'"));
  // Inside a quoted text a doubled quote stands for one. The last three signs are one such pair
  // and the closing quote, so the page shows 'O'Higgins' with its quotes.
  motor.setFormula(2, QStringLiteral("filtro1='Filtro aplicado: Ejercicio 2023 a 2024, proveedor ''O''Higgins'''"));
  motor.setFormula(3, QStringLiteral("filtro2=' - sin anulados'"));
  // The value is an expression to evaluate, not just a literal: a carriage return joined to a
  // text.
  motor.setFormula(4, QStringLiteral("Orden1= chr(13)+'Orden aplicado: Número'"));
  const QString ruta = dir.filePath(QStringLiteral("muestra.pdf"));
  ASSERT_TRUE(motor.exportarPdf(ruta)) << motor.error().texto().toStdString();
  pruebas::conservar(ruta, QStringLiteral("muestra_bd.pdf"));
  // 300 and not 600: the rows of user 8 are in the table too and must stay out.
  ASSERT_EQ(motor.documento()->datos().filas(), 300);

  const int paginas = pruebas::paginasPdf(ruta);
  ASSERT_GE(paginas, 5);
  const QString texto = pruebas::textoPdf(ruta);
  for (const char* s : {"Municipalidad de Demostración", "Listado de documentos", "Fecha: 15/03/2024",
                        "Filtro aplicado: Ejercicio 2023 a 2024, proveedor 'O'Higgins' - sin anulados",
                        "Orden aplicado: Número", "Número", "Descripción", "Importe", "Ejercicio 2024",
                        "Tipo de documento: REC", "Pago a O'Higgins", "Página 1 de "})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE(texto.contains(QStringLiteral("Hora:")));  // hidden while "hora" is empty
  for (int p = 1; p <= paginas; ++p) EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(p).arg(paginas)));

  // Turns the server's plain decimal text into the form printed on the page, with two decimals. It
  // goes through Decimal, so no binary rounding can make the expected text differ.
  auto aPantalla = [](const QString& numerico) { return Decimal::desdeTextoOCero(numerico).aTextoPantalla(2); };
  for (const QString& f : filas(QStringLiteral("SELECT ejercicio, sum(importe) FROM owner_nalvo.tmp_muestra_listado "
                                               "WHERE usuario = 7 GROUP BY ejercicio"))) {
    // The amount is escaped because its dots would otherwise match any character. The gap is \s+
    // because the width between label and amount in the extracted text is not fixed.
    const QString linea = QStringLiteral("Total del ejercicio %1\\s+%2")
                              .arg(f.section(u'|', 0, 0), QRegularExpression::escape(aPantalla(f.section(u'|', 1))));
    EXPECT_TRUE(QRegularExpression(linea).match(texto).hasMatch()) << linea.toStdString();
  }
  // Rows 151 to 300 fall in 2024, in blocks of 50 per type. For i = 151, 150 * 6 / 300 is 3, which
  // gives year 2023 + 1 and the first type, DIN. The line looked for therefore starts "Total DIN
  // (50 documentos)". The 2023 group has the same label, and the amount tells them apart.
  for (const QString& f : filas(QStringLiteral("SELECT docu_tipo, count(*), sum(importe) FROM owner_nalvo.tmp_muestra_listado "
                                               "WHERE usuario = 7 AND ejercicio = 2024 GROUP BY docu_tipo"))) {
    const QString linea = QStringLiteral("Total %1 \\(%2 documentos\\)\\s+%3")
                              .arg(f.section(u'|', 0, 0), f.section(u'|', 1, 1),
                                   QRegularExpression::escape(aPantalla(f.section(u'|', 2))));
    EXPECT_TRUE(QRegularExpression(linea).match(texto).hasMatch()) << linea.toStdString();
  }
  const QString total = filas(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.tmp_muestra_listado WHERE usuario = 7")).value(0);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Total general\\s+") + QRegularExpression::escape(aPantalla(total)))
                  .match(texto)
                  .hasMatch());

  // The logo read from its table is drawn on the first page.
  const QString imagenes = pruebas::ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
  // pdfimages lists page, number, type, width and height. The pattern asks for an image of 160 by
  // 180 on page 1, and the multiline option lets ^ match at the start of any row of the list.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\s+1\\s+\\d+\\s+image\\s+160\\s+180"), QRegularExpression::MultilineOption)
                  .match(imagenes)
                  .hasMatch())
      << imagenes.toStdString();
  // Just for looking at the result: with the variable set, page 1 is also written there as a PNG
  // at 100 dpi. Nothing is checked on it.
  if (!qEnvironmentVariableIsEmpty("QB_INFORMES_SALIDA"))
    pruebas::ejecutar(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                   ruta, qEnvironmentVariable("QB_INFORMES_SALIDA") + QStringLiteral("/muestra_bd")});
}

// The PDF of a report on screen is written from the pages the preview
// holds: the query does not run again (rows written since do not appear),
// until something of the job changes.
TEST_F(InformesBD, ElPdfDeLaVistaSaleDeSusPaginasSinConsultarDeNuevo) {
  motor.setFormulaSeleccion(QStringLiteral("{d.docu_nro} <= 20"));
  ASSERT_TRUE(motor.iniciar()) << motor.error().texto().toStdString();
  // Kept to compare identity later: the export must leave this same document object in place, not
  // an equal one built again.
  const auto enPantalla = motor.documento();
  const int consultas = proveedor->consultas;
  // Made on the connection the engine reads from, so a repeated query would bring the new text.
  // Finding "Documento 20" in the PDF shows that the old pages were used.
  ASSERT_TRUE(conexion->ejecutar(QStringLiteral("UPDATE owner_nalvo.tmp_muestra_listado SET descripcion = 'Escrito después' "
                                                "WHERE usuario = 7")));
  const QString pdf = dir.filePath(QStringLiteral("vista.pdf"));
  ASSERT_TRUE(motor.exportarPdf(pdf)) << motor.error().texto().toStdString();
  EXPECT_EQ(proveedor->consultas, consultas);
  EXPECT_EQ(motor.documento(), enPantalla);
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoTerminado);
  EXPECT_TRUE(pruebas::textoPdf(pdf).contains(QStringLiteral("Documento 20")));

  // A new selection formula makes the held pages stale. The next export has to query again, and so
  // it finds both the smaller set of 10 rows and the text updated above.
  motor.setFormulaSeleccion(QStringLiteral("{d.docu_nro} <= 10"));
  ASSERT_TRUE(motor.exportarPdf(pdf)) << motor.error().texto().toStdString();
  EXPECT_GT(proveedor->consultas, consultas);
  EXPECT_EQ(motor.documento()->datos().filas(), 10);
  EXPECT_TRUE(pruebas::textoPdf(pdf).contains(QStringLiteral("Escrito después")));
}

// The main report's rows come through a cursor in parts: the preview
// shows page 1 with the first parts read and the cursor still open, reads
// the rest as its layout goes on, and ends with the pages of the report
// read whole. A part the server refuses fails the report (and the
// preview says so) instead of ending it short; the caller's rows stay.
TEST_F(InformesBD, LasFilasLleganPorPartesYUnaParteRechazadaNoAcortaElInforme) {
  // pg_cursors lists the cursors of the current session, so this must run on the connection the
  // provider uses. The backslashes make LIKE take each underscore literally instead of as any
  // character.
  const auto cursores = [&] {
    return filas(QStringLiteral("SELECT count(*) FROM pg_cursors WHERE name LIKE 'qb\\_por\\_partes\\_%'")).value(0);
  };
  QWidget ventana;
  ventana.resize(900, 700);
  ventana.show();
  // Replaces the counting provider of SetUp with one that reads in small parts, so that 300 rows
  // need several.
  motor.setProveedor(std::make_shared<ProveedorConexion>(*conexion, 20, 50));
  motor.setVentanaPadre(&ventana);
  ASSERT_TRUE(motor.iniciar()) << motor.error().texto().toStdString();
  // No events have been processed since iniciar(), so the layout is still halfway and the open
  // cursor can be observed. The loop below then lets it finish, after which the cursor must be
  // gone.
  ASSERT_FALSE(motor.vista()->maquetado());
  EXPECT_EQ(cursores(), QStringLiteral("1"));
  while (!motor.vista()->maquetado()) QCoreApplication::processEvents();
  EXPECT_EQ(cursores(), QStringLiteral("0"));
  EXPECT_EQ(motor.documento()->datos().filas(), 300);
  const QString vista = dir.filePath(QStringLiteral("vista.pdf"));
  ASSERT_TRUE(motor.exportarPdf(vista)) << motor.error().texto().toStdString();

  // The reference for the comparison: a separate engine on the same rows, whose part sizes of 1000
  // exceed the 300 rows there are.
  MotorInforme entero;
  ASSERT_TRUE(pruebas::cargarMuestra(entero, std::make_shared<ProveedorConexion>(*conexion, 1000, 1000)));
  entero.setParametro(QStringLiteral("usuario"), ValorInforme::numero(7));
  const QString ruta = dir.filePath(QStringLiteral("entero.pdf"));
  ASSERT_TRUE(entero.exportarPdf(ruta)) << entero.error().texto().toStdString();
  EXPECT_EQ(pruebas::textoPdf(vista), pruebas::textoPdf(ruta));

  // Row 250 fails on the server, after the first parts have come.
  const QString falla = dir.filePath(QStringLiteral("falla.rpt"));
  {
    // The inner block closes the file, and so flushes it, before the engine reads it as a
    // template. In its query the divisor d.docu_nro - 250 is zero for row 250 alone.
    QFile f(falla);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(
[consulta]
SELECT d.docu_nro, 100 / (d.docu_nro - 250) AS x FROM {OWNER}.tmp_muestra_listado d WHERE d.usuario = 7
[detalle] alto=10
texto 0 0 100 10 'Documento ' + {d.docu_nro}
)");
  }
  ASSERT_TRUE(motor.setArchivoPlantilla(falla));
  // Starting succeeds although the report is bound to fail: the part with row 250 has not been
  // asked for yet.
  ASSERT_TRUE(motor.iniciar()) << motor.error().texto().toStdString();
  // The failure comes while the loop below processes events, so the spy is in place in time. The
  // loop ends just because maquetado() turns true after a failure as well.
  QSignalSpy fallas(motor.vista(), &VistaInforme::maquetaFallida);
  while (!motor.vista()->maquetado()) QCoreApplication::processEvents();
  ASSERT_EQ(fallas.size(), 1);
  EXPECT_TRUE(fallas.first().at(0).toString().startsWith(QStringLiteral("506][Consulta del informe]")))
      << fallas.first().at(0).toString().toStdString();
  // The pages laid out before the failure must not be exported as if they were the whole report.
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("falla.pdf"))));
  EXPECT_EQ(motor.error().numero, kErrorConsulta);
  // Moves the division into the WHERE, so the error now arises while the server filters rows. For
  // the other rows the condition holds: 100 / (1 - 250) is 0, which is not null.
  motor.setConsultaSQL(QStringLiteral("SELECT d.docu_nro FROM {OWNER}.tmp_muestra_listado d WHERE d.usuario = 7 AND "
                                      "100 / (d.docu_nro - 250) IS NOT NULL"));
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("falla.pdf"))));
  EXPECT_EQ(motor.error().numero, kErrorConsulta);
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoFallido);
  // In PostgreSQL an error blocks the transaction until something is rolled back. An answer of 300
  // here means the failed query was undone without losing the rows inserted before it.
  EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_muestra_listado WHERE usuario = 7")),
            QStringList{QStringLiteral("300")});
  // The window is a local and is destroyed before the fixture's engine, so the engine lets go of
  // it first.
  motor.setVentanaPadre(nullptr);
}

TEST_F(InformesBD, LaFormulaDeSeleccionFiltraEnLaBaseConValoresEnlazados) {
  // Each formula goes with the rows it must leave for user 7. Row 15 is DIN and dated 16 March
  // 2023. The fourth case is one odd text compared as a value, so it matches nothing. In the last,
  // OPA and REC from 200 up are rows 201 to 300, as row 200 is still DIN: 100 rows.
  const std::pair<const char*, int> casos[] = {
      {"{d.docu_nro} = 15 and {d.docu_tipo} = 'DIN'", 1},
      {"{d.descripcion} = 'Pago a O''Higgins'", 1},
      {"{d.descripcion} = \"Pago a O'Higgins\" and {d.fecha} >= date(2023, 3, 1)", 1},
      {"{d.descripcion} = 'x'' OR ''1''=''1'", 0},
      {"{d.docu_tipo} in ['OPA', 'REC'] and not ({d.docu_nro} < 200)", 100},
  };
  for (const auto& [formula, esperadas] : casos) {
    motor.setFormulaSeleccion(QString::fromUtf8(formula));
    ASSERT_TRUE(motor.exportarPdf(dir.filePath(QStringLiteral("sel.pdf")))) << formula << motor.error().texto().toStdString();
    EXPECT_EQ(motor.documento()->datos().filas(), esperadas) << formula;
  }
  // An unfinished formula has to be refused before anything is sent, so the counter must not move.
  const int antes = proveedor->consultas;
  motor.setFormulaSeleccion(QStringLiteral("{d.docu_nro} = 15 and {d.docu_tipo} = 'DIN' or"));
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("sel.pdf"))));
  EXPECT_EQ(motor.error().numero, kErrorSeleccion);
  EXPECT_TRUE(motor.error().descripcion.startsWith(QStringLiteral("La fórmula de selección no es válida: Falta un valor")))
      << motor.error().descripcion.toStdString();
  EXPECT_EQ(proveedor->consultas, antes);
}

// Moves the report to a second schema, then makes the main query and the subreport query fail in
// turn, and ends by showing that the same engine can still produce the report.
TEST_F(InformesBD, OtroPropietarioYUnaConsultaQueFalla) {
  auto& adm = base->admin();
  ASSERT_TRUE(adm.ejecutar(QStringLiteral("CREATE SCHEMA IF NOT EXISTS otro_owner AUTHORIZATION owner_nalvo")));
  ASSERT_TRUE(adm.ejecutar(QStringLiteral("GRANT USAGE ON SCHEMA otro_owner TO quimbalda_usuarios")));
  // Default privileges apply just to tables created afterwards, so this has to precede the logo
  // copy below, which carries no GRANT of its own.
  ASSERT_TRUE(adm.ejecutar(QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE owner_nalvo IN SCHEMA otro_owner "
                                          "GRANT ALL ON TABLES TO quimbalda_usuarios")));
  ASSERT_TRUE(adm.ejecutar(QString::fromLatin1(kCrearTabla).arg(QStringLiteral("otro_owner"))));
  // The logo subreport reads from the chosen owner too, so the second schema needs its own copy of
  // that table.
  ASSERT_TRUE(adm.ejecutar(QStringLiteral("SET ROLE owner_nalvo; CREATE TABLE otro_owner.logo_municipio "
                                          "AS SELECT * FROM owner_nalvo.logo_municipio; RESET ROLE")));
  ASSERT_TRUE(adm.ejecutar(QStringLiteral("COMMIT")));
  // Copies rows 1 to 10 of both users, 20 in all. The report is still for user 7 and shows 10.
  ASSERT_TRUE(conexion->ejecutar(QStringLiteral("INSERT INTO otro_owner.tmp_muestra_listado "
                                                "SELECT * FROM owner_nalvo.tmp_muestra_listado WHERE docu_nro <= 10")));
  motor.setPropietario(QStringLiteral("otro_owner"));
  ASSERT_TRUE(motor.exportarPdf(dir.filePath(QStringLiteral("otro.pdf")))) << motor.error().texto().toStdString();
  EXPECT_EQ(motor.documento()->datos().filas(), 10);
  EXPECT_TRUE(motor.consultaEjecutada().sql.contains(QStringLiteral("FROM otro_owner.tmp_muestra_listado d")));

  // A failed query: number, source and the server's description; the
  // transaction, with the caller's rows, goes on.
  motor.setPropietario(QStringLiteral("owner_nalvo"));
  motor.setConsultaSQL(QStringLiteral("SELECT d.* FROM {OWNER}.no_existe d"));
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("mal.pdf"))));
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoFallido);
  EXPECT_EQ(motor.error().numero, kErrorConsulta);
  EXPECT_EQ(motor.error().origen, QStringLiteral("Consulta del informe"));
  EXPECT_TRUE(motor.error().descripcion.contains(QStringLiteral("no_existe"))) << motor.error().texto().toStdString();
  EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_muestra_listado WHERE usuario = 7")),
            QStringList{QStringLiteral("300")});
  // An empty text drops the replacement query and the template's own counts again. Otherwise the
  // main report would fail first and hide the subreport's error.
  motor.setConsultaSQL({});
  // From here on the query calls of the engine act on this subreport, not on the main report.
  motor.setSubinformeActual(QStringLiteral("DOV_LOGOMUNI.RPT"));
  motor.setConsultaSQL(QStringLiteral("SELECT l.imagen FROM {OWNER}.sin_logo l"));
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("mal.pdf"))));
  EXPECT_EQ(motor.error().origen, QStringLiteral("Consulta del subinforme DOV_LOGOMUNI.RPT"));
  motor.setConsultaSQL({});
  motor.recuperarConsulta();
  // The recovered text is the template's own, with {OWNER} still in place; the schema name goes in
  // when the report runs.
  EXPECT_TRUE(motor.consultaSQL().contains(QStringLiteral("FROM {OWNER}.logo_municipio l")));
  // Neither failure above may stick: with both queries restored the same engine exports again.
  EXPECT_TRUE(motor.exportarPdf(dir.filePath(QStringLiteral("bien.pdf")))) << motor.error().texto().toStdString();
}

}  // namespace
