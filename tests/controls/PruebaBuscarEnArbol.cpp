#include "controls/MyTextBox.h"
#include "controls/frmBuscar_EnArbol.h"
#include "controls/frmBuscar_EnGrilla.h"
#include "MensajesBusqueda.h"
#include "startup/BaseMensajes.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using controles::frmBuscar_EnArbol;

namespace {

// A window with a tree, told of every node the search selects.
class VentanaArbol : public QWidget, public controles::ReceptorNodoBuscado {
 public:
  VentanaArbol() { setObjectName(QStringLiteral("frmArbol")); }
  void SeleccionarNodoLocal(QTreeWidget*&, QTreeWidgetItem* nodo) override { avisados << nodo->text(0); }
  QStringList avisados;
};

// Node list: 1 RAIZ UNO, 2 ALFA, 3 BETA, 4 RAIZ DOS, 5 ALFREDO, 6 GAMMA
// (under ALFREDO), 7 DELTA, 8 EPSILON.
class BuscarEnArbol : public BaseMensajes {
 protected:
  void SetUp() override {
    BaseMensajes::SetUp();
    if (HasFatalFailure()) return;
    arbol = new QTreeWidget(&ventana);
    auto* uno = new QTreeWidgetItem(arbol, {"RAIZ UNO"});
    new QTreeWidgetItem(uno, {"ALFA"});
    new QTreeWidgetItem(uno, {"BETA"});
    auto* dos = new QTreeWidgetItem(arbol, {"RAIZ DOS"});
    auto* alfredo = new QTreeWidgetItem(dos, {"ALFREDO"});
    new QTreeWidgetItem(alfredo, {"GAMMA"});
    auto* delta = new QTreeWidgetItem(arbol, {"DELTA"});
    new QTreeWidgetItem(delta, {"EPSILON"});
    nodos = controles::NodosDelArbol(*arbol);
    cl.GetUltimoDatoABuscar = [this] { return ultimo; };
    cl.SetUltimoDatoABuscar = [this](const QString& v) { ultimo = v; };
  }
  int seleccionado() const {
    const auto s = arbol->selectedItems();
    return s.isEmpty() ? 0 : static_cast<int>(nodos.indexOf(s.first())) + 1;
  }
  void elegir(int i) {
    arbol->clearSelection();
    arbol->setCurrentItem(nodos[i - 1]);
  }
  // Opens the dialog on node `desde` with `texto` and presses the buttons
  // given (1 forward, 2 backward), noting the node selected after each.
  QList<int> pasos(int desde, const QString& texto, const QList<int>& botones, int profundidad = 99) {
    elegir(desde);
    ultimo = texto;
    QList<int> vistos;
    pruebas::GuionInteraccion g;
    g->guionesModales.push_back([&](QDialog& d) {
      auto& b = static_cast<frmBuscar_EnArbol&>(d);
      for (int boton : botones) {
        QTest::mouseClick(boton == 1 ? b.CmdSiguiente : b.CmdAnterior, Qt::LeftButton);
        vistos << seleccionado();
      }
      return 0;
    });
    frmBuscar_EnArbol::Buscar(*arbol, &ventana, "Buscar", "", &cl, true, true, profundidad);
    mensajes = g->textos();
    return vistos;
  }

  VentanaArbol ventana;
  QTreeWidget* arbol = nullptr;
  QList<QTreeWidgetItem*> nodos;
  controles::EnlaceBuscador cl;
  QString ultimo;
  QStringList mensajes;
};

using pruebas::kNoHay;
using pruebas::kVolvio;

TEST_F(BuscarEnArbol, RecorridosYMensajes) {
  struct Caso { int desde; QString texto; QList<int> botones, esperado; QStringList mensajes; int profundidad = 99; };
  const Caso casos[] = {
      // Hits after the start, after the turn, back at the start, a new cycle.
      {3, "alf", {1, 1, 1, 1}, {5, 2, 2, 5}, {kVolvio}},
      // Only the selected node matches.
      {6, "gamma", {1}, {6}, {kVolvio}},
      {4, "zzz", {1, 2}, {4, 4}, {kNoHay, kNoHay}},
      // A change of way goes on from the neighbour of the last hit.
      {1, "a", {1, 1, 2}, {2, 3, 2}, {}},
      // Backward from the first node turns to the last at once.
      {1, "silon", {2}, {8}, {}},
      // A limit of 2 leaves out the grandchildren.
      {1, "gamma", {1}, {1}, {kNoHay}, 2},
      {1, "gamma", {1}, {6}, {}, 3},
  };
  for (const auto& c : casos) {
    ventana.avisados.clear();
    EXPECT_EQ(pasos(c.desde, c.texto, c.botones, c.profundidad), c.esperado) << c.texto.toStdString();
    EXPECT_EQ(mensajes, c.mensajes) << c.texto.toStdString();
  }
}

TEST_F(BuscarEnArbol, CadaAciertoSeAvisaALaVentanaYElTextoQuedaEnElControlador) {
  QList<int> vistos;
  elegir(1);
  ultimo = "";
  pruebas::GuionInteraccion g;
  g->guionesModales.push_back([&](QDialog& d) {
    auto& b = static_cast<frmBuscar_EnArbol&>(d);
    EXPECT_EQ(b.windowTitle(), "Buscar");
    EXPECT_EQ(b.Label1->text(), "Dato a buscar:");
    EXPECT_FALSE(b.CmdSiguiente->isEnabled());
    b.text1->setFocus();
    QTest::keyClicks(b.text1->Texto(), "ta");
    EXPECT_TRUE(b.CmdSiguiente->isEnabled());
    QTest::keyClick(b.text1->Texto(), Qt::Key_Return);
    vistos << seleccionado();
    QTest::keyClick(b.text1->Texto(), Qt::Key_S, Qt::AltModifier);
    vistos << seleccionado();
    QTest::keyClick(b.text1->Texto(), Qt::Key_A, Qt::AltModifier);
    vistos << seleccionado();
    QTest::keyClick(b.text1->Texto(), Qt::Key_Escape);
    return 0;
  });
  frmBuscar_EnArbol::Buscar(*arbol, &ventana, "", "", &cl, true, true, 99);
  EXPECT_EQ(vistos, (QList<int>{3, 7, 3}));
  EXPECT_EQ(ventana.avisados, (QStringList{"BETA", "DELTA", "BETA"}));
  EXPECT_EQ(ultimo, "ta");
}

TEST_F(BuscarEnArbol, SinMostrarseBuscaUnaVezYNoCambiaElControlador) {
  elegir(1);
  ultimo = "DELTA";
  pruebas::GuionInteraccion g;
  frmBuscar_EnArbol::Buscar(*arbol, &ventana, "Buscar", "", &cl, false, false, 99);
  EXPECT_EQ(seleccionado(), 7);
  EXPECT_EQ(ventana.avisados, QStringList{"DELTA"});
  EXPECT_EQ(ultimo, "DELTA");
  // Silent and with nothing to find: no message.
  ultimo = "ZZZ";
  frmBuscar_EnArbol::Buscar(*arbol, &ventana, "Buscar", "", &cl, false, false, 99);
  EXPECT_EQ(seleccionado(), 7);
  EXPECT_TRUE(g->registros.empty());
}

TEST_F(BuscarEnArbol, SinNodoElegidoOSinReceptor) {
  pruebas::GuionInteraccion g;
  arbol->clearSelection();
  ultimo = "ALFA";
  frmBuscar_EnArbol::Buscar(*arbol, &ventana, "Buscar", "", &cl, true, true, 99);
  EXPECT_TRUE(g->registros.empty());
  // A window that cannot be told: the hit stands and the window's maker is
  // told what it lacks.
  QWidget otra;
  otra.setObjectName("frmOtra");
  auto* arbolOtro = new QTreeWidget(&otra);
  new QTreeWidgetItem(arbolOtro, {"UNO"});
  new QTreeWidgetItem(arbolOtro, {"DOS"});
  arbolOtro->setCurrentItem(arbolOtro->topLevelItem(0));
  ultimo = "DOS";
  frmBuscar_EnArbol::Buscar(*arbolOtro, &otra, "Buscar", "", &cl, false, false, 99);
  EXPECT_EQ(arbolOtro->currentItem()->text(0), "DOS");
  ASSERT_EQ(g->textos().size(), 1);
  EXPECT_TRUE(g->textos().first().startsWith("Debería definirse en el Formulario frmOtra, el procedimiento"));
  EXPECT_EQ(g->titulos().first(), "Error Interno");
}

}  // namespace
