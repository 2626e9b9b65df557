// The report runner against the real server: the job's formulas, sort fields
// and destination, the template lookup, the run to the preview window (saved
// to PDF from there), the logs, the failure messages and the calling windows
// given back.

#include "reports/Func_NalvoImpresion.h"

#include "access/frmInicio.h"
#include "forms/ClaseForm.h"
#include "platform/Formularios.h"
#include "platform/informes/MotorInforme.h"
#include "platform/informes/VistaInforme.h"
#include "platform_informes/ApoyoInformes.h"
#include "startup/BaseMensajes.h"
#include "startup/Globales.h"

#include <QDialog>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QPushButton>

using namespace Func_NalvoImpresion;

namespace {

// A window with the standard buttons the runner knows.
struct Ventana {
  QWidget w;
  std::map<QString, QPushButton*> botones;
  // Names the window and its buttons before registering it, since the runner recognises both by
  // object name. The buttons are children of w and are destroyed with it.
  Ventana(const QString& nombre, const QStringList& conBotones) {
    w.setObjectName(nombre);
    for (const QString& b : conBotones) {
      botones[b] = new QPushButton(&w);
      botones[b]->setObjectName(b);
    }
    plataforma::registrarFormulario(w);
  }
  // Uses at() so that a mistyped name throws; the [] operator would insert a null pointer and then
  // follow it. In Qt a button also counts as disabled while its window is, so true here means that
  // both are enabled.
  bool habilitado(const QString& b) { return botones.at(b)->isEnabled(); }
};

// Copies a folder with its subfolders. What follows origen in each path is added to destino: with
// origen "/a/plantillas", the file "/a/plantillas/Dov/x.rpt" gives "/Dov/x.rpt". Neither argument
// should end in a slash.
void copiarArbol(const QString& origen, const QString& destino) {
  QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    const QString d = destino + f.mid(origen.size());
    // QFile::copy does not create folders, so the file's folder is made first. Nor does it
    // overwrite: a file already at the destination stays as it was.
    QDir().mkpath(QFileInfo(d).path());
    QFile::copy(f, d);
  }
}

// Joins the contents of the files directly inside a folder, so a test can look for a text in the
// logs without knowing the file names. A missing folder gives an empty text, and a file that
// cannot be opened is passed over.
QString textoCarpeta(const QString& carpeta) {
  QString t;
  QDirIterator it(carpeta, QDir::Files);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly)) t += QString::fromUtf8(f.readAll());
  }
  return t;
}

}  // namespace

class EjecutorInformes : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    // A fatal failure in the base SetUp only ends that function, so it has to be asked about here
    // before going on.
    if (HasFatalFailure()) return;
    copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/tests/reports/plantillas"), instalacion.path());
    RptOrganismo = QStringLiteral("Municipalidad de");
    // The apostrophe is there on purpose: it makes the municipality's formula go through the
    // doubling of quotes.
    RptNombreOrg = QStringLiteral("Villa O'Brien");
  }
  // The active job's formulas in the order they were added. The tests rely on the first two being
  // the municipality and the date.
  QStringList formulas() {
    QStringList l;
    for (int i = 0; i < ContadorFormulas(); ++i) l << RptActivo().formula(i);
    return l;
  }
};

TEST_F(EjecutorInformes, ElTrabajoEmpiezaConMunicipalidadFechaYHoraAPedido) {
  RPT_Inicializar(false);
  ASSERT_EQ(ContadorFormulas(), 2);
  // The apostrophe in the name is doubled, because a single one would close the formula's text.
  EXPECT_EQ(formulas()[0], QStringLiteral("municipalidad='Municipalidad de Villa O''Brien'"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^fecha='\\d\\d/\\d\\d/\\d{4}'$")).match(formulas()[1]).hasMatch());
  RPT_Inicializar(true);
  // Three and not five: each start of a job begins the list again, and asking for the time adds
  // one to the usual two.
  ASSERT_EQ(ContadorFormulas(), 3);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^hora='\\d\\d:\\d\\d'$")).match(formulas()[2]).hasMatch());
  EXPECT_EQ(RptActivo().destino(), 0);
  RPT_SetDestino(1);
  // A destination the runner does not know is ignored, and the 1 set just before stays.
  RPT_SetDestino(7);
  EXPECT_EQ(RptActivo().destino(), 1);
}

// The filter text carries a 17-character heading, "Filtro aplicado: ", and is cut in pieces of
// 220. With 500 characters it makes 517, that is 220, 220 and 77. With 950 it makes 967, and four
// full pieces are sent, the most there are. An empty filter gives one fixed text of 25.
TEST_F(EjecutorInformes, ElFiltroSeCortaEnTramosDe220YElOrdenVaAlFinal) {
  struct Caso {
    int largo;
    std::vector<int> tramos;  // lengths of the quoted pieces
  };
  for (const Caso& c : {Caso{0, {25}}, Caso{500, {220, 220, 77}}, Caso{950, {220, 220, 220, 220}}}) {
    pruebas::GuionInteraccion guion;
    RPT_Inicializar(false);
    RPT_SetFiltroYOrden(QString(c.largo, u'x'), QString());
    // Skips the municipality and the date, which the start of the job has already added.
    const QStringList f = formulas().mid(2);
    // One more than the pieces, for the order formula, which comes after them.
    ASSERT_EQ(f.size(), int(c.tramos.size()) + 1) << c.largo;
    for (int i = 0; i < int(c.tramos.size()); ++i) {
      EXPECT_TRUE(f[i].startsWith(QStringLiteral("filtro%1='").arg(i + 1)));
      // Takes away the ten characters around the piece: the name with its one-digit number, the
      // equals sign and the two quotes.
      EXPECT_EQ(f[i].size() - QStringLiteral("filtroN=''").size(), c.tramos[i]) << c.largo << " tramo " << i;
    }
    EXPECT_EQ(f.last(), QStringLiteral("Orden1= chr(13)+'Orden Aplicado : Ninguno'"));
    EXPECT_TRUE(guion->textos().isEmpty());
  }
  // A line break becomes the separator given, and the apostrophe inside is doubled.
  EXPECT_EQ(RPT_EntrecomillarFormula(QStringLiteral("a\r\nb'c"), QStringLiteral(" - ")), QStringLiteral("'a - b''c'"));

  pruebas::GuionInteraccion guion;
  RPT_Inicializar(false);
  // With the heading, 984 characters make 1001, one over the limit of 1000.
  RPT_SetFiltroYOrden(QString(984, u'x'), QStringLiteral("Número"));
  // A filter that is too long adds nothing, not even the order, and leaves the job usable: the
  // next call adds both formulas to it.
  EXPECT_EQ(ContadorFormulas(), 2);
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("supera los 1000")));
  RPT_SetFiltroYOrden(QStringLiteral("Ejercicio 2024"), QStringLiteral("Número"));
  EXPECT_EQ(formulas().mid(2), (QStringList{QStringLiteral("filtro1='Filtro aplicado: Ejercicio 2024'"),
                                            QString::fromUtf8("Orden1= chr(13)+'Orden aplicado: Número'")}));
}

TEST_F(EjecutorInformes, LosCamposDeOrdenMalEscritosSeRechazanConSuMensaje) {
  pruebas::GuionInteraccion guion;
  RPT_Inicializar(false);
  // The first two are well written and are counted. "T.F" lacks both sign and braces and gets the
  // message about the sign, which shows that the sign is looked at first. "+T.F" has no braces and
  // "+{T.F" does not close them, so both get the other message.
  for (const char* c : {"+{T.F}", "-{T.F}", "T.F", "+T.F", "+{T.F"}) RPT_SetOrdenCampos(QString::fromLatin1(c));
  EXPECT_EQ(ContadorOrden(), 2);
  ASSERT_EQ(guion->textos().size(), 3);
  EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("signo + o -")));
  EXPECT_TRUE(guion->textos()[1].contains(QStringLiteral("contener llaves")));
  EXPECT_TRUE(guion->textos()[2].contains(QStringLiteral("contener llaves")));
}

TEST_F(EjecutorInformes, LaPlantillaSeBuscaPorElPrefijoDelSistema) {
  // The prefix decides the folder whatever its case, as "qmb_" shows. A name too short to have a
  // prefix, such as "Q", falls to Dov.
  for (auto [nombre, carpeta] : {std::pair{"qmb_ctasbancbenef.rpt", "Quimbalda"}, {"QMB_din.rpt", "Quimbalda"},
                                 {"HOL_Rec_Orig.rpt", "Presupuesto"}, {"LUP_x.rpt", "Contabilidad"},
                                 {"DOV_Parametrica_ALF.rpt", "Dov"}, {"Q", "Dov"}})
    EXPECT_EQ(CarpetaDeSistema(QString::fromLatin1(nombre)), QString::fromLatin1(carpeta)) << nombre;

  const UbicacionPlantilla propia = BuscarPlantilla(QStringLiteral("qmb_pruebaejecutor.RPT"));
  // The path returned has the file's real spelling and not the one asked for.
  EXPECT_TRUE(propia.ruta.endsWith(QStringLiteral("Quimbalda/Reportes/Formato60/QMB_PruebaEjecutor.rpt")));
  EXPECT_TRUE(propia.enCarpetaPropia);
  const UbicacionPlantilla dov = BuscarPlantilla(QStringLiteral("QMB_SoloDov.rpt"));
  EXPECT_TRUE(dov.ruta.endsWith(QStringLiteral("Dov/Reportes/Formato60/QMB_SoloDov.rpt")));
  // The template is not in its prefix's folder and is found in Dov. The flag records this, and the
  // message of a failed report depends on it.
  EXPECT_FALSE(dov.enCarpetaPropia);
  EXPECT_TRUE(BuscarPlantilla(QStringLiteral("QMB_NoExiste.rpt")).ruta.isEmpty());
  // A name with folders in it finds nothing, even when it ends in a template that exists.
  EXPECT_TRUE(BuscarPlantilla(QStringLiteral("../Quimbalda/Reportes/Formato60/QMB_PruebaEjecutor.rpt")).ruta.isEmpty());
}

TEST_F(EjecutorInformes, UnaPlantillaQueSoloTieneLaCopiaLocalSeUsa) {
  QTemporaryDir cache;
  const QByteArray cacheAnterior = qgetenv("XDG_CACHE_HOME");
  // Points the cache at a temporary folder before the lookup, so the user's own cache is neither
  // read nor written. The former value is put back at the end.
  qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
  ModoDesarrollo = false;
  const QString carpeta = cache.path() + QStringLiteral("/quimbalda/Quimbalda/Reportes/Formato85/");
  ASSERT_TRUE(QDir().mkpath(carpeta));
  // The template is copied under a name that the installation folder does not have, so only the
  // local copy can answer for it.
  ASSERT_TRUE(QFile::copy(RutaInstalacion + QStringLiteral("Quimbalda/Reportes/Formato60/QMB_PruebaEjecutor.rpt"),
                          carpeta + QStringLiteral("QMB_SoloLocal.rpt")));
  const UbicacionPlantilla u = BuscarPlantilla(QStringLiteral("qmb_sololocal.rpt"));
  EXPECT_EQ(u.ruta, carpeta + QStringLiteral("QMB_SoloLocal.rpt"));
  EXPECT_TRUE(u.enCarpetaPropia);

  pruebas::GuionInteraccion guion;
  // Shows that the preview was really opened: without it, a run that did nothing and reported no
  // error would pass.
  bool mostrado = false;
  guion->guionesModales.push_back([&](QDialog&) {
    mostrado = true;
    return int(QDialog::Accepted);
  });
  RPT_Inicializar(false);
  RPT_ImprimirReporte(nullptr, nullptr, QStringLiteral("Local"), QStringLiteral("QMB_SoloLocal.rpt"));
  EXPECT_TRUE(mostrado);
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  qputenv("XDG_CACHE_HOME", cacheAnterior);
}

TEST_F(EjecutorInformes, ElInformeSeVeEnLaVentanaConSusFormulasYLasVentanasVuelven) {
  Ventana generica(QStringLiteral("frmRptGenerico"), {QStringLiteral("CmdImprimir"), QStringLiteral("CmdFiltrar"),
                                                       QStringLiteral("CmdOrden")});
  Ventana filtro(QStringLiteral("frmFiltro"), {});
  Ventana llamante(QStringLiteral("frmListado"),
                   {QStringLiteral("CmdAceptar"), QStringLiteral("CmdCancelar"), QStringLiteral("CmdCerrar")});
  // Disabled before the job starts, to check that the runner gives each button back the state it
  // had and does not simply enable them all.
  llamante.botones[QStringLiteral("CmdCancelar")]->setEnabled(false);

  pruebas::GuionInteraccion guion;
  // Starting the job is enough to disable the registered windows, before anything is printed. They
  // stay so until the report ends.
  RPT_Inicializar(false);
  EXPECT_FALSE(llamante.w.isEnabled());
  EXPECT_FALSE(filtro.w.isEnabled());
  EXPECT_FALSE(generica.w.isEnabled());
  EXPECT_FALSE(llamante.habilitado(QStringLiteral("CmdAceptar")));
  EXPECT_FALSE(llamante.habilitado(QStringLiteral("CmdCerrar")));
  EXPECT_FALSE(generica.habilitado(QStringLiteral("CmdFiltrar")));
  RPT_AgregarFormula(QStringLiteral("Ejercicio='Ejercicio: 2024'"));
  // Leaves out code 2, which is why "Msj 2" must be missing from the PDF, while the descending
  // order puts "Msj 3" before "Msj 1".
  RPT_SetFormulaSeleccion(QStringLiteral("{e.codigo_error} <> 2"));
  RPT_SetOrdenCampos(QStringLiteral("-{e.codigo_error}"));
  // The line break in the filter must appear in the listing as " - ".
  RPT_SetFiltroYOrden(QStringLiteral("Mensajes\r\nmenores a 10"), QStringLiteral("Código descendente"));

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
  bool enVentana = false;
  // Runs while the preview is open. It recognises the window by the view inside it and by its
  // title, checks that the caller is still disabled, and saves the PDF from the active report.
  guion->guionesModales.push_back([&](QDialog& d) {
    enVentana = d.findChild<informes::VistaInforme*>() != nullptr && d.windowTitle() == QStringLiteral("Impresión de Mensajes");
    EXPECT_FALSE(llamante.w.isEnabled());
    EXPECT_TRUE(RptActivo().exportarPdf(pdf)) << RptActivo().error().texto().toStdString();
    return int(QDialog::Accepted);
  });
  RPT_ImprimirReporte(&llamante.w, nullptr, QStringLiteral("Impresión de Mensajes"), QStringLiteral("QMB_PruebaEjecutor.rpt"));
  EXPECT_TRUE(enVentana);
  EXPECT_FALSE(HuboErrorReporte());
  EXPECT_EQ(UltimoReporte, QStringLiteral("QMB_PruebaEjecutor.rpt"));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();

  const QString texto = pruebas::textoPdf(pdf);
  for (const char* s : {"Municipalidad de Villa O'Brien", "Impresión de Mensajes - Ejercicio: 2024",
                        "Filtro aplicado: Mensajes - menores a 10", "Orden aplicado: Código descendente", "Msj 3",
                        "Msj 1"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("Msj 2")));
  EXPECT_LT(texto.indexOf(QStringLiteral("Msj 3")), texto.indexOf(QStringLiteral("Msj 1")));
  // The query that was run is written to the "Sql Rpt" log, and the table's name is enough to
  // recognise it there.
  EXPECT_TRUE(textoCarpeta(carpetaLogs(QStringLiteral("Sql Rpt"))).contains(QStringLiteral("errores_vb")));

  EXPECT_TRUE(llamante.w.isEnabled());
  EXPECT_TRUE(filtro.w.isEnabled());
  EXPECT_TRUE(generica.w.isEnabled());
  EXPECT_TRUE(llamante.habilitado(QStringLiteral("CmdAceptar")));
  // It was disabled before the report and must still be.
  EXPECT_FALSE(llamante.habilitado(QStringLiteral("CmdCancelar")));
  EXPECT_TRUE(llamante.habilitado(QStringLiteral("CmdCerrar")));
  for (const char* b : {"CmdImprimir", "CmdFiltrar", "CmdOrden"}) EXPECT_TRUE(generica.habilitado(QString::fromLatin1(b)));
}

TEST_F(EjecutorInformes, ConLaVentanaPrincipalArribaTodoVuelveAlTerminar) {
  frmInicio inicio;
  inicio.show();
  // A task window, opened over the main window as the launchers open them.
  auto* tarea = new QDialog(&inicio);
  tarea->setObjectName(QStringLiteral("frmTarea"));
  auto* imprimir = new QPushButton(tarea);
  imprimir->setObjectName(QStringLiteral("CmdImprimir"));
  plataforma::registrarFormulario(*tarea);
  tarea->show();

  pruebas::GuionInteraccion guion;
  bool deshabilitadas = false;
  guion->guionesModales.push_back([&](QDialog&) {
    // The state is noted inside the script, since both windows are enabled again by the time the
    // call returns.
    deshabilitadas = !inicio.isEnabled() && !tarea->isEnabled();
    return int(QDialog::Accepted);
  });
  RPT_Inicializar(false);
  RPT_ImprimirReporte(tarea, nullptr, QStringLiteral("Tarea"), QStringLiteral("QMB_PruebaEjecutor.rpt"));
  EXPECT_TRUE(deshabilitadas);
  EXPECT_TRUE(inicio.isEnabled());
  EXPECT_TRUE(tarea->isEnabled());
  // The button needs its own check: an enabled window may still hold a button that was disabled by
  // itself.
  EXPECT_TRUE(imprimir->isEnabled());
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
}

// Three ways to fail. QMB_Rota.rpt is found in its own folder and cannot be printed, so the
// message speaks only of that. The other two, one found only in Dov and one found nowhere, get the
// message that also allows for a template not found. In each case the error is logged and the
// caller is given back.
TEST_F(EjecutorInformes, UnaPlantillaQueFallaSeAnotaYSeAvisaConElMensajeDeSuCarpeta) {
  Ventana inicio(QStringLiteral("frmPosInicio"), {});
  Ventana llamante(QStringLiteral("frmRecibo"), {QStringLiteral("CmdImprimir"), QStringLiteral("CmdCerrar")});
  struct Caso {
    const char* plantilla;
    const char* mensaje;
  };
  for (const Caso& c : {Caso{"QMB_Rota.rpt", "No se pudo emitir el informe"},
                        Caso{"QMB_SoloDov.rpt", "No se encontró o no se pudo emitir"},
                        Caso{"QMB_NoExiste.rpt", "No se encontró o no se pudo emitir"}}) {
    // A new script for each case, so that the single message expected is that case's own.
    pruebas::GuionInteraccion guion;
    RPT_Inicializar(false);
    EXPECT_FALSE(inicio.w.isEnabled());
    RPT_ImprimirReporte(&llamante.w, nullptr, QStringLiteral("Recibo"), QString::fromLatin1(c.plantilla));
    EXPECT_TRUE(HuboErrorReporte());
    ASSERT_EQ(guion->textos().size(), 1) << c.plantilla;
    EXPECT_TRUE(guion->textos()[0].contains(QString::fromUtf8(c.mensaje))) << guion->textos()[0].toStdString();
    EXPECT_TRUE(guion->textos()[0].contains(QString::fromLatin1(c.plantilla)));
    // The logs keep the errors of earlier cases too, so the text looked for is the one of the last
    // failure.
    EXPECT_TRUE(textoCarpeta(carpetaLogs(QStringLiteral("Errores Rpt"))).contains(TextoErrorReporte()));
    EXPECT_TRUE(llamante.w.isEnabled());
    EXPECT_TRUE(llamante.habilitado(QStringLiteral("CmdImprimir")));
    EXPECT_TRUE(llamante.habilitado(QStringLiteral("CmdCerrar")));
    EXPECT_FALSE(inicio.w.isEnabled());  // the dispatcher is not the report's to give back
    // Enabled by hand so that the next round can check again that starting the job disables it.
    inicio.w.setEnabled(true);
  }
}

TEST_F(EjecutorInformes, AImpresoraNoSeAbreLaVistaYUnaImpresoraQueNoExisteSeAvisa) {
  Ventana llamante(QStringLiteral("frmCheques"), {QStringLiteral("CmdImprimir")});
  ClaseForm cl;
  pruebas::GuionInteraccion guion;
  RPT_Inicializar(false);
  // Destination 1 sends the report to a printer, so no preview script is prepared, and the check
  // on the records confirms that no modal window was opened.
  RPT_SetDestino(1);
  RPT_SetCopias(2);
  RPT_ImprimirReporte(&llamante.w, &cl, QStringLiteral("Cheques"), QStringLiteral("QMB_PruebaEjecutor.rpt"), nullptr, 1,
                      0, QStringLiteral("ImpresoraQueNoExiste"));
  // The form's count ends at 1 although the job asks for two copies, so it does not follow the
  // number of copies.
  EXPECT_EQ(cl.auCantImpres, 1);
  EXPECT_EQ(RptActivo().impresora(), QStringLiteral("ImpresoraQueNoExiste"));
  EXPECT_EQ(RptActivo().copias(), 2);
  for (const auto& r : guion->registros) EXPECT_NE(r.tipo, QStringLiteral("modal"));
  // A printer that does not exist counts as a failed report like any other: one message, the error
  // flag set and the caller's button given back.
  EXPECT_TRUE(HuboErrorReporte());
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("No se pudo emitir el informe")));
  EXPECT_TRUE(llamante.habilitado(QStringLiteral("CmdImprimir")));
}
