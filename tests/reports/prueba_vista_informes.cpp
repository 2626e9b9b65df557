// The preview window and its bar, printing through the printing notice to a
// CUPS queue of the test's own (copies, pages, cancel, time limit), the
// print-options dialog, subreport queries from PROP_SUBREPORTES and the local
// copy of templates, all through the report runner as a window would use it.

#include "BaseInformes.h"

#include "platform/informes/ImpresoraCups.h"
#include "platform/informes/VistaInforme.h"
#include "platform_informes/CupsPrivado.h"
#include "reports/FrmImprimir.h"
#include "reports/frmOpcionesImpresion.h"
#include "reports/frmRptCartel.h"
#include "reports/frmRptContenedor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace Func_NalvoImpresion;
using informes::ImpresoraCups;
using pruebas::Ventana;

namespace {

const QString kPaginas = QStringLiteral("QMB_PruebaPaginas.rpt");

// Builds the expected page list as texts, the form in which paginasImpresas returns it.
QStringList numeros(std::initializer_list<int> l) {
  QStringList r;
  for (int n : l) r << QString::number(n);
  return r;
}

// Shared ground for the tests that run whole reports: one CUPS queue for the suite and a fresh
// calling window for each test. Reports run inside the base class's installation.
class VistaInformes : public pruebas::BaseInformes {
 protected:
  static void SetUpTestSuite() {
    BaseInformes::SetUpTestSuite();
    cups = new pruebas::CupsPrivado;
  }
  static void TearDownTestSuite() {
    // Goes before the base teardown, the reverse of the setup order; the pointer is cleared so
    // nothing keeps a deleted queue.
    delete cups;
    cups = nullptr;
    BaseInformes::TearDownTestSuite();
  }
  void TearDown() override {
    // The limit is static and outlives a test, so the 1500 ms set by the cancel test must not
    // reach the next one.
    frmRptCartel::FijarLimite(std::chrono::milliseconds(0));
    BaseInformes::TearDown();
  }
  // Tests that print call this first and skip, giving the reason, when the queue could not be had.
  bool sinCups() const { return !cups->motivoParaOmitir().isEmpty(); }

  // The running report's preview window.
  static frmRptContenedor& vista(QDialog& d) { return static_cast<frmRptContenedor&>(d); }

  // One object for the suite, so a queue left stopped by one test would hold up the jobs of the
  // next.
  static inline pruebas::CupsPrivado* cups = nullptr;
  // Stands for the window that asks for the report; tests look at whether it and its buttons are
  // enabled during and after the run.
  Ventana llamante{QStringLiteral("frmListado"), {QStringLiteral("CmdImprimir"), QStringLiteral("CmdCerrar")}};
};

TEST(VistaPrevia, ElTextoDelZoomDaSuNivel) {
  // Levels 1 and 2 mean page width and whole page, so a typed "1" or "2" selects those modes too.
  // Text without a number gives 0, and a number too large is held at 32767.
  const std::pair<const char*, int> casos[] = {
      {"75 %", 75},  {"100 %", 100}, {"Ancho de página", 1}, {"Toda la página", 2}, {"1", 1},
      {"2", 2},      {"15", 15},     {"150", 150},           {"abc", 0},            {"", 0},
      {"%", 0},      {"99999999", 32767}};
  for (const auto& [texto, nivel] : casos)
    EXPECT_EQ(frmRptContenedor::NivelZoom(QString::fromUtf8(texto)), nivel) << texto;
  EXPECT_EQ(frmRptContenedor::EliminarCaracter(QStringLiteral("%1%0%"), u'%'), QStringLiteral("10"));
}

// The dialog object outlives its closing, so the caller can read the choices from it. The scripts
// in guionesModales are taken in order, one for each modal dialog that opens.
TEST(VistaPrevia, LasOpcionesDeImpresionSeLeenDespuesDeCerrarElDialogo) {
  pruebas::GuionInteraccion guion;
  FrmImprimir f;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Imprimir"));
  EXPECT_TRUE(f.Option1->isChecked());
  f.Option1->setText(QStringLiteral("Reporte"));
  f.Option2->setText(QStringLiteral("Documento de Ingreso"));
  f.CheckObs->setVisible(false);
  guion->guionesModales.push_back([](QDialog& d) {
    auto& v = static_cast<FrmImprimir&>(d);
    v.show();
    QTest::mouseClick(v.Option2, Qt::LeftButton);
    QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
    return d.result();
  });
  // Returns only when the script has closed the dialog; 0 in Aceptar_Cancelar means the user chose
  // to print.
  f.Mostrar();
  EXPECT_EQ(f.Aceptar_Cancelar, 0);
  EXPECT_FALSE(f.isVisible());
  // Clicking Option2 cleared this one, as the two radio buttons exclude each other.
  EXPECT_FALSE(f.Option1->isChecked());
  EXPECT_EQ(f.Option1->text(), QStringLiteral("Reporte"));

  // The close box and "&Cancelar" both leave 1; the choices stay.
  guion->guionesModales.push_back([](QDialog& d) {
    d.show();
    d.close();
    return d.result();
  });
  guion->guionesModales.push_back([](QDialog& d) {
    d.show();
    QTest::mouseClick(static_cast<FrmImprimir&>(d).Command1, Qt::LeftButton);
    return d.result();
  });
  // The first pass uses the close box script and the second the cancel button. Option2 is still
  // checked from the first showing, since Mostrar does not reset the choices.
  for (int i = 0; i < 2; ++i) {
    f.Mostrar();
    EXPECT_EQ(f.Aceptar_Cancelar, 1) << i;
    EXPECT_TRUE(f.Option2->isChecked());
  }
}

TEST_F(VistaInformes, LaBarraMuevePaginasHaceZoomYExportaAPdf) {
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  // The answer to the file dialog has no extension; the export is expected to add ".pdf", the name
  // looked for at the end.
  guion->respuestasArchivo = {dir.filePath(QStringLiteral("exportado"))};
  // Set at the end of the script. Without it, a preview that never opened would skip the checks
  // inside and go unnoticed there.
  bool visto = false;
  guion->guionesModales.push_back([&](QDialog& d) {
    frmRptContenedor& v = vista(d);
    v.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
    informes::VistaInforme* hoja = v.findChild<informes::VistaInforme*>();
    EXPECT_TRUE(hoja);
    // An ASSERT macro cannot be used in a lambda that returns a value, so the script leaves by
    // hand; visto then stays false.
    if (!hoja) return int(QDialog::Rejected);
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Listado de páginas"));
    // The caller's zoom, shown in the box too.
    EXPECT_EQ(hoja->zoom(), 73);
    EXPECT_EQ(v.Combo1->currentText(), QStringLiteral("73 %"));

    // From page 1 the clicks lead to 2, 4, 3 and 1; the last one, back from the first page, must
    // stay on 1.
    const std::pair<QPushButton*, const char*> pasos[] = {
        {v.CmdSiguiente, "Página:2 de 4"}, {v.CmdUltimo, "Página:4 de 4"},   {v.CmdAnterior, "Página:3 de 4"},
        {v.CmdPrimero, "Página:1 de 4"},   {v.CmdAnterior, "Página:1 de 4"}};
    // The count is exact once the view has laid out every page.
    while (!hoja->maquetado()) QCoreApplication::processEvents();
    EXPECT_EQ(v.lbPagina->text(), QString::fromUtf8("Página:1 de 4"));
    for (const auto& [boton, texto] : pasos) {
      QTest::mouseClick(boton, Qt::LeftButton);
      EXPECT_EQ(v.lbPagina->text(), QString::fromUtf8(texto)) << boton->objectName().toStdString();
    }
    // The keys of the page move the counter as well.
    QTest::keyClick(hoja, Qt::Key_PageDown);
    EXPECT_EQ(v.lbPagina->text(), QString::fromUtf8("Página:2 de 4"));

    v.Combo1->setCurrentIndex(1);
    EXPECT_EQ(hoja->zoom(), 75);
    v.Combo1->setCurrentIndex(v.Combo1->findText(QString::fromUtf8("Toda la página")));
    EXPECT_EQ(hoja->zoom(), informes::VistaInforme::kPaginaEntera);
    v.Combo1->lineEdit()->selectAll();
    // Keys arrive one at a time and no Enter follows, so the box holds "1" and "15" before "150".
    // NivelZoom reads those as page width and 15, and only the last text decides the level
    // checked.
    QTest::keyClicks(v.Combo1->lineEdit(), QStringLiteral("150"));
    EXPECT_EQ(hoja->zoom(), 150);

    // Opens the file dialog, which takes its answer from respuestasArchivo.
    QTest::mouseClick(v.CmdGrabar, Qt::LeftButton);
    QTest::mouseClick(v.CmdCerrar, Qt::LeftButton);
    visto = true;
    return d.result();
  });
  RPT_Inicializar(false);
  // Blocks until the script closes the preview, so the checks below see the finished run. The 73
  // is the starting zoom read back in the script.
  RPT_ImprimirReporte(&llamante.w, nullptr, QString::fromUtf8("Listado de páginas"), kPaginas, nullptr, 73);
  EXPECT_TRUE(visto);
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  const QString pdf = dir.filePath(QStringLiteral("exportado.pdf"));
  EXPECT_EQ(pruebas::paginasImpresas(pdf), numeros({1, 2, 3, 4}));
  EXPECT_TRUE(pruebas::textoPdf(pdf).contains(QStringLiteral("Fila 150")));
}

TEST_F(VistaInformes, AUnaColaDeCupsDosCopiasSalenIntercaladasDesdeElTrabajoYDesdeLaVista) {
  if (sinCups()) GTEST_SKIP() << cups->motivoParaOmitir().toStdString();
  pruebas::GuionInteraccion guion;
  // An old output file would let the page check pass without anything being printed.
  QFile::remove(cups->salida());
  RPT_Inicializar(false);
  // Destination 1 sends the job straight to the printer, so no script is queued for a preview.
  RPT_SetDestino(1);
  RPT_SetCopias(2);
  RPT_ImprimirReporte(&llamante.w, nullptr, QString::fromUtf8("Páginas"), kPaginas, nullptr, 1, 0,
                      QStringLiteral("prueba"));
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString() << cups->registro().toStdString();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  // Collated copies come as 1 2 3 4 1 2 3 4; uncollated ones would be 1 1 2 2 and so on.
  EXPECT_EQ(pruebas::paginasImpresas(cups->salida()), numeros({1, 2, 3, 4, 1, 2, 3, 4}));
  EXPECT_TRUE(llamante.habilitado(QStringLiteral("CmdImprimir")));

  // From the preview: the printer, copies and pages chosen in the dialog.
  QFile::remove(cups->salida());
  QStringList impresoras;
  // The click on CmdImprimir opens the options dialog inside this script. The second script
  // therefore runs to its end before CmdCerrar is clicked, and the order of the two push_back
  // calls must follow that nesting.
  guion->guionesModales.push_back([&](QDialog& d) {
    frmRptContenedor& v = vista(d);
    v.show();
    QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
    QTest::mouseClick(v.CmdCerrar, Qt::LeftButton);
    return d.result();
  });
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& o = static_cast<frmOpcionesImpresion&>(d);
    o.show();
    for (int i = 0; i < o.CboImpresora->count(); ++i) impresoras << o.CboImpresora->itemText(i);
    EXPECT_EQ(o.Impresora(), QStringLiteral("prueba"));  // the server's default
    o.NbxCopias->setValue(2);
    QTest::mouseClick(o.OptPaginas, Qt::LeftButton);
    // The upper page is set first, so 2 already lies below it when the lower page is entered.
    o.NbxHasta->setValue(3);
    o.NbxDesde->setValue(2);
    QTest::mouseClick(o.CmdImprimir, Qt::LeftButton);
    return d.result();
  });
  // Starting afresh also drops the destination 1 of the first run: this report opens the preview
  // without another RPT_SetDestino.
  RPT_Inicializar(false);
  RPT_ImprimirReporte(&llamante.w, nullptr, QString::fromUtf8("Páginas"), kPaginas);
  EXPECT_EQ(impresoras, QStringList{QStringLiteral("prueba")});
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  // Pages 2 to 3, twice and collated, which shows that both the range and the copies of the dialog
  // reached the queue.
  EXPECT_EQ(pruebas::paginasImpresas(cups->salida()), numeros({2, 3, 2, 3}));
}

TEST_F(VistaInformes, UnaImpresionCanceladaOQueNoTerminaATiempoDejaElProgramaUsable) {
  if (sinCups()) GTEST_SKIP() << cups->motivoParaOmitir().toStdString();
  // A stopped queue: the job waits there as behind a busy printer.
  ASSERT_TRUE(cups->detenerCola());
  pruebas::GuionInteraccion guion;
  // The user cancels once the job waits in the queue.
  bool visto = false;
  // RPT_ImprimirReporte does not return while the job waits, so the user's part is played by a
  // timer that fires inside its event loop every 50 ms.
  QTimer usuario;
  usuario.setInterval(50);
  QObject::connect(&usuario, &QTimer::timeout, [&] {
    // No job number yet means the queue has not taken the job; cancelling now would not test a
    // waiting one.
    if (RptActivo().trabajoImpresion() <= 0) return;
    frmRptCartel* cartel = nullptr;
    // The notice is created by the report runner, so it has to be found among the visible
    // top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<frmRptCartel*>(w); c && c->isVisible()) cartel = c;
    if (!cartel) return;
    // Stopped before the click, so the cancel is made once and the later run is left to its time
    // limit.
    usuario.stop();
    visto = true;
    EXPECT_EQ(cartel->lblLabels[1]->text(), QString::fromUtf8("Páginas"));
    // The caller is locked while the notice is up and must be usable again after the cancel, as
    // checked below.
    EXPECT_FALSE(llamante.w.isEnabled());
    QTest::mouseClick(cartel->CmdCancelar, Qt::LeftButton);
  });
  usuario.start();
  RPT_Inicializar(false);
  RPT_SetDestino(1);
  RPT_ImprimirReporte(&llamante.w, nullptr, QString::fromUtf8("Páginas"), kPaginas, nullptr, 1, 0,
                      QStringLiteral("prueba"));
  EXPECT_TRUE(visto);
  EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8("El usuario canceló la impresión")});
  EXPECT_TRUE(HuboErrorReporte());
  // The active report keeps its job number after the run ends, so the server can still be asked
  // how the job finished.
  EXPECT_EQ(ImpresoraCups::estadoTrabajo(QStringLiteral("prueba"), RptActivo().trabajoImpresion()),
            ImpresoraCups::EstadoTrabajo::Cancelado);
  EXPECT_TRUE(pruebas::textoCarpeta(carpetaLogs(QStringLiteral("Errores Rpt"))).contains(QString::fromUtf8("canceló")));
  EXPECT_TRUE(llamante.w.isEnabled());
  EXPECT_TRUE(llamante.habilitado(QStringLiteral("CmdImprimir")));

  // Past the time limit the job is cancelled and the failure told.
  frmRptCartel::FijarLimite(std::chrono::milliseconds(1500));
  // Clears the cancel message of the first run; the check below expects exactly one text.
  guion->registros.clear();
  RPT_Inicializar(false);
  RPT_SetDestino(1);
  // Nobody cancels this time and the queue is still stopped, so only the limit of 1500 ms, told as
  // 1.5 seconds, can end the wait.
  RPT_ImprimirReporte(&llamante.w, nullptr, QString::fromUtf8("Páginas"), kPaginas, nullptr, 1, 0,
                      QStringLiteral("prueba"));
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("No se pudo emitir el informe"))) << guion->textos()[0].toStdString();
  EXPECT_TRUE(guion->textos()[0].contains(QString::fromUtf8("superó el tiempo límite de 1.5 segundos")))
      << guion->textos()[0].toStdString();
  // A slow machine may reach the limit before the queue took the job.
  if (RptActivo().trabajoImpresion() > 0) {
    EXPECT_EQ(ImpresoraCups::estadoTrabajo(QStringLiteral("prueba"), RptActivo().trabajoImpresion()),
              ImpresoraCups::EstadoTrabajo::Cancelado);
  }
  // The queue belongs to the whole suite and must be running again for other tests.
  ASSERT_TRUE(cups->reanudarCola());

  // The program goes on: the next report shows.
  bool mostrado = false;
  // Finding the view inside the dialog shows that a real preview came up, after one cancelled and
  // one timed-out job.
  guion->guionesModales.push_back([&](QDialog& d) {
    mostrado = vista(d).findChild<informes::VistaInforme*>() != nullptr;
    return int(QDialog::Accepted);
  });
  RPT_Inicializar(false);
  RPT_ImprimirReporte(&llamante.w, nullptr, QString::fromUtf8("Páginas"), kPaginas);
  EXPECT_TRUE(mostrado);
  EXPECT_FALSE(HuboErrorReporte());
}

TEST_F(VistaInformes, LasConsultasDeSubinformesVienenDePropSubreportesYElLogoDeSuPlantilla) {
  // Puts the Dov templates into the test's installation, where the report looks for its logo
  // subreport.
  pruebas::copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports/Dov"),
                       instalacion.path() + QStringLiteral("/Dov"));
  pruebas::GuionInteraccion guion;
  QTemporaryDir dir;
  // Runs the subreport template once and returns the path of its PDF. The export happens inside
  // the modal script, while the report is still the active one.
  auto emitir = [&](const QString& nombre) {
    const QString pdf = dir.filePath(nombre);
    guion->guionesModales.push_back([&, pdf](QDialog&) {
      EXPECT_TRUE(RptActivo().exportarPdf(pdf)) << RptActivo().error().texto().toStdString();
      return int(QDialog::Accepted);
    });
    RPT_Inicializar(false);
    RPT_ImprimirReporte(&llamante.w, nullptr, QStringLiteral("Subinformes"), QStringLiteral("QMB_PruebaSubinformes.rpt"));
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    return pdf;
  };
  // Run before the rows are inserted, so the detail text comes from the query within the template.
  const QString propia = emitir(QStringLiteral("propia.pdf"));
  EXPECT_TRUE(pruebas::textoPdf(propia).contains(QStringLiteral("Origen: de la plantilla")));

  // The names are stored in capitals although the template file is in mixed case, so the match
  // must ignore case. The logo row returns NULL on purpose: if it were used, the page would have
  // no image.
  comoAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.prop_subreportes (nom_rpt, nom_subrpt, query) VALUES "
      "('QMB_PRUEBASUBINFORMES.RPT', 'DETALLE', 'SELECT ''de la tabla'' AS origen'),"
      "('QMB_PRUEBASUBINFORMES.RPT', 'DOV_LOGOMUNI.RPT - 01', 'SELECT NULL::bytea AS logo')"));
  const QString deTabla = emitir(QStringLiteral("tabla.pdf"));
  const QString texto = pruebas::textoPdf(deTabla);
  EXPECT_TRUE(texto.contains(QStringLiteral("Origen: de la tabla"))) << texto.toStdString();
  // The logo keeps the query of its own template, under either name.
  const QString imagenes = pruebas::ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), deTabla});
  // Matches a row of the pdfimages list whose first column, the page, is 1 and whose type is
  // "image", such as "   1     0 image". The heading lines do not fit the pattern.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\s+1\\s+\\d+\\s+image"), QRegularExpression::MultilineOption)
                  .match(imagenes)
                  .hasMatch())
      << imagenes.toStdString();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  // Removes the rows so a later run of this template finds its own queries again.
  comoAdmin(QStringLiteral("DELETE FROM owner_nalvo.prop_subreportes WHERE nom_rpt = 'QMB_PRUEBASUBINFORMES.RPT'"));
}

TEST_F(VistaInformes, LaSegundaCorridaDeUnaPlantillaNoLaVuelveACopiar) {
  QTemporaryDir cache;
  // Kept to be put back at the end, since the variable belongs to the whole process.
  const QByteArray anterior = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
  ModoDesarrollo = false;
  const QString relativa = QStringLiteral("Quimbalda/Reportes/Formato60/") + kPaginas;
  const QString local = cache.path() + QStringLiteral("/quimbalda/") + relativa;
  // Makes only the folder; the template itself is still absent, so the first run has to copy it.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(local).path()));
  pruebas::GuionInteraccion guion;
  QString abierta;
  // Runs the report and notes, while it is open, which template file it was read from.
  auto correr = [&] {
    guion->guionesModales.push_back([&](QDialog&) {
      abierta = RptActivo().archivoPlantilla();
      return int(QDialog::Accepted);
    });
    RPT_Inicializar(false);
    RPT_ImprimirReporte(&llamante.w, nullptr, QString::fromUtf8("Páginas"), kPaginas);
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  };
  // Gives the inode of the local copy, or 0 if there is none. A fresh copy is expected to be a new
  // file with another inode, which tells it apart even when the content is the same.
  auto nodo = [&] {
    struct stat s {};
    return stat(local.toLocal8Bit().constData(), &s) == 0 ? s.st_ino : ino_t(0);
  };
  correr();
  EXPECT_EQ(abierta, local);
  const ino_t primera = nodo();
  // With no file both readings would be 0, and the comparison after the second run would pass for
  // nothing.
  ASSERT_NE(primera, ino_t(0));
  correr();
  EXPECT_EQ(nodo(), primera);  // the same file: not copied again

  // A changed server copy is copied once more.
  const QString servidor = instalacion.path() + u'/' + relativa;
  QFile f(servidor);
  // Appending changes both the size and the modification time of the server's template.
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("\n# cambiada\n");
  f.close();
  correr();
  EXPECT_NE(nodo(), primera);
  // A new inode alone would not show that the copy is complete, so its size must also equal that
  // of the changed template.
  EXPECT_EQ(QFileInfo(local).size(), QFileInfo(servidor).size());
  qputenv("XDG_CACHE_HOME", anterior);
}

}  // namespace
