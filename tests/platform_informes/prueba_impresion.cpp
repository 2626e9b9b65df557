// Printing through CUPS: a private scheduler with a queue that writes to a
// file (the PDF filters of the system do the copies), so the pages that would
// reach the printer can be read back.

#include "ApoyoInformes.h"
#include "platform/informes/ImpresoraCups.h"
#include "support/ImpresionQt.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace informes;

namespace {

const char* const kPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// A scheduler of its own on a local socket, for as long as it lives; the
// CUPS client of this process is aimed at it through CUPS_SERVER.
class CupsPrivado {
 public:
  CupsPrivado() {
    if (!dir_.isValid() || !QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")) || !QFileInfo::exists(QString::fromLatin1(kPpd))) {
      motivo_ = QStringLiteral("falta cupsd o el PPD de PDF de cups-filters");
      return;
    }
    // The filters run as "lp": they must reach the spool and write the output.
    QFile(dir_.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "logs", "salida"}) QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
    for (const char* sub : {"spool/tmp", "salida"}) QFile(dir_.filePath(QString::fromLatin1(sub))).setPermissions(QFileDevice::Permissions(0x7777));
    socket_ = dir_.filePath(QStringLiteral("cups.sock"));
    escribir(QStringLiteral("cupsd.conf"), QStringLiteral(
        "Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n").arg(socket_));
    escribir(QStringLiteral("cups-files.conf"), QStringLiteral(
        "FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
        "ErrorLog %1/logs/error_log\nAccessLog %1/logs/access_log\nPageLog %1/logs/page_log\n"
        "TempDir %1/spool/tmp\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\n"
        "Sandboxing Relaxed\n").arg(dir_.path()));
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), dir_.filePath(QStringLiteral("cupsd.conf")),
                  QStringLiteral("-s"), dir_.filePath(QStringLiteral("cups-files.conf"))});
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(socket_) && cupsd_.state() != QProcess::NotRunning && t.elapsed() < 10000) QThread::msleep(50);
    if (!QFileInfo::exists(socket_)) {
      cupsd_.waitForFinished(100);
      motivo_ = QStringLiteral("cupsd no arrancó: ") + QString::fromUtf8(cupsd_.readAll()) + leer(QStringLiteral("logs/error_log"));
      return;
    }
    anterior_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket_.toUtf8());
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-h"), socket_, QStringLiteral("-p"), QStringLiteral("prueba"),
                                             QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("file://") + salida(),
                                             QStringLiteral("-P"), QString::fromLatin1(kPpd)});
    lpadmin.waitForFinished(30000);
    QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-h"), socket_, QStringLiteral("-d"), QStringLiteral("prueba")});
    if (lpadmin.exitCode() != 0) motivo_ = QStringLiteral("lpadmin: ") + QString::fromUtf8(lpadmin.readAll());
  }
  ~CupsPrivado() {
    if (cupsd_.state() != QProcess::NotRunning) {
      cupsd_.terminate();
      if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
      cupsd_.waitForFinished(5000);
    }
    if (!socket_.isEmpty()) {
      if (anterior_.isEmpty()) qunsetenv("CUPS_SERVER");
      else qputenv("CUPS_SERVER", anterior_);
    }
  }
  const QString& motivoParaOmitir() const { return motivo_; }
  QString salida() const { return dir_.filePath(QStringLiteral("salida/impreso.pdf")); }
  QString registro() const { return leer(QStringLiteral("logs/error_log")); }

 private:
  void escribir(const QString& nombre, const QString& texto) {
    QFile f(dir_.filePath(nombre));
    f.open(QIODevice::WriteOnly);
    f.write(texto.toUtf8());
  }
  QString leer(const QString& nombre) const {
    QFile f(dir_.filePath(nombre));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QTemporaryDir dir_;
  QString socket_;
  QProcess cupsd_;
  QByteArray anterior_;
  QString motivo_;
};

class Impresion : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cups = new CupsPrivado; }
  static void TearDownTestSuite() {
    delete cups;
    cups = nullptr;
  }
  void SetUp() override {
    if (!cups->motivoParaOmitir().isEmpty()) GTEST_SKIP() << cups->motivoParaOmitir().toStdString();
    pruebas::datosDeMuestra(*proveedor, pruebas::filasMuestra(60));
    ASSERT_TRUE(pruebas::cargarMuestra(motor, proveedor));
    motor.setTitulo(QStringLiteral("Listado de documentos"));
    motor.setDestino(MotorInforme::kDestinoImpresora);
  }
  ImpresoraCups::EstadoTrabajo esperar(int trabajo) {
    QElapsedTimer t;
    t.start();
    auto e = ImpresoraCups::estadoTrabajo(QStringLiteral("prueba"), trabajo);
    while ((e == ImpresoraCups::EstadoTrabajo::Pendiente || e == ImpresoraCups::EstadoTrabajo::Imprimiendo) &&
           t.elapsed() < 60000) {
      QThread::msleep(100);
      e = ImpresoraCups::estadoTrabajo(QStringLiteral("prueba"), trabajo);
    }
    return e;
  }

  static CupsPrivado* cups;
  std::shared_ptr<pruebas::ProveedorPrueba> proveedor = std::make_shared<pruebas::ProveedorPrueba>();
  MotorInforme motor;
};
CupsPrivado* Impresion::cups = nullptr;

TEST_F(Impresion, LaColaRecibeLasPaginasConLasCopiasPedidas) {
  EXPECT_TRUE(ImpresoraCups::impresoras().contains(QStringLiteral("prueba")));
  EXPECT_EQ(ImpresoraCups::predeterminada(), QStringLiteral("prueba"));
  for (const QString& impresora : {QStringLiteral("prueba"), QString()}) {  // by name, and the default queue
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
    QStringList orden;
    static const QRegularExpression pie(QStringLiteral("Página (\\d+) de (\\d+)"));
    auto it = pie.globalMatch(pruebas::textoPdf(cups->salida()));
    while (it.hasNext()) orden << it.next().captured(1);
    QStringList esperado;
    for (int copia = 0; copia < 2; ++copia)
      for (int p = 1; p <= paginas; ++p) esperado << QString::number(p);
    EXPECT_EQ(orden, esperado);
  }
}

TEST_F(Impresion, UnaImpresoraQueNoExisteOUnaImpresionCanceladaNoMandanNada) {
  motor.setImpresora(QStringLiteral("no_instalada"));
  EXPECT_FALSE(motor.iniciar());
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoFallido);
  EXPECT_EQ(motor.error().numero, kErrorImpresora);
  EXPECT_EQ(motor.error().texto(), QStringLiteral("510][Impresora]La impresora \"no_instalada\" no está instalada"));

  motor.setImpresora(QStringLiteral("prueba"));
  int vistas = 0;
  EXPECT_FALSE(motor.iniciar([&](int pagina, int) { return ++vistas, pagina < 1; }));
  EXPECT_EQ(motor.estado(), MotorInforme::kEstadoCancelado);
  EXPECT_EQ(vistas, 2);
  EXPECT_EQ(motor.trabajoImpresion(), 0);

  motor.setDestino(7);
  EXPECT_FALSE(motor.iniciar());
  EXPECT_EQ(motor.error().numero, kErrorDestino);
}

}  // namespace
