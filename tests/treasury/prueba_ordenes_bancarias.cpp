// Transfer-order batches (menu task 168) as the clerk makes them on the
// demo's pending transfers: the batch numbered above the year's highest,
// the user's print rows, the bank file through the import/export window
// (equal to the export of the same batch, and for the interbank and grants
// codes to the banks' fixtures), the save with the note, the listing and
// the final print, and every way a generation is given up leaving the
// vouchers pending; two clerks generating at once; the checks, file names
// and export parameters the window decides alone.

#include "reports/BaseIntercambio.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/RegistroVentanas.h"
#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "reports/frmImpExpGral.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "support/BaseDePruebas.h"
#include "support/DialogoGuionado.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/transfers/GeneracionOTB.h"
#include "treasury/transfers/TareasTransferencias.h"
#include "treasury/transfers/frmOrdenesBancarias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

using Func_NalvoImpresion::RptActivo;

// Runs a test as a queue of dialog scripts: the test pushes them in the order the windows will
// open, then abrir() launches the task and each modal window takes the next one. Checks made
// inside a script see the open transaction of the main connection; checks made after abrir() see
// what the window committed or rolled back. An empty queue at the end shows that each expected
// window did open.
class OrdenesBancarias : public BaseIntercambio {
 protected:
  // The base fixture goes first, and a skipped or failed base ends the setup, because the steps
  // below use what it prepares. The report tree is copied into the installation folder so that the
  // note, the listing and the batch can be printed from there.
  void SetUp() override {
    BaseIntercambio::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TareasTransferencias::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
    EjercicioActual = 2026;
    ASSERT_TRUE(pdfs.isValid());
    pruebas::copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
  }
  // The dispatcher and window registrations outlive a single test object, so they are taken back
  // here, before the base fixture goes, and the next test registers them afresh.
  void TearDown() override {
    Despachador::OlvidarTodos();
    for (const char* v : {"frmFiltroOTB", "frmOrdenesBancarias", "frmConfigCodExport"})
      RegistroVentanas::Olvidar(QString::fromLatin1(v));
    BaseIntercambio::TearDown();
  }

  // Reads through the main connection, the one the window generates on, so a batch not yet
  // committed is already visible to it.
  static QString valor(const QString& sql) { return pruebas::valorSQL(*ConexionPrincipal, sql); }
  // Runs on the main connection without committing, so the change joins the transaction in course
  // and a rollback by the window takes it back. The assertion leaves this helper and not the
  // calling test, which goes on with a recorded failure.
  static void ejecutar(const QString& sql) {
    ASSERT_TRUE(ConexionPrincipal->ejecutar(sql)) << ConexionPrincipal->ultimoError().mensaje.toStdString();
  }
  // The pending transfers of an account (in no batch), as "origen numbers".
  static QString pendientes(const QString& cuenta) {
    // The numbers come sorted, so the result compares as plain text, such as "313,314"; coalesce
    // turns the NULL of an empty aggregate into "". A transfer drops out as soon as it gets a
    // batch number or a state other than 1.
    return valor(QStringLiteral("SELECT coalesce(string_agg(origen_nro::text, ',' ORDER BY origen_nro), '') FROM "
                                "owner_nalvo.comprobantes WHERE ejercicio = 2026 AND cuenta = '%1' AND nro_otb IS NULL "
                                "AND estado = 1 AND origen_tipo IN ('OB', 'OBBPJ', 'BSF', 'INT', 'BEC')")
                     .arg(cuenta));
  }
  // Gives 0 for a year without batches. A number given in the still open transaction counts too,
  // so tests take this value before they open the window and expect the new batch at one more.
  static long long maximoLote() {
    return valor("SELECT coalesce(max(nro_otb), 0) FROM owner_nalvo.formulario_otb WHERE ejercicio = 2026").toLongLong();
  }

  // The clerk's part in the batch window: the paying account typed, the
  // export code chosen and "Generar OTB" pressed; `antes` may change the
  // dates or the dispatch number first, `despues` acts once it ended.
  struct Pedido {
    QString cuenta;
    QString codigo;
    // Runs with the account and the code already entered and before the generation, so what it
    // sets is what the generation reads. It may be empty.
    std::function<void(frmOrdenesBancarias&)> antes;
    // Runs when the click on the process button has returned, which is after the export window, if
    // one opened, was closed. The batch is still uncommitted at that point. It may be empty.
    std::function<void(frmOrdenesBancarias&)> despues;
  };
  void enLaVentana(const Pedido& p) {
    // The request is captured by value because the script runs later, inside abrir(), when the
    // caller's temporary is gone. Locals that its callbacks capture by reference must still be
    // alive then.
    guion->guionesModales.push_back(pruebas::DialogoGuionado<frmOrdenesBancarias>(
        [p](frmOrdenesBancarias& v) {
          // The click lands 5 pixels from the left edge at half height, on the box itself; the
          // centre of a wide check box can fall outside the area that reacts.
          QTest::mouseClick(v.Check[6], Qt::LeftButton, {}, QPoint(5, v.Check[6]->height() / 2));
          pruebas::Teclear(v.Mtb[6], p.cuenta);
          // Searches from the last entry down and ends at -1 when no entry carries the code. With
          // five entries it tries 4, 3, 2, 1 and 0. The check below then reports the missing code
          // by name.
          int i = v.Cbo[10]->count() - 1;
          while (i >= 0 && controles::codigoItemCombo(*v.Cbo[10], i) != p.codigo) --i;
          EXPECT_GE(i, 0) << p.codigo.toStdString();
          v.Cbo[10]->setCurrentIndex(i);
          if (p.antes) p.antes(v);
          QTest::mouseClick(v.CmdProceso, Qt::LeftButton);
          if (p.despues) p.despues(v);
        },
        pruebas::AlTerminar::Cerrar));
  }
  // The import/export window as the clerk meets it: the proposed name is
  // noted, the workstation folder given and "Exportar" pressed.
  void exportarAlPuesto(QString* propuesto) {
    // The name is written through the pointer while the window is open, so the variable must
    // outlive abrir(). A null pointer means that the caller does not need the name.
    guion->guionesModales.push_back(pruebas::DialogoGuionado<frmImpExpGral>(
        [this, propuesto](frmImpExpGral& v) {
          if (propuesto) *propuesto = v.Mtb[1]->Text();
          // The folder is the one field changed here. The file name stays as proposed, which lets
          // a test find the file afterwards at puesto() plus that name.
          v.Mtb[0]->setText(puesto());
          QTest::mouseClick(v.CmdExportacion, Qt::LeftButton);
        },
        pruebas::AlTerminar::Cerrar));
  }
  // A report preview's answer: the report saved as a PDF and read back.
  void guardarVista(const QString& nombre) {
    // Ignores the dialog it is given and exports the report active at that moment, so it must run
    // while the preview is open. The text is filed under `nombre`, which is also the name of the
    // PDF; using a name twice in a test replaces the earlier text.
    guion->guionesModales.push_back([this, nombre](QDialog&) {
      const QString pdf = pdfs.filePath(nombre + QStringLiteral(".pdf"));
      EXPECT_TRUE(RptActivo().exportarPdf(pdf)) << RptActivo().error().texto().toStdString();
      pruebas::conservar(pdf, QStringLiteral("otb_") + nombre + QStringLiteral(".pdf"));
      textos[nombre] = pruebas::textoPdf(pdf);
      return int(QDialog::Accepted);
    });
  }
  // A batch the window saved goes, and its transfers are pending again, so
  // the next test finds the demo as it was.
  static void deshacerLote(const QString& lote) {
    // Needed after a batch was committed, since a rollback no longer reaches it. The vouchers let
    // go of the number before the batch row they refer to is deleted. The two print tables are
    // emptied for all users.
    comoAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET nro_otb = NULL WHERE ejercicio = 2026 AND nro_otb = %1;"
                             "DELETE FROM owner_nalvo.formulario_otb WHERE ejercicio = 2026 AND nro_otb = %1;"
                             "DELETE FROM owner_nalvo.tmp_qmb_otb_rpt; DELETE FROM owner_nalvo.qmb_tmp_otb_rpt_v2")
                  .arg(lote));
  }
  // With QB_INFORMES_SALIDA set, keeps a picture of the window as the clerk sees it.
  static void capturar(QWidget& ventana, const QString& nombre) {
    // Without the variable nothing is written, so an ordinary run leaves no pictures behind.
    const QString carpeta = qEnvironmentVariable("QB_INFORMES_SALIDA");
    if (!carpeta.isEmpty()) ventana.grab().save(carpeta + u'/' + nombre + QStringLiteral(".png"));
  }
  // The scripts must be queued before this call: the window is modal, and control comes back once
  // its script has ended and it has closed.
  static void abrir() {
    CodFormularioActual = QStringLiteral("168");
    Despachador::Despachar(168);
  }
  // Folder and name are joined as they come, so the folder must end in a separator. A file that
  // cannot be opened yields a marker with its name, which makes a failed comparison say which file
  // was absent.
  QByteArray archivo(const QString& carpeta, const QString& nombre) const {
    QFile f(carpeta + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo ") + nombre.toUtf8() + '>';
  }
  QByteArray fixture(const QString& nombre) const {
    return archivo(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/tests/reports/exportaciones/"), nombre);
  }

  pruebas::GuionInteraccion guion;
  QTemporaryDir pdfs;
  // Text of each report saved by guardarVista, by the name given there. If it is still empty, no
  // preview was saved in this test.
  QMap<QString, QString> textos;
};

TEST_F(OrdenesBancarias, GeneraElLoteExportaSuArchivoYAlGrabarImprimeLaNotaElListadoYElLote) {
  const long long maximo = maximoLote();
  ASSERT_EQ(pendientes("111260001"), "313,314");
  QString propuesto, enTrabajo, ajenas;
  // These checks run between generation and save. The print rows are read here because the save
  // that follows closes the window, and they must already hold the new number and both amounts.
  enLaVentana({"111260001", "OB_OB", {}, [&](frmOrdenesBancarias& v) {
                 EXPECT_FALSE(v.CmdProceso->isEnabled());
                 EXPECT_TRUE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
                 EXPECT_TRUE(v.boton(BotonEstandar::CmdImprimir)->isEnabled());
                 enTrabajo = valor("SELECT string_agg(nro_otb || ':' || ob_nro || ':' || importe, ',' ORDER BY ob_nro) "
                                   "FROM owner_nalvo.tmp_qmb_otb_rpt WHERE usuario = 1");
                 EXPECT_EQ(v.UltimoNroOTB(), QString::number(maximo + 1));
                 capturar(v, QStringLiteral("otb_ventana_generada"));
                 // The answer is set just before the click so that it meets the save question and
                 // no earlier message.
                 guion->respuestasMensaje = {plataforma::RespSi};
                 QTest::mouseClick(v.boton(BotonEstandar::CmdGrabar), Qt::LeftButton);
                 EXPECT_FALSE(v.isVisible());
               }});
  // The queue follows the order of opening: the export window during the generation, then the
  // note, the listing and the batch during the save. Another order would hand a preview the script
  // of the export window.
  exportarAlPuesto(&propuesto);
  guardarVista(QStringLiteral("nota"));
  guardarVista(QStringLiteral("listado"));
  guardarVista(QStringLiteral("lote"));
  abrir();

  const QString lote = QString::number(maximo + 1);
  EXPECT_EQ(propuesto, QStringLiteral("OTB_OTROSBANCOS.txt"));
  // The two transfers add up to the batch amount checked below: 98400.00 + 41250.75 = 139650.75.
  EXPECT_EQ(enTrabajo, lote + ":313:98400.00," + lote + ":314:41250.75");
  EXPECT_EQ(pendientes("111260001"), "");
  EXPECT_EQ(valor("SELECT codigo || ' ' || cantidad || ' ' || importe || ' ' || usuario FROM owner_nalvo.formulario_otb "
                  "WHERE ejercicio = 2026 AND nro_otb = " + lote),
            "OB_OB 2 139650.75 1");
  // A script left over would mean that one of the three previews, or the export window, never
  // opened.
  EXPECT_TRUE(guion->guionesModales.empty()) << guion->textos().join('|').toStdString();

  // The note's amount in figures and in words is the batch's sum.
  const QString suma = valor("SELECT sum(importe) FROM owner_nalvo.comprobantes WHERE ejercicio = 2026 AND nro_otb = " + lote);
  EXPECT_EQ(suma, "139650.75");
  // The words come from the database function applied to the stored sum, so the note is compared
  // with the data and not with a text fixed in the test.
  const QString letras = valor("SELECT owner_nalvo.importealetras(" + suma + ", 'pesos')");
  // Text read back from a PDF carries the line breaks of the page. Reducing white space to single
  // blanks lets a long amount in words match even when it was printed over two lines.
  const QString nota = textos.value(QStringLiteral("nota")).simplified();
  EXPECT_TRUE(nota.contains(QStringLiteral("139.650,75"))) << nota.toStdString();
  EXPECT_TRUE(nota.contains(letras.simplified())) << letras.toStdString() << "\n" << nota.toStdString();
  EXPECT_TRUE(textos.value(QStringLiteral("listado")).contains(QStringLiteral("139.650,75")));
  const QString impreso = textos.value(QStringLiteral("lote"));
  EXPECT_TRUE(impreso.contains(QStringLiteral("O.T.B. Nº ") + lote + QStringLiteral("/2026"))) << impreso.toStdString();
  EXPECT_FALSE(impreso.contains(QStringLiteral("IMPRESION PRELIMINAR")));

  // The file is the existing export of that batch, byte for byte.
  const QByteArray generado = archivo(puesto(), propuesto);
  // The first file is already in memory. Deleting it makes sure that the second read finds what
  // the second export wrote.
  QFile::remove(puesto() + propuesto);
  bool exito = false;
  exportarAlPuesto(nullptr);
  frmImpExpGral ventana;
  // Opened on its own, without the batch window, so the test supplies the name, and the same one
  // for both files to meet at the same path.
  ventana.Mtb[1]->setText(propuesto);
  ventana.procesarForm(QStringLiteral("OB_OB"), QStringLiteral("111260001"), QStringLiteral("QMB_EXP_CABECERA_OTB"),
                       exito, QStringLiteral("frmFiltroOTB"), {lote, QStringLiteral("I"), QStringLiteral("2026")});
  EXPECT_TRUE(exito);
  EXPECT_EQ(generado, archivo(puesto(), propuesto));
  // Both document numbers appear padded to eight digits. This also rules out that the two reads
  // were equal merely because each returned the marker for an absent file.
  EXPECT_TRUE(generado.contains("00000313") && generado.contains("00000314")) << generado.toStdString();
  deshacerLote(lote);
}

TEST_F(OrdenesBancarias, ResponderNoAlGrabarOCerrarDejanLasTransferenciasPendientes) {
  const long long maximo = maximoLote();
  for (bool grabar : {true, false}) {
    SCOPED_TRACE(grabar ? "No al grabar" : "Cerrar");
    // Both rounds export under the same name, so the file of the earlier one is removed first.
    QFile::remove(puesto() + QStringLiteral("OTB_OTROSBANCOS.txt"));
    enLaVentana({"111210002", "OB_OB", {}, [this, grabar](frmOrdenesBancarias& v) {
                   EXPECT_TRUE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
                   // The transfer already belongs to the batch inside the open transaction. The
                   // same query after the window has closed must give "7" again, which shows that
                   // the rollback happened.
                   EXPECT_EQ(pendientes("111210002"), "");
                   if (grabar) {
                     guion->respuestasMensaje = {plataforma::RespNo};
                     QTest::mouseClick(v.boton(BotonEstandar::CmdGrabar), Qt::LeftButton);
                   } else {
                     QTest::mouseClick(v.boton(BotonEstandar::CmdCerrar), Qt::LeftButton);
                   }
                   EXPECT_FALSE(v.isVisible());
                 }});
    exportarAlPuesto(nullptr);
    abrir();
    EXPECT_TRUE(guion->guionesModales.empty());
    EXPECT_EQ(pendientes("111210002"), "7");
    // The highest number is back where it was, so an abandoned generation uses up no batch number.
    EXPECT_EQ(maximoLote(), maximo);
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.tmp_qmb_otb_rpt WHERE usuario = 1"), "0");
  }
}


TEST_F(OrdenesBancarias, UnCommitFallidoNoImprimeYUnaAcumulacionFallidaSeAvisaYSeReintenta) {
  // A commit that fails (a row of the transaction breaks a deferred key):
  // nothing is printed and the transfers are pending again.
  enLaVentana({"111260001", "OB_OB", {}, [this](frmOrdenesBancarias& v) {
                 // Batch 99999 does not exist, but the key is checked at commit, so this update
                 // succeeds and joins the window's transaction. The error appears when the save
                 // commits, which is the moment this part needs to fail.
                 ejecutar("UPDATE owner_nalvo.comprobantes SET nro_otb = 99999 WHERE ejercicio = 2026 AND origen_nro = 7");
                 guion->respuestasMensaje = {plataforma::RespSi};
                 QTest::mouseClick(v.boton(BotonEstandar::CmdGrabar), Qt::LeftButton);
                 EXPECT_FALSE(v.isVisible());
               }});
  exportarAlPuesto(nullptr);
  abrir();
  EXPECT_TRUE(guion->guionesModales.empty());
  // No preview was queued and no text was collected: the printing depends on a commit that
  // succeeded.
  EXPECT_TRUE(textos.isEmpty());
  EXPECT_EQ(pendientes("111260001"), "313,314");

  // The accumulation refused: the batch stays saved, the clerk is told, and
  // "Grabar" again prints the three documents.
  QFile::remove(puesto() + QStringLiteral("OTB_OTROSBANCOS.txt"));
  // Drops the messages of the first part, so the ones checked at the end belong to the refused
  // accumulation.
  guion->registros.clear();
  // Done by the administrator, apart from the window's transaction. The generation and the commit
  // still work; what fails is the step that prepares the note once the batch is saved.
  comoAdmin("REVOKE EXECUTE ON PROCEDURE owner_nalvo.QMB_OTB_ACUMULA(text, numeric, numeric, text) FROM quimbalda_usuarios");
  QString lote;
  enLaVentana({"111260001", "OB_OB", {}, [&](frmOrdenesBancarias& v) {
                 // Noted while the window is open, because the committed batch has to be removed
                 // by its number at the end.
                 lote = v.UltimoNroOTB();
                 guion->respuestasMensaje = {plataforma::RespSi};
                 QTest::mouseClick(v.boton(BotonEstandar::CmdGrabar), Qt::LeftButton);
                 // The window stays open for another try. Cancelling is disabled because the batch
                 // is committed: the account has no pending transfers left and there is nothing to
                 // roll back.
                 EXPECT_TRUE(v.isVisible());
                 EXPECT_TRUE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
                 EXPECT_FALSE(v.boton(BotonEstandar::CmdCancel)->isEnabled());
                 EXPECT_EQ(pendientes("111260001"), "");
                 comoAdmin("GRANT EXECUTE ON PROCEDURE owner_nalvo.QMB_OTB_ACUMULA(text, numeric, numeric, text) "
                           "TO quimbalda_usuarios");
                 // The right is back, so the same button now goes through to the three previews
                 // and closes the window. The batch is not generated again, so the number noted
                 // above remains valid.
                 QTest::mouseClick(v.boton(BotonEstandar::CmdGrabar), Qt::LeftButton);
                 EXPECT_FALSE(v.isVisible());
               }});
  exportarAlPuesto(nullptr);
  for (const char* n : {"nota", "listado", "lote"}) guardarVista(QString::fromLatin1(n));
  abrir();
  EXPECT_TRUE(guion->guionesModales.empty());
  EXPECT_TRUE(guion->textos().contains(QString::fromUtf8(
      "Las órdenes de transferencia quedaron grabadas, pero no se pudo preparar la nota al banco. Presione Grabar "
      "para intentar nuevamente las impresiones.")))
      << guion->textos().join('|').toStdString();
  EXPECT_TRUE(textos.value(QStringLiteral("nota")).contains(QStringLiteral("139.650,75")));
  EXPECT_EQ(pendientes("111260001"), "");
  deshacerLote(lote);
}

TEST_F(OrdenesBancarias, LosDatosMalIngresadosDanSuMensajeYNoGeneranNada) {
  // The day is the database server's, so the test does not depend on the clock of the machine it
  // runs on.
  const QDate hoy = QDate::fromString(valor("SELECT current_date"), Qt::ISODate);
  using GeneracionOTB::Aviso;
  const Aviso emisionVieja{QStringLiteral("La fecha de Emisión NO puede ser MENOR que la fecha actual."), "Aviso"};
  const Aviso ejecucionVieja{QStringLiteral("La fecha de Ejecución NO puede ser MENOR que la fecha de Emisión."),
                             "Aviso"};
  // Each case changes a valid set of data and lists the messages expected, in order. The last two
  // differ in text alone: a dispatch number "0" is refused while "00" passes.
  struct Caso {
    const char* nombre;
    std::function<void(GeneracionOTB::DatosGeneracion&)> cambiar;
    std::vector<Aviso> avisos;
  } casos[] = {
      {"correcto", [](auto&) {}, {}},
      {"hoy y el mismo día", [&](auto& d) { d.emision = d.ejecucion = hoy; }, {}},
      {"sin cuenta", [](auto& d) { d.cuentaTildada = false; }, {{"Debe ingresar la Cuenta Bancaria", "Aviso"}}},
      {"emisión de ayer", [&](auto& d) { d.emision = hoy.addDays(-1); }, {emisionVieja}},
      {"ejecución antes de la emisión", [&](auto& d) { d.ejecucion = hoy.addDays(-1); }, {ejecucionVieja}},
      {"las dos fechas", [&](auto& d) { d.emision = hoy.addDays(-2); d.ejecucion = hoy.addDays(-3); },
       {emisionVieja, ejecucionVieja}},
      {"becas sin inicio", [](auto& d) { d.codigo = "OB_BEC"; d.desde.reset(); },
       {{"Debe ingresar Fecha Inicio de los Pagos a realizar", "Error"}}},
      {"becas sin fin", [](auto& d) { d.codigo = "OB_BEC"; d.hasta.reset(); },
       {{"Debe ingresar Fecha Fin de los Pagos a realizar", "Error"}}},
      {"becas sin envío", [](auto& d) { d.codigo = "OB_BEC"; d.nroEnvio.clear(); },
       {{"Debe ingresar Nro de Envío para el lote de Becas.", "Error"}}},
      {"becas con envío cero", [](auto& d) { d.codigo = "OB_BEC"; d.nroEnvio = "0"; },
       {{"El Nro de Envío no puede ser cero.", "Error"}}},
      {"becas con envío 00", [](auto& d) { d.codigo = "OB_BEC"; d.nroEnvio = "00"; }, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GeneracionOTB::DatosGeneracion d;
    d.cuentaTildada = true;
    // Both dates start at tomorrow, so a single change gives a single message. Execution moved to
    // yesterday precedes the issue date and draws just the execution warning; issue two days back
    // with execution three days back draws both.
    d.emision = d.ejecucion = hoy.addDays(1);
    d.desde = QDate(2026, 3, 1);
    d.hasta = QDate(2026, 3, 31);
    d.nroEnvio = "7";
    d.codigo = "OB_OB";
    c.cambiar(d);
    // The whole list is compared, so a surplus message or a different order fails too.
    EXPECT_EQ(GeneracionOTB::ValidarDatos(d, hoy), c.avisos);
  }

  // From the window: an old issue date, then grants without a dispatch
  // number; nothing is generated and no file is asked for.
  const long long maximo = maximoLote();
  // Two windows are queued, one for each abrir() below. Neither has an export script, because the
  // checks must stop the process before a file is asked for.
  enLaVentana({"111260001", "OB_OB", [&](frmOrdenesBancarias& v) { v.Dtb[2]->setValue(hoy.addDays(-1)); }, {}});
  enLaVentana({"111230001", "OB_BEC", [](frmOrdenesBancarias& v) {
                 v.Dtb[11]->setValue(QDate(2026, 3, 1));
                 v.Dtb[12]->setValue(QDate(2026, 3, 31));
               }, {}});
  abrir();
  abrir();
  // The messages of both windows build up in one list, in the order they appeared.
  EXPECT_EQ(guion->textos(), (QStringList{emisionVieja.texto, "Debe ingresar Nro de Envío para el lote de Becas."}));
  EXPECT_EQ(maximoLote(), maximo);
  EXPECT_EQ(pendientes("111260001"), "313,314");
}

TEST_F(OrdenesBancarias, UnaCuentaDeBeneficiarioMalFormadaDeshaceTodoYNombraAlBeneficiario) {
  // Payee 12's account is malformed; payee 22 carries an apostrophe, which
  // alone never stops a generation. Committed apart: the window's rollback
  // must not take them back.
  const QString nombre22 = valor("SELECT apynom FROM owner_nalvo.beneficiarios WHERE cod_ben = 22");
  // Read before it is overwritten, so the second half can restore it. The subquery finds the
  // account item that transfer 314 is paid to.
  const QString cuenta12 = valor("SELECT num_cuenta FROM owner_nalvo.cuentas_beneficiarios WHERE cod_bce = 12 "
                                 "AND cod_bce_item = (SELECT cod_bce_item FROM owner_nalvo.comprobantes "
                                 "WHERE ejercicio = 2026 AND origen_nro = 314)");
  comoAdmin("UPDATE owner_nalvo.beneficiarios SET apynom = 'O''Higgins Servicios S.A.' WHERE cod_ben = 22;"
            "UPDATE owner_nalvo.cuentas_beneficiarios SET num_cuenta = '12345' WHERE cod_bce = 12");
  const long long maximo = maximoLote();
  enLaVentana({"111260001", "OB_OB", {}, [](frmOrdenesBancarias& v) {
                 // After a refusal the clerk can correct the data and generate again, but there is
                 // no batch to save.
                 EXPECT_TRUE(v.CmdProceso->isEnabled());
                 EXPECT_FALSE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
               }});
  abrir();
  // Fatal on purpose: the next checks index the first message, which must exist.
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].startsWith(QStringLiteral("Formato incorrecto del número de cuenta.\rBeneficiario: 12")))
      << guion->textos()[0].toStdString();
  EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("Cuenta: 12345")));
  EXPECT_EQ(maximoLote(), maximo);
  EXPECT_EQ(pendientes("111260001"), "313,314");
  // Counts the rows of all users, so a print row filed under another user would show as well.
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.tmp_qmb_otb_rpt"), "0");

  // The account mended, the apostrophe travels into the print rows.
  guion->registros.clear();
  comoAdmin("UPDATE owner_nalvo.cuentas_beneficiarios SET num_cuenta = '" + cuenta12 + "' WHERE cod_bce = 12");
  QString nombre;
  enLaVentana({"111260001", "OB_OB", {}, [&](frmOrdenesBancarias&) {
                 // Read inside the window, because this script never saves and closing rolls the
                 // print rows back with the batch.
                 nombre = valor("SELECT beapynom FROM owner_nalvo.tmp_qmb_otb_rpt WHERE ob_nro = 313");
               }});
  exportarAlPuesto(nullptr);
  abrir();
  EXPECT_EQ(nombre, "O'Higgins Servicios S.A.");
  EXPECT_EQ(pendientes("111260001"), "313,314");
  // The original name goes back with its quotes doubled, so a name that contains an apostrophe
  // does not break the statement.
  comoAdmin("UPDATE owner_nalvo.beneficiarios SET apynom = '" + QString(nombre22).replace("'", "''") +
            "' WHERE cod_ben = 22");
}

TEST_F(OrdenesBancarias, UnGeneradorQueNoContestaNSeDeshaceEnElActoYSoloSeLlamaUnCargadorRegistrado) {
  // A loader that writes half a batch and then answers with a text.
  comoAdmin("CREATE PROCEDURE owner_nalvo.qmb_carga_a_medias(p_usuario numeric, p_ejercicio numeric, p_emision text,"
            " p_ejecucion text, p_cuenta text, p_cuenta_ban text, INOUT p_resultado varchar DEFAULT 'N')"
            " LANGUAGE plpgsql AS $$ BEGIN"
            "  INSERT INTO owner_nalvo.formulario_otb (ejercicio, nro_otb, fecha_emision) VALUES (p_ejercicio, 900, now());"
            "  UPDATE owner_nalvo.comprobantes SET nro_otb = 900 WHERE cuenta = p_cuenta AND nro_otb IS NULL;"
            "  p_resultado := 'El banco no acepta lotes hoy'; END $$;"
            "GRANT EXECUTE ON PROCEDURE owner_nalvo.qmb_carga_a_medias(numeric, numeric, text, text, text, text, varchar)"
            " TO quimbalda_usuarios;"
            "INSERT INTO owner_nalvo.qmb_cargadores_otb VALUES ('QMB_CARGA_A_MEDIAS', 'prueba')");
  // The name is configured in mixed case and registered in capitals. The loader's own message
  // appears below, so the two are matched without regard to case.
  cambiarConfiguracion(QStringLiteral("qmb_ordenes_bancarias_config"),
                       "UPDATE owner_nalvo.qmb_ordenes_bancarias_config SET st_carga = 'Qmb_Carga_A_Medias' "
                       "WHERE codigo = 'OB_IN'");
  enLaVentana({"111240001", "OB_IN", {}, [](frmOrdenesBancarias& v) { EXPECT_TRUE(v.CmdProceso->isEnabled()); }});
  abrir();
  // A later commit of the main connection finds nothing of it.
  ejecutar("COMMIT");
  EXPECT_EQ(guion->textos(), QStringList{"El banco no acepta lotes hoy"});
  // Had the half batch still been in the open transaction, the commit above would have made it
  // permanent and batch 900 would be found here.
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.formulario_otb WHERE nro_otb = 900"), "0");
  EXPECT_EQ(pendientes("111240001"), "320,321");

  // A procedure of the schema that is no registered loader is never called.
  guion->registros.clear();
  // This procedure belongs to the schema but is not listed in qmb_cargadores_otb. Being on that
  // list is what allows a call, not existing in the database.
  cambiarConfiguracion(QStringLiteral("qmb_ordenes_bancarias_config"),
                       "UPDATE owner_nalvo.qmb_ordenes_bancarias_config SET st_carga = 'qmb_export_trans_cab' "
                       "WHERE codigo = 'OB_IN'");
  enLaVentana({"111240001", "OB_IN", {}, {}});
  abrir();
  EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8(
                                 "El procedimiento definido en: Configuración --> Códigos de Exportación, no es un "
                                 "Objeto válido.")});
  // The loader and its registration were committed by the administrator, so no rollback of the
  // main connection removes them.
  comoAdmin("DELETE FROM owner_nalvo.qmb_cargadores_otb WHERE nombre = 'QMB_CARGA_A_MEDIAS';"
            "DROP PROCEDURE owner_nalvo.qmb_carga_a_medias");
}

TEST_F(OrdenesBancarias, LasTransferenciasInterbancariasYDeBecasSalenPorSusCargadoresComoLosArchivosDelBanco) {
  const QDate manana = QDate::fromString(valor("SELECT current_date + 1"), Qt::ISODate);
  const QByteArray fecha = manana.toString(QStringLiteral("yyyyMMdd")).toLatin1();
  // The banks' files were made for a fixed date, while the window refuses past ones. Each case
  // therefore holds the date as its fixture writes it and tomorrow's in the same format: if
  // tomorrow is 5 March 2026, "20260305" for the first and "05/03/2026" for the second.
  struct Caso {
    const char* cuenta;
    const char* codigo;
    const char* nombre;
    const char* fixture;
    QByteArray fechaFixture;
    QByteArray fechaArchivo;
  } casos[] = {
      {"111240001", "OB_IN", "INTERBANKING.txt", "interbancarias.txt", "20260220", fecha},
      {"111230001", "OB_BEC", "BECAS.txt", "becas.txt", "21/02/2026",
       manana.toString(QStringLiteral("dd/MM/yyyy")).toLatin1()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // Again for each: closing the window rolls the main connection back.
    // The demo's interbank (8) and grants (9) batches, pending again.
    ejecutar("UPDATE owner_nalvo.comprobantes SET nro_otb = NULL, origen_tipo = CASE nro_otb WHEN 8 THEN 'INT' ELSE 'BEC' END"
             " WHERE ejercicio = 2026 AND nro_otb IN (8, 9)");
    ejecutar("DELETE FROM owner_nalvo.formulario_otb WHERE ejercicio = 2026 AND nro_otb IN (8, 9)");
    // The demo's own pending interbank and grants transfers wait aside.
    ejecutar("UPDATE owner_nalvo.comprobantes SET estado = 4 WHERE ejercicio = 2026 AND origen_nro IN (320, 321, 322, 323)");
    QString propuesto;
    enLaVentana({c.cuenta, c.codigo, [&](frmOrdenesBancarias& v) {
                   v.Dtb[3]->setValue(manana);
                   v.Dtb[11]->setValue(QDate(2026, 2, 1));
                   v.Dtb[12]->setValue(QDate(2026, 2, 28));
                   // Grants are refused without a dispatch number; the interbank code needs none.
                   if (QString::fromLatin1(c.codigo) == "OB_BEC") pruebas::Teclear(v.Mtb[13], "12");
                 }, [](frmOrdenesBancarias& v) { EXPECT_TRUE(v.boton(BotonEstandar::CmdGrabar)->isEnabled()); }});
    exportarAlPuesto(&propuesto);
    abrir();
    EXPECT_EQ(propuesto, QString::fromLatin1(c.nombre));
    QByteArray esperado = fixture(QString::fromLatin1(c.fixture));
    // Replaces each occurrence of the date. The rest must match byte for byte, line ends and
    // padding included.
    esperado.replace(c.fechaFixture, c.fechaArchivo);
    EXPECT_EQ(archivo(puesto(), propuesto), esperado);
    EXPECT_TRUE(guion->guionesModales.empty());
  }
}

TEST_F(OrdenesBancarias, DosUsuariosGenerandoALaVezNuncaCompartenTransferenciasNiNumero) {
  const long long maximo = maximoLote();
  GeneracionOTB::DatosGeneracion d;
  d.ejercicio = 2026;
  d.emision = d.ejecucion = QDate::fromString(valor("SELECT current_date"), Qt::ISODate);
  d.cuenta = "111260001";
  d.codigo = "OB_OB";
  const auto g = GeneracionOTB::GeneradorDeCodigo(d.codigo);

  // The first clerk, on a connection of his own, generates the account's
  // batch (OB 313 and 314) and keeps it open.
  std::unique_ptr<plataforma::Conexion> otra;
  // Connecting as another clerk overwrites these two globals. They are put back before the result
  // is asserted, so a failed connection does not leave the session with the wrong user.
  const QString usuario = UsuarioActual, clave = ContraseniaBase;
  const bool conectado = Func_NalvoGeneral::ConectarBase(otra, "CAJERO", "cajero");
  UsuarioActual = usuario;
  ContraseniaBase = clave;
  ASSERT_TRUE(conectado);
  const QString cajero = valor("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario = 'CAJERO'");
  // Answers "N" for success and is left uncommitted, so batch `maximo` + 1 and the numbering stay
  // held by this connection.
  EXPECT_EQ(pruebas::valorSQL(*otra, QStringLiteral("CALL owner_nalvo.qmb_generar_otb_v2('2026', '%1', '%1', "
                                                    "'111260001', '', 'N', 'OB_OB')")
                                         .arg(d.emision->toString("dd/MM/yyyy"))),
            "N");
  // Meanwhile a new transfer of the account is recorded and committed.
  comoAdmin("INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha,"
            " cuenta, banco, sucursal, cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, cod_bce_item, importe)"
            " SELECT ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco, sucursal,"
            " cuenta_ban, docu_tipo, docu_nro, origen_tipo, 399, cod_bce_item, 1000 FROM owner_nalvo.comprobantes"
            " WHERE ejercicio = 2026 AND origen_nro = 313");

  // The second clerk presses "Generar OTB" as the window does: the batch
  // before his run, then the generator. He waits on the first clerk's
  // numbering until the first commits; his run is then his batch only.
  std::optional<long long> anterior;
  QString resultado;
  // Valid for this transaction alone. If the first clerk never released the numbering, the wait
  // would end in an error after ten seconds instead of hanging the suite.
  ejecutar("SET LOCAL lock_timeout = '10s'");
  // The first clerk's commit has to come while the second is already waiting. Committed earlier,
  // the two runs would merely follow one another and the test would prove nothing about
  // simultaneous use.
  EXPECT_TRUE(pruebas::ConfirmarAlEsperar(*otra, ConexionPrincipal->pidServidor(), [&] {
    anterior = GeneracionOTB::NroOTBAnterior(2026);
    EXPECT_TRUE(GeneracionOTB::LlamarGenerador(g, {}, d, resultado));
  }));
  ASSERT_EQ(resultado, "N");
  ASSERT_TRUE(anterior);
  // The number is read after the wait, so it includes the first clerk's batch. Had it been
  // `maximo`, the range above it would take in both batches, and transfers 313 and 314 would be
  // printed and noted by the second clerk too.
  EXPECT_EQ(*anterior, maximo + 1);
  EXPECT_FALSE(GeneracionOTB::PrimeraCuentaRechazada(g, 2026, *anterior, d.codigo));
  // One row is copied: transfer 399, recorded after the first clerk had taken the other two.
  EXPECT_EQ(GeneracionOTB::CopiarAlListado(g, 2026, *anterior, d.codigo), 1);
  const QString lote = GeneracionOTB::UltimoNroOTB(2026);
  EXPECT_EQ(lote, QString::number(maximo + 2));
  // What his note to the bank states is his batch's amount.
  ejecutar(QStringLiteral("CALL owner_nalvo.qmb_otb_acumula('1', %1, 2026, 'OB_OB')").arg(lote));
  ejecutar("COMMIT");
  EXPECT_EQ(valor("SELECT string_agg(nro_otb || ':' || ob_nro || ':' || importe, ',' ORDER BY ob_nro) FROM "
                  "owner_nalvo.tmp_qmb_otb_rpt WHERE usuario = 1"),
            lote + ":399:1000.00");
  // The note holds 1000.00 and not 140650.75, the sum of both batches.
  EXPECT_EQ(valor("SELECT string_agg(nro_otb || ':' || acumulado, ',') FROM owner_nalvo.qmb_tmp_otb_rpt_v2 "
                  "WHERE usuario = 1"),
            lote + ":1000.00");
  EXPECT_EQ(valor("SELECT string_agg(nro_otb || ':' || origen_nro, ',' ORDER BY origen_nro) FROM owner_nalvo.comprobantes"
                  " WHERE ejercicio = 2026 AND cuenta = '111260001' AND origen_nro IN (313, 314, 399)"),
            QStringLiteral("%1:313,%1:314,%2:399").arg(maximo + 1).arg(maximo + 2));
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.tmp_qmb_otb_rpt WHERE usuario = " + cajero), "0");
  // Clean up for the suite: the two batches go.
  comoAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET nro_otb = NULL WHERE ejercicio = 2026 AND nro_otb > %1;"
                           "DELETE FROM owner_nalvo.comprobantes WHERE origen_nro = 399;"
                           "DELETE FROM owner_nalvo.formulario_otb WHERE ejercicio = 2026 AND nro_otb > %1;"
                           "DELETE FROM owner_nalvo.tmp_qmb_otb_rpt; DELETE FROM owner_nalvo.qmb_tmp_otb_rpt_v2")
                .arg(maximo));
}

TEST_F(OrdenesBancarias, ElNombreDelArchivoYLosParametrosSegunElCodigo) {
  const QDate hoy(2026, 3, 5);
  struct Caso {
    const char* codigo;
    const char* nro;
    const char* cuenta;
    // An empty name and no name are different results: the first is for a known code that proposes
    // nothing, as OB_BP; the second for an unknown code, as XX.
    std::optional<QString> nombre;
    int parametros;
  } casos[] = {
      {"OB_BLR", "42", "111250002", QStringLiteral("RWQ5182026030500000042.txt"), 3},
      {"OB_BLR", "7", "111250002", QStringLiteral("RWQ518202603050000007.txt"), 3},
      {"OB_BLR", "123", "111250002", QStringLiteral("RWQ5182026030500000123.txt"), 3},
      {"OB_BP", "4", "111250001", QString(), 3},
      {"OBBPJ", "7", "111270001", QStringLiteral("MUNICIPALIDAD V. SERENA - JUDICIALES.TXT"), 3},
      {"OBBPJ", "7", "111210001", QStringLiteral("OTB.TXT"), 3},
      {"OB_BN", "1", "111250001", QStringLiteral("PROVINCIAL.TXT"), 3},
      {"OB_BN", "1", "111210001", QStringLiteral("OTB.TXT"), 3},
      {"OB_OB", "5", "111260001", QStringLiteral("OTB_OTROSBANCOS.txt"), 3},
      {"OB_IN", "8", "111240001", QStringLiteral("INTERBANKING.txt"), 3},
      {"OB_BEC", "9", "111230001", QStringLiteral("BECAS.txt"), 7},
      {"XX", "9", "111230001", std::nullopt, 3},
  };
  // The OB_BLR name joins a fixed prefix, the date and the padded batch number. On 5 March 2026,
  // batch 42 ends in 20260305 and 00000042, and 123 in 00000123, while the single digit 7 takes
  // seven places, 0000007. For OBBPJ and OB_BN the account decides between a name of their own and
  // OTB.TXT.
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.nro);
    EXPECT_EQ(GeneracionOTB::NombreArchivoPropuesto(c.codigo, c.nro, c.cuenta, hoy), c.nombre);
    // The period is passed for all codes, but just the grants row of this table grows to seven
    // parameters; the others stay at three.
    const QVariantList p = GeneracionOTB::ParametrosExportacion(c.codigo, c.nro, 2026, QDate(2026, 2, 1), QDate(2026, 2, 28));
    EXPECT_EQ(p.size(), c.parametros);
    EXPECT_EQ(p.value(0).toString(), QString::fromLatin1(c.nro));
    EXPECT_EQ(p.value(1).toString(), "I");
  }
  // The Santa Fe file counts today's batches by date, whatever their time:
  // the demo's batch 6 was issued today, so the next file is the second.
  const QDate hoyServidor = QDate::fromString(valor("SELECT current_date"), Qt::ISODate);
  // The batch gets a time of 10:05, so comparing the stored moment with the bare date would miss
  // it. The change is uncommitted, and the name is worked out on the same connection, which sees
  // it.
  ejecutar("UPDATE owner_nalvo.formulario_otb SET fecha_emision = current_date + interval '10 hours 5 minutes'"
           " WHERE ejercicio = 2026 AND nro_otb = 6");
  // The name ends in month, day and the file's place in the day: on 5 March it would be
  // KT7720593R03052. The batch number 77 does not enter into it.
  EXPECT_EQ(GeneracionOTB::NombreArchivoPropuesto("OB_BSF", "77", "111220001", hoyServidor),
            QStringLiteral("KT7720593R") + hoyServidor.toString("MMdd") + QStringLiteral("2"));
  EXPECT_EQ(GeneracionOTB::ParametrosExportacion("OB_BSF", "77", 2026, {}, {}).size(), 7);
}

}  // namespace
