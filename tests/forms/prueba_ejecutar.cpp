// A task window run through its controller from opening to release: task
// check, access audit, recordset and grid, hooks in order, status and
// caption, properties log, output values, and nothing left behind.

#include "forms/BaseFormularios.h"

#include "forms/Func_NalvoGeneral.h"
#include "platform/Formularios.h"
#include "startup/DiagnosticoForms.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

namespace pruebas {
namespace {

// Runs the whole life of a window through EjecutarABM. A test sets the window's describir hook,
// then calls ejecutar with its checks, which run while the window is open, and finally looks at
// what the controller kept. The window normally disappears on closing, so anything needed from it
// later must be copied inside the checks.
class EjecutarABM : public BaseFormularios {
 protected:
  void SetUp() override {
    BaseFormularios::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(instalacion.isValid());
    // The properties log is written only if its folder already exists.
    QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/Forms"));
    RutaInstalacion = instalacion.path();
    ventana = new VentanaPrueba;
    cl = std::make_unique<ClaseForm>();
  }
  void TearDown() override {
    // The controller goes first and then the window. If EjecutarABM has already unloaded the
    // window, the guarded pointer is null and the delete does nothing.
    Func_NalvoGeneral::LiberarClaseForm(cl);
    delete ventana.data();
    RutaInstalacion.clear();
    BaseFormularios::TearDown();
  }

  // The description a window of the test table gives itself.
  static void describirTabla(ClaseForm& c) {
    c.Version = 2;
    c.pfsNomFisicoTabla = QStringLiteral("OWNER_NALVO.QMB_PRUEBA_ABM");
    c.pfsNomLogicoTabla = QStringLiteral("Pruebas");
    // A query set by the launcher before the run is kept; the tests of launcher queries depend on
    // it.
    if (c.pfsQuery.isEmpty())
      c.pfsQuery = QStringLiteral("SELECT codigo, nombre, importe, fecha FROM owner_nalvo.qmb_prueba_abm");
    c.pfsCampoOrden = QStringLiteral("codigo");
    c.pfiCantCamposGrilla = 4;
    const QStringList campos = {"codigo", "nombre", "importe", "fecha"};
    const QStringList titulos = {"Código", "Nombre", "Importe", "Fecha"};
    // The arrays need their size before the loop fills them, since each call stores a field, its
    // title and its width by index.
    c.ReDimArray(kArrayCampos, 4, false);
    c.ReDimArray(kArrayTitulos, 4, false);
    c.ReDimArray(kArrayAnchos, 4, false);
    for (int i = 0; i < 4; ++i) c.SetItemArrayCampoTabla(i, campos[i], titulos[i], QList<int>{5, 20, 12, 10}[i]);
  }

  // Runs the window with a script that sees it open and then presses Esc.
  void ejecutar(const QString& tarea, bool soloLectura, std::function<void(VentanaPrueba&)> mientrasAbierta = {}) {
    // The script must be queued before EjecutarABM, which does not return until the window closes.
    // It captures the checks by value, so the stored copy does not depend on this function's
    // argument.
    guion->guionesModales.push_back([this, mientrasAbierta](QDialog& d) {
      // The cast is unchecked: only windows derived from VentanaPrueba may be run through this
      // helper.
      auto& v = static_cast<VentanaPrueba&>(d);
      v.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
      // Counted so that a test can tell that its checks really ran; without it, a window that
      // never opened would pass in silence.
      modalesVistos++;
      if (mientrasAbierta) mientrasAbierta(v);
      // The key is sent to the widget that has the focus, as a real keystroke would be, and to the
      // window itself when nothing has it.
      QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &v;
      QTest::keyClick(foco, Qt::Key_Escape);
      // Esc has closed the dialog by now, so its result is final and is returned as the outcome of
      // the modal run.
      return d.result();
    });
    cl->EjecutarABM(ventana, tarea, soloLectura);
  }

  QTemporaryDir instalacion;
  // A guarded pointer, because the controller usually destroys the window and the tests need to
  // see that it is gone.
  QPointer<VentanaPrueba> ventana;
  std::unique_ptr<ClaseForm> cl;
  GuionInteraccion guion;
  int modalesVistos = 0;
};

TEST_F(EjecutarABM, AbreMuestraYAlCerrarGrabaLaAuditoriaYLiberaTodo) {
  ventana->describir = &describirTabla;
  // A weak reference can watch the recordset without keeping it alive, which a shared one would
  // do.
  std::weak_ptr<plataforma::Recordset> recordset;
  ejecutar(QStringLiteral("PRUEBA_ABM"), false, [&](VentanaPrueba& v) {
    recordset = cl->recordsetPrincipal();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Pruebas"));
    EXPECT_EQ(v.textoPanel(1), QStringLiteral("Seleccione un elemento"));
    EXPECT_TRUE(v.KeyPreview());
    // The grid: titles, widths in characters, formats, the current row.
    QTableView* g = v.grilla;
    EXPECT_EQ(cl->pfGrillaPrincipal, g);
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    // The expected width comes from the same function the grid uses, for 20 characters and this
    // title, because pixel widths depend on the font.
    EXPECT_EQ(g->columnWidth(1), Func_NalvoGeneral::AnchoColumnaGrilla(*g, 20, QStringLiteral("Nombre")));
    // The importe is shown with thousands separators and two decimals, whatever way the database
    // returns it.
    EXPECT_EQ(g->model()->data(g->model()->index(0, 2)).toString(), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(g->currentIndex().row(), 0);
    // The current row through the registry, its controls greyed for browsing.
    EXPECT_EQ(v.codigo->valor(), QStringLiteral("1"));
    EXPECT_EQ(v.nombre->Text(), QStringLiteral("Primera"));
    EXPECT_EQ(v.fecha->valor(), QStringLiteral("05/03/2024"));
    EXPECT_FALSE(v.nombre->isEnabled());
    EXPECT_EQ(cl->GetClavePrimariaRegistro(), QStringLiteral("codigo = 1"));
    // The access-audit row is open while the window is.
    EXPECT_EQ(filasAuditoria(QStringLiteral("PRUEBA_ABM"), QStringLiteral("I")), 1);
    EXPECT_FALSE(cl->ausIdEntrada.isEmpty());
    EXPECT_EQ(cl->ausIdTarea, QStringLiteral("PRUEBA_ABM"));
    EXPECT_EQ(TareaActual, QStringLiteral("PRUEBA_ABM"));
    EXPECT_TRUE(plataforma::formulariosCargados().contains(&v));
    // Two adds, one change and one print: unequal counts, so that swapped counters would show in
    // the audit row.
    cl->RegistrarAltaEnAuditoria();
    cl->RegistrarAltaEnAuditoria();
    cl->RegistrarModiEnAuditoria();
    cl->RegistrarImpreEnAuditoria();
  });
  EXPECT_EQ(modalesVistos, 1);
  EXPECT_EQ(ventana.data(), nullptr);  // unloaded and freed
  EXPECT_TRUE(cl->bGrabeSalida);
  EXPECT_EQ(filasAuditoria(QStringLiteral("PRUEBA_ABM"), QStringLiteral("I")), 0);
  // The joined columns read as state N, 2 adds, 1 change, 0 deletes and 1 print.
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado||altas||modis||bajas||impres FROM owner_nalvo.auditoria "
                                   "WHERE tarea='PRUEBA_ABM'")),
            QStringLiteral("N2101"));
  // The release frees the controller and, with it, the recordset.
  EXPECT_FALSE(recordset.expired());
  // Takes the pointer itself and leaves it null, so the second release in TearDown finds nothing
  // to do.
  Func_NalvoGeneral::LiberarClaseForm(cl);
  EXPECT_EQ(cl, nullptr);
  EXPECT_TRUE(recordset.expired());
  // The properties log of this opening.
  QFile log(FyG_Nalvo::RutaLogPropiedadesForm(QStringLiteral("frmPrueba")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
  const QString texto = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("Nombre Form : frmPrueba\r\nTarea       : PRUEBA_ABM\r\n")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Versión Clase   [    2]: 2\r\nKeyPreview      [True ]: True\r\n")));
}

TEST_F(EjecutarABM, LosGanchosSeLlamanEnOrden) {
  ventana->describir = &describirTabla;
  QStringList llamadas;
  // The list is copied while the window is open, because the window and its record are destroyed
  // on closing.
  ejecutar(QStringLiteral("PRUEBA_ABM"), false, [&](VentanaPrueba& w) { llamadas = w.llamadas; });
  EXPECT_EQ(llamadas, (QStringList{"SetVariablesABMLocal", "PosCargarFormLocal", "VisualizarDatosLocal",
                                   "CargarControlesLocal"}));
}

TEST_F(EjecutarABM, ConsultaDelLanzadorSeAbreAntesYEnSuConexion) {
  cl->pfsession = ConexionAuxiliar.get();
  // A query present before the run makes the controller open the recordset before the window
  // describes itself.
  cl->pfsQuery = QStringLiteral("SELECT codigo, nombre, importe, fecha FROM owner_nalvo.qmb_prueba_abm WHERE codigo > 1");
  ventana->describir = [](ClaseForm& c) {
    describirTabla(c);
    // Replaces the query after the recordset is open, to show that the launcher's one stays in
    // force. If this one were opened, there would be three rows and a single column.
    c.pfsQuery = QStringLiteral("SELECT codigo FROM owner_nalvo.qmb_prueba_abm");  // not opened any more
  };
  // Starts at the opposite of the expected value, so checks that never ran would make the test
  // fail.
  bool antes = false;
  ejecutar(QStringLiteral("PRUEBA_ABM"), false, [&](VentanaPrueba& v) { antes = v.recordsetAlDescribir; });
  EXPECT_TRUE(antes);
  ASSERT_NE(cl->pfrecPrincipal(), nullptr);
  EXPECT_EQ(cl->pfrecPrincipal()->conexion(), ConexionAuxiliar.get());
  // Of the three rows, codigo > 1 leaves two.
  EXPECT_EQ(cl->pfrecPrincipal()->RecordCount(), 2);
}

TEST_F(EjecutarABM, ConsultaDeLaVentanaTambienSeLeeEnLaConexionDeLaVentana) {
  cl->pfsession = ConexionAuxiliar.get();
  ventana->describir = &describirTabla;
  // Starts true for the same reason: here the recordset must not exist yet when the window
  // describes itself, because the query only arrives with the description.
  bool antes = true;
  ejecutar(QStringLiteral("PRUEBA_ABM"), false, [&](VentanaPrueba& v) { antes = v.recordsetAlDescribir; });
  EXPECT_FALSE(antes);
  ASSERT_NE(cl->pfrecPrincipal(), nullptr);
  // Opening later does not change the connection: it is still the one given in pfsession and not
  // the main one.
  EXPECT_EQ(cl->pfrecPrincipal()->conexion(), ConexionAuxiliar.get());
  EXPECT_EQ(cl->pfrecPrincipal()->RecordCount(), 3);
}

TEST_F(EjecutarABM, ResultadoVacioYSinConsulta) {
  ventana->describir = [](ClaseForm& c) {
    describirTabla(c);
    // A condition that is never true gives an open recordset without rows, which is different from
    // having no recordset.
    c.pfsQuery += QStringLiteral(" WHERE false");
  };
  QStringList llamadas;
  ejecutar(QStringLiteral("PRUEBA_ABM"), false, [&](VentanaPrueba& v) {
    llamadas = v.llamadas;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Pruebas"));
    EXPECT_EQ(v.textoPanel(1), QStringLiteral("Seleccione un elemento"));
    EXPECT_FALSE(v.boton(BotonEstandar::CmdModificar)->isEnabled());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdSiguiente)->isEnabled());
  });
  // With no current row there is nothing to show, so the hook is skipped, and the buttons that
  // need a row are disabled.
  EXPECT_FALSE(llamadas.contains(QStringLiteral("VisualizarDatosLocal")));
}

TEST_F(EjecutarABM, SoloLecturaOcultaLosBotonesDeEdicion) {
  ventana->describir = &describirTabla;
  ejecutar(QStringLiteral("PRUEBA_ABM"), true, [&](VentanaPrueba& v) {
    // isHidden asks whether the button itself was hidden, so the answer does not depend on the
    // window being visible.
    for (BotonEstandar b : {BotonEstandar::CmdAgregar, BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar,
                            BotonEstandar::CmdConsultar})
      EXPECT_TRUE(v.boton(b)->isHidden()) << nombreBoton(b);
    EXPECT_FALSE(v.boton(BotonEstandar::CmdCerrar)->isHidden());
  });
  EXPECT_EQ(modalesVistos, 1);
}

TEST_F(EjecutarABM, DerechosDelUsuarioSobreLosBotones) {
  ventana->describir = &describirTabla;
  // Read-only is false here, so the add button can only be hidden by the user's rights on this
  // task: access is granted, adding is not.
  ejecutar(QStringLiteral("PRUEBA_CONSULTA"), false, [&](VentanaPrueba& v) {
    EXPECT_TRUE(v.boton(BotonEstandar::CmdAgregar)->isHidden());
    EXPECT_TRUE(cl->acbPermisoAcceso);
    EXPECT_FALSE(cl->acbPermisoAlta);
  });
  EXPECT_EQ(modalesVistos, 1);
}

TEST_F(EjecutarABM, SinAuditoriaNoAbreNiCierraFila) {
  ventana->describir = &describirTabla;
  // The total is compared before and after because other tests may have left rows in the audit
  // table.
  const QString antes = escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.auditoria"));
  ejecutar(QStringLiteral("PRUEBA_SIN_AUDITORIA"), false);
  EXPECT_EQ(modalesVistos, 1);
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.auditoria")), antes);
  EXPECT_TRUE(cl->ausIdEntrada.isEmpty());
  // No entry was opened, so there is no identifier and no exit to record.
  EXPECT_FALSE(cl->bGrabeSalida);
}

TEST_F(EjecutarABM, TareaDesconocidaNoMuestraLaVentanaYLaDescarga) {
  ventana->describir = &describirTabla;
  ejecutar(QStringLiteral("NO_EXISTE"), false);
  // The task is checked before the window is shown, so the queued script never runs. The window is
  // unloaded all the same, and the caller must not use it afterwards.
  EXPECT_EQ(modalesVistos, 0);
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("La tarea NO_EXISTE no existe.")});
  EXPECT_EQ(ventana.data(), nullptr);
  EXPECT_TRUE(cl->ausIdTarea.isEmpty());
}

TEST_F(EjecutarABM, SinDescargarLaVentanaSigueCargada) {
  ventana->describir = &describirTabla;
  // Closing then only hides the window: it stays registered with its controls filled, and TearDown
  // has to delete it.
  cl->pfbDescargarForm = false;
  ejecutar(QStringLiteral("PRUEBA_ABM"), false);
  ASSERT_NE(ventana.data(), nullptr);
  EXPECT_EQ(ventana->nombre->Text(), QStringLiteral("Primera"));
  EXPECT_TRUE(plataforma::formulariosCargados().contains(ventana.data()));
}

// A selection: accepted on the second row, whose first value is text.
TEST_F(EjecutarABM, SeleccionDevuelveLaFilaElegidaAunqueNoSeaNumero) {
  cl->pfTipoClase = kFormABMSeleccion;
  ventana->describir = [](ClaseForm& c) {
    describirTabla(c);
    // The first column is a text, which is the case that the whole-number test of GetArrayVacio
    // cannot recognise.
    c.pfsQuery = QStringLiteral("SELECT nombre, codigo FROM owner_nalvo.qmb_prueba_abm WHERE nombre IS NOT NULL");
    c.pfiCantCamposGrilla = 2;
  };
  ejecutar(QStringLiteral("PRUEBA_ABM"), false, [&](VentanaPrueba& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Selección de Pruebas"));
    // Stands in for the user's choice: the last row with a name is code 2, O'Brien.
    cl->pfrecPrincipal()->MoveLast();
    // This state starts at 1, which cancels. Setting it to 0 makes the closing by Esc count as
    // accepted, so the current row is returned.
    cl->pfEstadoAceptarCancelar = 0;
  });
  EXPECT_TRUE(cl->HayFilaElegida());
  // One value is returned for each grid column, two here.
  EXPECT_EQ(cl->GetArrayLen(kArraySalida), 2);
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 0).toString(), QStringLiteral("O'Brien"));
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 1).toString(), QStringLiteral("2"));
  // The old test still reads a text first value as "nothing chosen".
  EXPECT_TRUE(cl->GetArrayVacio(kArraySalida, 0));
}

TEST_F(EjecutarABM, SeleccionCanceladaNoDevuelveFila) {
  cl->pfTipoClase = kFormABMSeleccion;
  ventana->describir = &describirTabla;
  ejecutar(QStringLiteral("PRUEBA_ABM"), false);
  EXPECT_FALSE(cl->HayFilaElegida());
  // Esc alone leaves the state at 1, so the output array is never dimensioned and its length is 0.
  EXPECT_EQ(cl->GetArrayLen(kArraySalida), 0);
  EXPECT_TRUE(cl->GetArrayVacio(kArraySalida, 0));
}

TEST_F(EjecutarABM, AltZMuestraElResumenDeLaVentana) {
  ventana->describir = &describirTabla;
  UltimoReporte = QStringLiteral("no se borra antes");  // a new controller clears it
  cl = std::make_unique<ClaseForm>();
  ejecutar(QStringLiteral("PRUEBA_ABM"), false, [&](VentanaPrueba& v) {
    cl->RegistrarImpreEnAuditoria();
    // Sent to the focused widget, so the combination has to reach the window's key handling from a
    // child control, as it does for a user.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &v, Qt::Key_Z, Qt::AltModifier);
  });
  const QStringList textos = guion->textos();
  // Exactly one message: neither the opening nor the closing shows one of its own.
  ASSERT_EQ(textos.size(), 1);
  // This window can give its key, so the Clave line appears, and the print registered above is
  // already counted while the window is open.
  EXPECT_EQ(textos.first(), QStringLiteral("Form    : frmPrueba\r\nTarea   : PRUEBA_ABM\r\n"
                                           "Tabla(F): OWNER_NALVO.QMB_PRUEBA_ABM\r\nTabla(V): \r\nClase   : 2\r\n"
                                           "Clave   : codigo = 1\r\nAltas   : 0\r\nBajas   : 0\r\nModif.  : 0\r\n"
                                           "Impres. : 1\r\n  Ultimo RPT : "));
  EXPECT_EQ(guion->registros.back().mensaje.titulo, QStringLiteral("Información"));
}

}  // namespace
}  // namespace pruebas
