// The standard buttons of a task window (tab order, tooltips, the consult
// and search buttons that follow the focus), selection windows of a grid and
// of a tree run as a user would, and the moves, searches, re-queries and
// enlargement over the main grid.

#include "forms/BaseFormularios.h"

#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/HerramientasEscritorio.h"
#include "controls/frmMenuOptions.h"
#include "support/EsperaProcesos.h"

#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <csignal>

namespace pruebas {
namespace {

// Three columns with no WHERE and no ORDER BY, because the tests build their variants by appending
// to it: a condition, an order or the at-sign placeholder. Whatever is appended must begin with a
// space, since the text ends in the table name.
const QString kConsulta = QStringLiteral("SELECT codigo, nombre, importe FROM owner_nalvo.qmb_prueba_abm");

// A selection window as the program's are built: grid, accept and cancel
// buttons, status bar; or, with a tree, the tree in place of the grid.
class VentanaSeleccion : public VentanaABM {
 public:
  // Creates either the tree or the grid and leaves the other pointer null, so code that uses the
  // window must touch just the member that matches conArbol.
  explicit VentanaSeleccion(bool conArbol = false) {
    auto* l = new QVBoxLayout(this);
    if (conArbol) {
      arbol = new QTreeWidget(this);
      arbol->setObjectName(QStringLiteral("Arbol"));
      l->addWidget(arbol);
    } else {
      grilla = new QTableView(this);
      grilla->setObjectName(QStringLiteral("Grilla"));
      l->addWidget(grilla);
    }
    // The buttons need their object names before the connects below, which fetch them again
    // through boton() and would have no sender otherwise.
    for (const char* nombre : {"CmdAceptar", "CmdCancelar"}) {
      auto* b = new QPushButton(QString::fromLatin1(nombre), this);
      b->setObjectName(QString::fromLatin1(nombre));
      // The window is a dialog, where Return clicks an auto-default button. With that off, a
      // Return pressed in the grid cannot accept or cancel by itself.
      b->setAutoDefault(false);
      l->addWidget(b);
    }
    // Accepting differs from cancelling only in the 0 written to pfEstadoAceptarCancelar. It is
    // written before hiding, so the state is ready once the window goes away. The handler follows
    // cl, so the window must have its controller before anyone clicks here.
    connect(boton(BotonEstandar::CmdAceptar), &QPushButton::clicked, this, [this] {
      cl->pfEstadoAceptarCancelar = 0;
      hide();
    });
    // Leaves pfEstadoAceptarCancelar as it was, which is how a cancelled selection is told from an
    // accepted one.
    connect(boton(BotonEstandar::CmdCancelar), &QPushButton::clicked, this, [this] { hide(); });
    l->addWidget(BarradeEstado());
  }
  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  // Only counts the calls, so a test can check how often the window was asked to display its row.
  void VisualizarDatosLocal() override { ++visualizados; }
  void DesHabFormABMLocal(bool) override {}
  // Needs a window built with conArbol, as it fills arbol without checking it. The items belong to
  // the tree through the parent passed to their constructors. The second argument, the optional
  // number, is ignored.
  void InitArbol(bool soloUltimoNivel, std::optional<int>) override {
    // Raíz > Hijo > Nieto > Bisnieto, and a second root.
    auto* raiz = new QTreeWidgetItem(arbol, {QStringLiteral("Raíz")});
    auto* hijo = new QTreeWidgetItem(raiz, {QStringLiteral("Hijo")});
    auto* nieto = new QTreeWidgetItem(hijo, {QStringLiteral("Nieto")});
    new QTreeWidgetItem(nieto, {QStringLiteral("Bisnieto")});
    new QTreeWidgetItem(arbol, {QStringLiteral("Otra raíz")});
    // A node under a collapsed parent has an empty rectangle, and the tree test clicks at the
    // centre of the node's rectangle, so the whole tree must be open.
    arbol->expandAll();
    soloHojas = soloUltimoNivel;
  }

  QTableView* grilla = nullptr;
  QTreeWidget* arbol = nullptr;
  int visualizados = 0;
  bool soloHojas = false;
};

// Shared ground for the tests: one controller, cl, and up to two windows that point to it. Dialogs
// are answered by functions queued in guion before the call that opens them. A test either calls
// abrirVentana, which makes the controller, or prepares cl itself and then runs a selection.
class Navegacion : public BaseFormularios {
 protected:
  // The windows go first because they keep a plain pointer to the controller, which must outlive
  // them. A window already destroyed reads as null through its QPointer, and deleting null does
  // nothing. The base class is torn down last.
  void TearDown() override {
    delete ventana.data();
    delete seleccion.data();
    Func_NalvoGeneral::LiberarClaseForm(cl);
    BaseFormularios::TearDown();
  }

  // A task window over the test table, its grid loaded and shown.
  void abrirVentana(const QString& sql = kConsulta) {
    ventana = new VentanaPrueba;
    ventana->resize(600, 600);
    // The controller and the window are tied both ways, and the grid and its column count are set,
    // before CargaGrillaConsulta runs, since the load receives nothing but the controller and has
    // to find the rest in it.
    cl = controladorSobre(sql);
    cl->setForm(ventana);
    ventana->cl = cl.get();
    cl->pfGrillaPrincipal = ventana->grilla;
    // Matches the three columns of kConsulta. A query passed in its place needs at least as many.
    cl->pfiCantCamposGrilla = 3;
    Func_NalvoABM::CargaGrillaConsulta(*cl);
    ventana->show();
    // Qt reports a focus widget only inside the active window, so the tests that set focus or send
    // keys to the focused control depend on this activation and on the wait after it.
    QApplication::setActiveWindow(ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
  }

  // Runs a grid selection; `usuario` acts on the shown window.
  bool seleccionar(const QStringList& titulos, std::function<void(VentanaSeleccion&)> usuario) {
    // A new window for each run, since the selection unloads the one it is given. A controller
    // prepared by the test is kept, and an empty one is made only when there is none.
    seleccion = new VentanaSeleccion;
    if (!cl) cl = std::make_unique<ClaseForm>();
    // Queued before EjecutarSeleccion because it acts as the user once the dialog opens. It copies
    // usuario, as the queue keeps the function after this call's own arguments are gone. It
    // returns 0 for accepting and cancelling alike, so the outcome comes from what the buttons did
    // to the controller, not from this value.
    guion->guionesModales.push_back([this, usuario](QDialog& d) {
      auto& v = static_cast<VentanaSeleccion&>(d);
      v.show();
      QApplication::setActiveWindow(&v);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      // Counted inside the script, so the count stays at 0 when the selection ends without opening
      // its window.
      ++modalesVistos;
      usuario(v);
      return 0;
    });
    return cl->EjecutarSeleccion(seleccion, titulos);
  }

  static void pulsar(VentanaABM& v, BotonEstandar b) { QTest::mouseClick(v.boton(b), Qt::LeftButton); }

  // QPointer and not a plain pointer, because a selection may destroy its window. The pointer then
  // turns null, which the tests check and TearDown relies on.
  QPointer<VentanaPrueba> ventana;
  QPointer<VentanaSeleccion> seleccion;
  std::unique_ptr<ClaseForm> cl;
  GuionInteraccion guion;
  int modalesVistos = 0;
};

// ---------------------------------------------------------------------------
// Standard buttons

TEST_F(Navegacion, BotonesConIndiceDeTabulacionAyudaYOrden) {
  abrirVentana();
  cl->SetToolTipsYTabIndexBotonesForm();
  struct Caso {
    BotonEstandar boton;
    int indice;
    const char* ayuda;
  } casos[] = {{BotonEstandar::CmdCerrar, 81, "Cerrar [Esc]"},   {BotonEstandar::CmdUltimo, 85, "Último"},
               {BotonEstandar::CmdOrden, 86, "Ordenar [F6]"},    {BotonEstandar::CmdBuscar, 87, "Buscar [F4]"},
               {BotonEstandar::CmdConsultar, 88, "Consultar [F3]"}, {BotonEstandar::CmdAgregar, 94, "Agregar [Alt+A]"},
               {BotonEstandar::CmdBorrar, 96, "Borrar [Alt+B]"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(ventana->boton(c.boton)->property("TabIndex").toInt(), c.indice) << nombreBoton(c.boton);
    EXPECT_EQ(ventana->boton(c.boton)->toolTip(), QString::fromUtf8(c.ayuda));
  }
  // The grid comes just before the lowest button index, 81, so it is first in the tab order.
  EXPECT_EQ(ventana->grilla->property("TabIndex").toInt(), 80);
  // Tab goes through the buttons in that order, whatever their creation order.
  ventana->boton(BotonEstandar::CmdUltimo)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ventana->boton(BotonEstandar::CmdOrden));
}

TEST_F(Navegacion, SinGrillaLosBotonesTambienSeOrdenan) {
  VentanaSeleccion v(true);  // a tree, no grid
  ClaseForm c;
  // Set before the window is attached: this window has a null grilla, and the controller must know
  // there is no grid to number along with the buttons.
  c.pfbHayGrilla = false;
  c.setForm(&v);
  c.SetToolTipsYTabIndexBotonesForm();
  EXPECT_EQ(v.boton(BotonEstandar::CmdAceptar)->property("TabIndex").toInt(), 89);
  EXPECT_EQ(v.boton(BotonEstandar::CmdCancelar)->property("TabIndex").toInt(), 91);
  EXPECT_EQ(v.boton(BotonEstandar::CmdAceptar)->toolTip(), QStringLiteral("Aceptar [F5]"));
}

TEST_F(Navegacion, ConsultarYBuscarSiguenAlControlConElFoco) {
  abrirVentana();
  QAbstractButton* consultar = ventana->boton(BotonEstandar::CmdConsultar);
  QAbstractButton* buscar = ventana->boton(BotonEstandar::CmdBuscar);
  // The button must be able to take the focus when clicked. Otherwise the click below would leave
  // the focus in the text control and the case of leaving towards the button would not be
  // exercised.
  consultar->setFocusPolicy(Qt::StrongFocus);
  ventana->ConectarControlAConsultar(ventana->nombre);
  ventana->ConectarControlABuscar(ventana->grilla, QStringLiteral("Código"), QStringLiteral("Buscar Bancos"));
  // Both start disabled, so finding one enabled later can only be the effect of the focus moving.
  consultar->setEnabled(false);
  buscar->setEnabled(false);

  ventana->nombre->setFocus();
  EXPECT_TRUE(consultar->isEnabled());
  EXPECT_EQ(cl->pfControlConsultar, ventana->nombre);
  // Leaving for another control turns it off.
  ventana->codigo->setFocus();
  EXPECT_FALSE(consultar->isEnabled());
  // Leaving by clicking the button keeps it on, and the click arrives.
  int clics = 0;
  QObject::connect(consultar, &QAbstractButton::clicked, [&] { ++clics; });
  ventana->nombre->setFocus();
  // The press moves the focus from the control to the button before the release completes the
  // click. Were the button disabled on that focus change, the click would be lost, so the count of
  // 1 shows that the order works.
  QTest::mouseClick(consultar, Qt::LeftButton);
  EXPECT_TRUE(consultar->isEnabled());
  EXPECT_EQ(clics, 1);

  // Focus on the grid hands the controller three things: the control to search, the description
  // and the dialog title given when it was connected.
  ventana->grilla->setFocus();
  EXPECT_TRUE(buscar->isEnabled());
  EXPECT_EQ(cl->pfControlBuscar, ventana->grilla);
  EXPECT_EQ(cl->DescripcionBusqueda(), QStringLiteral("Código"));
  EXPECT_EQ(cl->TituloBusqueda(), QStringLiteral("Buscar Bancos"));
  ventana->codigo->setFocus();
  EXPECT_FALSE(buscar->isEnabled());
}

TEST_F(Navegacion, BuscarLlevaLaGrillaOElArbolASuDialogo) {
  abrirVentana();
  QStringList vistos;
  // The searchers are registered for the class and not for one controller, and these capture local
  // variables by reference. They must be cleared before the test returns, as is done below, or a
  // later search would use dead references.
  ClaseForm::RegistrarBuscadores(
      [&](ClaseForm& c, QTableView& g) { vistos << QStringLiteral("grilla:%1").arg(&g == ventana->grilla); },
      [&](ClaseForm& c, QTreeWidget&) { vistos << QStringLiteral("arbol:") + c.TituloBusqueda(); });
  QTreeWidget arbol;
  // Names the control to search directly, without going through the focus, so the local tree need
  // never be shown.
  cl->DesHabControlABuscar(ventana->grilla, true);
  cl->BuscarEnEstructuras();
  cl->DesHabControlABuscar(&arbol, true, QStringLiteral("Cuenta"), QStringLiteral("Buscar Cuentas"));
  cl->BuscarEnEstructuras();
  cl->DesHabControlABuscar(ventana->nombre, true);
  cl->BuscarEnEstructuras();  // neither: nothing
  ClaseForm::RegistrarBuscadores({}, {});
  EXPECT_EQ(vistos, (QStringList{"grilla:1", "arbol:Buscar Cuentas"}));
  cl->SetUltimoDatoABuscar(QStringLiteral("Prim"));
  EXPECT_EQ(cl->GetUltimoDatoABuscar(), QStringLiteral("Prim"));
}

TEST_F(Navegacion, EnterPasaAlControlSiguiente) {
  abrirVentana();
  // Fixes which control comes next, so the result does not depend on the order in which the window
  // created its controls.
  QWidget::setTabOrder(ventana->codigo, ventana->nombre);
  ventana->codigo->setFocus();
  EXPECT_FALSE(Func_NalvoGeneral::TeclaEnterSiguienteControl(Qt::Key_A));
  EXPECT_TRUE(Func_NalvoGeneral::TeclaEnterSiguienteControl(Qt::Key_Return));
  // Lets pending events run before the focus is read. The check then accepts a child of nombre
  // too, because the control may hand its focus to an inner widget.
  QCoreApplication::processEvents();
  EXPECT_TRUE(ventana->nombre->isAncestorOf(QApplication::focusWidget()) ||
              QApplication::focusWidget() == ventana->nombre);
}

// ---------------------------------------------------------------------------
// Grid selection

TEST_F(Navegacion, SeleccionDeUnaFilaConLasTeclasYAceptar) {
  cl = std::make_unique<ClaseForm>();
  cl->pfsQuery = kConsulta;
  cl->pfsCampoOrden = QStringLiteral("codigo");
  cl->pfsNomLogicoTabla = QStringLiteral("Pruebas");
  // Three text widths, 5, 6 and 7, prepared before the selection runs. The last one must come out
  // as the number 7 at index 2 of kArrayAnchos.
  cl->ReDimArray(kArrayAnchosTexto, 3, false);
  for (int i = 0; i < 3; ++i) cl->SetItemArray(kArrayAnchosTexto, i, QString::number(5 + i));
  const bool aceptado = seleccionar({"Código", "Nombre", "Importe"}, [&](VentanaSeleccion& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Selección de Pruebas"));
    EXPECT_EQ(v.textoPanel(1), QStringLiteral("Seleccione un ítem"));
    // The first row has already been displayed once, before the user touches anything.
    EXPECT_EQ(v.visualizados, 1);
    EXPECT_EQ(v.grilla->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    v.grilla->setFocus();
    // From the first row, one Down reaches the second, so the accepted row is code 2 and its three
    // columns fill the output array in query order.
    QTest::keyClick(v.grilla, Qt::Key_Down);
    QTest::keyClick(v.grilla, Qt::Key_F5);  // accepts
  });
  EXPECT_TRUE(aceptado);
  EXPECT_EQ(modalesVistos, 1);
  EXPECT_EQ(seleccion.data(), nullptr);  // unloaded
  EXPECT_TRUE(cl->HayFilaElegida());
  EXPECT_EQ(cl->GetArrayLen(kArraySalida), 3);
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 0).toString(), QStringLiteral("2"));
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 1).toString(), QStringLiteral("O'Brien"));
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 2).toString(), QStringLiteral("-3.25"));
  // Index 3 is past the three columns. Reading there yields an empty string instead of failing.
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 3).toString(), QString());
  EXPECT_FALSE(cl->GetArrayVacio(kArraySalida, 0));
  EXPECT_EQ(cl->GetItemArray(kArrayAnchos, 2).toInt(), 7);
  EXPECT_EQ(cl->GetItemArray(kArrayCampos, 1).toString(), QStringLiteral("nombre"));
  EXPECT_EQ(cl->pfTipoClase, kFormSeleccion);
}

TEST_F(Navegacion, UnaFilaDeCodigoNoNumericoTambienCuentaComoElegida) {
  cl = std::make_unique<ClaseForm>();
  // The name comes first in this query, so output position 0 holds text, Primera, where the
  // previous test had the number 2. GetArrayVacio takes such a row for an empty one, so
  // HayFilaElegida is the call to rely on for knowing whether a row was chosen.
  cl->pfsQuery = QStringLiteral("SELECT nombre, codigo FROM owner_nalvo.qmb_prueba_abm WHERE codigo = 1");
  const bool aceptado = seleccionar({"Nombre"}, [&](VentanaSeleccion& v) { pulsar(v, BotonEstandar::CmdAceptar); });
  EXPECT_TRUE(aceptado);
  EXPECT_TRUE(cl->HayFilaElegida());
  EXPECT_TRUE(cl->GetArrayVacio(kArraySalida, 0));  // the old test misreads it
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 0).toString(), QStringLiteral("Primera"));
}

TEST_F(Navegacion, CancelarOAceptarSinFilasNoDevuelveNada) {
  // The second case accepts over an empty grid: the selection returns true although there is no
  // row. A caller therefore has to ask HayFilaElegida as well, and not trust the returned value
  // alone.
  struct Caso {
    const char* sql;
    BotonEstandar boton;
    bool aceptado;
  } casos[] = {{"SELECT codigo, nombre FROM owner_nalvo.qmb_prueba_abm", BotonEstandar::CmdCancelar, false},
               {"SELECT codigo, nombre FROM owner_nalvo.qmb_prueba_abm WHERE false", BotonEstandar::CmdAceptar, true}};
  for (const Caso& c : casos) {
    cl = std::make_unique<ClaseForm>();
    cl->pfsQuery = QString::fromLatin1(c.sql);
    const bool aceptado = seleccionar({"Código", "Nombre"}, [&](VentanaSeleccion& v) { pulsar(v, c.boton); });
    EXPECT_EQ(aceptado, c.aceptado) << c.sql;
    EXPECT_FALSE(cl->HayFilaElegida());
    EXPECT_EQ(cl->GetArrayLen(kArraySalida), 0);
    EXPECT_TRUE(cl->GetArrayVacio(kArraySalida, 0));
  }
}

TEST_F(Navegacion, SeleccionConTareaAbreYCierraLaAuditoria) {
  cl = std::make_unique<ClaseForm>();
  cl->pfsQuery = kConsulta;
  cl->sIdentifTarea = QStringLiteral("PRUEBA_ABM");
  seleccionar({"Código"}, [&](VentanaSeleccion& v) {
    EXPECT_EQ(filasAuditoria(QStringLiteral("PRUEBA_ABM"), QStringLiteral("I")), 1);
    pulsar(v, BotonEstandar::CmdAceptar);
  });
  EXPECT_TRUE(cl->bGrabeSalida);
  EXPECT_EQ(filasAuditoria(QStringLiteral("PRUEBA_ABM"), QStringLiteral("N")), 1);

  // A task that does not exist: nothing is shown and array 4 stays as it was.
  auto otro = std::make_unique<ClaseForm>();
  otro->sIdentifTarea = QStringLiteral("NO_EXISTE");
  otro->pfsQuery = kConsulta;
  // A known value is placed in the output array first, so that an untouched array can be told from
  // one that was emptied or filled again.
  otro->ReDimArray(kArraySalida, 1, false);
  otro->SetItemArray(kArraySalida, 0, QStringLiteral("7"));
  cl = std::move(otro);
  // The counter still holds the window of the first half, so it goes back to 0 before checking
  // that none opens.
  modalesVistos = 0;
  EXPECT_FALSE(seleccionar({"Código"}, [](VentanaSeleccion&) {}));
  EXPECT_EQ(modalesVistos, 0);
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 0).toString(), QStringLiteral("7"));
}

// ---------------------------------------------------------------------------
// Tree selection

TEST_F(Navegacion, SeleccionEnArbolDevuelveElNodoYSusAncestros) {
  // The expected list runs the opposite way to the path: the chosen node first, then its parents
  // up to the root. Cancelling yields one empty string, not an empty list.
  struct Caso {
    QStringList camino;  // texts from the root down to the node chosen; empty: cancel
    QStringList esperado;
    bool aceptado;
  } casos[] = {
      {{"Raíz", "Hijo", "Nieto", "Bisnieto"}, {"Bisnieto", "Nieto", "Hijo", "Raíz"}, true},
      {{"Otra raíz"}, {"Otra raíz"}, true},
      {{}, {""}, false},
  };
  for (const Caso& c : casos) {
    cl = std::make_unique<ClaseForm>();
    seleccion = new VentanaSeleccion(true);
    // Capturing by reference is enough here, since the script runs inside the
    // EjecutarSeleccionArbol call of the same turn of the loop, while c is alive.
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<VentanaSeleccion&>(d);
      v.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
      EXPECT_EQ(v.textoPanel(1), QStringLiteral("Seleccione un ítem"));
      if (c.camino.isEmpty()) {
        pulsar(v, BotonEstandar::CmdCancelar);
        return 0;
      }
      QTreeWidgetItem* nodo = nullptr;
      // Each text is searched in the whole tree and only the last match is kept, so the path is
      // not really walked. This works because no text repeats in the tree, and the exact match
      // keeps Raíz apart from Otra raíz.
      for (const QString& texto : c.camino) {
        QList<QTreeWidgetItem*> hallados = v.arbol->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        nodo = hallados.value(0);
      }
      // The click goes to the viewport because item rectangles are given in its coordinates.
      QTest::mouseClick(v.arbol->viewport(), Qt::LeftButton, {}, v.arbol->visualItemRect(nodo).center());
      pulsar(v, BotonEstandar::CmdAceptar);
      return 0;
    });
    // Starts with a value so the test can see that the list is replaced, even when the user
    // cancels.
    QStringList salida{QStringLiteral("previo")};
    EXPECT_EQ(cl->EjecutarSeleccionArbol(seleccion, salida, true, 3), c.aceptado);
    EXPECT_EQ(salida, c.esperado);
    EXPECT_EQ(cl->pfTipoClase, kFormSeleccion);
  }
}

// ---------------------------------------------------------------------------
// Moves and searches

TEST_F(Navegacion, TeclasDeLaGrillaMuevenElRecordsetYLaMarca) {
  abrirVentana();
  // The reference stays good for the whole test because the keys only move the recordset and no
  // query is run again.
  plataforma::Recordset& rs = *cl->pfrecPrincipal();
  // Gives the marked row counting from 0, or -1 with nothing marked, while AbsolutePosition counts
  // from 1. Position 3 therefore goes with row 2.
  auto marcada = [&] {
    const QModelIndexList filas = ventana->grilla->selectionModel()->selectedRows();
    return filas.isEmpty() ? -1 : filas.first().row();
  };
  ventana->llamadas.clear();
  cl->MovimientoEnGrilla(Qt::Key_PageDown, true);
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  EXPECT_EQ(marcada(), 2);
  EXPECT_EQ(ventana->llamadas.count(QStringLiteral("VisualizarDatosLocal")), 1);
  // Down on the last row: no move, no display, but the mark follows the row.
  ventana->grilla->selectionModel()->clearSelection();
  cl->MovimientoEnGrilla(Qt::Key_Down, true);
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  EXPECT_EQ(marcada(), 2);
  EXPECT_EQ(ventana->llamadas.count(QStringLiteral("VisualizarDatosLocal")), 1);
  // With false as second argument the row moves and is marked but is not displayed. That is why
  // the count below is 2 after three real moves: PageDown and PageUp displayed their row, and this
  // Up did not.
  cl->MovimientoEnGrilla(Qt::Key_Up, false);
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  EXPECT_EQ(marcada(), 1);
  cl->MovimientoEnGrilla(Qt::Key_PageUp, true);
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  // Already on the first row, so nothing moves and the display count stays at 2.
  cl->MovimientoEnGrilla(Qt::Key_Up, true);
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_EQ(ventana->llamadas.count(QStringLiteral("VisualizarDatosLocal")), 2);
  // Other keys, or a disabled grid, do nothing.
  cl->MovimientoEnGrilla(Qt::Key_Right, true);
  ventana->grilla->setEnabled(false);
  cl->MovimientoEnGrilla(Qt::Key_PageDown, true);
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_EQ(ventana->llamadas.count(QStringLiteral("VisualizarDatosLocal")), 2);
}

TEST_F(Navegacion, SinFilasLasTeclasNoHacenNada) {
  abrirVentana(kConsulta + QStringLiteral(" WHERE false"));
  ventana->llamadas.clear();
  for (int tecla : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down}) cl->MovimientoEnGrilla(tecla, true);
  EXPECT_TRUE(ventana->llamadas.isEmpty());
}

TEST_F(Navegacion, PosicionEnGrillaPorClave) {
  abrirVentana();
  EXPECT_TRUE(cl->PosicionEnGrilla(QStringLiteral("codigo = 2")));
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 2);
  EXPECT_EQ(ventana->grilla->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(ventana->grilla->currentIndex().row(), 1);
  // A failed search does not return to where it began: from position 2 it ends on the last row, 3,
  // with the grid on row 2. Callers that need the old row must save it themselves.
  EXPECT_FALSE(cl->PosicionEnGrilla(QStringLiteral("codigo = 9")));
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 3);
  EXPECT_EQ(ventana->grilla->currentIndex().row(), 2);
}

// ---------------------------------------------------------------------------
// Enlarging the grid

TEST_F(Navegacion, AgrandarYAchicarLaGrillaOcultaYDevuelveLosBotones) {
  VentanaSeleccion v;
  ClaseForm c;
  c.setForm(&v);
  v.cl = &c;
  // Laid out by hand, as the windows that enlarge their grid are.
  auto* marco = new QFrame(&v);
  marco->setGeometry(0, 200, 400, 200);
  auto* grilla = new QTableView(marco);
  grilla->setGeometry(10, 10, 380, 150);
  auto* datos = new QFrame(&v);
  datos->setObjectName(QStringLiteral("rec_datos"));
  auto nuevoBoton = [&](const char* nombre) {
    auto* b = new QPushButton(&v);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
  };
  QPushButton* agregar = nuevoBoton("CmdAgregar");
  QPushButton* borrar = nuevoBoton("CmdBorrar");
  QPushButton* expandir = nuevoBoton("CmdExpandirControl");
  QPushButton* contraer = nuevoBoton("CmdContraerControl");
  // Hidden beforehand, to prove that restoring brings back just the buttons that enlarging took
  // away.
  borrar->hide();
  contraer->hide();

  // The frame's top goes from 200 to 50, a rise of 150, and that amount is added to both heights:
  // 200 to 350 for the frame and 150 to 300 for the grid. The bottom edge stays at 400. The final
  // 1 enlarges and a 0 undoes it.
  c.CambiarTamanioControl(grilla, 50, true, true, 1);
  EXPECT_EQ(marco->geometry(), QRect(0, 50, 400, 350));
  EXPECT_EQ(grilla->geometry(), QRect(10, 10, 380, 300));
  EXPECT_FALSE(datos->isEnabled());
  // isHidden is asked and not isVisible, because this window is never shown and isVisible would be
  // false for all its children.
  EXPECT_TRUE(expandir->isHidden());
  EXPECT_FALSE(contraer->isHidden());
  EXPECT_TRUE(agregar->isHidden());
  EXPECT_TRUE(v.boton(BotonEstandar::CmdAceptar)->isHidden());
  // The names of the buttons that were hidden by enlarging, each between its own semicolons.
  // CmdBorrar is absent because it was hidden already, and so it stays hidden after shrinking.
  EXPECT_EQ(c.sControlesVisibles, QStringLiteral(";CmdCancelar;;CmdAceptar;;CmdAgregar;"));

  c.CambiarTamanioControl(grilla, 50, true, true, 0);
  EXPECT_EQ(marco->geometry(), QRect(0, 200, 400, 200));
  EXPECT_EQ(grilla->geometry(), QRect(10, 10, 380, 150));
  EXPECT_TRUE(datos->isEnabled());
  EXPECT_FALSE(expandir->isHidden());
  EXPECT_TRUE(contraer->isHidden());
  EXPECT_FALSE(agregar->isHidden());
  EXPECT_TRUE(borrar->isHidden());  // hidden before, hidden after
  EXPECT_FALSE(v.boton(BotonEstandar::CmdCancelar)->isHidden());
}

// ---------------------------------------------------------------------------
// Re-queries

TEST_F(Navegacion, ArmarConsultaConLaCondicionDeLaVentana) {
  abrirVentana();
  QAbstractButton* agregar = ventana->boton(BotonEstandar::CmdAgregar);
  cl->pfsCampoOrden = QStringLiteral("codigo");
  // The at-sign marks where pfsCondWhere goes. ArmarConsulta leaves the template alone and writes
  // the result in pfsQuery, so the same template serves again with another condition.
  cl->pfsQueryAux = kConsulta + QStringLiteral(" WHERE @");
  cl->pfsCondWhere = QStringLiteral("codigo >= 2");
  cl->ArmarConsulta(true, false);
  EXPECT_EQ(cl->pfsQuery, kConsulta + QStringLiteral(" WHERE codigo >= 2"));
  EXPECT_EQ(cl->pfrecPrincipal()->RecordCount(), 2);
  EXPECT_EQ(ventana->grilla->model()->rowCount(), 2);
  EXPECT_TRUE(agregar->isEnabled());

  // No rows now, rows before: the empty result is taken and adding is off.
  cl->pfsCondWhere = QStringLiteral("codigo > 99");
  cl->ArmarConsulta(true, false);
  EXPECT_EQ(cl->pfrecPrincipal()->RecordCount(), 0);
  EXPECT_EQ(ventana->grilla->model()->rowCount(), 0);
  EXPECT_FALSE(agregar->isEnabled());

  // No rows now and none before: the recordset stays as it was.
  plataforma::Recordset* antes = cl->pfrecPrincipal();
  cl->ArmarConsulta(true, false);
  EXPECT_EQ(cl->pfrecPrincipal(), antes);

  // Without the at-sign the query runs again as it stands.
  cl->pfsQueryAux = kConsulta;
  // The condition codigo > 99 is still set, but without a placeholder it is not used. The query
  // that runs is pfsQuery, with one row, and not pfsQueryAux, which would give three.
  cl->pfsQuery = kConsulta + QStringLiteral(" WHERE codigo = 3");
  cl->ArmarConsulta(true, false);
  EXPECT_EQ(cl->pfsQuery, kConsulta + QStringLiteral(" WHERE codigo = 3"));
  EXPECT_EQ(cl->pfrecPrincipal()->RecordCount(), 1);
  EXPECT_TRUE(agregar->isEnabled());

  // Not fired: adding is switched off and the row shown again.
  ventana->llamadas.clear();
  cl->ArmarConsulta(false, false);
  EXPECT_FALSE(agregar->isEnabled());
  EXPECT_EQ(ventana->llamadas, QStringList{QStringLiteral("VisualizarDatosLocal")});
}

TEST_F(Navegacion, ArmarConsultaSimpleNoRecargaLaGrilla) {
  abrirVentana();
  ventana->llamadas.clear();
  // Replaces the recordset and displays its row but leaves the grid as loaded: the recordset has
  // one row and the grid still shows three. Until the grid is loaded again, its row numbers do not
  // match recordset positions.
  cl->ArmarConsultaSimple(kConsulta + QStringLiteral(" WHERE codigo = 2"), true);
  EXPECT_EQ(cl->pfsQuery, kConsulta + QStringLiteral(" WHERE codigo = 2"));
  EXPECT_EQ(cl->pfrecPrincipal()->RecordCount(), 1);
  EXPECT_EQ(cl->pfrecPrincipal()->campo(1).texto(), QStringLiteral("O'Brien"));
  EXPECT_EQ(ventana->grilla->model()->rowCount(), 3);
  EXPECT_EQ(ventana->llamadas, QStringList{QStringLiteral("VisualizarDatosLocal")});
}

// ---------------------------------------------------------------------------
// Sort and tools pop-ups

class Menues : public Navegacion {
 protected:
  void abrirConTitulos(const QString& sql, const QStringList& campos, const QStringList& titulos) {
    // Must come first, because it creates the controller that the lines below fill in. The arrays
    // are sized before their items are set, and campos and titulos must be equally long, as both
    // are read with the same index.
    abrirVentana(sql);
    cl->pfsQuery = sql;
    cl->pfsNomLogicoTabla = QStringLiteral("Pruebas");
    cl->pfiCantCamposGrilla = int(campos.size());
    cl->ReDimArray(kArrayCampos, int(campos.size()), false);
    cl->ReDimArray(kArrayTitulos, int(campos.size()), false);
    for (int i = 0; i < campos.size(); ++i) cl->SetItemArrayCampoTabla(i, campos[i], titulos[i], 8);
    ventana->setWindowTitle(QStringLiteral("Actualización de Pruebas"));
  }
  // The user's keys on the pop-up, which the test sees as it is shown.
  void enPopup(std::function<void(controles::frmMenuOptions&)> usuario) {
    // Returns the pop-up's own result, unlike the selection script, so choosing and escaping reach
    // the caller as different values. It must be queued right before the action that opens the
    // pop-up, since the cast assumes the next dialog is one.
    guion->guionesModales.push_back([this, usuario](QDialog& d) {
      auto& popup = static_cast<controles::frmMenuOptions&>(d);
      popup.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&popup));
      ++modalesVistos;
      usuario(popup);
      return popup.result();
    });
  }
  QStringList codigosEnLaGrilla() const {
    QStringList r;
    QAbstractItemModel* m = ventana->grilla->model();
    // Reads the first column in grid order, so the queries used with it must select the code
    // first.
    for (int i = 0; i < m->rowCount(); ++i) r << m->data(m->index(i, 0)).toString();
    return r;
  }
};

TEST_F(Menues, OrdenarPorUnaColumnaDescendente) {
  const QString sql = QStringLiteral("SELECT t.codigo, t.nombre, t.importe FROM owner_nalvo.qmb_prueba_abm t");
  abrirConTitulos(sql, {"codigo", "nombre", "importe"}, {"Código", "", "Importe en pesos arg"});
  cl->pfsCampoOrden = QStringLiteral("t.importe");  // qualified: still marks its option
  cl->pfsCampoOrdenSentido = 0;
  enPopup([&](controles::frmMenuOptions& popup) {
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Ordenando Pruebas"));
    // The untitled column gets no option: option 1 is column 2.
    ASSERT_EQ(popup.CantOpciones(), 2);
    EXPECT_EQ(popup.Opciones[1]->text(), QStringLiteral("Importe en pesos arg"));
    EXPECT_EQ(popup.CampoActivo(), 1);
    EXPECT_EQ(popup.width(), Func_NalvoGeneral::TwipsAPixeles(2780, ventana->boton(BotonEstandar::CmdOrden)));
    QTest::keyClick(&popup, Qt::Key_Down, Qt::ControlModifier);  // the arrow turns down
    QTest::keyClick(&popup, Qt::Key_Return);
  });
  // The list gives a sort field for each option in turn. Option 1 was chosen, so its second entry,
  // t.importe, becomes the order.
  cl->EjecutarBotonMenu(0, QString(), QStringLiteral("x.codigo,t.importe"));
  EXPECT_EQ(modalesVistos, 1);
  EXPECT_EQ(cl->pfsCampoOrden, QStringLiteral("t.importe"));
  EXPECT_EQ(cl->pfsCampoOrdenSentido, 1);
  EXPECT_EQ(codigosEnLaGrilla(), (QStringList{"3", "1", "2"}));  // NULL first, as descending puts it
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 1);
  EXPECT_EQ(ventana->grilla->selectionModel()->selectedRows().value(0).row(), 0);
  EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Actualización de Pruebas"));

  // Escaping changes nothing.
  enPopup([&](controles::frmMenuOptions& popup) {
    EXPECT_EQ(popup.CampoActivo(), 1);
    QTest::keyClick(&popup, Qt::Key_Escape);
  });
  // The other caption passed here does not outlast the pop-up: after Escape the window has its
  // earlier title again.
  cl->EjecutarBotonMenu(0, QStringLiteral("Otra"), QString());
  EXPECT_EQ(cl->pfsCampoOrden, QStringLiteral("t.importe"));
  EXPECT_EQ(codigosEnLaGrilla(), (QStringList{"3", "1", "2"}));
  EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Actualización de Pruebas"));

  // Choosing another column with the arrow up.
  enPopup([&](controles::frmMenuOptions& popup) {
    // Ctrl with an arrow changes the direction and the arrow alone changes the option, so these
    // keys set ascending order and then go from option 1 to option 0.
    QTest::keyClick(&popup, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(&popup, Qt::Key_Up);
    QTest::keyClick(&popup, Qt::Key_Return);
  });
  // With no list of sort fields, the order takes the plain column name, codigo.
  cl->EjecutarBotonMenu(0);
  EXPECT_EQ(cl->pfsCampoOrden, QStringLiteral("codigo"));
  EXPECT_EQ(cl->pfsCampoOrdenSentido, 0);
  EXPECT_EQ(codigosEnLaGrilla(), (QStringList{"1", "2", "3"}));
}

TEST_F(Menues, HerramientasSeAbrenUnaVezYLaVentanaVuelveAActualizacion) {
  abrirConTitulos(kConsulta, {"codigo"}, {"Código"});
  auto* herramientas = new QPushButton(ventana);
  herramientas->setObjectName(QStringLiteral("CmdHerramientas"));
  herramientas->show();
  QObject::connect(herramientas, &QPushButton::clicked, ventana, [this] { cl->EjecutarBotonMenu(1); });
  // F10 is sent to whichever control has the focus, so the window has to see keys ahead of it for
  // the tools button to respond.
  ventana->setKeyPreview(true);
  const QString calculadora = QStringLiteral("Calculadora");
  // A command that outlives the steps below, so the second opening finds the process still running
  // and must keep the same pid.
  HerramientasEscritorio::FijarComandoHerramienta(calculadora, QStringLiteral("sleep 60"));
  auto elegirCalculadora = [&](controles::frmMenuOptions& popup) {
    EXPECT_EQ(popup.CantOpciones(), 3);
    EXPECT_EQ(popup.Opciones[2]->text(), QStringLiteral("Block de Notas"));
    QTest::keyClick(&popup, Qt::Key_Return);
  };
  ventana->setWindowTitle(QStringLiteral("Selección de Pruebas"));
  enPopup(elegirCalculadora);
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ventana.data(), Qt::Key_F10);
  EXPECT_EQ(modalesVistos, 1);
  const qint64 pid = HerramientasEscritorio::ProcesoHerramienta(calculadora);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Actualización de Pruebas"));
  // The second time the running one is left alone.
  enPopup(elegirCalculadora);
  QTest::mouseClick(herramientas, Qt::LeftButton);
  EXPECT_EQ(HerramientasEscritorio::ProcesoHerramienta(calculadora), pid);
  // Ended here so that the next opening has to start the tool again instead of leaving a running
  // one alone.
  if (pid > 0) ::kill(pid_t(pid), SIGTERM);

  // A tool that cannot start says so.
  HerramientasEscritorio::FijarComandoHerramienta(calculadora, QStringLiteral("/no/existe/calculadora"));
  // The end of the process is not noticed at once. Opening the menu too early would find the tool
  // still running, and the failed start would never be tried.
  EXPECT_TRUE(QTest::qWaitFor([&] { return HerramientasEscritorio::ProcesoHerramienta(calculadora) == 0; },
                              pruebas::kEsperaProceso));
  enPopup(elegirCalculadora);
  QTest::mouseClick(herramientas, Qt::LeftButton);
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se pudo abrir Calculadora.")});
  // Escaping starts nothing and still sets the caption.
  ventana->setWindowTitle(QString());
  enPopup([](controles::frmMenuOptions& popup) { QTest::keyClick(&popup, Qt::Key_Escape); });
  QTest::mouseClick(herramientas, Qt::LeftButton);
  // Still the single message from the failed start, so escaping added none.
  EXPECT_EQ(guion->textos().size(), 1);
  EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Actualización de Pruebas"));
  // The command is kept outside the fixture, so it is put back before other tests use the tool.
  HerramientasEscritorio::FijarComandoHerramienta(calculadora, QString());
}

TEST_F(Menues, BarrasDeOrdenYDeHerramientas) {
  abrirConTitulos(kConsulta, {"codigo", "nombre"}, {"Código", "Nombre"});
  cl->pfsCampoOrden = QStringLiteral("codigo");
  auto* orden = new QToolBar(ventana);
  orden->setObjectName(QStringLiteral("TbarOrden"));
  auto* adicional = new QToolBar(ventana);
  adicional->setObjectName(QStringLiteral("TbarAdicional"));
  // Needed only while the toolbar is built: the menu item keeps the command in its own data, so
  // clearing it right after does not affect the later trigger.
  HerramientasEscritorio::FijarComandoHerramienta(QStringLiteral("Calculadora"), QStringLiteral("sleep 61"));
  cl->SetToolBarForm();
  HerramientasEscritorio::FijarComandoHerramienta(QStringLiteral("Calculadora"), QString());
  // Returns the entries of the menu under the bar's first action, or an empty list for a bar
  // without actions, so the size checks can fail cleanly before anything is indexed.
  auto items = [](QToolBar* barra) {
    return barra->actions().value(0) ? barra->actions().value(0)->menu()->actions() : QList<QAction*>();
  };
  ASSERT_EQ(items(orden).size(), 2);
  EXPECT_EQ(items(orden)[1]->text(), QStringLiteral("Nombre"));
  EXPECT_EQ(items(orden)[1]->data().toString(), QStringLiteral("CAMPOO=nombre"));
  EXPECT_FALSE(orden->isHidden());
  ASSERT_EQ(items(adicional).size(), 1);
  EXPECT_EQ(items(adicional)[0]->text(), QStringLiteral("Calculadora"));
  EXPECT_EQ(items(adicional)[0]->data().toString(), QStringLiteral("CAMINO=sleep 61"));

  // Sorting by name: NULL last in ascending order.
  items(orden)[1]->trigger();
  EXPECT_EQ(cl->pfsCampoOrden, QStringLiteral("nombre"));
  // O'Brien sorts before Primera, hence code 2 ahead of code 1.
  EXPECT_EQ(codigosEnLaGrilla(), (QStringList{"2", "1", "3"}));
  EXPECT_EQ(cl->pfrecPrincipal()->AbsolutePosition(), 1);

  items(adicional)[0]->trigger();
  // A tool started from the toolbar is looked up by its command line, not by its name as with the
  // pop-up.
  const qint64 pid = HerramientasEscritorio::ProcesoHerramienta(QStringLiteral("sleep 61"));
  EXPECT_GT(pid, 0);
  // The check above does not stop the test when it fails, and kill with pid 0 would signal the
  // whole process group, the test program included.
  if (pid > 0) ::kill(pid_t(pid), SIGTERM);

  // A query with its own order has no sort toolbar.
  cl->pfsQuery = kConsulta + QStringLiteral(" ORDER BY nombre");
  // The toolbar is rebuilt from pfsQuery as it stands now, so a form that changes its query has to
  // call this again for the bar to follow.
  cl->SetToolBarForm();
  EXPECT_TRUE(orden->isHidden());
}

}  // namespace
}  // namespace pruebas
