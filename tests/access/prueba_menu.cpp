// The user's menu without a database: the tree built from the rows the
// menu query gives, its pruning, the menu bar made from it, and the small
// texts of the main window.

#include "access/ArbolMenu.h"
#include "access/Func_NalvoMenues.h"
#include "access/frmInicio.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

using namespace Func_NalvoMenues;

// Only menuHijo links a row to the rows beneath it, which carry that same text as their menu. The
// code, task name and access keep the defaults of FilaMenu, so the two helpers below start from
// this one and change just what differs.
FilaMenu submenu(int nivel, const char* menu, int item, const char* titulo, const char* hijo) {
  FilaMenu f;
  f.nivel = nivel;
  f.menu = menu;
  f.item = item;
  f.titulo = QString::fromUtf8(titulo);
  f.menuHijo = hijo;
  return f;
}
// A task is a row with an empty menuHijo plus a code. Its task name is derived from the code, so
// 171 gives "T171", and passing false for acceso makes a row the user may not open.
FilaMenu tarea(int nivel, const char* menu, int item, const char* titulo, int codigo, bool acceso = true) {
  FilaMenu f = submenu(nivel, menu, item, titulo, "");
  f.codigo = codigo;
  f.tarea = QStringLiteral("T%1").arg(codigo);
  f.acceso = acceso;
  return f;
}
FilaMenu separador(int nivel, const char* menu, int item) { return submenu(nivel, menu, item, "-", ""); }

// The tree as text: each node's Text, children between brackets.
QString forma(const std::vector<std::unique_ptr<NodoMenu>>& nodos) {
  QStringList partes;
  // A node without children prints without brackets, so a submenu left empty reads like a leaf:
  // "Nivel 5" rather than "Nivel 5[]".
  for (const auto& n : nodos) partes << (n->hijos.empty() ? n->Text : n->Text + '[' + forma(n->hijos) + ']');
  return partes.join(',');
}
QString forma(const ArbolMenu& a) { return forma(a.raices()); }

// The menu bar as text: submenus between brackets, separators "-", entries
// with their code.
QString forma(const QList<QAction*>& acciones) {
  QStringList partes;
  for (QAction* a : acciones) {
    // Separators are tested first because they have neither text nor submenu and would otherwise
    // print as an entry.
    if (a->isSeparator())
      partes << QStringLiteral("-");
    else if (a->menu())
      partes << a->text() + '[' + forma(a->menu()->actions()) + ']';
    else
      partes << a->text() + '=' + a->data().toString();
  }
  return partes.join(',');
}

TEST(ArbolDelMenu, SeArmaEnOrdenDeItemConSoloLasTareasPermitidas) {
  // The rows are out of item order on purpose: Egresos (item 2) comes before Ingresos (item 1),
  // and item 3 of EGR before item 1. The tree must sort each level by item, not by arrival.
  const std::vector<FilaMenu> filas = {
      submenu(1, "R", 2, "Egresos", "EGR"),
      tarea(2, "EGR", 3, "Retenciones", 173),
      tarea(2, "EGR", 1, "Cancelación OP", 171),
      tarea(2, "EGR", 2, "Deuda", 113, false),
      tarea(2, "EGR", 4, "Otra vez Deuda", 113, true),
      submenu(1, "R", 1, "Ingresos", "ING"),
      tarea(2, "ING", 1, "Ingresos", 138),
      submenu(2, "ING", 2, "Consultas", "CON"),
      tarea(3, "CON", 1, "Consulta", 188),
      submenu(1, "R", 3, "Sin tarea", ""),  // a leaf that places no task
      submenu(3, "CON", 2, "Nivel 3", "N4"),
      submenu(4, "N4", 1, "Nivel 4", "N5"),
      submenu(5, "N5", 1, "Nivel 5", "N6"),
      tarea(6, "N6", 1, "Nivel 6", 190),
  };
  ArbolMenu arbol;
  const AccesoPorCodigo accesos = ArmarArbolMenu(filas, arbol);
  // The denied "Deuda" is absent while the allowed entry with the same code stays. "Nivel 5" ends
  // its branch because the row of level 6 gets no node.
  EXPECT_EQ(forma(arbol),
            "Ingresos[Ingresos,Consultas[Consulta,Nivel 3[Nivel 4[Nivel 5]]]],"
            "Egresos[Cancelación OP,Retenciones,Otra vez Deuda]");
  // A code placed twice follows the last entry met.
  ASSERT_EQ(arbol.raices().size(), 2u);
  // The map is wider than the tree: 190 belongs to the level 6 row that was not placed, and its
  // access is recorded all the same.
  EXPECT_EQ(accesos, (AccesoPorCodigo{{113, true}, {138, true}, {171, true}, {173, true}, {188, true}, {190, true}}));

  // The tree owns its nodes through unique_ptr, so this pointer is good only while arbol lives.
  const NodoMenu* egresos = arbol.raices()[1].get();
  // A submenu's Tag is its item in two digits followed by the menu it sits in: item 2 of R gives
  // "02R". A task carries its code there instead, so item 1 with code 171 gives "01171".
  EXPECT_EQ(egresos->Tag, "02R");
  EXPECT_EQ(egresos->hijos[0]->Tag, "01171");
  ASSERT_EQ(egresos->hijos.size(), 3u);
  EXPECT_EQ(egresos->hijos[0]->Key, "n3");  // rows not shown still take their number
  EXPECT_TRUE(EsNodoTarea(egresos->hijos[0].get()));
  EXPECT_FALSE(EsNodoTarea(egresos));
  EXPECT_EQ(CodigoNodo(egresos->hijos[2].get()), 113);
  // The starting node is the first root itself, not the first task under it.
  EXPECT_EQ(NodoInicialMenu(arbol), arbol.raices()[0].get());
}

// Two cases guard the order of the work. Neighbouring empty submenus must both go, so removing one
// may not skip the next. When A1 goes, its parent A is left empty and must go too, so children
// have to be pruned before their parent is judged.
TEST(ArbolDelMenu, LaPodaQuitaLosSubmenusSinTareasYDejaLosSeparadores) {
  struct Caso {
    const char* nombre;
    std::vector<FilaMenu> filas;
    const char* esperado;
  } casos[] = {
      {"dos submenus seguidos sin tareas permitidas",
       {submenu(1, "R", 1, "A", "A"), tarea(2, "A", 1, "a1", 101, false), submenu(1, "R", 2, "B", "B"),
        tarea(2, "B", 1, "b1", 102, false), submenu(1, "R", 3, "C", "C"), tarea(2, "C", 1, "c1", 103)},
       "C[c1]"},
      {"el separador que cierra un submenu queda",
       {submenu(1, "R", 1, "A", "A"), tarea(2, "A", 1, "a1", 101), separador(2, "A", 2)},
       "A[a1,-]"},
      {"un submenu que solo guarda separadores se va",
       {submenu(1, "R", 1, "A", "A"), separador(2, "A", 1), tarea(2, "A", 2, "a2", 102, false), separador(2, "A", 3),
        submenu(1, "R", 2, "B", "B"), tarea(2, "B", 1, "b1", 103)},
       "B[b1]"},
      {"un submenu cuyo único hijo queda vacío se va",
       {submenu(1, "R", 1, "A", "A"), submenu(2, "A", 1, "A1", "A1"), tarea(3, "A1", 1, "x", 101, false),
        submenu(1, "R", 2, "B", "B"), submenu(2, "B", 1, "B1", "B1"), tarea(3, "B1", 1, "y", 102)},
       "B[B1[y]]"},
      {"un usuario sin ninguna tarea queda sin menú", {submenu(1, "R", 1, "A", "A"), tarea(2, "A", 1, "a", 101, false)}, ""},
  };
  for (const Caso& c : casos) {
    ArbolMenu arbol;
    // Denied tasks are already left out here, so the pruning only has to look for submenus that
    // hold no task.
    ArmarArbolMenu(c.filas, arbol);
    PodarMenu(arbol);
    EXPECT_EQ(forma(arbol), QString::fromUtf8(c.esperado)) << c.nombre;
  }
}

TEST(BarraDeMenu, CadaEntradaLlevaSuPropioCodigo) {
  const std::vector<FilaMenu> filas = {
      submenu(1, "R", 1, "Ingresos", "ING"),
      tarea(2, "ING", 1, "Ingresos", 138),
      tarea(2, "ING", 2, "Ingresos otra vez", 138),
      separador(2, "ING", 3),
      separador(2, "ING", 4),
      tarea(2, "ING", 5, "Cuentas & Bancos", 100),
      submenu(1, "R", 2, "Bancos", "BAN"),
      tarea(2, "BAN", 1, "Entidades", 156),
  };
  ArbolMenu arbol;
  ArmarArbolMenu(filas, arbol);
  // A leaf marked as a separator without the "-" title adds nothing.
  arbol.agregarAlFinal(arbol.raices()[1].get(), QStringLiteral("Marca"), QStringLiteral("Separador1"));
  QMenuBar barra;
  std::vector<int> elegidos;
  // The callback keeps a reference to elegidos, which must therefore outlive every trigger below.
  ArmarBarraMenu(barra, arbol, [&](int codigo) { elegidos.push_back(codigo); });
  EXPECT_EQ(forma(barra.actions()),
            "&Ingresos[&Ingresos=138,I&ngresos otra vez=138,-,&Cuentas && Bancos=100],&Bancos[&Entidades=156]");

  // Index 2 is the separator, so index 3 is "Cuentas & Bancos".
  const QList<QAction*> ingresos = barra.actions()[0]->menu()->actions();
  ingresos[1]->trigger();
  ingresos[0]->trigger();
  ingresos[3]->trigger();
  EXPECT_EQ(elegidos, (std::vector<int>{138, 138, 100}));
}

TEST(TextosDeLaVentanaPrincipal, FechaVersionYAmbiente) {
  EXPECT_EQ(Func_NalvoInicio::TextoFechaActual(QDate(2025, 3, 5)), "05 de Marzo de 2025");
  EXPECT_EQ(Func_NalvoInicio::TextoFechaActual(QDate(2024, 9, 30)), "30 de Setiembre de 2024");
  EXPECT_EQ(Func_NalvoInicio::TextoVersion("1.0.0"), "V.1.0.0");
  // Each part of the version is read as a number, which drops the leading zero of 07 and leaves 13
  // alone.
  EXPECT_EQ(Func_NalvoInicio::TextoVersion("2.07.13"), "V.2.7.13");
  EXPECT_EQ(Func_NalvoInicio::ImagenDeAmbiente("PRODUCCION"), 2);
  EXPECT_EQ(Func_NalvoInicio::ImagenDeAmbiente("PRUEBA"), 3);
  EXPECT_EQ(Func_NalvoInicio::ImagenDeAmbiente("CAPACITACION"), 4);
  // The match respects case, so a lower-case name falls to 0 like an unknown one.
  EXPECT_EQ(Func_NalvoInicio::ImagenDeAmbiente("produccion"), 0);
  EXPECT_EQ(Func_NalvoInicio::ImagenDeAmbiente(""), 0);
}

}  // namespace
