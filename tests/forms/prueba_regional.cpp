// Regional settings and raw printers: the decimal-separator check before
// data is written, and Spanish text converted for a DOS code page.

#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoRegional.h"
#include "platform/Conexion.h"
#include "platform/Interaccion.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdio>

namespace pruebas {
namespace {

using Func_NalvoRegional::ConvertirAcentosDOS;

TEST(Regional, AcentosParaImpresorasDOS) {
  struct Caso {
    QString texto;
    QByteArray bytes;
  };
  const Caso casos[] = {
      {QStringLiteral("Año"), QByteArray("A\xA4o")},
      {QStringLiteral("ÁRBOL Éxito Índice Óvalo Único"), QByteArray("ARBOL Exito Indice Ovalo Unico")},
      {QStringLiteral("á é í ó ú Ñ"), QByteArray("\xA0 \x82 \xA1 \xA2 \xA3 \xA5")},
      // Other letters with diacritics keep their 8-bit byte.
      {QStringLiteral("pingüino Ü"), QByteArray("ping\xFCino \xDC")},
      {QString(), QByteArray()},
  };
  for (const Caso& c : casos) EXPECT_EQ(ConvertirAcentosDOS(c.texto), c.bytes) << c.texto.toStdString();
}

TEST(Regional, UnEscritorioEnCastellanoNoTerminaElPrograma) {
  // The desktop's own locale, Spanish with a decimal comma, plays no part:
  // the numeric boxes keep the format fixed at start and SQL the C one.
  const QLocale anterior;
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  const std::string numerico = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "es_ES.UTF-8");
  EXPECT_TRUE(Func_NalvoRegional::SeparadorDecimalEsPunto());
  Func_NalvoRegional::ControlarSeparadorDecimal();
  std::setlocale(LC_NUMERIC, numerico.c_str());
  QLocale::setDefault(anterior);
}

// Writes every box it is asked to show on the error output, where the
// parent of a death test can read it.
class MensajesAErrores : public plataforma::InteraccionGuionada {
 public:
  int mostrarMensaje(const plataforma::PedidoMensaje& p) override {
    std::fprintf(stderr, "[%s] %s\n", p.titulo.toUtf8().constData(), p.texto.toUtf8().constData());
    return InteraccionGuionada::mostrarMensaje(p);
  }
};

TEST(RegionalDeathTest, ConComaEnLosNumerosTerminaAntesDeEscribir) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        plataforma::instalarInteraccion(std::make_unique<MensajesAErrores>());
        controles::fijarFormatoNumerico({QChar(','), QChar('.')});
        ClaseForm cl;
        cl.pfsNomFisicoTabla = QStringLiteral("owner_nalvo.qmb_prueba_abm");
        cl.pfsCamposINSERT = QStringLiteral("codigo");
        // A connection never opened: had the insert gone on, it would fail
        // and return.
        plataforma::Conexion sinAbrir;
        Func_NalvoABM::InsertarDatosABM(cl, QStringLiteral("1"), true, &sinAbrir);
        std::fprintf(stderr, "siguió\n");
        std::exit(0);
      },
      ::testing::ExitedWithCode(EXIT_FAILURE),
      "\\[Error\\] Se detect.+ un cambio de la configuraci.+n de n.+meros de Windows\\..El sistema se cerrar");
}

}  // namespace
}  // namespace pruebas
