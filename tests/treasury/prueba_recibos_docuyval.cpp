// Receipts of documentation and values (menu task 192) as a clerk prints
// them: a run of pre-numbered receipts with its copies goes to the printer
// and uses up its numbers; a spoilt run gives them back, unless another
// clerk has taken the following ones meanwhile; while one clerk holds the
// year's receipts another can only cancel.

#include "treasury/BasePagadores.h"

#include "platform_informes/ApoyoInformes.h"
#include "platform_informes/CupsPrivado.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/refunds/RecibosDocuYVal.h"
#include "treasury/refunds/TareasDevoluciones.h"
#include "treasury/refunds/frmImprimeRecibosDocuYVal.h"

#include <QRegularExpression>

namespace {

using pruebas::BasePagadores;

class RecibosDocuYValTest : public BasePagadores {
 protected:
  static void SetUpTestSuite() {
    BasePagadores::SetUpTestSuite();
    cups = new pruebas::CupsPrivado;
  }
  static void TearDownTestSuite() {
    delete cups;
    cups = nullptr;
    BasePagadores::TearDownTestSuite();
  }
  void SetUp() override {
    BasePagadores::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CodUsuario = escalar(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='DEMO'")).toInt();
    TareasDevoluciones::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
  }

  static long long dominio() {
    return escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='RECIBODOYVAL\\2026'"))
        .toLongLong();
  }
  // Task 192 from the menu; the clerk works in the window.
  void abrirRecibos(std::function<void(frmImprimeRecibosDocuYVal&)> usuario) {
    bool abierta = false;
    guion->guionesModales.push_back([&abierta, usuario](QDialog& d) {
      auto* v = qobject_cast<frmImprimeRecibosDocuYVal*>(&d);
      EXPECT_TRUE(v) << d.objectName().toStdString();
      if (!v) return 0;
      abierta = true;
      v->show();
      v->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(v));
      usuario(*v);
      if (v->isVisible()) QTest::mouseClick(v->Command1, Qt::LeftButton);
      return 0;
    });
    CodFormularioActual = QStringLiteral("192");
    Despachador::Despachar(192);
    EXPECT_TRUE(abierta) << guion->textos().join('|').toStdString();
  }
  // The receipt numbers the printed pages show, in order.
  static QStringList numerosImpresos() {
    QStringList r;
    auto it = QRegularExpression(QStringLiteral("Recibo de documentación y valores Nº (\\d+)"))
                  .globalMatch(pruebas::textoPdf(cups->salida()));
    while (it.hasNext()) r << it.next().captured(1);
    return r;
  }

  static inline pruebas::CupsPrivado* cups = nullptr;
};

TEST_F(RecibosDocuYValTest, UnaCorridaConCopiasSeImprimeYUsaSusNumeros) {
  if (!cups->motivoParaOmitir().isEmpty()) GTEST_SKIP() << cups->motivoParaOmitir().toStdString();
  QFile::remove(cups->salida());
  const long long n = dominio();
  guion->respuestasMensaje = {plataforma::RespSi};  // the print came out well (631)
  abrirRecibos([&](frmImprimeRecibosDocuYVal& v) {
    EXPECT_EQ(v.Mtb[0]->Text(), QString::number(n));
    EXPECT_FALSE(v.Mtb[0]->isEnabled());
    EXPECT_TRUE(v.CmdImprimir->isVisible());
    escribir(v.Mtb[1], QString());
    v.Mtb[1]->setText(QString::number(n + 4));
    v.Mtb[2]->setText(QStringLiteral("2"));
    QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
  });
  EXPECT_EQ(guion->textos(), QStringList{mensaje(631)});
  QStringList esperados;
  for (long long i = n; i <= n + 4; ++i) esperados << QString::number(i);
  EXPECT_EQ(numerosImpresos(), esperados + esperados) << cups->registro().toStdString();
  EXPECT_EQ(dominio(), n + 5);
}

TEST_F(RecibosDocuYValTest, UnaCorridaFallidaDevuelveSusNumeros) {
  if (!cups->motivoParaOmitir().isEmpty()) GTEST_SKIP() << cups->motivoParaOmitir().toStdString();
  const long long n = dominio();
  guion->respuestasMensaje = {plataforma::RespNo};
  abrirRecibos([&](frmImprimeRecibosDocuYVal& v) {
    v.Mtb[1]->setText(QString::number(n + 2));
    QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
  });
  EXPECT_EQ(dominio(), n);
  // The next opening offers the same first number.
  abrirRecibos([&](frmImprimeRecibosDocuYVal& v) { EXPECT_EQ(v.Mtb[0]->Text(), QString::number(n)); });
}

TEST_F(RecibosDocuYValTest, LosLimitesDeLaCorrida) {
  const long long n = dominio();
  struct Caso {
    long long hasta;
    int respuesta;     // to the one question asked
    int mensaje;       // its number
    QString parametro; // what it says of the run
  };
  for (const Caso& c :
       {Caso{n - 1, plataforma::RespAceptar, 169, QStringLiteral("un número mayor que ") + QString::number(n)},
        Caso{n + 201, plataforma::RespAceptar, 169, QStringLiteral("un número menor que ") + QString::number(n + 200)},
        // 102 receipts: asked first; No leaves without printing.
        Caso{n + 101, plataforma::RespNo, 372, QStringLiteral("101")}}) {
    guion->registros.clear();
    guion->respuestasMensaje = {c.respuesta};
    abrirRecibos([&](frmImprimeRecibosDocuYVal& v) {
      v.Mtb[1]->setText(QString::number(c.hasta));
      QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
    });
    ASSERT_EQ(guion->textos().size(), 1) << c.hasta;
    const QString inicio = mensaje(c.mensaje).section('@', 0, 0);
    EXPECT_TRUE(guion->textos()[0].startsWith(inicio) && guion->textos()[0].contains(c.parametro))
        << guion->textos()[0].toStdString();
    EXPECT_EQ(dominio(), n) << c.hasta;
    EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_recibodocuyval WHERE nro > %1").arg(n + 5)),
              QStringLiteral("0"));
  }
}

TEST_F(RecibosDocuYValTest, OtraSesionSoloPuedeCancelarMientrasUnaTieneLosRecibos) {
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-CAJA2"));
  ASSERT_TRUE(otra.ejecutar(QStringLiteral(
      "SELECT 1 FROM owner_nalvo.secuencias WHERE dominio='RECIBODOYVAL\\2026' FOR UPDATE")));
  abrirRecibos([&](frmImprimeRecibosDocuYVal& v) {
    EXPECT_FALSE(v.CmdImprimir->isEnabled());
    EXPECT_FALSE(v.Mtb[1]->isEnabled());
    EXPECT_TRUE(v.Mtb[0]->Text().isEmpty());
  });
  EXPECT_TRUE(guion->textos().contains(mensaje(59)));
  ASSERT_TRUE(otra.ejecutar(QStringLiteral("ROLLBACK")));
}

// A reader may not hold the numbering: he reads message 59, never the
// server's refusal, and the window opens with only Cancelar to act on.
TEST_F(RecibosDocuYValTest, UnLectorSoloPuedeCancelar) {
  entrarComo(QStringLiteral("CONSULTA"));
  const long long n = dominio();
  guion->respuestasMensaje = {plataforma::RespAceptar};
  abrirRecibos([&](frmImprimeRecibosDocuYVal& v) {
    EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
    for (QWidget* w : {static_cast<QWidget*>(v.Mtb[0]), static_cast<QWidget*>(v.Mtb[1]),
                       static_cast<QWidget*>(v.CmdImprimir)})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(v.Mtb[0]->Text().isEmpty());
    EXPECT_TRUE(v.Command1->isEnabled());
  });
  EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
  EXPECT_EQ(dominio(), n);
}

TEST_F(RecibosDocuYValTest, NoSeDevuelvenNumerosQueOtroYaTomo) {
  using namespace RecibosDocuYVal;
  const std::optional<long long> n = Abrir(2026);
  ASSERT_TRUE(n);
  ASSERT_TRUE(Llenar(2026, *n, 4));
  EXPECT_EQ(dominio(), *n + 5);
  // Between the print and the clerk's answer another clerk printed three.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.secuencias SET valor = valor + 3 WHERE dominio='RECIBODOYVAL\\2026'"));
  EXPECT_FALSE(Devolver(2026, *n, 4));
  EXPECT_EQ(dominio(), *n + 8);
  // Without anyone in between the numbers go back.
  const std::optional<long long> m = Abrir(2026);
  ASSERT_TRUE(m);
  ASSERT_TRUE(Llenar(2026, *m, 0));
  EXPECT_TRUE(Devolver(2026, *m, 0));
  EXPECT_EQ(dominio(), *m);
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(nro::text, ',' ORDER BY nro) FROM owner_nalvo.tmp_recibodocuyval")),
            QString::number(*m));
}

}  // namespace
