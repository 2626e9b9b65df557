// Layout and output with rows in memory: the sample listing end to end,
// pagination with group headers repeated and forced page breaks, growing
// texts, visibility, formulas and sort fields as the runner passes them, and
// the preview's pages and zoom.

#include "ApoyoInformes.h"
#include "platform/informes/DocumentoInforme.h"
#include "platform/informes/VistaInforme.h"
#include "support/ImpresionQt.h"

#include <QFile>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSignalSpy>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

using namespace informes;
using plataforma::Decimal;

namespace {

QString importe(const Decimal& d) { return d.aTextoPantalla(2); }

class Maquetado : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    proveedor = std::make_shared<pruebas::ProveedorPrueba>();
  }
  // A template of the test's own, written to a file as the runner would find it.
  QString escribir(const QString& nombre, const QString& texto) {
    QFile f(dir.filePath(nombre));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    return f.fileName();
  }
  void prepararMuestra(const std::vector<pruebas::FilaMuestra>& filas) {
    pruebas::datosDeMuestra(*proveedor, filas);
    ASSERT_TRUE(pruebas::cargarMuestra(motor, proveedor)) << motor.error().texto().toStdString();
  }
  QString pdf(const QString& nombre = QStringLiteral("salida.pdf")) {
    const QString ruta = dir.filePath(nombre);
    EXPECT_TRUE(motor.exportarPdf(ruta)) << motor.error().texto().toStdString();
    return ruta;
  }

  // The words of the PDF of `plantilla` run over one row of one column, by text.
  std::map<QString, pruebas::PalabraPdf> palabrasDeUnaFila(const QString& plantilla) {
    auto d = std::make_shared<DatosEnMemoria>(std::vector<DatosEnMemoria::Columna>{{QStringLiteral("x"), TipoColumna::Entero}});
    d->agregarFila({QStringLiteral("1")});
    proveedor->datos.insert(QString(), d);
    motor.setProveedor(proveedor);
    EXPECT_TRUE(motor.setArchivoPlantilla(plantilla)) << motor.error().texto().toStdString();
    std::map<QString, pruebas::PalabraPdf> w;
    for (const auto& p : pruebas::palabrasPdf(pdf())) w[p.texto] = p;
    return w;
  }

  QTemporaryDir dir;
  std::shared_ptr<pruebas::ProveedorPrueba> proveedor;
  MotorInforme motor;
};

TEST_F(Maquetado, LaMuestraCompletaLlevaGruposTotalesEncabezadosLogoYPaginas) {
  const auto filas = pruebas::filasMuestra(300);
  prepararMuestra(filas);
  motor.setTitulo(QStringLiteral("Listado de documentos de prueba"));
  motor.setFormula(0, QStringLiteral("municipalidad='Municipalidad de Prueba'"));
  motor.setFormula(1, QStringLiteral("fecha='15/03/2024'"));
  motor.setFormula(2, QStringLiteral("hora='10:30'"));
  motor.setFormula(3, QStringLiteral("filtro1='Filtro aplicado: Proveedor = ''O''Higgins'''"));
  motor.setFormula(4, QStringLiteral("Orden1= chr(13)+'Orden aplicado: Número'"));
  motor.setParametro(QStringLiteral("Usuario"), ValorInforme::numero(7));
  const QString ruta = pdf();
  pruebas::conservar(ruta, QStringLiteral("muestra_en_memoria.pdf"));

  const ConsultaPreparada& sql = motor.consultaEjecutada();
  EXPECT_TRUE(sql.sql.contains(QStringLiteral("FROM OWNER_NALVO.tmp_muestra_listado d")));
  EXPECT_TRUE(sql.sql.endsWith(QStringLiteral("WHERE d.usuario = $1\nORDER BY \"d\".\"ejercicio\", \"d\".\"docu_tipo\", \"d\".\"docu_nro\"")))
      << sql.sql.toStdString();
  EXPECT_EQ(sql.valores, (std::vector<std::optional<QString>>{QStringLiteral("7")}));

  const int paginas = pruebas::paginasPdf(ruta);
  ASSERT_GT(paginas, 3);
  EXPECT_EQ(paginas, motor.cantidadPaginas());
  const QString texto = pruebas::textoPdf(ruta);
  for (const char* s : {"Municipalidad de Prueba", "Listado de documentos de prueba", "Fecha: 15/03/2024", "Hora: 10:30",
                        "Filtro aplicado: Proveedor = 'O'Higgins'", "Orden aplicado: Número", "Ejercicio 2023",
                        "Tipo de documento: OPA", "Pago a O'Higgins", "Página 1 de ", "Documentos"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
  EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
  EXPECT_EQ(texto.count(QStringLiteral("Página ")), paginas);

  QMap<int, Decimal> porEjercicio;
  QMap<QString, Decimal> porTipo;
  Decimal total;
  for (const auto& f : filas) {
    const Decimal d = Decimal::desdeTextoOCero(f.importe);
    porEjercicio[f.ejercicio] += d;
    porTipo[QString::number(f.ejercicio) + f.tipo] += d;
    total += d;
  }
  for (auto it = porEjercicio.begin(); it != porEjercicio.end(); ++it) {
    const QRegularExpression linea(QStringLiteral("Total del ejercicio %1\\s+%2").arg(it.key()).arg(QRegularExpression::escape(importe(*it))));
    EXPECT_TRUE(linea.match(texto).hasMatch()) << it.key() << " " << importe(*it).toStdString();
  }
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Total DIN \\(50 documentos\\)\\s+%1")
                                     .arg(QRegularExpression::escape(importe(porTipo[QStringLiteral("2023DIN")]))))
                  .match(texto)
                  .hasMatch());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Total general\\s+%1").arg(QRegularExpression::escape(importe(total))))
                  .match(texto)
                  .hasMatch());

  // The logo is on every page, read once for the whole run.
  const QString imagenes = pruebas::ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
  for (int p = 1; p <= paginas; ++p)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\s+%1\\s+\\d+\\s+image").arg(p), QRegularExpression::MultilineOption)
                    .match(imagenes)
                    .hasMatch())
        << "página " << p;
  int consultasLogo = 0;
  for (const auto& [informe, c] : proveedor->pedidas)
    if (informe == u"DOV_LOGOMUNI.RPT") {
      ++consultasLogo;
      EXPECT_TRUE(c.sql.contains(QStringLiteral("FROM OWNER_NALVO.logo_municipio l")));
    }
  EXPECT_EQ(consultasLogo, 1);
}

TEST_F(Maquetado, LasPaginasCortanEntreBandasRepitenElGrupoYRespetanLosSaltos) {
  // A5: 210 mm tall; 10 mm margins, heading and footing leave 170 mm of body.
  const QString plantilla = escribir(QStringLiteral("pag.rpt"), QStringLiteral(R"(
[informe]
papel = A5 vertical
margenes = 10 10 10 10
[consulta]
SELECT t.g, t.n FROM t
[grupos]
g = {t.g}
[encabezado pagina] alto=10
texto 0 0 100 10 'Cabecera'
[encabezado grupo g] alto=10 repetir
texto 0 0 100 10 'Grupo ' + {t.g}
[detalle] alto=10
texto 0 0 100 10 'Fila ' + {t.n}
[pie grupo g] alto=10 nueva_pagina_despues
texto 0 0 100 10 'Fin ' + {t.g} + ' ' + suma({t.n})
[pie pagina] alto=10
texto 0 0 100 10 'Hoja ' + {#pagina} + '/' + {#paginas} + ' con ' + cuenta()
)"));
  auto d = std::make_shared<DatosEnMemoria>(std::vector<DatosEnMemoria::Columna>{
      {QStringLiteral("g"), TipoColumna::Texto}, {QStringLiteral("n"), TipoColumna::Entero}});
  for (int i = 1; i <= 20; ++i) d->agregarFila({QStringLiteral("A"), QString::number(i)});
  for (int i = 21; i <= 23; ++i) d->agregarFila({QStringLiteral("B"), QString::number(i)});
  proveedor->datos.insert(QString(), d);
  motor.setProveedor(proveedor);
  ASSERT_TRUE(motor.setArchivoPlantilla(plantilla));
  const QString ruta = pdf();

  // Page 1: group header and 16 rows (17 bands); page 2: the header again,
  // rows 17-20 and the group's footing, then a forced break; page 3: group B.
  ASSERT_EQ(pruebas::paginasPdf(ruta), 3);
  std::map<int, QStringList> lineas;
  for (const auto& w : pruebas::palabrasPdf(ruta)) {
    auto& l = lineas[w.pagina];
    if (!l.isEmpty() && l.back().startsWith(QStringLiteral("@%1 ").arg(qRound(w.arriba))))
      l.back() += u' ' + w.texto;
    else
      l << QStringLiteral("@%1 ").arg(qRound(w.arriba)) + w.texto;
  }
  auto textos = [&](int p) {
    QStringList r;
    for (const QString& l : lineas[p]) r << l.section(u' ', 1);
    return r;
  };
  QStringList p1{QStringLiteral("Cabecera"), QStringLiteral("Grupo A")};
  for (int i = 1; i <= 16; ++i) p1 << QStringLiteral("Fila %1").arg(i);
  p1 << QStringLiteral("Hoja 1/3 con 16");
  EXPECT_EQ(textos(1), p1);
  QStringList p2{QStringLiteral("Cabecera"), QStringLiteral("Grupo A")};
  for (int i = 17; i <= 20; ++i) p2 << QStringLiteral("Fila %1").arg(i);
  p2 << QStringLiteral("Fin A 210") << QStringLiteral("Hoja 2/3 con 4");
  EXPECT_EQ(textos(2), p2);
  EXPECT_EQ(textos(3), (QStringList{QStringLiteral("Cabecera"), QStringLiteral("Grupo B"), QStringLiteral("Fila 21"),
                                    QStringLiteral("Fila 22"), QStringLiteral("Fila 23"), QStringLiteral("Fin B 66"),
                                    QStringLiteral("Hoja 3/3 con 3")}));
  // The footing sits at the bottom of the page whatever the body holds.
  EXPECT_EQ(lineas[2].back().section(u' ', 0, 0), lineas[3].back().section(u' ', 0, 0));
}

// The text of one page of a document as it would be drawn now.
QString textoDePagina(const DocumentoInforme& doc, int indice, const QString& ruta) {
  {
    QPdfWriter pdf(ruta);
    pdf.setPageSize(QPageSize(doc.tamanoPagina(), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF());
    QPainter p(&pdf);
    doc.dibujarPagina(p, indice, pdf.logicalDpiX() / 25.4);
  }
  return pruebas::textoPdf(ruta);
}

TEST_F(Maquetado, LaVistaPreviaMuestraLaPrimeraPaginaMientrasCuentaLasDemas) {
  // 20,000 rows of 10 mm on A5 (17 a page): far more than one layout step.
  const QString plantilla = escribir(QStringLiteral("largo.rpt"), QStringLiteral(R"(
[informe]
papel = A5 vertical
margenes = 10 10 10 10
[consulta]
SELECT t.n FROM t
[encabezado pagina] alto=10
texto 0 0 100 10 'Cabecera'
[detalle] alto=10
texto 0 0 100 10 'Fila ' + {t.n}
[pie pagina] alto=10
texto 0 0 100 10 'Página ' + {#pagina} + ' de ' + {#paginas}
)"));
  constexpr int kFilas = 20000;
  constexpr int kPaginas = (kFilas + 16) / 17;
  auto d = std::make_shared<DatosEnMemoria>(std::vector<DatosEnMemoria::Columna>{{QStringLiteral("n"), TipoColumna::Entero}});
  for (int i = 1; i <= kFilas; ++i) d->agregarFila({QString::number(i)});
  proveedor->datos.insert(QString(), d);
  motor.setProveedor(proveedor);
  ASSERT_TRUE(motor.setArchivoPlantilla(plantilla));
  QWidget ventana;
  ventana.resize(900, 700);
  motor.setVentanaPadre(&ventana);
  ventana.show();

  ASSERT_TRUE(motor.iniciar());
  VistaInforme* vista = motor.vista();
  ASSERT_TRUE(vista);
  QSignalSpy contadas(vista, &VistaInforme::paginasContadas);
  // One slice of rows a step: a fast machine would otherwise lay out the
  // whole rest in the first step and report no count on the way.
  vista->setDuracionPaso(0);
  auto doc = motor.documento();
  // Page 1 is there, the count is not: the page says so until it is.
  EXPECT_FALSE(vista->maquetado());
  EXPECT_GE(vista->cantidadPaginas(), 1);
  EXPECT_LT(vista->cantidadPaginas(), kPaginas);
  EXPECT_EQ(motor.paginaActual(), 1);
  QString texto = textoDePagina(*doc, 0, dir.filePath(QStringLiteral("p1.pdf")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Fila 17"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de …"))) << texto.toStdString();
  // A move forward lays out only up to the page it goes to.
  vista->irAPagina(40);
  EXPECT_EQ(motor.paginaActual(), 40);
  EXPECT_FALSE(vista->maquetado());
  EXPECT_LT(vista->cantidadPaginas(), kPaginas);

  // The rest follows from the event loop, in steps that report the count.
  while (!vista->maquetado()) QCoreApplication::processEvents();
  ASSERT_FALSE(contadas.isEmpty());
  EXPECT_EQ(contadas.last().at(0).toInt(), kPaginas);
  EXPECT_TRUE(contadas.last().at(1).toBool());
  EXPECT_FALSE(contadas.first().at(1).toBool());
  EXPECT_EQ(vista->cantidadPaginas(), kPaginas);
  texto = textoDePagina(*doc, 0, dir.filePath(QStringLiteral("p1b.pdf")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de %1").arg(kPaginas))) << texto.toStdString();

  // "Last page" waits for the whole count; the PDF of a preview not yet
  // laid out is the whole report, with its count.
  ASSERT_TRUE(motor.iniciar());
  ASSERT_FALSE(vista->maquetado());
  motor.ultimaPagina();
  EXPECT_TRUE(vista->maquetado());
  EXPECT_EQ(motor.paginaActual(), kPaginas);
  ASSERT_TRUE(motor.iniciar());
  ASSERT_FALSE(vista->maquetado());
  const QString ruta = pdf();
  EXPECT_EQ(pruebas::paginasPdf(ruta), kPaginas);
  texto = pruebas::textoPdf(ruta);
  EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(kPaginas)));
  EXPECT_FALSE(texto.contains(QStringLiteral("…")));
}

// Rows in memory that remember how far the layout asked for them, as a
// result read in parts would be read.
class DatosContados : public DatosEnMemoria {
 public:
  using DatosEnMemoria::DatosEnMemoria;
  bool hayFila(int f) const override {
    pedida = std::max(pedida, f);
    return f >= 0 && f < DatosEnMemoria::filas();
  }
  int filas() const override {
    pedida = std::max(pedida, DatosEnMemoria::filas());
    return DatosEnMemoria::filas();
  }
  mutable int pedida = -1;
};

// The bank book's shape: one group per account, its heading repeated on
// every page, its total and final balance at its foot, "Página N de M".
// The preview's first page reads only the rows it shows (and one ahead);
// a heading that sums its group waits for the whole group; the pages laid
// out as the rows come are those of the report laid out whole.
TEST_F(Maquetado, LaVistaPreviaLeeSoloLasFilasQueNecesitaYArmaLasMismasPaginas) {
  const QString cuerpo = QStringLiteral(R"(
[informe]
papel = A5 vertical
margenes = 10 10 10 10
[consulta]
SELECT t.cuenta, t.n, t.importe FROM t
[grupos]
cuenta = {t.cuenta}   original
[encabezado pagina] alto=10
texto 0 0 100 10 'Libro'
[encabezado grupo cuenta] alto=10 repetir
texto 0 0 100 10 'Cuenta ' + {t.cuenta}%1
[detalle] alto=10
texto 0 0 60 10 'Fila ' + {t.n}
texto 60 0 40 10 {t.importe} formato=importe derecha
[pie grupo cuenta] alto=10
texto 0 0 100 10 'Total ' + {t.cuenta} + ' ' + formato(suma({t.importe}), 'importe') + ' en ' + cuenta()
[pie pagina] alto=10
texto 0 0 60 10 'Página ' + {#pagina} + ' de ' + {#paginas}
texto 60 0 40 10 formato(suma({t.importe}), 'importe') derecha
)");
  // Accounts of 3,000, 2 and 1,500 movements.
  auto datos = [] {
    auto d = std::make_shared<DatosContados>(std::vector<DatosEnMemoria::Columna>{
        {QStringLiteral("cuenta"), TipoColumna::Texto}, {QStringLiteral("n"), TipoColumna::Entero},
        {QStringLiteral("importe"), TipoColumna::Numero}});
    int n = 0;
    for (const auto& [cuenta, filas] : {std::pair{"111", 3000}, std::pair{"222", 2}, std::pair{"333", 1500}})
      for (int i = 0; i < filas; ++i, ++n)
        d->agregarFila({QString::fromLatin1(cuenta), QString::number(n + 1), QStringLiteral("%1.%2").arg(n % 97).arg(n % 10)});
    return d;
  };
  const struct {
    const char* encabezado;  // what the group heading adds
    int leidasAlMostrar;      // at most, rows read when page 1 shows
  } casos[] = {{"", 40}, {" + ' suma ' + formato(suma({t.importe}), 'importe')", 3001}};
  QWidget ventana;
  ventana.resize(900, 700);
  ventana.show();
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.encabezado);
    const QString plantilla = escribir(QStringLiteral("libro.rpt"), cuerpo.arg(QString::fromUtf8(caso.encabezado)));
    auto enPasos = datos();
    proveedor->datos.insert(QString(), enPasos);
    motor.setProveedor(proveedor);
    motor.setVentanaPadre(&ventana);
    ASSERT_TRUE(motor.setArchivoPlantilla(plantilla));
    ASSERT_TRUE(motor.iniciar()) << motor.error().texto().toStdString();
    ASSERT_FALSE(motor.vista()->maquetado());
    EXPECT_LE(enPasos->pedida, caso.leidasAlMostrar);
    if (caso.leidasAlMostrar > 3000) {
      EXPECT_GE(enPasos->pedida, 3000);
    }
    EXPECT_TRUE(textoDePagina(*motor.documento(), 0, dir.filePath(QStringLiteral("p1.pdf")))
                    .contains(QStringLiteral("Página 1 de …")));
    while (!motor.vista()->maquetado()) QCoreApplication::processEvents();
    const QString deLaVista = pruebas::textoPdf(pdf(QStringLiteral("vista.pdf")));

    // The same report laid out whole, as the PDF and the printer lay it out.
    MotorInforme entero;
    proveedor->datos.insert(QString(), datos());
    entero.setProveedor(proveedor);
    ASSERT_TRUE(entero.setArchivoPlantilla(plantilla));
    const QString ruta = dir.filePath(QStringLiteral("entero.pdf"));
    ASSERT_TRUE(entero.exportarPdf(ruta)) << entero.error().texto().toStdString();
    EXPECT_EQ(deLaVista, pruebas::textoPdf(ruta));
    EXPECT_EQ(motor.cantidadPaginas(), entero.cantidadPaginas());
    EXPECT_TRUE(deLaVista.contains(QStringLiteral("Total 222 ")));
    EXPECT_TRUE(deLaVista.contains(QStringLiteral("Página %1 de %1").arg(entero.cantidadPaginas())));
    motor.setVentanaPadre(nullptr);
  }
}

TEST_F(Maquetado, UnTextoQueCreceEmpujaLoDeAbajoYAgrandaSuBanda) {
  const QString plantilla = escribir(QStringLiteral("crece.rpt"), QStringLiteral(R"(
[parametros]
nota = 'uno' + chr(13) + chr(10) + 'dos' + chr(13) + 'tres'
[consulta]
SELECT 1 AS x
[detalle] alto=10
texto 0 0 60 4 {@nota} crece
texto 0 5 60 4 'debajo'
[pie informe] alto=5
texto 0 0 60 5 'siguiente'
)"));
  auto w = palabrasDeUnaFila(plantilla);
  ASSERT_EQ(w.count(QStringLiteral("tres")), 1u);
  EXPECT_LT(w[QStringLiteral("uno")].abajo, w[QStringLiteral("dos")].arriba + 0.5);
  EXPECT_LT(w[QStringLiteral("dos")].abajo, w[QStringLiteral("tres")].arriba + 0.5);
  EXPECT_GT(w[QStringLiteral("debajo")].arriba, w[QStringLiteral("tres")].abajo);
  EXPECT_GT(w[QStringLiteral("siguiente")].arriba, w[QStringLiteral("debajo")].abajo);
}

// A text longer than its box, which does not grow, is set smaller inside
// the box instead of running over what lies below it.
TEST_F(Maquetado, UnTextoLargoEnUnaCajaFijaNoPisaLoDeAbajo) {
  const QString plantilla = escribir(QStringLiteral("fija.rpt"), QStringLiteral(R"(
[consulta]
SELECT 1 AS x
[detalle] alto=12
texto 0 0 60 6 'MUNICIPALIDAD DE VILLA SERENA Secretaría de Hacienda - Tesorería' negrita tamaño=12
texto 0 6 60 5 'debajo'
)"));
  auto w = palabrasDeUnaFila(plantilla);
  ASSERT_EQ(w.count(QStringLiteral("Tesorería")), 1u);
  ASSERT_EQ(w.count(QStringLiteral("debajo")), 1u);
  for (const char* palabra : {"MUNICIPALIDAD", "Hacienda", "Tesorería"})
    EXPECT_LE(w[QString::fromUtf8(palabra)].abajo, w[QStringLiteral("debajo")].arriba + 0.5) << palabra;
}

// A column's title wider than its column is set smaller, whole, inside it,
// however high its box: never cut at its side ("Códig").
TEST_F(Maquetado, UnTituloMasAnchoQueSuColumnaSeEscribeEntero) {
  const QString plantilla = escribir(QStringLiteral("titulo.rpt"), QStringLiteral(R"(
[consulta]
SELECT 1 AS x
[detalle] alto=10
texto 0 0 9 8 'Código' negrita tamaño=10
texto 10 0 40 4 'Descripción' negrita tamaño=10
)"));
  auto w = palabrasDeUnaFila(plantilla);
  ASSERT_EQ(w.count(QStringLiteral("Código")), 1u);
  ASSERT_EQ(w.count(QStringLiteral("Descripción")), 1u);
  const double mm = 72.0 / 25.4;
  EXPECT_LE(w[QStringLiteral("Código")].derecha - w[QStringLiteral("Código")].izquierda, 9 * mm + 0.5);
  EXPECT_LE(w[QStringLiteral("Código")].derecha, w[QStringLiteral("Descripción")].izquierda);
}

TEST_F(Maquetado, SinFilasSaleUnaPaginaConTotalesEnCero) {
  prepararMuestra({});
  const QString texto = pruebas::textoPdf(pdf());
  EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Total general\\s+0,00")).match(texto).hasMatch());
  EXPECT_FALSE(texto.contains(QStringLiteral("Ejercicio")));
}

TEST_F(Maquetado, LasFormulasDelProgramaSeLeenComoEnElMotorYLasMalEscritasSeRechazan) {
  prepararMuestra(pruebas::filasMuestra(30));
  motor.setFormula(0, QStringLiteral("  mostrardetalle =  'N' "));
  motor.setFormula(1, QStringLiteral("NoLaDeclara='se ignora'"));
  QString texto = pruebas::textoPdf(pdf());
  EXPECT_FALSE(texto.contains(QStringLiteral("Documento 1 ")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Total general")));

  // A quote left undoubled by the caller: the run stops before any query.
  proveedor->pedidas.clear();
  motor.setFormula(1, QStringLiteral("filtro1='Proveedor O'Higgins'"));
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("no.pdf"))));
  EXPECT_EQ(motor.error().numero, kErrorFormula);
  EXPECT_TRUE(motor.error().descripcion.contains(QStringLiteral("\"filtro1\""))) << motor.error().texto().toStdString();
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoFallido);
  EXPECT_TRUE(proveedor->pedidas.empty());
  motor.setFormula(1, QStringLiteral("sin igual"));
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("no.pdf"))));
  EXPECT_TRUE(motor.error().descripcion.contains(QStringLiteral("no tiene la forma nombre=valor")));
}

TEST_F(Maquetado, LaSeleccionYLosCamposDeOrdenVanALaConsultaPrincipal) {
  prepararMuestra(pruebas::filasMuestra(30));
  motor.setCampoOrden(0, QStringLiteral("-{d.importe}"));
  motor.setCampoOrden(1, QStringLiteral("+{d.fecha}"));
  motor.setFormulaSeleccion(QStringLiteral("{d.docu_nro} = 15 and {d.descripcion} = 'Pago a O''Higgins'"));
  pdf();
  const ConsultaPreparada& c = motor.consultaEjecutada();
  EXPECT_TRUE(c.sql.endsWith(QStringLiteral(
      "WHERE (d.usuario = $1\n) AND ((\"d\".\"docu_nro\" = $2 AND \"d\".\"descripcion\" = $3))\n"
      "ORDER BY \"d\".\"ejercicio\", \"d\".\"docu_tipo\", \"d\".\"importe\" DESC, \"d\".\"fecha\"")))
      << c.sql.toStdString();
  EXPECT_EQ(c.valores, (std::vector<std::optional<QString>>{QStringLiteral("0"), QStringLiteral("15"),
                                                            QStringLiteral("Pago a O'Higgins")}));
  // Subreports keep their own query: neither selection nor sort reach them.
  for (const auto& [informe, consulta] : proveedor->pedidas) {
    if (informe.isEmpty()) continue;
    EXPECT_FALSE(consulta.sql.contains(QStringLiteral("docu_nro"))) << informe.toStdString();
  }

  proveedor->pedidas.clear();
  motor.setCampoOrden(1, QStringLiteral("+d.fecha"));
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("no.pdf"))));
  EXPECT_EQ(motor.error().numero, kErrorOrden);
  EXPECT_TRUE(motor.error().descripcion.contains(QStringLiteral("entre llaves")));
  motor.setCampoOrden(1, {});
  motor.setFormulaSeleccion(QStringLiteral("{d.docu_nro} = 15 or"));
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("no.pdf"))));
  EXPECT_EQ(motor.error().numero, kErrorSeleccion);
  EXPECT_EQ(motor.error().origen, QStringLiteral("Fórmula de selección"));
  EXPECT_TRUE(motor.error().descripcion.contains(QStringLiteral("{d.docu_nro} = 15 or")));
  EXPECT_TRUE(proveedor->pedidas.empty());
}

TEST_F(Maquetado, FaltasDeLaPlantillaOLosDatos) {
  // A referenced template that is nowhere: the run goes on without it.
  const QString copia = dir.filePath(QStringLiteral("QMB_MuestraListado.rpt"));
  ASSERT_TRUE(QFile::copy(pruebas::plantillaMuestra(), copia));
  const auto filas = pruebas::filasMuestra(12);
  proveedor->datos.insert(QString(), pruebas::datosMuestra(filas));
  proveedor->datos.insert(QStringLiteral("resumen"), pruebas::datosResumen(filas));
  motor.setProveedor(proveedor);
  ASSERT_TRUE(motor.setArchivoPlantilla(copia));
  const QString ruta = pdf();
  EXPECT_EQ(pruebas::ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta}).count(u'\n'), 2);  // titles only
  for (const auto& [informe, c] : proveedor->pedidas) EXPECT_NE(informe, QStringLiteral("DOV_LOGOMUNI.RPT"));

  // A field the template shows and the query does not return.
  auto sinImporte = std::make_shared<DatosEnMemoria>(std::vector<DatosEnMemoria::Columna>{
      {QStringLiteral("ejercicio"), TipoColumna::Entero}, {QStringLiteral("docu_tipo"), TipoColumna::Texto}});
  proveedor->datos.insert(QString(), sinImporte);
  motor.setProveedor(proveedor);  // the job set anew: the export runs it again
  EXPECT_FALSE(motor.exportarPdf(dir.filePath(QStringLiteral("no.pdf"))));
  EXPECT_EQ(motor.error().numero, kErrorCampoInexistente);
  EXPECT_TRUE(motor.error().descripcion.startsWith(QStringLiteral("El campo {d.docu_nro} (línea "))) << motor.error().texto().toStdString();

  // No template, or one that cannot be read.
  motor.reiniciar();
  motor.setProveedor(proveedor);
  EXPECT_FALSE(motor.iniciar());
  EXPECT_EQ(motor.error().numero, kErrorPlantillaNoEncontrada);
  EXPECT_FALSE(motor.setArchivoPlantilla(dir.filePath(QStringLiteral("no_existe.rpt"))));
  EXPECT_EQ(motor.largoPlantilla(), -1);
  EXPECT_FALSE(motor.iniciar());
  EXPECT_EQ(motor.error().texto().section(u']', 0, 0), QStringLiteral("501"));
}

TEST_F(Maquetado, LasPaginasVanTambienAUnaImpresoraDeQt) {
  prepararMuestra(pruebas::filasMuestra(120));
  EXPECT_FALSE(motor.imprimirEn(*std::make_unique<QPrinter>()));  // nothing run yet
  ASSERT_TRUE(motor.exportarPdf(dir.filePath(QStringLiteral("a.pdf"))));
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setOutputFormat(QPrinter::PdfFormat);
  impresora.setOutputFileName(dir.filePath(QStringLiteral("qt.pdf")));
  ASSERT_TRUE(motor.imprimirEn(impresora));
  EXPECT_EQ(pruebas::paginasPdf(impresora.outputFileName()), motor.cantidadPaginas());
  EXPECT_TRUE(pruebas::textoPdf(impresora.outputFileName()).contains(QStringLiteral("Página 1 de %1").arg(motor.cantidadPaginas())));
}

TEST_F(Maquetado, LaVistaPreviaNavegaYAjustaElZoom) {
  prepararMuestra(pruebas::filasMuestra(300));
  QWidget ventana;
  ventana.resize(900, 700);
  motor.setVentanaPadre(&ventana);
  ventana.show();
  ASSERT_TRUE(motor.iniciar());
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoTerminado);
  VistaInforme* vista = motor.vista();
  ASSERT_TRUE(vista);
  EXPECT_EQ(vista->parent(), &ventana);
  const int total = motor.cantidadPaginas();
  ASSERT_GT(total, 3);
  QSignalSpy cambios(vista, &VistaInforme::paginaCambiada);
  EXPECT_EQ(motor.paginaActual(), 1);
  motor.paginaAnterior();
  EXPECT_EQ(motor.paginaActual(), 1);
  motor.ultimaPagina();
  motor.paginaSiguiente();
  EXPECT_EQ(motor.paginaActual(), total);
  motor.paginaAnterior();
  EXPECT_EQ(motor.paginaActual(), total - 1);
  ASSERT_FALSE(cambios.isEmpty());
  EXPECT_EQ(cambios.last().at(0).toInt(), total - 1);
  EXPECT_EQ(cambios.last().at(1).toInt(), total);

  vista->resize(800, 600);
  QCoreApplication::processEvents();
  const double anchoMm = 210;
  motor.setZoom(VistaInforme::kAnchoDePagina);
  EXPECT_NEAR(vista->pixelesPorMilimetro(), (vista->viewport()->width() - 24) / anchoMm, 1e-9);
  motor.setZoom(VistaInforme::kPaginaEntera);
  EXPECT_NEAR(vista->pixelesPorMilimetro(), (vista->viewport()->height() - 24) / 297.0, 1e-9);
  motor.setZoom(75);
  EXPECT_NEAR(vista->pixelesPorMilimetro(), vista->logicalDpiX() / 25.4 * 0.75, 1e-9);
  motor.setZoom(0);  // a zoom text without digits changes nothing
  EXPECT_EQ(vista->zoom(), 75);
  motor.setZoom(32767);
  EXPECT_EQ(vista->zoom(), 800);
  // What is on screen is the page: not a blank viewport.
  const QImage captura = vista->viewport()->grab().toImage();
  EXPECT_GT(std::count_if(reinterpret_cast<const QRgb*>(captura.constBits()),
                          reinterpret_cast<const QRgb*>(captura.constBits()) + captura.width() * captura.height(),
                          [](QRgb c) { return qGray(c) < 100; }),
            100);
}

// What a paint device is asked to draw: each run of text at its point.
class GrabadorTexto : public QPaintEngine {
 public:
  GrabadorTexto() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& t) override {
    corridas.push_back({painter()->transform().map(p), t.text(), t.font().pointSizeF()});
  }
  Type type() const override { return QPaintEngine::User; }
  struct Corrida {
    QPointF punto;
    QString texto;
    double puntos;
  };
  std::vector<Corrida> corridas;
};

class HojaGrabada : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &motor; }
  mutable GrabadorTexto motor;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return 9921;  // A4 at 1200 dpi
      case PdmHeight: return 14031;
      case PdmWidthMM: return 210;
      case PdmHeightMM: return 297;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 1200;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
  }
};

// A one-line field drawn at its computed point lands where the box layout
// puts it, to the fixed-point unit, for every alignment, size and box; what
// the point cannot place as the layout does is refused and left to it.
TEST(TextoEnPunto, UnaLineaQuedaDondeLaPoneLaCajaYLoDemasVaALaCaja) {
  const QStringList textos = {QStringLiteral("Pago a O'Higgins 1234"), QStringLiteral("1.234.567,89"),
                              QStringLiteral("Año 2026 - Núñez Ñandú"), QStringLiteral("  sangría"),
                              QStringLiteral("Total general"), QStringLiteral("x")};
  const int alineaciones[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  HojaGrabada caja, punto;
  int dibujadas = 0;
  {
    QPainter pc(&caja), pp(&punto);
    for (int k = 0; k < 120; ++k) {
      QFont f(QStringLiteral("Arial"));
      f.setPointSizeF(2.0 + (k % 7) * 0.37);
      f.setBold(k % 2);
      f.setItalic(k % 5 == 0);
      f.setHintingPreference(QFont::PreferNoHinting);
      const QString& texto = textos[k % textos.size()];
      const QRectF r(100.3 + (k % 9) * 13.7, 50 + k * 97.13, 1800.5 + (k % 4) * 11.1, 130.7 + (k % 3) * 5.3);
      const int banderas = alineaciones[k % 3] | (k % 4 == 0 ? Qt::AlignTop : Qt::AlignVCenter) | Qt::TextWordWrap;
      pc.setFont(f);
      pp.setFont(f);
      const QFontMetricsF m(pp.font(), &punto);
      pc.drawText(r, banderas, texto);
      ASSERT_TRUE(dibujarLineaEnPunto(pp, r, banderas, texto, m, m.horizontalAdvance(texto))) << k;
      ++dibujadas;
    }
  }
  const auto& a = caja.motor.corridas;
  const auto& b = punto.motor.corridas;
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GE(a.size(), size_t(dibujadas));
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].texto, b[i].texto) << i;
    EXPECT_EQ(a[i].punto, b[i].punto) << i << " " << a[i].texto.toStdString();
    EXPECT_EQ(a[i].puntos, b[i].puntos) << i;
  }

  // Refused, nothing drawn: more than one line's worth, a trailing space,
  // an underline, a tab, a box too low for the line, other flags.
  HojaGrabada otra;
  QPainter p(&otra);
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(3);
  p.setFont(f);
  const QFontMetricsF m(p.font(), &otra);
  const auto intenta = [&](const QString& t, int banderas = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                           const QRectF& c = QRectF(0, 0, 400, 100)) {
    return dibujarLineaEnPunto(p, c, banderas, t, m, m.horizontalAdvance(t));
  };
  EXPECT_FALSE(intenta(QStringLiteral("un texto mucho más largo que su caja de cuatrocientos puntos")));
  EXPECT_FALSE(intenta(QStringLiteral("espacio al final ")));
  EXPECT_FALSE(intenta(QStringLiteral("con\ttabulador")));
  EXPECT_FALSE(intenta(QStringLiteral("חשבון")));
  EXPECT_FALSE(intenta(QStringLiteral("bajo"), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, QRectF(0, 0, 400, 5)));
  EXPECT_FALSE(intenta(QStringLiteral("abajo"), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap));
  EXPECT_FALSE(intenta(QStringLiteral("justificado"), Qt::AlignJustify | Qt::AlignVCenter | Qt::TextWordWrap));
  f.setUnderline(true);
  p.setFont(f);
  EXPECT_FALSE(intenta(QStringLiteral("subrayado")));
  EXPECT_TRUE(otra.motor.corridas.empty());
}

// The bound that spares measuring a left-aligned line is never below the
// shaped line's advance, in any weight, slant or size; what it cannot bound
// (letters outside Latin, controls) it leaves to the measure.
TEST(TextoEnPunto, LaCotaDeUnaLineaNuncaQuedaPorDebajoDeSuAvance) {
  const QStringList textos = {QStringLiteral("Pago a O'Higgins 1234"), QStringLiteral("1.234.567,89"),
                              QStringLiteral("Año 2026 - Núñez Ñandú"), QStringLiteral("AVAVAV WAWA To Ty Yo"),
                              QStringLiteral("fi fl ffi office"), QStringLiteral("x"), QStringLiteral("")};
  HojaGrabada hoja;
  for (int k = 0; k < 12; ++k) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(2.0 + (k % 4) * 3.1);
    f.setBold(k % 2);
    f.setItalic(k % 3 == 0);
    f.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF m(f, &hoja);
    AvancesLetras letras;
    for (const QString& t : textos) {
      const auto cota = letras.cota(m, t);
      ASSERT_TRUE(cota.has_value()) << k << " " << t.toStdString();
      EXPECT_GE(*cota, m.horizontalAdvance(t)) << k << " " << t.toStdString();
      EXPECT_LE(*cota, m.horizontalAdvance(t) * 1.2 + 2) << k << " " << t.toStdString();
    }
    EXPECT_FALSE(letras.cota(m, QStringLiteral("חשבון")).has_value());
    EXPECT_FALSE(letras.cota(m, QStringLiteral("con\ttabulador")).has_value());
  }
}

// An amount, a date or a page number added up from its letters' advances
// is exactly the advance of the shaped line, in every font, weight and size
// tried: where the font kerns two of its letters (Arial's "11" here) the
// line is left to the measure.
TEST(TextoEnPunto, ElAvanceSumadoDeUnImporteEsElDeLaLineaEntera) {
  QStringList textos = {QStringLiteral("1.111,11"), QStringLiteral("-0,05"), QStringLiteral("(1.234,56)"),
                        QStringLiteral("$ 12.345.678,90"), QStringLiteral("09/03/2026"), QStringLiteral("23:59"),
                        QStringLiteral("100%"), QStringLiteral("+7"), QStringLiteral("4")};
  for (int i = 0; i < 400; ++i)
    textos << Decimal(static_cast<long long>(i) * 7919 % 1000003 - 500000).dividido(Decimal(100), 2)->aTextoPantalla(2);
  HojaGrabada hoja;
  int sumados = 0;
  for (const char* familia : {"Arial", "Times New Roman", "Courier New", "DejaVu Sans"}) {
    for (int k = 0; k < 6; ++k) {
      QFont f(QString::fromLatin1(familia));
      f.setPointSizeF(2.0 + k * 1.7);
      f.setBold(k % 2);
      f.setItalic(k % 3 == 2);
      f.setHintingPreference(QFont::PreferNoHinting);
      const QFontMetricsF m(QFont(f, &hoja), &hoja);
      AvancesLetras letras;
      for (const QString& t : textos) {
        const double avance = m.horizontalAdvance(t);
        double porLetras = 0;
        for (const QChar c : t) porLetras += m.horizontalAdvance(QString(c));
        const auto exacto = letras.avanceExacto(m, t);
        if (exacto) {
          ++sumados;
          EXPECT_EQ(*exacto, avance) << familia << " " << k << " " << t.toStdString();
        }
        if (porLetras != avance) {
          EXPECT_FALSE(exacto) << familia << " " << k << " " << t.toStdString();
        }
      }
      // Letters of words are always measured.
      EXPECT_FALSE(letras.avanceExacto(m, QStringLiteral("Página 3")));
      EXPECT_FALSE(letras.avanceExacto(m, QString()));
    }
  }
  EXPECT_GT(sumados, 4000);
}

// A date shown as a date, a time or both, as the day it is.
TEST(ValorInformeFormato, FechaComoFechaHoraYMomento) {
  const ValorInforme d = ValorInforme::fecha(QDate(2026, 3, 9));
  EXPECT_EQ(d.formateado(QStringLiteral("fecha")), QStringLiteral("09/03/2026"));
  EXPECT_EQ(d.formateado(QStringLiteral("FECHA")), QStringLiteral("09/03/2026"));
  EXPECT_EQ(d.formateado(QStringLiteral("hora")), QStringLiteral("00:00"));
  EXPECT_EQ(d.formateado(QStringLiteral("fechahora")), QStringLiteral("09/03/2026 00:00"));
  const ValorInforme m = ValorInforme::fechaHora(QDateTime(QDate(2026, 12, 31), QTime(23, 5)));
  EXPECT_EQ(m.formateado(QStringLiteral("fechahora")), QStringLiteral("31/12/2026 23:05"));
  EXPECT_EQ(ValorInforme::texto(QStringLiteral("2026-01-02")).formateado(QStringLiteral("fecha")),
            QStringLiteral("02/01/2026"));
  EXPECT_EQ(ValorInforme::fecha(QDate(987, 6, 5)).formateado(QStringLiteral("fecha")), QStringLiteral("05/06/0987"));
  // A date column as the database writes it; anything else is no date.
  DatosEnMemoria fechas({{QStringLiteral("f"), TipoColumna::Fecha}});
  for (const char* t : {"2026-03-09", "2024-02-29", "2023-02-29", "2026-13-01", "26-03-09", "x"})
    fechas.agregarFila({QString::fromLatin1(t)});
  const QStringList esperado = {QStringLiteral("09/03/2026"), QStringLiteral("29/02/2024"), QString(), QString(),
                                QString(), QString()};
  for (int f = 0; f < fechas.filas(); ++f)
    EXPECT_EQ(fechas.valor(f, 0).formateado(QStringLiteral("fecha")), esperado[f]) << f;
}

}  // namespace
