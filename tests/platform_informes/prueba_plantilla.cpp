// Reading templates: the repository's samples, and the errors a template
// writer gets, each with its line.

#include "ApoyoInformes.h"
#include "platform/informes/PlantillaInforme.h"
#include "support/ImpresionQt.h"

#include <gtest/gtest.h>

using namespace informes;

namespace {

// The tests read templates two ways, from a file with leer and from a string with desdeTexto, and
// each result is tested as a yes or no before it is used. On failure the ErrorInforme passed in
// says what went wrong. The first test reads the sample files and checks what they were turned
// into, the second checks how repeated subreports are named and found, and the third runs a table
// of malformed texts and compares the line and reason reported for each.
TEST(Plantilla, LasMuestrasDelRepositorioSeLeen) {
  ErrorInforme e;
  const auto p = PlantillaInforme::leer(pruebas::plantillaMuestra(), &e);
  ASSERT_TRUE(p) << e.texto().toStdString();
  EXPECT_EQ(p->titulo, QStringLiteral("Listado de documentos"));
  // The count is an ASSERT because the lines below index the vector and would read past its end if
  // a subreport were missing.
  ASSERT_EQ(p->subinformes.size(), 2u);
  EXPECT_EQ(p->subinformes[0].nombre, QStringLiteral("DOV_LOGOMUNI.RPT"));
  EXPECT_EQ(p->subinformes[0].referencia, QStringLiteral("DOV_LOGOMUNI.RPT"));
  EXPECT_EQ(p->subinformes[1].nombre, QStringLiteral("resumen"));
  // This subreport is written inside the template, so it carries a parsed template of its own,
  // with its own query and parameters. The pointer is checked before the next two lines follow it.
  ASSERT_TRUE(p->subinformes[1].plantilla);
  EXPECT_TRUE(p->subinformes[1].plantilla->consulta.startsWith(QStringLiteral("SELECT t.docu_tipo")));
  EXPECT_TRUE(p->subinformes[1].plantilla->parametro(QStringLiteral("USUARIO")));
  ASSERT_EQ(p->grupos.size(), 2u);
  EXPECT_EQ(p->grupos[1].campo, QStringLiteral("docu_tipo"));
  EXPECT_TRUE(p->parametro(QStringLiteral("orden1")));
  EXPECT_TRUE(p->consulta.contains(QStringLiteral("{OWNER}.tmp_muestra_listado d")));
  EXPECT_FALSE(p->consulta.contains(u'#'));

  const auto logo = PlantillaInforme::leer(pruebas::carpetaDov() + QStringLiteral("/DOV_LOGOMUNI.RPT"), &e);
  ASSERT_TRUE(logo) << e.texto().toStdString();
  EXPECT_TRUE(logo->consulta.contains(QStringLiteral("{OWNER}.logo_municipio")));

  // Callers name templates in any case; the file is found all the same.
  EXPECT_TRUE(buscarSinMayusculas(pruebas::carpetaQuimbalda(), QStringLiteral("qmb_muestralistado.RPT"))
                  .endsWith(QStringLiteral("/QMB_MuestraListado.rpt")));
  // A name with folders in it gives an empty string, so the lookup stays within the folder it was
  // given.
  EXPECT_EQ(buscarSinMayusculas(pruebas::carpetaQuimbalda(), QStringLiteral("../Formato85/QMB_MuestraListado.rpt")), QString());
}

TEST(Plantilla, UnaPlantillaIncluidaDosVecesLlevaElNumeroDeCopia) {
  // The three declarations take indices 0, 1 and 2. The [detalle] lines then use the copy in two
  // spellings, and both must match a declaration, because an undeclared subreport makes the whole
  // text fail.
  const QString texto = QStringLiteral(
      "[subinforme DOV_LOGOMUNI.RPT]\n"
      "[subinforme dov_logomuni.rpt - 01]\n"
      "[subinforme otro] plantilla=QMB_Otro.rpt\n"
      "[detalle] alto=30\n"
      "subinforme 0 0 20 20 DOV_LOGOMUNI.RPT\n"
      "subinforme 30 0 20 20 DOV_LOGOMUNI.RPT-01\n"
      "subinforme 60 0 20 20 'DOV_LOGOMUNI.RPT - 01'\n");
  ErrorInforme e;
  const auto p = PlantillaInforme::desdeTexto(texto, QStringLiteral("X.rpt"), &e);
  ASSERT_TRUE(p) << e.texto().toStdString();
  ASSERT_EQ(p->subinformes.size(), 3u);
  EXPECT_EQ(p->subinformes[1].nombre, QStringLiteral("dov_logomuni.rpt - 01"));
  // The name keeps the copy number as written, while the reference drops it and so points at the
  // template file both copies share.
  EXPECT_EQ(p->subinformes[1].referencia, QStringLiteral("dov_logomuni.rpt"));
  // With plantilla= the reference comes from that property and not from the block's name.
  EXPECT_EQ(p->subinformes[2].referencia, QStringLiteral("QMB_Otro.rpt"));
  // Case and the spaces around the hyphen do not count, so the three spellings reach the same
  // entry, index 1.
  for (const char* nombre : {"DOV_LOGOMUNI.RPT - 01", "DOV_LOGOMUNI.RPT-01", "dov_logomuni.rpt  -  01"})
    EXPECT_EQ(p->indiceSubinforme(QString::fromLatin1(nombre)), 1) << nombre;
  EXPECT_EQ(p->indiceSubinforme(QStringLiteral("DOV_LOGOMUNI.RPT")), 0);

  // Only a template name takes a copy number.
  EXPECT_FALSE(PlantillaInforme::desdeTexto(QStringLiteral("[subinforme firmas - 01]"), QStringLiteral("X.rpt"), &e));
  EXPECT_TRUE(e.descripcion.contains(QStringLiteral("se escribe [subinforme NOMBRE]"))) << e.descripcion.toStdString();
}

TEST(Plantilla, LosErroresDicenLineaYMotivo) {
  const std::pair<const char*, const char*> casos[] = {
      {"[informe]\npapel = B7", "línea 2: papel desconocido \"B7\""},
      {"[parametros]\nx = 1\nX = 2", "línea 3: el parámetro \"X\" ya está declarado"},
      {"[parametros]\nx = {t.campo}", "línea 2: el valor por defecto de \"x\" no puede leer campos"},
      {"[detalle]\ntexto 0 0 10 4 {@nadie}", "línea 2: el parámetro {@nadie} no está declarado"},
      {"[detalle]\ncirculo 0 0 10 4", "línea 2: elemento desconocido \"circulo\""},
      {"[detalle]\ntexto 0 0 10 {t.x}", "línea 2: \"texto\" lleva 4 números"},
      {"[detalle]\ntexto 0 0 10 4 {t.x} formato=moneda", "línea 2: formato desconocido \"moneda\""},
      {"[detalle]\ntexto 0 0 10 4 {t.x} parpadea", "línea 2: propiedad desconocida \"parpadea\""},
      {"[detalle] alto=5 visible_si=suma({t.x}) > 1", "línea 1: suma() no se usa en la visibilidad"},
      {"[pie grupo g]", "línea 1: el grupo \"g\" no está declarado en [grupos]"},
      {"[grupos]\ng = t.x", "línea 2: se escribe nombre = {alias.CAMPO}"},
      {"[orden]\nt.x", "línea 2: el campo de orden \"t.x\" debe comenzar con + o -"},
      {"[subinforme s]\n[detalle]\ntexto 0 0 1 1 'a'", "línea 3: falta [fin subinforme]"},
      {"[detalle]\nsubinforme 0 0 10 10 firmas", "línea 2: el subinforme \"firmas\" no está declarado"},
      {"[cabecera]", "línea 1: sección desconocida [cabecera]"},
      {"texto 0 0 1 1 'a'", "línea 1: texto fuera de toda sección"},
  };
  for (const auto& [texto, fragmento] : casos) {
    // A new error for each case keeps the message of one text from satisfying the check of the
    // next.
    ErrorInforme e;
    EXPECT_FALSE(PlantillaInforme::desdeTexto(QString::fromUtf8(texto), QStringLiteral("X.rpt"), &e)) << texto;
    EXPECT_EQ(e.numero, kErrorPlantillaInvalida) << texto;
    EXPECT_EQ(e.origen, QStringLiteral("Plantilla X.rpt"));
    // Only the start is compared, so a message may go on after the fragment.
    EXPECT_TRUE(e.descripcion.startsWith(QString::fromUtf8(fragmento))) << texto << " -> " << e.descripcion.toStdString();
  }
}

}  // namespace
