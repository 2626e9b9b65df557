// The classifier and account trees on the demo municipality, and the tree
// lookups driven as a user would: clicks, Enter, double clicks, the accept
// key and cancel.

#include "access/SesionDePrueba.h"
#include "forms/ClaseForm.h"
#include "forms/frmSeleccion.h"
#include "lookups/CargaArbol.h"
#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/Func_NalvoJurisdicciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/common/ArbolPlanCuentas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace pruebas {
namespace {

using namespace Func_NalvoArbol;
using namespace Func_NalvoInvocaciones;
using namespace Func_NalvoJurisdicciones;

// The three bytes of this grey are equal, so comparing it with ColorDeNodo gives the same answer
// whichever end the red byte is on.
constexpr int kGris = 0xC0C0C0;

// ---------------------------------------------------------------------------
// Code levels

TEST(NivelesDeCodigo, TablaDeCasos) {
  // Each row holds the rule as a function pointer, so one loop runs them all. Some rows fix edge
  // cases: NivelCodigo stops at the first zero, so 1101000 is level 2 although a 1 follows it.
  // NivelJurisdiccion counts the groups that are not zero, so 1100100000, split as 1, 1, 0, 01,
  // 00, 000, is level 3. NivelCuenta gives 7 to codes that do not have nine digits, such as 1112.
  struct Caso {
    int (*regla)(const QString&);
    const char* codigo;
    int nivel;
  } casos[] = {
      {NivelCodigo, "1000000", 1},         {NivelCodigo, "1100000", 2},
      {NivelCodigo, "1110000", 3},         {NivelCodigo, "1111111", 7},
      {NivelCodigo, "1101000", 2},         {NivelCodigo, "1111110", 6},
      {NivelCodigoDosNiveles, "1000000", 1}, {NivelCodigoDosNiveles, "1100000", 2},
      // Groups 1 | 2 | 3 | 4-5 | 6-7 | 8-10, counted, not positions.
      {NivelJurisdiccion, "2000000000", 1}, {NivelJurisdiccion, "1200000000", 2},
      {NivelJurisdiccion, "1120000000", 3}, {NivelJurisdiccion, "1110100000", 4},
      {NivelJurisdiccion, "1110101000", 5}, {NivelJurisdiccion, "1100100000", 3},
      {NivelJurisdiccion, "1110101001", 6}, {NivelJurisdiccion, "0000000000", 0},
      {NivelCuenta, "100000000", 1},       {NivelCuenta, "110000000", 2},
      {NivelCuenta, "111000000", 3},       {NivelCuenta, "111200000", 4},
      {NivelCuenta, "111210000", 5},       {NivelCuenta, "111210100", 6},
      {NivelCuenta, "111201000", 6},       {NivelCuenta, "111210001", 7},
      {NivelCuenta, "1112", 7},            {NivelCuenta, "1000000000", 7},
      {NivelCodigoAxt, "30000", 1},        {NivelCodigoAxt, "31000", 2},
      {NivelCodigoAxt, "31500", 3},        {NivelCodigoAxt, "12345", 3},
  };
  // The code is streamed into the failure text, because the loop reports every wrong row from the
  // same source line.
  for (const Caso& c : casos)
    EXPECT_EQ(c.regla(QString::fromLatin1(c.codigo)), c.nivel) << c.codigo;
  // The first zero among the three numbers decides the level, whatever follows it: (0, 5, 5) is
  // level 1 although the other two are set. Only three non-zero numbers reach level 4.
  EXPECT_EQ(NivelRecurso(0, 5, 5), 1);
  EXPECT_EQ(NivelRecurso(1, 0, 5), 2);
  EXPECT_EQ(NivelRecurso(1, 1, 0), 3);
  EXPECT_EQ(NivelRecurso(1, 1, 1), 4);
}

// ---------------------------------------------------------------------------
// The demo's trees

// The tree as lines "<depth>|<text>|<colour>" (colour: - own, G grey, B
// black, V green), in node order.
QStringList Lineas(const QTreeWidget& arbol) {
  // Turns a tree into strings, so that a test can compare depth, code and colour in one step and a
  // failure prints the differing lines. NodosDelArbol visits the whole tree, which also makes any
  // branch whose loading was put off.
  QStringList l;
  for (QTreeWidgetItem* n : controles::NodosDelArbol(arbol)) {
    QString c = QStringLiteral("-");
    // A node without a colour of its own has a default brush, whose style is NoBrush but whose
    // colour reads as black. Without this test such nodes could not be told from the ones drawn
    // black on purpose.
    if (n->foreground(0).style() != Qt::NoBrush) {
      const int color = ColorDeNodo(*n);
      c = color == kGris ? QStringLiteral("G") : color == 0 ? QStringLiteral("B") : QStringLiteral("V");
    }
    // Depth counts from the top of this tree and not from the level of the code: 111200000 is
    // level 4 by NivelCuenta but depth 0 when the tree starts there. The two texts go into a
    // single arg call, so a percent sign inside one of them is not taken for a place marker.
    l << QStringLiteral("%1|%2|%3").arg(NivelNodo(n)).arg(n->text(0).section(QStringLiteral(" - "), 0, 0), c);
  }
  return l;
}

// The codes alone, in node order, for tests that ask what is in a tree and not how it is drawn.
QStringList Codigos(const QTreeWidget& arbol) {
  QStringList l;
  for (QTreeWidgetItem* n : controles::NodosDelArbol(arbol)) l << n->text(0).section(QStringLiteral(" - "), 0, 0);
  return l;
}

// Fixture for the tests that need the demo database. A test queues a script with guionar and then
// calls a lookup; the script runs inside that call, while the window is open, so it has to be
// queued first. What the user did shows in the lookup's return value and in the messages recorded
// in guion.
class Arboles : public SesionDePrueba {
 protected:
  // This static method hides the one in the base class, and the framework calls only this one, so
  // the base version has to be called by hand before any row is inserted.
  static void SetUpTestSuite() {
    SesionDePrueba::SetUpTestSuite();
    if (!base) return;
    // A bank abroad: an account in a currency the treasury does not take
    // (2) and one in an accepted one (9).
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.monedas (codigo, descripcion, fijo) VALUES (2, 'Euros', 'N');"
        "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, moneda, cod_banco,"
        " num_sucursal, nro_cuenta, cta_banco, cta_padre, totalizadora) VALUES"
        " (2026, '111290000', 'Banco del Exterior', 'N', 2, NULL, NULL, NULL, 'S', '111200000', 'S'),"
        " (2026, '111290001', 'Cta. en Euros', 'S', 2, '011', '0220', '111/1', 'S', '111290000', 'N'),"
        " (2026, '111290002', 'Cta. en Patacones', 'S', 9, '011', '0220', '111/2', 'S', '111290000', 'N');"
        // Jurisdictions without programmes (one a group), and one that
        // ended the year before.
        "INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion, seleccionable, vigente_hasta) VALUES"
        " ('1110109000', 'Secretaría sin programas', 'S', NULL), ('1140000000', 'Grupo sin programas', 'N', NULL),"
        " ('1110110000', 'Secretaría cerrada', 'S', '2025');"
        "INSERT INTO owner_nalvo.estruc_prog VALUES ('1110110000', 2026)"));
  }
  void SetUp() override {
    SesionDePrueba::SetUp();
    // A skip in the base SetUp only returns from that method, so this one must stop by itself
    // before it tries to connect.
    if (IsSkipped()) return;
    conectarComo(QStringLiteral("DEMO"));
    // The lookups read the user and the working year from these globals. The year has to be 2026,
    // the year of the accounts and the programme row added above; validity dates are judged
    // against it too.
    UsuarioActual = QStringLiteral("DEMO");
    EjercicioActual = 2026;
  }
  void TearDown() override {
    // The account window stays loaded with its tree after a selection, so it is deleted here to
    // keep one test's tree out of the next.
    delete frmCtasContables::Instancia();
    SesionDePrueba::TearDown();
  }

  // The next modal window is driven by `usuario` once shown and active.
  void guionar(std::function<void(frmSeleccion&)> usuario) {
    // The script is captured by value because it runs after guionar has returned. The cast is not
    // checked, so the next modal window to open must really be a frmSeleccion.
    guion->guionesModales.push_back([usuario](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      v.show();
      // Key presses are sent to the widget that has the focus, and a window has to be active for
      // that, so the script waits for activation before the user's part starts.
      QApplication::setActiveWindow(&v);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      usuario(v);
      return 0;
    });
  }
  // The separator is part of the match, so asking for 21 does not stop at a longer code that
  // begins with 21. When the code is missing, the failure is recorded and the first root is
  // returned, so the script can go on and close the window.
  static QTreeWidgetItem* nodo(frmSeleccion& v, const QString& codigo) {
    for (QTreeWidgetItem* n : controles::NodosDelArbol(*v.Arbol()))
      if (n->text(0).startsWith(codigo + QStringLiteral(" - "))) return n;
    ADD_FAILURE() << "sin nodo " << codigo.toStdString();
    return v.Arbol()->topLevelItem(0);
  }
  // The item is scrolled into view first because an item out of sight has no usable rectangle. The
  // click goes to the viewport, since visualItemRect answers in viewport coordinates.
  static void clic(frmSeleccion& v, QTreeWidgetItem* n) {
    v.Arbol()->scrollToItem(n);
    QTest::mouseClick(v.Arbol()->viewport(), Qt::LeftButton, {}, v.Arbol()->visualItemRect(n).center());
  }
  // Qt reports a double click only on the item that was pressed before, so a single click comes
  // first. The rectangle is read again afterwards because the click may have moved the rows.
  static void dobleClic(frmSeleccion& v, QTreeWidgetItem* n) {
    clic(v, n);
    QTest::mouseDClick(v.Arbol()->viewport(), Qt::LeftButton, {}, v.Arbol()->visualItemRect(n).center());
  }
  // The focus may be nowhere or in another window; then the key goes to the window itself, so that
  // Enter and Escape still reach the right dialog.
  static void tecla(frmSeleccion& v, Qt::Key k) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == &v ? foco : &v, k);
  }
  static bool aceptable(frmSeleccion& v) { return v.boton(BotonEstandar::CmdAceptar)->isEnabled(); }
  QString actual(frmSeleccion& v) { return v.Arbol()->currentItem()->text(0).section(QStringLiteral(" - "), 0, 0); }

  GuionInteraccion guion;
};

TEST_F(Arboles, PlanDeCuentasConPrefijoYSoloBancarias) {
  QTreeWidget arbol;
  CargarArbolCuentasContables(arbol, QStringLiteral("1112"), false);
  const QStringList lineas = Lineas(arbol);
  ASSERT_EQ(arbol.topLevelItemCount(), 1);
  EXPECT_EQ(lineas.first(), QStringLiteral("0|111200000|G"));
  for (const QString& c : Codigos(arbol)) EXPECT_TRUE(c.startsWith(QLatin1String("1112"))) << c.toStdString();
  EXPECT_TRUE(lineas.contains(QStringLiteral("1|111210000|G")));
  EXPECT_TRUE(lineas.contains(QStringLiteral("2|111210001|-")));
  EXPECT_TRUE(lineas.contains(QStringLiteral("3|111210101|-")));
  EXPECT_EQ(ClaveNodo(*arbol.topLevelItem(0)), QStringLiteral("1n"));
  // Keys number the nodes from 1, so the last node carries the node count: a tree of twelve nodes
  // would end in 12n.
  EXPECT_EQ(ClaveNodo(*controles::NodosDelArbol(arbol).constLast()), QStringLiteral("%1n").arg(lineas.size()));
  EXPECT_EQ(arbol.currentItem(), arbol.topLevelItem(0));
  EXPECT_TRUE(arbol.topLevelItem(0)->child(0)->isExpanded());

  // Only physical bank accounts and their ancestors, each once, in order.
  CargarArbolCuentasContables(arbol, QString(), true);
  // The same tree widget is loaded again without being cleared here, so the loader has to empty it
  // and restart its keys; the check for 1n at the end depends on both.
  const QStringList codigos = Codigos(arbol);
  EXPECT_EQ(codigos.mid(0, 6), (QStringList{"100000000", "110000000", "111000000", "111200000", "111210000",
                                            "111210001"}));
  // Comparing with a sorted copy that has no duplicates proves order and uniqueness together. All
  // codes have nine digits, so text order is also numeric order.
  QStringList ordenados = codigos;
  ordenados.sort();
  ordenados.removeDuplicates();
  EXPECT_EQ(codigos, ordenados);
  EXPECT_TRUE(codigos.contains(QStringLiteral("111290001")));
  for (const char* fuera : {"111100000", "111280001", "111210101", "211490001"})
    EXPECT_FALSE(codigos.contains(QString::fromLatin1(fuera))) << fuera;
  EXPECT_EQ(ClaveNodo(*arbol.topLevelItem(0)), QStringLiteral("1n"));
}

// A chart larger than the load's limit makes only what it shows: the roots
// and the branches it opens. Each other branch is made when opened (here by
// the keyboard), and walking every node (as the search does) makes the rest:
// then the tree is the one the whole load makes, node for node, with the
// same keys, colours, tags and open branches where the load opens them.
TEST_F(Arboles, UnPlanGrandeHaceCadaRamaAlAbrirla) {
  // The limit is shared by every later load in the process. It is put back in a destructor because
  // a failed ASSERT leaves the test early and would skip a plain call at the end.
  struct Limite {
    int antes = CargaPorNiveles::LimiteInmediato();
    ~Limite() { CargaPorNiveles::FijarLimiteInmediato(antes); }
  } limite;
  // One line per node with key, text, tag and colour. It walks with NodosDelArbol and so completes
  // a deferred tree; on such a tree it must run after the checks on what has not been made yet.
  const auto estado = [](const QTreeWidget& a) {
    QStringList l;
    for (QTreeWidgetItem* n : controles::NodosDelArbol(a))
      l << QStringLiteral("%1|%2|%3|%4").arg(ClaveNodo(*n), n->text(0), TagNodo(*n)).arg(n->foreground(0).color().rgb());
    return l;
  };
  // Counts with Qt's own iterator, which sees only the items that exist. NodosDelArbol would make
  // the missing branches and so spoil the count.
  const auto hechos = [](QTreeWidget& a) {
    int n = 0;
    for (QTreeWidgetItemIterator it(&a); *it; ++it) ++n;
    return n;
  };
  const std::function<void(QTreeWidget&)> cargas[] = {
      [](QTreeWidget& a) { CargarArbolCuentasContables(a, QString(), false); },
      [](QTreeWidget& a) { Glob_QMB::CargarArbolPlanCuentas(a, QString()); }};
  for (const auto& cargar : cargas) {
    QTreeWidget entero, diferido;
    // A limit far above the size of the chart forces a whole load, which serves as the reference.
    // The chart must have more than 50 nodes, so that the limit of 10 set later really puts
    // branches off.
    CargaPorNiveles::FijarLimiteInmediato(1000000);
    cargar(entero);
    const QStringList esperado = estado(entero);
    ASSERT_GT(esperado.size(), 50);
    QStringList abiertas;
    for (QTreeWidgetItem* n : controles::NodosDelArbol(entero))
      if (n->isExpanded()) abiertas << ClaveNodo(*n);

    CargaPorNiveles::FijarLimiteInmediato(10);
    // The widget is shown before loading because the key press further on needs a visible tree.
    diferido.resize(400, 300);
    diferido.show();
    cargar(diferido);
    ASSERT_GT(diferido.topLevelItemCount(), 0);
    EXPECT_EQ(diferido.currentItem(), diferido.topLevelItem(0));
    EXPECT_TRUE(diferido.topLevelItem(0)->isExpanded());
    EXPECT_LT(hechos(diferido), esperado.size());
    // A closed branch waits with its opening mark; the right arrow opens it.
    QTreeWidgetItem* cerrada = nullptr;
    // A branch still to be made has no children but is told to show its opening mark anyway; an
    // ordinary leaf lacks that mark. The loop stops at the first such branch.
    for (QTreeWidgetItemIterator it(&diferido); *it && !cerrada; ++it)
      if ((*it)->childCount() == 0 && (*it)->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) cerrada = *it;
    ASSERT_NE(cerrada, nullptr);
    // The node the user is on has its children (closed), so a window can
    // count them.
    diferido.setCurrentItem(cerrada);
    EXPECT_GT(cerrada->childCount(), 0);
    EXPECT_FALSE(cerrada->isExpanded());
    diferido.setFocus();
    QTest::keyClick(diferido.viewport(), Qt::Key_Right);
    EXPECT_TRUE(cerrada->isExpanded());
    EXPECT_GT(cerrada->childCount(), 0);
    const QString clave = ClaveNodo(*cerrada);
    const auto enEntero = std::find_if(esperado.begin(), esperado.end(),
                                       [&](const QString& l) { return l.startsWith(clave + u'|'); });
    ASSERT_NE(enEntero, esperado.end());
    // Building this list makes all the remaining branches, so the comparison also proves that
    // branches made late get the keys they would have had in a whole load.
    EXPECT_EQ(estado(diferido), esperado);
    // The branches the load opens: the same (the whole chart opens every
    // branch at once only when it is made whole; a large one opens its roots).
    QStringList abiertasDiferido;
    // The branch opened with the arrow key is left out, since the test opened it and not the load.
    for (QTreeWidgetItem* n : controles::NodosDelArbol(diferido))
      if (n->isExpanded() && ClaveNodo(*n) != clave) abiertasDiferido << ClaveNodo(*n);
    // The loop variable is a reference into the array, so its address tells which loader is
    // running. The second loader must open exactly the same branches in both modes; for the first,
    // only the roots are required to be open.
    if (&cargar == &cargas[1]) {
      abiertas.removeAll(clave);
      EXPECT_EQ(abiertasDiferido, abiertas);
    } else {
      QStringList raices;
      for (int i = 0; i < diferido.topLevelItemCount(); ++i) raices << ClaveNodo(*diferido.topLevelItem(i));
      for (const QString& r : raices) EXPECT_TRUE(abiertasDiferido.contains(r)) << r.toStdString();
    }
  }
}

TEST_F(Arboles, ArbolBancarioColoresYFiltros) {
  QTreeWidget arbol;
  // With the first flag true the transit accounts, those beginning with 11128, are included; the
  // second load passes false and they go. The second flag, used in the third load, keeps only
  // those accounts. Filter mode 0 ignores the currency, so 111290001 is listed, but grey.
  CargarArbolCuentasBancarias(arbol, QString(), true, false, 0, QString());
  const QStringList lineas = Lineas(arbol);
  for (const char* l : {"0|100000000|G", "1|110000000|G", "2|111000000|G", "3|111200000|G", "4|111210000|G",
                        "5|111210001|B", "5|111210100|G", "4|111280000|G", "5|111280001|B", "5|111290001|G",
                        "5|111290002|B",
                        // A non-physical sub-account is judged by its parent, here a total.
                        "6|111210101|G"})
    EXPECT_TRUE(lineas.contains(QString::fromLatin1(l))) << l;
  EXPECT_FALSE(Codigos(arbol).contains(QStringLiteral("111100000")));
  // A bank's accounts hang from the bank, past another bank's sixth-level
  // account.
  for (QTreeWidgetItem* n : controles::NodosDelArbol(arbol))
    if (n->text(0).startsWith(QLatin1String("111220001"))) {
      EXPECT_TRUE(n->parent()->text(0).startsWith(QLatin1String("111220000")));
    }

  CargarArbolCuentasBancarias(arbol, QString(), false, false, 0, QString());
  for (const QString& c : Codigos(arbol)) EXPECT_FALSE(c.startsWith(QLatin1String("11128"))) << c.toStdString();

  // Transit accounts only: those and the four fixed ancestors; the
  // currency filter plays no part.
  CargarArbolCuentasBancarias(arbol, QString(), false, true, 1, QStringLiteral("2"));
  // The whole list is compared, so this also shows that 111290001 stays out even though its
  // currency is the 2 passed as filter.
  EXPECT_EQ(Lineas(arbol), (QStringList{"0|100000000|G", "1|110000000|G", "2|111000000|G", "3|111200000|G",
                                        "4|111280000|G", "5|111280001|B", "5|111280002|B", "5|111280003|B"}));

  // Currency 1: the non-totalling accounts of other currencies go, the
  // totals stay whatever their currency.
  CargarArbolCuentasBancarias(arbol, QString(), true, false, 1, QStringLiteral("1"));
  QStringList codigos = Codigos(arbol);
  EXPECT_TRUE(codigos.contains(QStringLiteral("111290000")));
  EXPECT_FALSE(codigos.contains(QStringLiteral("111290001")));
  EXPECT_FALSE(codigos.contains(QStringLiteral("111290002")));
  EXPECT_TRUE(codigos.contains(QStringLiteral("111210001")));
  // Mode 2 with the same currency brings back 111290002, which is in currency 9 and which mode 1
  // had removed.
  CargarArbolCuentasBancarias(arbol, QString(), true, false, 2, QStringLiteral("1"));
  EXPECT_TRUE(Codigos(arbol).contains(QStringLiteral("111290002")));
  EXPECT_EQ(arbol.currentItem(), arbol.topLevelItem(0));
}

TEST_F(Arboles, DependenciasBajoSusJurisdicciones) {
  QTreeWidget arbol;
  CargarArbolDependencias(arbol, QStringLiteral("1110101000"));
  EXPECT_EQ(Lineas(arbol), (QStringList{"0|1110101000|V", "1|01|-", "2|0101|-", "2|0102|-", "1|02|-"}));
  EXPECT_EQ(arbol.topLevelItem(0)->text(0), QStringLiteral("1110101000 - Intendencia"));
  EXPECT_TRUE(arbol.topLevelItem(0)->child(0)->isExpanded());

  // Every jurisdiction with dependencies once, in code order; keys count
  // all nodes.
  CargarArbolDependencias(arbol);
  QStringList raices;
  for (int i = 0; i < arbol.topLevelItemCount(); ++i) raices << arbol.topLevelItem(i)->text(0).left(10);
  EXPECT_EQ(raices.size(), 11);
  EXPECT_EQ(raices.first(), QStringLiteral("1110101000"));
  EXPECT_EQ(raices.last(), QStringLiteral("1120000002"));
  // The first jurisdiction takes five keys, one for itself and four for the dependencies listed
  // above, so the second root gets the sixth.
  EXPECT_EQ(ClaveNodo(*arbol.topLevelItem(1)), QStringLiteral("6n"));
  EXPECT_EQ(NivelNodo(nullptr), -1);

  // A code that does not exist and an empty one both leave the tree empty. Only leaving the
  // argument out loads every jurisdiction.
  for (const QString& ninguna : {QStringLiteral("9999999999"), QString()}) {
    CargarArbolDependencias(arbol, ninguna);
    EXPECT_EQ(arbol.topLevelItemCount(), 0);
  }
}

TEST_F(Arboles, CargadoresDeClasificadores) {
  QTreeWidget arbol;
  auto rs = std::make_shared<plataforma::Recordset>();
  // Jurisdictions of the caller's rows: out of force grey, a level-3 row
  // with no level-2 node yet at the top, level 6 left out.
  FyG_Nalvo::CargarRecordset(*rs, QStringLiteral(
      "SELECT * FROM (VALUES ('2000000000','Raíz','N',NULL,NULL), ('2120000000','Sin padre','S',NULL,NULL),"
      " ('2200000000','Vencida','S',NULL,'2020'), ('2210000000','Futura','S','2030',NULL),"
      " ('2211111111','Nivel seis','S',NULL,NULL), ('2300000000','Vigente','S',NULL,NULL))"
      " AS jurisdicciones(jurisdiccion, denominacion, seleccionable, vigente_desde, vigente_hasta)"));
  // The loader takes the pointer by reference and fills it when it is null. The address is kept to
  // prove that rows passed by the caller are used and not replaced.
  const plataforma::Recordset* propio = rs.get();
  CargarArbolJurisdicciones(arbol, rs);
  EXPECT_EQ(rs.get(), propio);
  // With 2026 as the working year, 2200000000 ended in 2020 and 2210000000 starts in 2030, so both
  // are grey. 2120000000 is level 3, but 2100000000 is not among the rows, so it becomes a root.
  // All six groups of 2211111111 are set, which makes it level 6.
  EXPECT_EQ(Lineas(arbol), (QStringList{"0|2000000000|G", "1|2200000000|G", "2|2210000000|G", "1|2300000000|-",
                                        "0|2120000000|-"}));
  // Twice: the same keys, no duplicates.
  CargarArbolJurisdicciones(arbol, rs);
  QStringList claves;
  for (QTreeWidgetItem* n : controles::NodosDelArbol(arbol)) claves << ClaveNodo(*n);
  // The keys are sorted because 2120000000 is the second row but the last node, so node order need
  // not be key order. A tree that had not been emptied would show more than five.
  claves.sort();
  EXPECT_EQ(claves, (QStringList{"1n", "2n", "3n", "4n", "5n"}));
  // No recordset: the jurisdictions in force in the working year.
  std::shared_ptr<plataforma::Recordset> ninguno;
  CargarArbolJurisdicciones(arbol, ninguno);
  ASSERT_TRUE(ninguno);
  EXPECT_FALSE(Codigos(arbol).contains(QStringLiteral("1130000001")));
  EXPECT_TRUE(Codigos(arbol).contains(QStringLiteral("1110108000")));

  plataforma::Recordset codigos;
  FyG_Nalvo::CargarRecordset(codigos, QStringLiteral(
      "SELECT * FROM (VALUES ('1000000','Total','S'), ('1100000','Hijo','N'), ('2000000','Otra','N'))"
      " AS t(codigo, denominacion, totalizadora)"));
  CargarArbolCodigoDenominacion(arbol, codigos);
  // Grey follows the totalizadora column and not the level: both roots are level 1, but only the
  // one marked S is grey.
  EXPECT_EQ(Lineas(arbol), (QStringList{"0|1000000|G", "1|1100000|-", "0|2000000|-"}));
  EXPECT_TRUE(arbol.topLevelItem(0)->isExpanded());
  EXPECT_EQ(arbol.currentItem(), arbol.topLevelItem(0));

  // Codes with totals: levels 1 and 2 open, deeper ones closed.
  FyG_Nalvo::CargarRecordset(codigos, QStringLiteral(
      "SELECT * FROM (VALUES ('1000000','A','S'), ('1100000','B','S'), ('1110000','C','S'), ('1111000','D','N'))"
      " AS t(codigo, denominacion, totalizadora)"));
  CargarArbolCuentas(arbol, codigos);
  const auto nodos = controles::NodosDelArbol(arbol);
  ASSERT_EQ(nodos.size(), 4);
  EXPECT_TRUE(nodos[0]->isExpanded());
  EXPECT_TRUE(nodos[1]->isExpanded());
  EXPECT_FALSE(nodos[2]->isExpanded());

  // The padding gives each part a fixed width, so 12, 1, 01 and 01 join into the seven digits of
  // 1210101. The ordering puts a row with zeros, such as 1200000, before the rows that hang from
  // it.
  FyG_Nalvo::CargarRecordset(codigos, QStringLiteral(
      "SELECT to_char(tipo,'FM00') AS tipo, clase::text AS clase, to_char(concepto,'FM00') AS concepto,"
      " to_char(subconcepto,'FM00') AS subconcepto, denominacion FROM owner_nalvo.recursos"
      " WHERE anio_presup=2026 AND tipo=12 ORDER BY tipo, clase, concepto, subconcepto"));
  CargarArbolRecursos(arbol, codigos);
  const QStringList recursos = Lineas(arbol);
  ASSERT_FALSE(recursos.isEmpty());
  EXPECT_EQ(recursos.mid(0, 4), (QStringList{"0|1200000|G", "1|1210000|B", "2|1210100|B", "3|1210101|B"}));
}

// A window with a tree whose entries the user clicks through the
// navigation buttons.
class VentanaNavegable : public frmSeleccion, public VentanaArbolNavegable {
 public:
  // Records every visit, even one that does not move, so the order of the list shows what each
  // navigation button did.
  void Arbol_NodeClick(QTreeWidgetItem* n) override { vistos << n->text(0); }
  QStringList vistos;
};

TEST_F(Arboles, NavegacionPorHermanos) {
  VentanaNavegable v;
  // Each item belongs to the tree or to the parent item given to its constructor, so nothing here
  // has to be deleted.
  auto* a = new QTreeWidgetItem(v.Arbol(), {QStringLiteral("A")});
  new QTreeWidgetItem(a, {QStringLiteral("A1")});
  new QTreeWidgetItem(v.Arbol(), {QStringLiteral("B")});
  auto* c = new QTreeWidgetItem(v.Arbol(), {QStringLiteral("C")});
  new QTreeWidgetItem(c, {QStringLiteral("C1")});
  ArbolPrimero(v);
  ArbolSiguiente(v);  // A has children: its sibling still
  ArbolSiguiente(v);
  ArbolSiguiente(v);  // no sibling after C: stays
  ArbolAnterior(v);
  // The last entry is the last node at any depth, C1, and not the last root, C.
  ArbolUltimo(v);
  EXPECT_EQ(v.vistos, (QStringList{"A", "B", "C", "C", "B", "C1"}));
}

// ---------------------------------------------------------------------------
// The account-selection window

TEST_F(Arboles, CuentaBancariaSoloNegrasDeCualquierModo) {
  guionar([this](frmSeleccion& v) {
    // Opens on the caller's account.
    EXPECT_EQ(actual(v), QStringLiteral("111220003"));
    EXPECT_TRUE(aceptable(v));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Selección de Cuentas Contables"));
    QTreeWidgetItem* gris = nodo(v, QStringLiteral("111290001"));
    clic(v, gris);
    EXPECT_FALSE(aceptable(v));
    tecla(v, Qt::Key_Return);
    EXPECT_TRUE(v.isVisible());
    dobleClic(v, gris);
    EXPECT_TRUE(v.isVisible());
    // The button pressed while disabled (as code may): still refused.
    v.PulsarBoton(BotonEstandar::CmdAceptar);
    EXPECT_TRUE(v.isVisible());
    dobleClic(v, nodo(v, QStringLiteral("111200000")));
    EXPECT_TRUE(v.isVisible());
    // The two double clicks and the button pressed from code give one message each. Enter adds
    // none, because the accept button is disabled at that moment.
    EXPECT_EQ(guion->textos().count(mensaje(35)), 3);
    clic(v, nodo(v, QStringLiteral("111290002")));
    EXPECT_TRUE(aceptable(v));
    dobleClic(v, nodo(v, QStringLiteral("111290002")));
  });
  EXPECT_EQ(SeleccionarCuentaBancariaEnArbol(frmCtasContables::Instancia(), QStringLiteral("111220003"), QString(),
                                             true, false, 0, QString()),
            QStringLiteral("111290002 - Cta. en Patacones"));

  guionar([this](frmSeleccion& v) {
    clic(v, nodo(v, QStringLiteral("111280002")));
    tecla(v, Qt::Key_Return);
  });
  EXPECT_EQ(SeleccionarCuentaBancariaEnArbol(frmCtasContables::Instancia(), QString(), QString(), false, true, 0,
                                             QString()),
            QStringLiteral("111280002 - Transferencias en Tránsito"));

  // Cancel after moving around: nothing.
  guionar([this](frmSeleccion& v) {
    EXPECT_EQ(actual(v), QStringLiteral("100000000"));
    EXPECT_FALSE(aceptable(v));
    clic(v, nodo(v, QStringLiteral("111210001")));
    // The current node could be accepted at this point, so the empty result comes from cancelling
    // and not from a refused node.
    tecla(v, Qt::Key_Escape);
  });
  EXPECT_EQ(SeleccionarCuentaBancariaEnArbol(frmCtasContables::Instancia(), QString(), QString(), true, false, 0,
                                             QString()),
            QString());
}

TEST_F(Arboles, CuentaContableSoloHojasYArbolDelPedido) {
  frmCtasContables* ventana = frmCtasContables::Instancia();
  guionar([this](frmSeleccion& v) {
    EXPECT_EQ(actual(v), QStringLiteral("111200000"));
    EXPECT_FALSE(aceptable(v));
    QTreeWidgetItem* padre = nodo(v, QStringLiteral("111280000"));
    // The branch is closed first, so that finding it open afterwards shows what the double click
    // did: it opens a parent, refuses it with one message and leaves the window up.
    v.Arbol()->collapseItem(padre);
    clic(v, padre);
    EXPECT_FALSE(aceptable(v));
    dobleClic(v, padre);
    EXPECT_TRUE(padre->isExpanded());
    EXPECT_EQ(guion->textos(), QStringList{mensaje(188)});
    clic(v, nodo(v, QStringLiteral("111280003")));
    EXPECT_TRUE(aceptable(v));
    tecla(v, Qt::Key_Return);
  });
  EXPECT_EQ(SeleccionarCuentaContable(ventana, QString(), QStringLiteral("1112")),
            QStringLiteral("111280003 - Cheques de Terceros en Tránsito"));
  // The window stays loaded with its tree.
  ASSERT_EQ(frmCtasContables::Instancia(), ventana);
  EXPECT_EQ(ventana->Arbol()->topLevelItem(0)->text(0).left(9), QStringLiteral("111200000"));

  // Another request gets its own tree, not the one kept.
  guionar([this](frmSeleccion& v) {
    EXPECT_EQ(v.Arbol()->topLevelItem(0)->text(0).left(9), QStringLiteral("100000000"));
    EXPECT_FALSE(Codigos(*v.Arbol()).contains(QStringLiteral("111100000")));
    // Opens on the caller's account; collapsing its parent moves there.
    EXPECT_EQ(actual(v), QStringLiteral("111220001"));
    EXPECT_TRUE(aceptable(v));
    QTreeWidgetItem* hoja = v.Arbol()->currentItem();
    // Qt moves the current item to the branch being closed when it lies inside it. No click takes
    // place, so the accept button has to follow the change of current item and not the mouse.
    v.Arbol()->collapseItem(hoja->parent());
    EXPECT_EQ(actual(v), QStringLiteral("111220000"));
    EXPECT_FALSE(aceptable(v));
    tecla(v, Qt::Key_Escape);
  });
  // Cancelling returns nothing, even though the caller passed a valid starting account.
  EXPECT_EQ(SeleccionarCuentaContable(ventana, QStringLiteral("111220001"), QString(), true), QString());
}

// ---------------------------------------------------------------------------
// Dependencies, jurisdictions and AXT codes

class VentanaOrigen : public QWidget, public OrigenSeleccionNodo {
 public:
  bool CumpleCondicionesSeleccionNodo(int& Nivel, QString& Texto, const QString& NombreTarea) override {
    preguntas << QStringLiteral("%1|%2|%3").arg(NombreTarea, Texto).arg(Nivel);
    return true;
  }
  QStringList preguntas;
};

TEST_F(Arboles, DependenciaDevuelveSuCodigo) {
  VentanaOrigen origen;
  guionar([this](frmSeleccion& v) {
    EXPECT_EQ(v.Arbol()->topLevelItemCount(), 1);
    // The value passed twice is searched once.
    EXPECT_EQ(v.Arbol()->currentItem()->text(0), QStringLiteral("0102 - Departamento de Despacho"));
    tecla(v, Qt::Key_Return);
  });
  EXPECT_EQ(SeleccionarDependencia(QStringLiteral("1110103000"), QStringLiteral("0102;0102"),
                                   QStringLiteral("DEPENDENCIAS"), &origen),
            QStringLiteral("0102"));
  // The window that asked is consulted with the full text and the depth, here 2: jurisdiction 0,
  // dependency 01 at 1 and 0102 at 2. The lookup itself returns only the code.
  EXPECT_EQ(origen.preguntas, QStringList{QStringLiteral("DEPENDENCIAS|0102 - Departamento de Despacho|2")});

  // Without a jurisdiction all of them are loaded, and a root can be chosen too, so the result may
  // be a jurisdiction code instead of a dependency code.
  guionar([this](frmSeleccion& v) { dobleClic(v, nodo(v, QStringLiteral("1120000001"))); });
  EXPECT_EQ(SeleccionarDependencia(std::nullopt, QString(), QStringLiteral("189")), QStringLiteral("1120000001"));

  guionar([this](frmSeleccion& v) { tecla(v, Qt::Key_Escape); });
  EXPECT_EQ(SeleccionarDependencia(QStringLiteral("1110101000"), QString(), QStringLiteral("189")), QString());
}

// Stands in for the jurisdictions window in a tree run: draws the rows of
// the lookup's query and accepts only what it does not draw grey.
class VentanaJurisdicciones : public frmSeleccion {
 public:
  void InitArbol(bool soloUltimo, std::optional<int> color) override {
    // The base version runs first, and then the tree is filled from the recordset of the lookup's
    // query. The pointer is a local copy because the loader wants one it can change.
    frmSeleccion::InitArbol(soloUltimo, color);
    auto rs = cl->recordsetPrincipal();
    CargarArbolJurisdicciones(*Arbol(), rs);
  }

 protected:
  bool NodoSeleccionable(const QTreeWidgetItem& n) const override { return ColorDeNodo(n) != kGris; }
};

TEST_F(Arboles, JurisdiccionDevuelveSuCodigoYSuTexto) {
  VentanaOrigen origen;
  QStringList listadas;
  // Capturing by reference works because the script runs during the call below, while these locals
  // still exist.
  guionar([&](frmSeleccion& v) {
    listadas = Codigos(*v.Arbol());
    EXPECT_EQ(actual(v), QStringLiteral("1110102000"));
    tecla(v, Qt::Key_Return);
  });
  QString texto = QStringLiteral("sin cambio");
  EXPECT_EQ(SeleccionarJurisdiccion(&origen, new VentanaJurisdicciones, QStringLiteral("1110102000"), texto),
            QStringLiteral("1110102000"));
  // Thirteen characters are the ten digits of the code and the three of the separator.
  EXPECT_EQ(texto.mid(13), QStringLiteral("Secretaría de Gobierno"));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  // Programmes in the year or not to be chosen; in force.
  EXPECT_TRUE(listadas.contains(QStringLiteral("1110101000")));
  EXPECT_TRUE(listadas.contains(QStringLiteral("1140000000")));
  for (const char* fuera : {"1110109000", "1110110000", "1130000001"})
    EXPECT_FALSE(listadas.contains(QString::fromLatin1(fuera))) << fuera;

  guionar([this](frmSeleccion& v) { tecla(v, Qt::Key_Escape); });
  EXPECT_EQ(SeleccionarJurisdiccion(&origen, new VentanaJurisdicciones, QString(), texto), QString());
  // Cancelling returns no code and leaves the caller's text as the earlier selection set it.
  EXPECT_EQ(texto.left(10), QStringLiteral("1110102000"));
}

// Stands in for the origin and economic-character windows: a tree of the
// lookup's rows, drawn when the window loads.
class VentanaClasificador : public frmSeleccion {
 public:
  // The flags tell the form to work with a tree and no grid. They are set in this hook, and the
  // tree is drawn in the later one, when the query's rows are there to read.
  void SetVariablesABMLocal() override {
    Grilla()->hide();
    cl->pfbHayArbol = true;
    cl->pfbHayGrilla = false;
  }
  void PosCargarFormLocal() override { CargarArbolCodigoDenominacion(*Arbol(), *cl->pfrecPrincipal()); }
};

TEST_F(Arboles, OrigenYCaracterEconomicoDevuelvenCodigoYNombre) {
  guionar([this](frmSeleccion& v) { dobleClic(v, nodo(v, QStringLiteral("21"))); });
  QString nombre = QStringLiteral("sin cambio");
  EXPECT_EQ(SeleccionarRecursoOrigen(new VentanaClasificador, QStringLiteral("21"), nombre), QStringLiteral("21"));
  EXPECT_EQ(nombre, QStringLiteral("Coparticipación Provincial"));

  guionar([this](frmSeleccion& v) { dobleClic(v, nodo(v, QStringLiteral("1150000"))); });
  EXPECT_EQ(SeleccionarRecursoCaracterEconomico(new VentanaClasificador, QString(), nombre), QStringLiteral("1150000"));
  EXPECT_EQ(nombre, QStringLiteral("Rentas de la Propiedad"));

  guionar([this](frmSeleccion& v) { tecla(v, Qt::Key_Escape); });
  EXPECT_EQ(SeleccionarRecursoOrigen(new VentanaClasificador, QString(), nombre), QString());
  // The name still belongs to the selection before, so a caller has to look at the returned code
  // to know whether anything was chosen.
  EXPECT_EQ(nombre, QStringLiteral("Rentas de la Propiedad"));
}

TEST_F(Arboles, RecursoSinFilasAvisaYNoAbre) {
  const size_t antes = guion->registros.size();
  auto* ventana = new VentanaClasificador;
  EXPECT_EQ(SeleccionarRecursoPorRubro(ventana, QStringLiteral("RECURSOS"), QString(), true, 1990), QString());
  // The lookup returned without opening the window, so it still belongs to the test.
  delete ventana;
  // Exactly one new record means that the message was shown and nothing else was asked.
  ASSERT_EQ(guion->registros.size(), antes + 1);
  EXPECT_EQ(guion->textos().constLast(), QStringLiteral("No existen Datos."));
}

TEST_F(Arboles, CodigoAxtSoloSinTotales) {
  guionar([this](frmSeleccion& v) {
    EXPECT_FALSE(v.Arbol()->topLevelItem(0)->isExpanded());
    tecla(v, Qt::Key_Return);
    dobleClic(v, v.Arbol()->topLevelItem(1));
    EXPECT_TRUE(v.isVisible());
    // Only the double click on a total leaves a message; the Enter before it is refused in
    // silence, as in the account window.
    EXPECT_EQ(guion->textos(), QStringList{mensaje(188)});
    v.Arbol()->expandAll();
    dobleClic(v, nodo(v, QStringLiteral("21000")));
  });
  // The filter is passed as a condition in text form, and the result is the full text of the node,
  // not just its code.
  EXPECT_EQ(SeleccionarCodigoAxt(QStringLiteral("Axt_Recursos"), QStringLiteral("Recursos Extra presupuestarios"),
                                 QStringLiteral("Ejercicio=2026"), false),
            QStringLiteral("21000 - Recursos Propios de Capital"));
  // No rows: no window, no message.
  const size_t antes = guion->registros.size();
  EXPECT_EQ(SeleccionarCodigoAxt(QStringLiteral("Axt_Recursos"), QStringLiteral("x"), QStringLiteral("Ejercicio=1990"),
                                 false),
            QString());
  EXPECT_EQ(guion->registros.size(), antes);
}

}  // namespace
}  // namespace pruebas
