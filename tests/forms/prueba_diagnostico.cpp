// Diagnostics of task windows: the properties log, the summary box and the
// trace of windows left loaded when the program ends.

#include "forms/BaseFormularios.h"

#include "forms/DiagnosticoVentana.h"
#include "platform/Formularios.h"
#include "startup/DiagnosticoForms.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/Globales.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pruebas {
namespace {

// The code under test reads its paths and identity from globals, so the fixture sets them to known
// values. Every test gets its own temporary installation folder, because the framework builds a
// new fixture object for each one.
class Diagnostico : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installation path must be a real folder before it is used, since the log paths are built
    // under it.
    ASSERT_TRUE(instalacion.isValid());
    RutaInstalacion = instalacion.path();
    VersionSistema = QStringLiteral("1.0.0");
    UsuarioActual = QStringLiteral("DEMO");
    NombrePC = QStringLiteral("caja1");
    UsuarioWindows = QStringLiteral("operador");
  }
  // The folder is deleted with the fixture, so the global must not go on pointing to it.
  void TearDown() override { RutaInstalacion.clear(); }

  // A missing file gives a marker text instead of an empty one, so it cannot be mistaken for a
  // file without content.
  static QString leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<sin archivo>");
  }

  QTemporaryDir instalacion;
};

TEST_F(Diagnostico, LogDePropiedadesSoloConLaUltimaApertura) {
  FyG_Nalvo::PropiedadesForm p;
  p.nombre = QStringLiteral("frmParametricas");
  p.tarea = QStringLiteral("ENT_BANCARIAS");
  // Version, border and taskbar differ on purpose from the recommended values, which the log
  // prints in brackets: 1 against 2, 2 against 1, True against False. The properties not set here
  // show their defaults.
  p.version = 1;
  p.keyPreview = true;
  p.tipoBorde = 2;
  p.muestraEnBarra = true;
  const QStringList lineas = FyG_Nalvo::TextoLogPropiedadesForm(p).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lineas.size(), 16);  // 15 lines, each ended by CR LF
  EXPECT_EQ(lineas[0], QStringLiteral("Versión  : 1.0.0"));
  EXPECT_EQ(lineas[1], QStringLiteral("Nombre Form : frmParametricas"));
  EXPECT_EQ(lineas[2], QStringLiteral("Tarea       : ENT_BANCARIAS"));
  EXPECT_EQ(lineas[3], QStringLiteral("Usuario     : DEMO"));
  EXPECT_EQ(lineas[4], QStringLiteral("PC          : caja1  - Usuario Win    : operador"));
  // Only the start of the line, up to the dash after the date, is the same for a whole day, so the
  // rest is not compared.
  EXPECT_TRUE(lineas[5].startsWith(QStringLiteral("Ejecutado el: ") + QDate::currentDate().toString("dd/MM/yyyy") + '-'));
  EXPECT_EQ(lineas[6], QStringLiteral("Propiedades del Formulario"));
  EXPECT_EQ(lineas[7], QStringLiteral("Versión Clase   [    2]: 1"));
  EXPECT_EQ(lineas[8], QStringLiteral("KeyPreview      [True ]: True"));
  EXPECT_EQ(lineas[9], QStringLiteral("ClipControls    [True ]: True"));
  EXPECT_EQ(lineas[10], QStringLiteral("Tipo de Borde   [    1]: 2"));
  EXPECT_EQ(lineas[11], QStringLiteral("Muestra en Barra[False]: True"));
  EXPECT_EQ(lineas[12], QStringLiteral("Movible         [True ]: True"));
  EXPECT_EQ(lineas[13], QString(50, '-'));
  EXPECT_EQ(lineas[14], QString());

  // No folder, no log, and the folder is not created.
  EXPECT_FALSE(FyG_Nalvo::GrabarLogPropiedadesForm(p));
  EXPECT_FALSE(QDir(instalacion.path()).exists(QStringLiteral("LogsFiles")));
  ASSERT_TRUE(QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/Forms")));
  ASSERT_TRUE(FyG_Nalvo::GrabarLogPropiedadesForm(p));
  // A second opening of the same window with another task shows which of the two the file keeps.
  p.tarea = QStringLiteral("SEGUNDA");
  ASSERT_TRUE(FyG_Nalvo::GrabarLogPropiedadesForm(p));
  const QString ruta = FyG_Nalvo::RutaLogPropiedadesForm(QStringLiteral("frmParametricas"));
  EXPECT_TRUE(ruta.endsWith(QStringLiteral("/LogsFiles/Forms/QMBfrmParametricas.log"))) << ruta.toStdString();
  const QString texto = leer(ruta);
  // One single heading means the second write replaced the file and did not add to it.
  EXPECT_EQ(texto.count(QStringLiteral("Nombre Form")), 1);
  EXPECT_TRUE(texto.contains(QStringLiteral("Tarea       : SEGUNDA")));
}

TEST_F(Diagnostico, ResumenDejaFueraLoQueNoSePuedeLeer) {
  TareaActual = QStringLiteral("MONEDAS");
  UltimoReporte.clear();
  // Without a controller there are no table, class or counters to report; the name, the global
  // task and the last report remain.
  VentanaPrueba sinControlador;
  EXPECT_EQ(FyG_Nalvo::TextoInfoForm(ResumenDeVentana(sinControlador)),
            QStringLiteral("Form    : frmPrueba\r\nTarea   : MONEDAS\r\n  Ultimo RPT : "));

  // A first-generation window without its key hook leaves the key out.
  ClaseForm cl;
  VentanaPrueba v;
  v.cl = &cl;
  cl.setForm(&v);
  cl.pfsNomFisicoTabla = QStringLiteral("OWNER_NALVO.MONEDAS");
  cl.auCantBajas = 3;
  // Has to come after the controller is built, because its constructor empties this global.
  UltimoReporte = QStringLiteral("DOV_Parametrica_ALF");
  // A value that exists but is empty keeps its line, as Tabla(V) does, while one that cannot be
  // obtained, here the key, loses its line altogether.
  EXPECT_EQ(FyG_Nalvo::TextoInfoForm(ResumenDeVentana(v)),
            QStringLiteral("Form    : frmPrueba\r\nTarea   : MONEDAS\r\nTabla(F): OWNER_NALVO.MONEDAS\r\nTabla(V): \r\n"
                           "Clase   : 1\r\nAltas   : 0\r\nBajas   : 3\r\nModif.  : 0\r\nImpres. : 0\r\n"
                           "  Ultimo RPT : DOV_Parametrica_ALF"));
  // The global outlives the test, so it is emptied for the tests that follow.
  UltimoReporte.clear();
}

TEST_F(Diagnostico, VentanasQueQuedanCargadasAlSalir) {
  ASSERT_TRUE(QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/Seguimiento")));
  const QString traza = Func_NalvoSeguimiento::RutaSeguimiento(QStringLiteral("FRM"), QDate::currentDate());
  // The trace covers every registered window, so one left over from an earlier test would spoil
  // the counts below.
  ASSERT_TRUE(plataforma::formulariosCargados().isEmpty());
  QWidget principal;
  principal.setObjectName(QStringLiteral("frmInicio"));
  plataforma::registrarFormulario(principal);

  // Only the main window: nothing to write.
  FyG_Nalvo::ListaFormsSinDescargar();
  EXPECT_FALSE(QFile::exists(traza));

  // These pointers turn null when their window is destroyed, which is how the test can see the
  // unloading afterwards. The windows are not registered here, yet they are found as loaded.
  QPointer<VentanaPrueba> a = new VentanaPrueba, b = new VentanaPrueba, c = new VentanaPrueba;
  a->setObjectName(QStringLiteral("frmA"));
  b->setObjectName(QStringLiteral("frmB"));
  c->setObjectName(QStringLiteral("frmC"));
  FyG_Nalvo::ListaFormsSinDescargar();
  const QString texto = leer(traza);
  EXPECT_TRUE(texto.contains(QStringLiteral("\r\nfrmA\r\n"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("\r\nfrmB\r\n")));
  // The window loaded last is left out of the trace but is unloaded like the others: three windows
  // go and two entries are written.
  EXPECT_FALSE(texto.contains(QStringLiteral("\r\nfrmC\r\n")));
  EXPECT_EQ(texto.count(QStringLiteral("FyGNalvo.ListaFormsSinDescargar")), 2);
  EXPECT_TRUE(a.isNull() && b.isNull() && c.isNull());
  // The main window lives on the stack, so it must stay registered and must not be deleted by the
  // cleanup.
  EXPECT_EQ(plataforma::formulariosCargados(), QList<QWidget*>{&principal});
}

}  // namespace
}  // namespace pruebas
