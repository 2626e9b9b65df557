// Printing through CUPS, on a private scheduler whose queue writes to a
// file, so the pages that would reach the printer can be read back.

#include "ApoyoInformes.h"
#include "CupsPrivado.h"
#include "platform/informes/ImpresoraCups.h"
#include "support/EsperaProcesos.h"
#include "support/ImpresionQt.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace informes;
using pruebas::CupsPrivado;

namespace {

// Sends the sample report to a private CUPS queue and reads the resulting PDF back to check pages,
// copies, ranges, cancellation and refusals. One scheduler serves the whole suite, while each test
// gets its own data provider and engine, loaded by SetUp and aimed at the printer. The queue and
// its output file are shared state, so a printing test removes the old output, waits for its job
// with esperar and only then reads the file. A test that stops the queue has to start it again.
class Impresion : public ::testing::Test {
 protected:
  // The pointer is set even if the scheduler could not start; the reason is kept inside it for
  // SetUp to read.
  static void SetUpTestSuite() { cups = new CupsPrivado; }
  static void TearDownTestSuite() {
    // The destructor stops cupsd and restores CUPS_SERVER for the rest of the process.
    delete cups;
    cups = nullptr;
  }
  void SetUp() override {
    // Skipping here also keeps the test body from running, so a machine without cupsd or the PPD
    // reports a skip, not a failure.
    if (!cups->motivoParaOmitir().isEmpty()) GTEST_SKIP() << cups->motivoParaOmitir().toStdString();
    pruebas::datosDeMuestra(*proveedor, pruebas::filasMuestra(60));
    ASSERT_TRUE(pruebas::cargarMuestra(motor, proveedor));
    motor.setTitulo(QStringLiteral("Listado de documentos"));
    motor.setDestino(MotorInforme::kDestinoImpresora);
  }
  // Polls every 100 ms until the job leaves the pending and printing states. When the time runs
  // out it returns the last state seen, which fails the caller's comparison with Terminado.
  ImpresoraCups::EstadoTrabajo esperar(int trabajo) {
    QElapsedTimer t;
    t.start();
    auto e = ImpresoraCups::estadoTrabajo(QStringLiteral("prueba"), trabajo);
    while ((e == ImpresoraCups::EstadoTrabajo::Pendiente || e == ImpresoraCups::EstadoTrabajo::Imprimiendo) &&
           t.elapsed() < pruebas::kEsperaProceso) {
      QThread::msleep(100);
      e = ImpresoraCups::estadoTrabajo(QStringLiteral("prueba"), trabajo);
    }
    return e;
  }

  static CupsPrivado* cups;
  // Shared with the engine, so a test can still count the queries in `pedidas` after handing it
  // over.
  std::shared_ptr<pruebas::ProveedorPrueba> proveedor = std::make_shared<pruebas::ProveedorPrueba>();
  MotorInforme motor;
};
CupsPrivado* Impresion::cups = nullptr;

TEST_F(Impresion, LaColaRecibeLasPaginasConLasCopiasPedidas) {
  EXPECT_TRUE(ImpresoraCups::impresoras().contains(QStringLiteral("prueba")));
  EXPECT_EQ(ImpresoraCups::predeterminada(), QStringLiteral("prueba"));
  for (const QString& impresora : {QStringLiteral("prueba"), QString()}) {  // by name, and the default queue
    // Both passes print to the same path; without this the second could read the pages of the
    // first.
    QFile::remove(cups->salida());
    motor.setImpresora(impresora);
    motor.setCopias(2);
    ASSERT_TRUE(motor.iniciar()) << motor.error().texto().toStdString();
    EXPECT_EQ(motor.estado(), MotorInforme::kEstadoTerminado);
    ASSERT_GT(motor.trabajoImpresion(), 0);
    ASSERT_EQ(esperar(motor.trabajoImpresion()), ImpresoraCups::EstadoTrabajo::Terminado) << cups->registro().toStdString();

    const int paginas = motor.cantidadPaginas();
    ASSERT_GE(paginas, 2);
    EXPECT_EQ(pruebas::paginasPdf(cups->salida()), 2 * paginas);
    // Collated: the whole report, then the whole report again.
    QStringList esperado;
    // With 3 pages the expected order is 1 2 3 1 2 3, not 1 1 2 2 3 3.
    for (int copia = 0; copia < 2; ++copia)
      for (int p = 1; p <= paginas; ++p) esperado << QString::number(p);
    EXPECT_EQ(pruebas::paginasImpresas(cups->salida()), esperado);
  }
}

TEST_F(Impresion, ElDocumentoArmadoSeImprimeConLasPaginasElegidasYUnTrabajoDetenidoSeCancela) {
  // Replaces the printer destination from SetUp, so iniciar lays the report out and printing waits
  // for imprimirDocumento.
  motor.setDestino(MotorInforme::kDestinoVentana);
  ASSERT_TRUE(motor.iniciar()) << motor.error().texto().toStdString();
  ASSERT_GE(motor.cantidadPaginas(), 2);
  QFile::remove(cups->salida());
  motor.setImpresora(QStringLiteral("prueba"));
  motor.setCopias(2);
  // Both ends are included, so 2 to 2 is one page, and two copies of it give "2", "2" below.
  motor.setPaginas(2, 2);
  EXPECT_EQ(motor.paginas(), QStringLiteral("2-2"));
  // The pages as laid out for the preview: no second run of the query.
  const size_t consultas = proveedor->pedidas.size();
  ASSERT_TRUE(motor.imprimirDocumento()) << motor.error().texto().toStdString();
  EXPECT_EQ(proveedor->pedidas.size(), consultas);
  EXPECT_EQ(motor.colaImpresion(), QStringLiteral("prueba"));
  ASSERT_EQ(esperar(motor.trabajoImpresion()), ImpresoraCups::EstadoTrabajo::Terminado) << cups->registro().toStdString();
  EXPECT_EQ(pruebas::paginasImpresas(cups->salida()), (QStringList{QStringLiteral("2"), QStringLiteral("2")}));

  // A stopped queue holds the job until it is cancelled.
  ASSERT_TRUE(cups->detenerCola());
  // Zeros clear the range set above, and paginas becomes empty.
  motor.setPaginas(0, 0);
  EXPECT_TRUE(motor.paginas().isEmpty());
  ASSERT_TRUE(motor.imprimirDocumento());
  EXPECT_EQ(ImpresoraCups::estadoTrabajo(QStringLiteral("prueba"), motor.trabajoImpresion()),
            ImpresoraCups::EstadoTrabajo::Pendiente);
  EXPECT_TRUE(motor.cancelarImpresion());
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoCancelado);
  EXPECT_EQ(ImpresoraCups::estadoTrabajo(QStringLiteral("prueba"), motor.trabajoImpresion()),
            ImpresoraCups::EstadoTrabajo::Cancelado);
  // The scheduler outlives this test, and a queue left stopped would hold later jobs pending.
  EXPECT_TRUE(cups->reanudarCola());
}

TEST_F(Impresion, UnaImpresoraQueNoExisteOUnaImpresionCanceladaNoMandanNada) {
  motor.setImpresora(QStringLiteral("no_instalada"));
  EXPECT_FALSE(motor.iniciar());
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoFallido);
  EXPECT_EQ(motor.error().numero, kErrorImpresora);
  EXPECT_EQ(motor.error().texto(), QStringLiteral("510][Impresora]La impresora \"no_instalada\" no está instalada"));

  motor.setImpresora(QStringLiteral("prueba"));
  int vistas = 0;
  // The count goes up before the page is compared. Two calls mean that the first, with a page
  // below 1, let the run go on and the second stopped it.
  EXPECT_FALSE(motor.iniciar([&](int pagina, int) { return ++vistas, pagina < 1; }));
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoCancelado);
  EXPECT_EQ(vistas, 2);
  // Zero means that no job reached the queue.
  EXPECT_EQ(motor.trabajoImpresion(), 0);

  // The printer name is valid by now, so the failure can only come from the destination.
  motor.setDestino(7);
  EXPECT_FALSE(motor.iniciar());
  EXPECT_EQ(motor.error().numero, kErrorDestino);
}

}  // namespace
