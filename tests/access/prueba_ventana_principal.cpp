// The main window as a user meets it after the login: the menu bar of his
// own rights, the frequent-task toolbar and the status bar; choosing tasks
// with the keyboard and the mouse; leaving the program.

#include "access/Despachador.h"
#include "access/ImagenesInicio.h"
#include "access/PasosAcceso.h"
#include "access/frmInicio.h"
#include "platform/Formularios.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "startup/NalvoMain.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "ArranqueDePrueba.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

using Despachador::Pedido;

QString sinAcelerador(QString texto) {
  texto.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  texto.remove(QLatin1Char('&'));
  return texto.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

QStringList titulos(const QList<QAction*>& acciones) {
  QStringList l;
  for (QAction* a : acciones) l << (a->isSeparator() ? QStringLiteral("-") : sinAcelerador(a->text()));
  return l;
}

// The submenus that would open with nothing to choose.
QStringList menusVacios(const QList<QAction*>& acciones) {
  QStringList vacios;
  for (QAction* a : acciones) {
    if (!a->menu()) continue;
    const QList<QAction*> hijos = a->menu()->actions();
    if (std::all_of(hijos.begin(), hijos.end(), [](QAction* h) { return h->isSeparator(); }))
      vacios << sinAcelerador(a->text());
    vacios << menusVacios(hijos);
  }
  return vacios;
}

// The toolbar as the user sees it; "|" for a separator.
QString botonesVisibles(const frmInicio& v) {
  QStringList visibles;
  for (QAction* b : v.Buttons)
    if (b->isVisible()) visibles << (b->isSeparator() ? QStringLiteral("|") : b->text());
  return visibles.join(' ');
}

QMenu* menuAbierto() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Launchers are registered per test.
class VentanaPrincipal : public pruebas::ArranqueDePrueba {
 protected:
  void SetUp() override {
    ArranqueDePrueba::SetUp();
    Despachador::OlvidarTodos();
  }
  void TearDown() override {
    delete Acceso::VentanaPrincipal();
    Despachador::OlvidarTodos();
    frmInicio::RegistrarLanzadorPresente(nullptr);
    frmInicio::RegistrarCargaParametrosGlobales(nullptr);
    ArranqueDePrueba::TearDown();
  }

  // The main window once the start-up shows it, active; null when the
  // program ended instead.
  frmInicio* abrirVentana(const QString& usuario) {
    if (iniciar(usuario) != NalvoMain::Arranque::VentanaPrincipal) return nullptr;
    frmInicio* v = Acceso::VentanaPrincipal();
    v->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(v));
    return v;
  }
  void anotarEn(int codigo) {
    Despachador::Registrar(codigo, [this](const Pedido& p) { elegidos.push_back(p.codigo); });
  }

  // Opens a menu of the bar with Alt and its letter, then walks down the
  // entries with the arrow keys, into each submenu with Right, and presses
  // Enter on the last one.
  void elegir(frmInicio& v, const QStringList& camino) {
    ASSERT_TRUE(abrir(v, camino.first()));
    for (int i = 1; i < camino.size(); ++i) {
      ASSERT_TRUE(resaltar(camino[i])) << camino[i].toStdString();
      QTest::keyClick(menuAbierto(), i + 1 < camino.size() ? Qt::Key_Right : Qt::Key_Return);
    }
  }
  bool abrir(frmInicio& v, const QString& titulo) {
    for (QAction* a : v.menuBar()->actions()) {
      if (sinAcelerador(a->text()) != titulo) continue;
      const int marca = a->text().indexOf(QRegularExpression("&[^&]"));
      QTest::keyClick(v.windowHandle(), a->text().at(marca + 1).toLower().toLatin1(), Qt::AltModifier);
      return menuAbierto() && menuAbierto() == a->menu();
    }
    return false;
  }
  bool resaltar(const QString& titulo) {
    for (int i = 0; i < 40 && menuAbierto(); ++i) {
      if (menuAbierto()->activeAction() && sinAcelerador(menuAbierto()->activeAction()->text()) == titulo) return true;
      QTest::keyClick(menuAbierto(), Qt::Key_Down);
    }
    return false;
  }
  QString auditoriaAcceso() {
    return escalar("SELECT estado || ':' || (salida IS NOT NULL) || ':' || coalesce(altas || '/' || modis || '/' || "
                   "bajas || '/' || impres, 'sin contadores') FROM owner_nalvo.auditoria WHERE cod_auditoria=" +
                   IdEntradaAcceso);
  }

  std::vector<int> elegidos;
};

TEST_F(VentanaPrincipal, ElUsuarioConTodosLosPermisosVeTodoSuMenu) {
  pruebas::GuionInteraccion guion;
  frmInicio* v = abrirVentana("DEMO");
  ASSERT_TRUE(v);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_EQ(v->windowTitle(), "Municipalidad de Villa Serena - Sistema de Tesorería");
  // Maximized, so a window manager leaves its title bar on the screen.
  EXPECT_TRUE(v->isMaximized());

  const QList<QAction*> barra = v->menuBar()->actions();
  EXPECT_EQ(titulos(barra), QStringList({"Ingresos", "Egresos", "Retenciones", "Bancos", "Cheques", "Beneficiarios",
                                         "Programación de Caja", "Libros y Listados", "Configuración"}));
  EXPECT_EQ(titulos(barra[0]->menu()->actions()),
            QStringList({"Ingresos", "Otros Ingresos", "-", "Depósitos", "Parte Diario de Caja de Ingresos", "-",
                         "Consulta de Ingresos", "Listado de Depósitos", "-", "Salir"}));
  EXPECT_TRUE(menusVacios(barra).isEmpty());
  EXPECT_EQ(botonesVisibles(*v), "Ingresos | Otros Ingresos | Depósitos | Cancelación OP | Cancel. Deuda | "
                                "Ret. Impositivas | Dep. Ret. Imp. | Beneficiarios |");

  // The program's connections run the demo's set-up rows, which set the
  // municipality's time zone; the administrator's connection does not.
  const QDate hoy = QDate::fromString(
      escalar("SELECT to_char(clock_timestamp() AT TIME ZONE 'America/Argentina/Buenos_Aires', 'YYYY-MM-DD')"),
      Qt::ISODate);
  QStringList paneles;
  for (QLabel* p : v->Panels) paneles << p->text();
  EXPECT_EQ(paneles, QStringList({"Seleccione la tarea a realizar", "V.1.0.0", "DEMO",
                                  Func_NalvoInicio::TextoFechaActual(hoy), ""}));
  EXPECT_EQ(v->Panels[3]->toolTip(), "Fecha actual");
  EXPECT_EQ(EjercicioActual, hoy.year());
  EXPECT_EQ(v->LblEjercicio->text(), QString::number(hoy.year()));
  EXPECT_EQ(v->ImagenFondo(), 4);  // the demo is a training environment
  EXPECT_FALSE(ModoDesarrollo);
  EXPECT_EQ(auditoriaAcceso(), "I:false:sin contadores");
  EXPECT_EQ(escalar("SELECT tarea FROM owner_nalvo.auditoria WHERE cod_auditoria=" + IdEntradaAcceso), "ACCESO");
}

TEST_F(VentanaPrincipal, DobleClicEnLaVersionListaLasVersionesInstaladas) {
  pruebas::GuionInteraccion guion;
  frmInicio* v = abrirVentana("DEMO");
  ASSERT_TRUE(v);
  QString titulo;
  int versiones = -1;
  guion->guionesModales.push_back([&](QDialog& d) {
    titulo = d.windowTitle();
    if (auto* lista = d.findChild<QTreeWidget*>()) versiones = lista->topLevelItemCount();
    return 1;
  });
  for (int panel : {0, 2, 3, 4}) QTest::mouseDClick(v->Panels[panel], Qt::LeftButton);
  EXPECT_TRUE(guion->registros.empty());
  QTest::mouseDClick(v->Panels[1], Qt::LeftButton);
  ASSERT_EQ(guion->registros.size(), 1u);
  EXPECT_EQ(titulo, "Versiones del sistema de Quimbalda");
  EXPECT_EQ(versiones, 2);
}

TEST_F(VentanaPrincipal, ConPermisosParcialesNoQuedaNingunSubmenuVacio) {
  struct Caso {
    const char* usuario;
    QStringList barra;
    QString toolbar;
  } casos[] = {
      {"PARCIAL",
       {"Ingresos", "Egresos", "Retenciones", "Bancos", "Beneficiarios", "Programación de Caja", "Libros y Listados",
        "Configuración"},
       "Ingresos | Otros Ingresos | Depósitos | Cancelación OP | Cancel. Deuda | Ret. Impositivas | Beneficiarios |"},
      // Menu rows but no task granted: only the way out.
      {"SINPERMISOS", {"Sistema"}, ""},
  };
  for (const Caso& c : casos) {
    pruebas::GuionInteraccion guion;
    frmInicio* v = abrirVentana(c.usuario);
    ASSERT_TRUE(v) << c.usuario;
    const QList<QAction*> barra = v->menuBar()->actions();
    EXPECT_EQ(titulos(barra), c.barra) << c.usuario;
    EXPECT_TRUE(menusVacios(barra).isEmpty()) << menusVacios(barra).join(',').toStdString();
    EXPECT_EQ(botonesVisibles(*v), c.toolbar) << c.usuario;
    EXPECT_EQ(titulos(barra.first()->menu()->actions()).last(), "Salir") << c.usuario;
    cerrarConexiones();
  }
  // PARCIAL may not open the currencies either.
  pruebas::GuionInteraccion guion;
  frmInicio* v = abrirVentana("PARCIAL");
  ASSERT_TRUE(v);
  QAction* configuracion = v->menuBar()->actions().last();
  EXPECT_EQ(titulos(configuracion->menu()->actions().first()->menu()->actions()).first(), "Entidades Bancarias");
}

TEST_F(VentanaPrincipal, ElegirUnaEntradaLlevaSuCodigoAlDespachador) {
  pruebas::GuionInteraccion guion;
  // The second entry of Ingresos places the same task as the first.
  ejecutarAdmin("UPDATE owner_nalvo.tareas_menues SET tarea='INGRESOS' WHERE menu='QMB_ING' AND item=2");
  // A task whose code the dispatcher does not know.
  // Kept out of the writers' group, which is the cluster's: a task of this
  // database alone must not make the other suites' readers writers.
  ejecutarAdmin("SET session_replication_role = replica; INSERT INTO owner_nalvo.tareas (sistema, tarea, descripcion,"
                " cod_formulario) VALUES ('Quimbalda', 'NUEVA', 'Tarea nueva', 133); RESET session_replication_role");
  ejecutarAdmin("INSERT INTO owner_nalvo.menues VALUES ('Quimbalda', 'QMB_ING', 9, 'Tarea nueva', NULL)");
  ejecutarAdmin("INSERT INTO owner_nalvo.tareas_menues VALUES ('NUEVA', 'Quimbalda', 'QMB_ING', 9)");
  frmInicio* v = abrirVentana("DEMO");
  ASSERT_TRUE(v);
  anotarEn(138);
  anotarEn(171);
  anotarEn(158);

  elegir(*v, {"Ingresos", "Ingresos"});
  elegir(*v, {"Ingresos", "Otros Ingresos"});  // now the same task as "Ingresos"
  elegir(*v, {"Egresos", "Cancelación de Órdenes de Pago"});
  elegir(*v, {"Bancos", "Configuración Bancaria", "Sucursales Bancarias"});
  EXPECT_EQ(elegidos, (std::vector<int>{138, 138, 171, 158}));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();

  elegir(*v, {"Ingresos", "Tarea nueva"});
  EXPECT_EQ(guion->textos(), QStringList{QString(mensaje(139)).replace('@', "133")});
  EXPECT_TRUE(v->isVisible());

  // The frequent-task toolbar, with the mouse.
  QTest::mouseClick(v->ToolbarFrecuentes->widgetForAction(v->Buttons[0]), Qt::LeftButton);
  EXPECT_EQ(elegidos.back(), 138);
}

TEST_F(VentanaPrincipal, CerrarUnMenuSinElegirNoAbreNada) {
  pruebas::GuionInteraccion guion;
  frmInicio* v = abrirVentana("DEMO");
  ASSERT_TRUE(v);
  anotarEn(170);
  anotarEn(156);

  // Highlighted with the keys, then Esc.
  ASSERT_TRUE(abrir(*v, "Ingresos"));
  ASSERT_TRUE(resaltar("Otros Ingresos"));
  QTest::keyClick(menuAbierto(), Qt::Key_Escape);
  // Hovered with the mouse inside a submenu, then Esc on each level.
  ASSERT_TRUE(abrir(*v, "Configuración"));
  ASSERT_TRUE(resaltar("Tablas"));
  QTest::keyClick(menuAbierto(), Qt::Key_Right);
  QMenu* tablas = menuAbierto();
  ASSERT_TRUE(tablas);
  QAction* entidades = tablas->actions()[1];
  ASSERT_EQ(sinAcelerador(entidades->text()), "Entidades Bancarias");
  QTest::mouseMove(tablas, tablas->actionGeometry(entidades).center());
  EXPECT_EQ(tablas->activeAction(), entidades);
  while (menuAbierto()) QTest::keyClick(menuAbierto(), Qt::Key_Escape);
  QTest::keyClick(v, Qt::Key_Escape);

  EXPECT_TRUE(elegidos.empty());
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

TEST_F(VentanaPrincipal, LasTablasDeCodigosAbrenSuVentanaYUnaFallaNoTiraLaVentanaPrincipal) {
  pruebas::GuionInteraccion guion;
  TareasMaestros::RegistrarVentanas();
  Func_NalvoInvocaciones::RegistrarEnDespachador();
  frmInicio* v = abrirVentana("DEMO");
  ASSERT_TRUE(v);

  elegir(*v, {"Configuración", "Tablas", "Entidades Bancarias"});
  ASSERT_EQ(guion->registros.size(), 1u) << guion->textos().join('|').toStdString();
  EXPECT_EQ(guion->registros[0].tipo, "modal");
  EXPECT_EQ(guion->registros[0].prompt, "frmParametricas");
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.auditoria WHERE tarea='ENT_BANCARIAS'"), "1");

  Despachador::Registrar(156, [](const Pedido&) { throw std::runtime_error("falla de prueba"); });
  elegir(*v, {"Bancos", "Configuración Bancaria", "Entidades Bancarias"});
  EXPECT_EQ(guion->textos().value(0), "Error Interno. Despachador.Despachar (tarea 156: falla de prueba)");
  EXPECT_TRUE(v->isVisible());
  anotarEn(171);
  elegir(*v, {"Egresos", "Cancelación de Órdenes de Pago"});
  EXPECT_EQ(elegidos, std::vector<int>{171});
}

TEST_F(VentanaPrincipal, SalirPreguntaCierraLaAuditoriaYNoConfirmaNadaMas) {
  pruebas::GuionInteraccion guion;
  QPointer<frmInicio> v = abrirVentana("DEMO");
  ASSERT_TRUE(v);
  QPointer<QDialog> tarea = new QDialog;  // a task window still loaded at the end
  plataforma::registrarFormulario(*tarea);
  tarea->show();
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("UPDATE owner_nalvo.ent_bancarias SET descripcion='sin confirmar' "
                                     "WHERE codigo='007'"));

  // "Salir" asks; No keeps everything as it was.
  guion->respuestasMensaje = {plataforma::RespNo};
  v->activateWindow();
  elegir(*v, {"Ingresos", "Salir"});
  EXPECT_EQ(guion->textos(), QStringList{QString(mensaje(234)).replace('@', " de Quimbalda")});
  EXPECT_TRUE(v && v->isVisible());
  EXPECT_EQ(auditoriaAcceso(), "I:false:sin contadores");

  // The window's close box asks the same; Yes ends the run.
  guion->respuestasMensaje = {plataforma::RespSi};
  v->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(v);
  EXPECT_FALSE(tarea);
  // No window is left to keep the program running.
  const QWidgetList ventanas = QApplication::topLevelWidgets();
  EXPECT_TRUE(std::none_of(ventanas.begin(), ventanas.end(), [](QWidget* w) { return w->isVisible(); }));
  EXPECT_EQ(guion->textos().size(), 2);  // the launcher is still there: nothing more to say
  EXPECT_EQ(auditoriaAcceso(), "N:true:0/0/0/0");
  cerrarConexiones();
  EXPECT_EQ(escalar("SELECT descripcion FROM owner_nalvo.ent_bancarias WHERE codigo='007'"),
            "Banco de Galicia y Buenos Aires S.A.U.");
}

TEST_F(VentanaPrincipal, SinElLanzadorLoDiceYTerminaIgual) {
  pruebas::GuionInteraccion guion;
  frmInicio::RegistrarLanzadorPresente([] { return false; });
  QPointer<frmInicio> v = abrirVentana("DEMO");
  ASSERT_TRUE(v);
  v->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(v);
  EXPECT_EQ(guion->textos().value(1), "El sistema principal se cancelo");
  EXPECT_EQ(guion->titulos().value(1), "Error");
  EXPECT_EQ(auditoriaAcceso(), "N:true:0/0/0/0");
}

TEST_F(VentanaPrincipal, CuandoNoPuedeCargarSeTerminaElPrograma) {
  {  // No working fiscal year: nothing is opened.
    pruebas::GuionInteraccion guion;
    frmInicio::RegistrarCargaParametrosGlobales([](frmInicio&) { EjercicioActual = 0; });
    EXPECT_FALSE(abrirVentana("DEMO"));
    EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.auditoria WHERE tarea='ACCESO'"), "0");
    frmInicio::RegistrarCargaParametrosGlobales(nullptr);
    cerrarConexiones();
  }
  {  // The root menu has no rows.
    pruebas::GuionInteraccion guion;
    ejecutarAdmin("UPDATE owner_nalvo.usuario_menu SET menu='QMB_NINGUNO' WHERE usuario='DEMO'");
    EXPECT_FALSE(abrirVentana("DEMO"));
    EXPECT_EQ(guion->textos(), QStringList{mensaje(125)});
    EXPECT_FALSE(Acceso::VentanaPrincipal());
    cerrarConexiones();
    ejecutarAdmin("UPDATE owner_nalvo.usuario_menu SET menu='QMB' WHERE usuario='DEMO'");
  }
  {  // Without the system's description, with an environment written in lower
     // case and with an entry the administration left without its task.
    pruebas::GuionInteraccion guion;
    ejecutarAdmin("DELETE FROM owner_nalvo.sistemas WHERE sistema='Quimbalda'");
    ejecutarAdmin("UPDATE owner_nalvo.config SET contenido='capacitacion' WHERE nombre_parametro='AMBIENTE'");
    ejecutarAdmin("INSERT INTO owner_nalvo.menues VALUES ('Quimbalda', 'QMB_ING', 9, 'Sin tarea', NULL)");
    frmInicio* v = abrirVentana("DEMO");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Municipalidad de Villa Serena - ");
    EXPECT_EQ(v->ImagenFondo(), 1);
    EXPECT_EQ(guion->textos(), QStringList{QString(mensaje(85)).replace('@', "")});
    EXPECT_FALSE(titulos(v->menuBar()->actions().first()->menu()->actions()).contains("Sin tarea"));
  }
}

// The background is painted where each paint asks: a window uncovered bit
// by bit must end up as if painted at once (its translucent drawing laid
// once, not once per part, and nothing left out of a part that reaches only
// an edge of the building or the title).
TEST(FondoDeInicio, PintadoPorPartesQuedaComoPintadoEntero) {
  const QSize tamano(640, 410);
  // Thin strips: some reach only the steps' overhang or a title's edge.
  QList<QRect> columnas, filas;
  for (int x = 0; x < tamano.width(); x += 7) columnas << QRect(x, 0, 7, tamano.height());
  for (int y = 0; y < tamano.height(); y += 5) filas << QRect(0, y, tamano.width(), 5);
  const QList<QList<QRect>> particiones = {
      {QRect(0, 0, 640, 150), QRect(0, 150, 300, 260), QRect(300, 150, 340, 260)}, columnas, filas};
  for (int indice : {1, 2, 3, 4}) {
    QImage entero(tamano, QImage::Format_RGB32);
    {
      QPainter p(&entero);
      ImagenesInicio::PintarFondo(p, indice, tamano, entero.rect());
    }
    for (const QList<QRect>& zonas : particiones) {
      QImage partes(tamano, QImage::Format_RGB32);
      partes.fill(Qt::black);
      {
        QPainter p(&partes);
        for (const QRect& zona : zonas) ImagenesInicio::PintarFondo(p, indice, tamano, zona);
      }
      EXPECT_EQ(entero, partes) << indice << " en " << zonas.size() << " partes";
    }
  }
}

}  // namespace
