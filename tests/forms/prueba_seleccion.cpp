// The selection list run by its form controller as a user would: the grid
// form over a query and the tree form over nodes the caller fills.

#include "forms/BaseFormularios.h"

#include "forms/Func_NalvoGeneral.h"
#include "forms/SeleccionarRegistro.h"
#include "forms/frmSeleccion.h"

#include "platform/Formularios.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace pruebas {
namespace {

// The grid tests count on this table's rows: in order of codigo, 1 comes first, then 2 with the
// name O'Brien, and the last row's position text begins with 3. The apostrophe also shows that
// such text comes back whole.
const QString kConsulta = QStringLiteral("SELECT codigo, nombre, importe FROM owner_nalvo.qmb_prueba_abm");
// Red in 0xRRGGBB order, the order ColorDeNodo returns: an item painted Qt::red must read as
// 0xFF0000, not 0x0000FF.
constexpr int kRojo = 0xFF0000;

// An origin window that accepts or refuses the chosen node and notes what
// it was handed.
class VentanaOrigen : public QWidget, public OrigenSeleccionNodo {
 public:
  // Notes the call before answering, so refused attempts are counted along with accepted ones.
  // Texto and NombreTarea go into one arg call, which fills both places in a single pass, so a
  // percent sign in a node's text is not taken for a place marker.
  bool CumpleCondicionesSeleccionNodo(int& Nivel, QString& Texto, const QString& NombreTarea) override {
    consultas << QStringLiteral("%1|%2|%3").arg(Nivel).arg(Texto, NombreTarea);
    return acepta;
  }
  // Read afresh on each query, so a script can turn it on while the list is still open and try the
  // same node again.
  bool acepta = false;
  QStringList consultas;
};

// Fixture for both forms. A test builds the window and its controller, queues the user's actions
// with guionar, and only then runs the controller, whose modal window plays the script. Results
// are read from the controller and from the flags the script leaves behind.
class Seleccion : public BaseFormularios {
 protected:
  // Runs whether or not the controller has already unloaded the window: ventana is then null and
  // deleting null does nothing. The window goes before its controller, and cl may still be null
  // here, as in the tests that call Func_NalvoGeneral directly.
  void TearDown() override {
    delete ventana.data();
    Func_NalvoGeneral::LiberarClaseForm(cl);
    BaseFormularios::TearDown();
  }

  // Runs the window modally through the script: shown, activated, then
  // `usuario` acts on it.
  void guionar(std::function<void(frmSeleccion&)> usuario) {
    // The script is queued, not run, so usuario is copied into it. It returns 0 whether the user
    // accepted or cancelled; a true result from the controller therefore cannot come from this
    // value.
    guion->guionesModales.push_back([this, usuario](QDialog& d) {
      // The cast is unchecked: a script queued here must be met by a frmSeleccion, not by some
      // other dialog.
      auto& v = static_cast<frmSeleccion&>(d);
      filasAlAbrir = v.Grilla()->model() ? v.Grilla()->model()->rowCount() : -1;
      v.show();
      QApplication::setActiveWindow(&v);
      // Focus exists only in an active window, and tecla sends its keys to the focused control, so
      // the script waits for activation before the user acts.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      usuario(v);
      // Taken inside the script because the controller may unload the window once the modal run
      // ends, and v could not be asked afterwards.
      cerradaAlFinal = !v.isVisible();
      return 0;
    });
  }

  // Returns what the controller reports: true when a row was chosen. The script has to be queued
  // before EjecutarSeleccion, which does not return until the window is done. Just two headings
  // are given, though kConsulta reads three columns.
  bool seleccionarEnGrilla(const QString& sql, std::function<void(frmSeleccion&)> usuario) {
    ventana = new frmSeleccion;
    cl = std::make_unique<ClaseForm>();
    cl->pfsQuery = sql;
    cl->pfsCampoOrden = QStringLiteral("codigo");
    cl->pfsNomLogicoTabla = QStringLiteral("Pruebas");
    guionar(std::move(usuario));
    return cl->EjecutarSeleccion(ventana, {QStringLiteral("Código"), QStringLiteral("Nombre")});
  }

  // Raíz > (Hijo > Nieto, Hoja roja), and a second root, red.
  void armarArbol() {
    // Builds the tree that the tree tests trace by hand. Children belong to their parent item and
    // the roots to the tree, so deleting the window frees them all.
    ventana = new frmSeleccion;
    cl = std::make_unique<ClaseForm>();
    QTreeWidget* a = ventana->Arbol();
    auto* raiz = new QTreeWidgetItem(a, {QStringLiteral("Raíz")});
    auto* hijo = new QTreeWidgetItem(raiz, {QStringLiteral("Hijo 10")});
    new QTreeWidgetItem(hijo, {QStringLiteral("Nieto 20")});
    auto* hoja = new QTreeWidgetItem(raiz, {QStringLiteral("Hoja 20")});
    hoja->setForeground(0, QColor(Qt::red));
    auto* otra = new QTreeWidgetItem(a, {QStringLiteral("Otra raíz")});
    otra->setForeground(0, QColor(Qt::red));
    a->expandAll();
    // Left closed so that Nieto 20 starts out of sight and a test can see whether a double click
    // on Hijo 10 opens it.
    hijo->setExpanded(false);
  }
  // A key as the user types it: to the control that has the focus.
  static void tecla(frmSeleccion& v, Qt::Key k, Qt::KeyboardModifiers m = {}) {
    // When nothing has the focus, or the focus is in another window, the key goes to the window
    // itself.
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == &v ? foco : &v, k, m);
  }
  // Looks at all depths for the exact text and takes the first match; null when there is none.
  // Callers pass texts that armarArbol put in the tree.
  static QTreeWidgetItem* nodo(frmSeleccion& v, const QString& texto) {
    const auto hallados = v.Arbol()->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
    return hallados.isEmpty() ? nullptr : hallados.first();
  }
  static void clic(frmSeleccion& v, QTreeWidgetItem* n) {
    // Scrolling comes first because the click below uses the item's rectangle in the viewport,
    // which is of no use for an item out of view or under a closed parent.
    v.Arbol()->scrollToItem(n);
    QTest::mouseClick(v.Arbol()->viewport(), Qt::LeftButton, {}, v.Arbol()->visualItemRect(n).center());
  }
  // Moves without pressing, so the current node stays as it was. Nothing is scrolled here: the
  // node must already be in view.
  static void apuntar(frmSeleccion& v, QTreeWidgetItem* n) {
    QTest::mouseMove(v.Arbol()->viewport(), v.Arbol()->visualItemRect(n).center());
  }
  static void dobleClic(frmSeleccion& v, QTreeWidgetItem* n) {
    // The first click makes the node current, as a user's would. The rectangle is then asked for
    // again, in case that click moved the rows.
    clic(v, n);
    QTest::mouseDClick(v.Arbol()->viewport(), Qt::LeftButton, {}, v.Arbol()->visualItemRect(n).center());
  }
  // Counts the messages titled "Selección" since the test began. The count never goes back, so a
  // test expects 1 after the first refusal and 2 after the second.
  int mensajes188() {
    int n = 0;
    for (const QString& t : guion->titulos()) n += t == QStringLiteral("Selección");
    return n;
  }

  // Turns null by itself when the window is destroyed, which lets tests check that the controller
  // unloaded it and keeps TearDown from deleting it twice.
  QPointer<frmSeleccion> ventana;
  std::unique_ptr<ClaseForm> cl;
  GuionInteraccion guion;
  bool cerradaAlFinal = false;
  int filasAlAbrir = -1;  // the grid's rows as the window is about to show
};

TEST(ReglaDeNodo, HojasOColor) {
  QTreeWidget arbol;
  auto* padre = new QTreeWidgetItem(&arbol, {QStringLiteral("p")});
  auto* hoja = new QTreeWidgetItem(padre, {QStringLiteral("h")});
  hoja->setForeground(0, QColor(Qt::red));
  // padre has a child and no colour of its own; hoja has no child and is red. With soloHojas the
  // child count decides: padre fails, hoja passes. Without it the colour decides: kRojo takes hoja
  // alone, and 0x00FF00 does not match hoja.
  struct Caso {
    QTreeWidgetItem* nodo;
    bool soloHojas;
    int color;
    bool elegible;
  } casos[] = {{padre, true, 0, false}, {hoja, true, 0, true},   {padre, false, 0, true},
               {padre, false, kRojo, false}, {hoja, false, kRojo, true}, {hoja, false, 0x00FF00, false},
               // The tree's own colour: nodes without one of their own.
               {padre, false, kColorTextoVentana, true}, {hoja, false, kColorTextoVentana, false}};
  for (const Caso& c : casos)
    EXPECT_EQ(NodoElegible(*c.nodo, c.soloHojas, c.color), c.elegible) << c.nodo->text(0).toStdString() << c.color;
  // A node with no colour of its own reads as 0, not as the colour the tree paints it with.
  EXPECT_EQ(ColorDeNodo(*padre), 0);
  EXPECT_EQ(ColorDeNodo(*hoja), kRojo);
}

// ---------------------------------------------------------------------------
// Grid form

TEST_F(Seleccion, DobleClicEnUnaFilaLaDevuelve) {
  const bool aceptado = seleccionarEnGrilla(kConsulta, [](frmSeleccion& v) {
    EXPECT_TRUE(v.boton(BotonEstandar::CmdAceptar)->isEnabled());
    EXPECT_EQ(v.textoPanel(1), QStringLiteral("Seleccione un ítem"));
    QTableView* g = v.Grilla();
    // Row and column count from 0, so this is the name in the second row. A double click on any
    // cell should hand back the whole row, codigo included.
    const QRect celda = g->visualRect(g->model()->index(1, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center());
  });
  EXPECT_TRUE(aceptado);
  EXPECT_TRUE(cl->HayFilaElegida());
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 0).toString(), QStringLiteral("2"));
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 1).toString(), QStringLiteral("O'Brien"));
}

// Traces the position through the keys: PageDown goes to the last row, 3; Up to 2; PageUp to 1;
// Down to 2. Were a key handled by both the window and the grid, Up would land on 1 instead of 2.
TEST_F(Seleccion, TeclasMuevenUnaVezYEnterAcepta) {
  QStringList posiciones;
  const bool aceptado = seleccionarEnGrilla(kConsulta, [&](frmSeleccion& v) {
    v.Grilla()->setFocus();
    tecla(v, Qt::Key_PageDown);
    posiciones << v.textoPanel(2);
    tecla(v, Qt::Key_Up);
    posiciones << v.textoPanel(2);
    tecla(v, Qt::Key_PageUp);
    tecla(v, Qt::Key_Down);
    posiciones << v.textoPanel(2);
    // Keys of buttons this window lacks or hides do nothing.
    for (int k : {Qt::Key_F3, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10}) tecla(v, Qt::Key(k));
    tecla(v, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(v.isVisible());
    tecla(v, Qt::Key_Return);
  });
  // Stops the test here if the script did not record all three positions, since the lines below
  // index the list.
  ASSERT_EQ(posiciones.size(), 3);
  EXPECT_TRUE(posiciones[0].startsWith(QStringLiteral("3"))) << posiciones[0].toStdString();
  EXPECT_TRUE(posiciones[1].startsWith(QStringLiteral("2"))) << posiciones[1].toStdString();
  EXPECT_TRUE(posiciones[2].startsWith(QStringLiteral("2"))) << posiciones[2].toStdString();
  EXPECT_TRUE(aceptado);
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 0).toString(), QStringLiteral("2"));
}

// Opened, the list has the keys: Enter chooses the current row, the
// first, with no click on the grid before.
TEST_F(Seleccion, EnterAlAbrirEligeLaFilaActual) {
  const bool aceptado = seleccionarEnGrilla(kConsulta, [&](frmSeleccion& v) {
    EXPECT_EQ(QApplication::focusWidget(), v.Grilla());
    tecla(v, Qt::Key_Return);
  });
  EXPECT_TRUE(aceptado);
  EXPECT_TRUE(cerradaAlFinal);
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 0).toString(), QStringLiteral("1"));
}

// Columns wider than the list's window: the window widens to show them
// all, with no sideways scroll bar, and stays on the screen.
TEST_F(Seleccion, UnaListaAnchaSeEnsanchaHastaVerTodasSusColumnas) {
  ventana = new frmSeleccion;
  // The window is built by hand here, not through seleccionarEnGrilla, so its own width can be
  // noted before the controller changes it.
  const int anchoPropio = ventana->width();
  cl = std::make_unique<ClaseForm>();
  cl->pfsQuery = kConsulta;
  cl->pfsCampoOrden = QStringLiteral("codigo");
  cl->pfsNomLogicoTabla = QStringLiteral("Pruebas");
  cl->ReDimArray(kArrayAnchosTexto, 3, false);
  // In the grid form this array holds the column widths, as text; the tree form reads the same
  // array as texts to look for.
  for (int i = 0; i < 3; ++i) cl->SetItemArray(kArrayAnchosTexto, i, QStringLiteral("28"));
  int ancho = 0, desplazamiento = -1;
  QRect libre, marco;
  guionar([&](frmSeleccion& v) {
    ancho = v.width();
    // A maximum of 0 means there is nothing to scroll sideways. The variable starts at -1, so a
    // script that never ran would not pass for this.
    desplazamiento = v.Grilla()->horizontalScrollBar()->maximum();
    libre = v.screen()->availableGeometry();
    marco = v.geometry();
    v.boton(BotonEstandar::CmdCancelar)->click();
  });
  cl->EjecutarSeleccion(ventana, {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Importe")});
  EXPECT_GT(ancho, anchoPropio);
  EXPECT_EQ(desplazamiento, 0);
  EXPECT_TRUE(libre.contains(marco)) << marco.x() << "," << marco.width();
}

TEST_F(Seleccion, ListaVaciaSoloSePuedeDejar) {
  const bool aceptado = seleccionarEnGrilla(kConsulta + QStringLiteral(" WHERE codigo < 0"), [](frmSeleccion& v) {
    EXPECT_FALSE(v.boton(BotonEstandar::CmdAceptar)->isEnabled());
    // F5 accepts when there is something to accept, as the origin window test shows. Here F5,
    // Enter and a double click must all leave the window open, and Escape is what closes it.
    tecla(v, Qt::Key_F5);
    v.Grilla()->setFocus();
    tecla(v, Qt::Key_Return);
    QTest::mouseDClick(v.Grilla()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(v.isVisible());
    tecla(v, Qt::Key_Escape);
  });
  EXPECT_FALSE(aceptado);
  EXPECT_FALSE(cl->HayFilaElegida());
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 0).toString(), QString());
  EXPECT_TRUE(cerradaAlFinal);
}

TEST_F(Seleccion, UnaListaLargaSeMuestraAntesDeLeerseEntera) {
  // 12,000 rows: the grid opens on the first part (the rest comes while
  // the window is idle); the last key goes to the last row; the choice is
  // that row.
  QString posicionFinal;
  const bool aceptado = seleccionarEnGrilla(
      QStringLiteral("SELECT g AS codigo, 'fila ' || g AS nombre FROM generate_series(1, 12000) g"),
      [&](frmSeleccion& v) {
        EXPECT_TRUE(v.boton(BotonEstandar::CmdAceptar)->isEnabled());
        v.Grilla()->setFocus();
        tecla(v, Qt::Key_PageDown);
        posicionFinal = v.textoPanel(2);
        // Rows count from 0, so 11999 is the row shown as 12000. With 100 rows loaded at opening,
        // the key must first bring in the rest before it can reach the end.
        EXPECT_EQ(v.Grilla()->currentIndex().row(), 11999);
        tecla(v, Qt::Key_Return);
      });
  EXPECT_EQ(filasAlAbrir, 100);
  EXPECT_EQ(posicionFinal, QStringLiteral("12000 de 12000"));
  EXPECT_TRUE(aceptado);
  EXPECT_EQ(cl->GetItemArray(kArraySalida, 1).toString(), QStringLiteral("fila 12000"));
}

TEST_F(Seleccion, CancelarNoElige) {
  bool cargadaAlCancelar = false;
  const bool aceptado = seleccionarEnGrilla(kConsulta, [&](frmSeleccion& v) {
    QTest::mouseClick(v.boton(BotonEstandar::CmdCancelar), Qt::LeftButton);
    // Checked right after the click: the window is hidden but still exists, because the controller
    // unloads it after the modal run, not during it.
    cargadaAlCancelar = !v.isVisible() && ventana;
  });
  EXPECT_FALSE(aceptado);
  EXPECT_TRUE(cargadaAlCancelar);
  EXPECT_FALSE(cl->HayFilaElegida());
  EXPECT_TRUE(ventana.isNull());  // the controller unloads it
}

TEST_F(Seleccion, TituloDeColumnaApagaLaNavegacionHastaMoverse) {
  seleccionarEnGrilla(kConsulta, [](frmSeleccion& v) {
    const auto nav = {BotonEstandar::CmdPrimero, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente,
                      BotonEstandar::CmdUltimo};
    QHeaderView* h = v.Grilla()->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    for (BotonEstandar b : nav) EXPECT_FALSE(v.boton(b)->isEnabled()) << nombreBoton(b);
    QTableView* g = v.Grilla();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 0)).center());
    for (BotonEstandar b : nav) EXPECT_TRUE(v.boton(b)->isEnabled()) << nombreBoton(b);
    QTest::mouseClick(v.boton(BotonEstandar::CmdCerrar), Qt::LeftButton);
  });
}

// ---------------------------------------------------------------------------
// Tree form

TEST_F(Seleccion, SoloUltimoNivel) {
  armarArbol();
  // Starts with a leftover text to show that the result replaces the list's contents and is not
  // added to them.
  QStringList salida{QStringLiteral("previo")};
  guionar([this](frmSeleccion& v) {
    EXPECT_TRUE(v.Grilla()->isHidden());
    EXPECT_TRUE(v.boton(BotonEstandar::CmdPrimero)->isHidden());
    EXPECT_EQ(v.Arbol()->currentItem(), v.Arbol()->topLevelItem(0));
    EXPECT_FALSE(v.boton(BotonEstandar::CmdAceptar)->isEnabled());
    clic(v, nodo(v, QStringLiteral("Hoja 20")));
    EXPECT_TRUE(v.boton(BotonEstandar::CmdAceptar)->isEnabled());
    QTreeWidgetItem* hijo = nodo(v, QStringLiteral("Hijo 10"));
    clic(v, hijo);
    EXPECT_FALSE(v.boton(BotonEstandar::CmdAceptar)->isEnabled());
    // The refused double click still opens Hijo 10, which armarArbol left closed, and the message
    // count goes from 0 to 1.
    dobleClic(v, hijo);
    EXPECT_EQ(mensajes188(), 1);
    EXPECT_TRUE(hijo->isExpanded());
    EXPECT_TRUE(v.isVisible());
    // Enter on the parent: the same refusal.
    tecla(v, Qt::Key_Return);
    EXPECT_EQ(mensajes188(), 2);
    dobleClic(v, nodo(v, QStringLiteral("Nieto 20")));
  });
  EXPECT_TRUE(cl->EjecutarSeleccionArbol(ventana, salida, true));
  // The chosen node comes first, then its parents up to the root.
  EXPECT_EQ(salida, (QStringList{QStringLiteral("Nieto 20"), QStringLiteral("Hijo 10"), QStringLiteral("Raíz")}));
}

TEST_F(Seleccion, SoloLosNodosElegiblesReaccionanAlPuntero) {
  armarArbol();
  QStringList salida;
  guionar([this](frmSeleccion& v) {
    EXPECT_FALSE(v.HotTracking());
    apuntar(v, nodo(v, QStringLiteral("Hoja 20")));
    EXPECT_TRUE(v.HotTracking());
    apuntar(v, nodo(v, QStringLiteral("Hijo 10")));
    EXPECT_FALSE(v.HotTracking());
    // A root without children counts as a leaf, so the highlight comes on here, while Hijo 10,
    // which has a child, turns it off.
    apuntar(v, nodo(v, QStringLiteral("Otra raíz")));
    EXPECT_TRUE(v.HotTracking());
    tecla(v, Qt::Key_Escape);
  });
  EXPECT_FALSE(cl->EjecutarSeleccionArbol(ventana, salida, true));
}

TEST_F(Seleccion, PorColor) {
  armarArbol();
  QStringList salida;
  guionar([this](frmSeleccion& v) {
    EXPECT_FALSE(v.boton(BotonEstandar::CmdAceptar)->isEnabled());
    // With a colour rule, Enter on a node that cannot be chosen does nothing and shows no message;
    // under the rule of leaves the same key repeats the refusal. The double click below does bring
    // the message.
    tecla(v, Qt::Key_Return);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(mensajes188(), 0);
    dobleClic(v, nodo(v, QStringLiteral("Raíz")));
    EXPECT_EQ(mensajes188(), 1);
    EXPECT_TRUE(v.isVisible());
    clic(v, nodo(v, QStringLiteral("Otra raíz")));
    EXPECT_TRUE(v.boton(BotonEstandar::CmdAceptar)->isEnabled());
    // Only the rule of leaves governs the pointer's highlight.
    apuntar(v, nodo(v, QStringLiteral("Otra raíz")));
    EXPECT_FALSE(v.HotTracking());
    tecla(v, Qt::Key_Return);
  });
  // A colour rules out choosing only leaves.
  EXPECT_TRUE(cl->EjecutarSeleccionArbol(ventana, salida, true, kRojo));
  EXPECT_EQ(salida, QStringList{QStringLiteral("Otra raíz")});
}

TEST_F(Seleccion, VentanaDeOrigenTieneLaUltimaPalabra) {
  armarArbol();
  VentanaOrigen origen;
  cl->FormOrigen = &origen;
  cl->ausNombreTarea = QStringLiteral("TAREA");
  QStringList salida;
  guionar([&](frmSeleccion& v) {
    clic(v, nodo(v, QStringLiteral("Hijo 10")));
    QTest::mouseClick(v.boton(BotonEstandar::CmdAceptar), Qt::LeftButton);
    EXPECT_TRUE(v.isVisible());
    // When the origin window refuses, the list stays open and says nothing itself.
    EXPECT_EQ(guion->textos().size(), 0);
    origen.acepta = true;
    tecla(v, Qt::Key_F5);
  });
  EXPECT_TRUE(cl->EjecutarSeleccionArbol(ventana, salida));
  // One entry for each attempt, the button and then F5; clicking the node asks nothing. The level
  // counts from 0 at the roots, so Hijo 10 is at 1.
  EXPECT_EQ(origen.consultas, (QStringList{QStringLiteral("1|Hijo 10|TAREA"), QStringLiteral("1|Hijo 10|TAREA")}));
  EXPECT_EQ(salida, (QStringList{QStringLiteral("Hijo 10"), QStringLiteral("Raíz")}));
}

TEST_F(Seleccion, TextosALocalizarAlAbrir) {
  // Traced: {20, 20} makes one search, and Nieto 20 comes before Hoja 20 in tree order. {10, 20,
  // empty} goes to Hijo 10 and then to Nieto 20. 99 is nowhere, so the first root stays current
  // and no message appears.
  struct Caso {
    QStringList textos;
    const char* seleccionado;
  } casos[] = {
      // The last element is never searched; the same code twice is one search.
      {{QStringLiteral("20"), QStringLiteral("20")}, "Nieto 20"},
      {{QStringLiteral("10"), QStringLiteral("20"), QString()}, "Nieto 20"},
      {{QStringLiteral("99"), QStringLiteral("99")}, "Raíz"},
  };
  for (const Caso& c : casos) {
    // Each round needs a fresh tree. The old window, if still there, goes before armarArbol
    // overwrites the pointer and replaces its controller.
    delete ventana.data();
    armarArbol();
    cl->ReDimArray(kArrayAnchosTexto, int(c.textos.size()) - 1, false);
    for (int i = 0; i < c.textos.size(); ++i) cl->SetItemArray(kArrayAnchosTexto, i, c.textos[i]);
    QString elegido;
    guionar([&](frmSeleccion& v) {
      elegido = v.Arbol()->currentItem() ? v.Arbol()->currentItem()->text(0) : QString();
      tecla(v, Qt::Key_Escape);
    });
    QStringList salida;
    EXPECT_FALSE(cl->EjecutarSeleccionArbol(ventana, salida));
    EXPECT_EQ(elegido, QString::fromUtf8(c.seleccionado));
    // Leaving without a choice gives a list with one empty text, not an empty list.
    EXPECT_EQ(salida, QStringList{QString()});
    EXPECT_TRUE(guion->textos().isEmpty());
  }
}

TEST_F(Seleccion, ArbolVacioYCierreRehusado) {
  ventana = new frmSeleccion;
  cl = std::make_unique<ClaseForm>();
  QStringList salida;
  guionar([](frmSeleccion& v) {
    EXPECT_FALSE(v.Arbol()->isEnabled());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdAceptar)->isEnabled());
    // Closing the window follows the Close button: while that is disabled, close() is refused and
    // the window stays visible. Enabling it again lets Escape through.
    v.boton(BotonEstandar::CmdCerrar)->setEnabled(false);
    v.close();
    EXPECT_TRUE(v.isVisible());
    v.boton(BotonEstandar::CmdCerrar)->setEnabled(true);
    tecla(v, Qt::Key_Escape);
  });
  EXPECT_FALSE(cl->EjecutarSeleccionArbol(ventana, salida));
  EXPECT_TRUE(cerradaAlFinal);
}

// ---------------------------------------------------------------------------
// Generic pick list

TEST(ConsultaSeleccion, DistinctCondicionYEjercicio) {
  using Func_NalvoGeneral::ColumnaSeleccion;
  const std::vector<ColumnaSeleccion> cols{{nullptr, QStringLiteral("a.codigo"), 10, QStringLiteral("Código")},
                                           {nullptr, QStringLiteral("a.nombre"), 30, QStringLiteral("Nombre")}};
  // The SQL is compared to the letter, spaces included: a condition is followed by a space, so two
  // stand before AND. An ejercicio of 0 adds no filter, and WHERE appears once whether it is
  // opened by the condition or by the year.
  struct Caso {
    bool distinct;
    const char* condicion;
    int ejercicio;
    const char* sql;
  } casos[] = {
      {false, "", 0, " SELECT a.codigo, a.nombre FROM t a"},
      {true, "a.codigo > 1", 0, " SELECT DISTINCT a.codigo, a.nombre FROM t a WHERE a.codigo > 1 "},
      {false, "a.codigo > 1", 2024, " SELECT a.codigo, a.nombre FROM t a WHERE a.codigo > 1  AND Ejercicio=2024"},
      {false, "", 2024, " SELECT a.codigo, a.nombre FROM t a WHERE Ejercicio=2024"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Func_NalvoGeneral::ConsultaSeleccion(QStringLiteral("t a"), cols, c.distinct,
                                                  QString::fromUtf8(c.condicion), c.ejercicio),
              QString::fromUtf8(c.sql));
}

TEST_F(Seleccion, SeleccionarRegistroDevuelveLaFilaEnLasVariables) {
  QString codigo = QStringLiteral("previo"), nombre = QStringLiteral("previo");
  // Importe has no variable: the list shows it but does not hand it back. It sits between the
  // other two, so a slip in matching columns to variables would put the amount in nombre.
  const std::vector<Func_NalvoGeneral::ColumnaSeleccion> cols{
      {&codigo, QStringLiteral("codigo"), 8, QStringLiteral("Código")},
      {nullptr, QStringLiteral("importe"), 12, QStringLiteral("Importe")},
      {&nombre, QStringLiteral("nombre"), 30, QStringLiteral("Nombre")}};
  auto elegirFila = [this](int fila) {
    guionar([fila](frmSeleccion& v) {
      QTableView* g = v.Grilla();
      const QRect celda = g->visualRect(g->model()->index(fila, 0));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center());
    });
  };
  // Passed without a schema and changed by the call, which puts one in front of it. The later
  // calls receive the name already qualified.
  QString tablas = QStringLiteral("qmb_prueba_abm");
  elegirFila(1);
  EXPECT_EQ(Func_NalvoGeneral::SeleccionarRegistro(QStringLiteral("Pruebas"), tablas, QStringLiteral("codigo"), 0,
                                                   QStringLiteral("x"), false, QString(), 0, cols),
            QVariant(true));
  EXPECT_TRUE(tablas.endsWith(QStringLiteral(".qmb_prueba_abm"), Qt::CaseInsensitive)) << tablas.toStdString();
  EXPECT_EQ(codigo, QStringLiteral("2"));
  EXPECT_EQ(nombre, QStringLiteral("O'Brien"));

  // Left without a choice: every variable is emptied.
  guionar([](frmSeleccion& v) { tecla(v, Qt::Key_Escape); });
  EXPECT_EQ(Func_NalvoGeneral::SeleccionarRegistro(QStringLiteral("Pruebas"), tablas, QStringLiteral("codigo"), 0,
                                                   QStringLiteral("x"), false, QStringLiteral("codigo > 1"), 0, cols),
            QVariant(false));
  EXPECT_EQ(codigo, QString());
  EXPECT_EQ(nombre, QString());

  // Without variables: the result column's text, or the default.
  std::vector<Func_NalvoGeneral::ColumnaSeleccion> sinDestino = cols;
  // With no destination in any column, the call returns text in place of true or false. The fourth
  // argument picks the column, counting from 0: 2 is nombre.
  for (auto& c : sinDestino) c.destino = nullptr;
  // Row 0 is the one with codigo 2, because the condition codigo > 1 drops the first row.
  elegirFila(0);
  EXPECT_EQ(Func_NalvoGeneral::SeleccionarRegistro(QStringLiteral("Pruebas"), tablas, QStringLiteral("codigo"), 2,
                                                   QStringLiteral("x"), false, QStringLiteral("codigo > 1"), 0,
                                                   sinDestino),
            QVariant(QStringLiteral("O'Brien")));
  guionar([](frmSeleccion& v) { tecla(v, Qt::Key_Escape); });
  EXPECT_EQ(Func_NalvoGeneral::SeleccionarRegistro(QStringLiteral("Pruebas"), tablas, QStringLiteral("codigo"), 2,
                                                   QStringLiteral("x"), false, QString(), 0, sinDestino),
            QVariant(QStringLiteral("x")));
}

// A list opened once the program has waited for the user shows the window
// made meanwhile: one never shown, not among the loaded windows until the
// list takes it, dressed for that list alone and unloaded after it.
TEST_F(Seleccion, LaListaSiguienteSeMuestraEnLaVentanaHechaDeAntemano) {
  // Finds the window made ahead by its state: a top-level frmSeleccion that is neither visible nor
  // among the loaded forms.
  const auto hechaDeAntemano = [] {
    QList<frmSeleccion*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<frmSeleccion*>(w); v && !v->isVisible() && !plataforma::formulariosCargados().contains(v))
        r << v;
    return r;
  };
  Func_NalvoGeneral::ListaSeleccion primera;
  primera.consulta = kConsulta;
  primera.orden = QStringLiteral("codigo");
  primera.nombreLogico = QStringLiteral("Pruebas");
  primera.columnas = {{QStringLiteral("Código"), 8}, {QStringLiteral("Nombre"), 30}, {QStringLiteral("Importe"), 12}};
  QString tituloPrimera;
  guionar([&](frmSeleccion& v) {
    tituloPrimera = v.windowTitle();
    QHeaderView* h = v.Grilla()->horizontalHeader();
    // A click on a heading turns the navigation buttons off. It is done in the first list so that
    // the second can show it opens with them on.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    tecla(v, Qt::Key_Escape);
  });
  EXPECT_FALSE(Func_NalvoGeneral::EjecutarListaSeleccion(primera));

  // Lets pending events run, which is when the next window gets made; the search below depends on
  // it.
  QCoreApplication::processEvents();  // the program waits for the user
  const QList<frmSeleccion*> hechas = hechaDeAntemano();
  ASSERT_EQ(hechas.size(), 1);
  QPointer<frmSeleccion> hecha = hechas.first();

  Func_NalvoGeneral::ListaSeleccion segunda;
  // The columns come in another order, and one fewer, than in the first list, so a heading or
  // column left over from that list would show in cabeceras.
  segunda.consulta = QStringLiteral("SELECT nombre, codigo FROM owner_nalvo.qmb_prueba_abm");
  segunda.orden = QStringLiteral("codigo");
  segunda.nombreLogico = QStringLiteral("Otras");
  segunda.columnas = {{QStringLiteral("Nombre"), 30}, {QStringLiteral("Código"), 8}};
  bool esLaHecha = false, cargada = false;
  QString titulo;
  QStringList cabeceras;
  guionar([&](frmSeleccion& v) {
    esLaHecha = &v == hecha.data();
    cargada = plataforma::formulariosCargados().contains(&v);
    titulo = v.windowTitle();
    for (int c = 0; c < v.Grilla()->model()->columnCount(); ++c)
      if (!v.Grilla()->isColumnHidden(c)) cabeceras << v.Grilla()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(v.boton(BotonEstandar::CmdSiguiente)->isEnabled());
    v.Grilla()->setFocus();
    // From the first row to the second, codigo 2. The returned row follows this query's column
    // order, so the name comes before the code.
    tecla(v, Qt::Key_Down);
    tecla(v, Qt::Key_Return);
  });
  const auto fila = Func_NalvoGeneral::EjecutarListaSeleccion(segunda);
  EXPECT_TRUE(esLaHecha);
  EXPECT_TRUE(cargada);
  EXPECT_EQ(titulo, QString(tituloPrimera).replace(QStringLiteral("Pruebas"), QStringLiteral("Otras")));
  EXPECT_EQ(cabeceras, (QStringList{QStringLiteral("Nombre"), QStringLiteral("Código")}));
  // Checked before the row is read: a list left without a choice returns nothing to dereference,
  // as the first one did.
  ASSERT_TRUE(fila);
  EXPECT_EQ(*fila, (QStringList{QStringLiteral("O'Brien"), QStringLiteral("2")}));
  EXPECT_TRUE(hecha.isNull());  // unloaded after its list
}

}  // namespace
}  // namespace pruebas
