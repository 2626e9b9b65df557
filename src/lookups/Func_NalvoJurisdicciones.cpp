/*
 * Works out how deep a classifier code lies, draws classifier rows as trees and moves the
 * selection through them. The loaders rewind a recordset, walk it once and pass the text, level
 * and colour of a row to CargaPorNiveles, which places the node; Terminar then sets how far the
 * tree is opened. They leave the recordset on its first row again. The record buttons go through
 * ConectarBotonesArbol to Navegar, which picks the target node and has the window show it.
 */
#include "lookups/Func_NalvoJurisdicciones.h"

#include "controls/frmBuscar_EnArbol.h"
#include "forms/VentanaABM.h"
#include "lookups/CargaArbol.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QAbstractButton>
#include <QTreeWidget>

namespace Func_NalvoJurisdicciones {

using Func_NalvoArbol::CargaPorNiveles;
using Func_NalvoArbol::TextoNodo;

// The first "0" after the leading character decides, whatever follows it: "1100000" gives 2 and
// "1010000" gives 1. Missing characters do not count as zeros, so "11" gives 7.
int NivelCodigo(const QString& codigo) {
  for (int i = 1; i <= 6; ++i)
    if (i < codigo.size() && codigo[i] == QLatin1Char('0')) return i;
  return 7;
}

// A code of one character has no second digit to test and gives 2.
int NivelCodigoDosNiveles(const QString& codigo) {
  return codigo.size() > 1 && codigo[1] == QLatin1Char('0') ? 1 : 2;
}

// The first zero from the left decides, so clase 2, concepto 3, subconcepto 0 gives 3, and clase 0
// gives 1 whatever the other two hold.
int NivelRecurso(int clase, int concepto, int subconcepto) {
  if (clase == 0) return 1;
  if (concepto == 0) return 2;
  if (subconcepto == 0) return 3;
  return 4;
}

// Counts non-zero groups without stopping at a zero one. "1110100000" splits into 1, 1, 1, 01, 00,
// 000 and gives 4; "1010000000" gives 2. The result runs from 0 to 6.
int NivelJurisdiccion(const QString& jurisdiccion) {
  static constexpr std::pair<int, int> kGrupos[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {7, 3}};
  int nivel = 0;
  for (const auto& [desde, largo] : kGrupos) {
    const QString grupo = jurisdiccion.mid(desde, largo);
    // mid() past the end gives an empty group, which does not count; a group cut short is compared
    // with zeros of its own length.
    if (!grupo.isEmpty() && grupo != QString(grupo.size(), QLatin1Char('0'))) ++nivel;
  }
  return nivel;
}

void CargarArbolRecursos(QTreeWidget& arbol, plataforma::Recordset& rs) {
  CargaPorNiveles carga(arbol);
  // The count is checked first so that MoveFirst is not called on an empty recordset.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  for (; rs.abierto() && !rs.Eof(); rs.MoveNext()) {
    // The parts are joined as the query formatted them: 11, 2, 03 and 04 give "1120304".
    const QString codigo = rs.campo(QStringLiteral("tipo")).texto() + rs.campo(QStringLiteral("clase")).texto() +
                           rs.campo(QStringLiteral("concepto")).texto() +
                           rs.campo(QStringLiteral("subconcepto")).texto();
    const int nivel = NivelRecurso(int(rs.campo(QStringLiteral("clase")).entero()),
                                   int(rs.campo(QStringLiteral("concepto")).entero()),
                                   int(rs.campo(QStringLiteral("subconcepto")).entero()));
    carga.Agregar(TextoNodo(codigo, rs.campo(QStringLiteral("denominacion")).texto()), nivel,
                  nivel == 1 ? Func_NalvoArbol::kGrisClaro : Func_NalvoArbol::kNegro);
  }
  if (rs.RecordCount() > 0) rs.MoveFirst();
  carga.Terminar(0);
}

void CargarArbolCuentas(QTreeWidget& arbol, plataforma::Recordset& rs) {
  // A code whose level above has no entry hangs under the nearest one.
  CargaPorNiveles carga(arbol, true);
  if (rs.RecordCount() > 0) rs.MoveFirst();
  for (; rs.abierto() && !rs.Eof(); rs.MoveNext()) {
    const QString codigo = rs.campo(QStringLiteral("codigo")).texto();
    const bool total = rs.campo(QStringLiteral("totalizadora")).texto() == QLatin1String("S");
    // nullopt sets no colour of its own for a row that is not a total.
    carga.Agregar(TextoNodo(codigo, rs.campo(QStringLiteral("denominacion")).texto()), NivelCodigo(codigo),
                  total ? std::optional<QColor>(Func_NalvoArbol::kGrisClaro) : std::nullopt);
  }
  if (rs.RecordCount() > 0) rs.MoveFirst();
  // Levels 1 and 2 open, deeper levels closed.
  carga.Terminar(2);
}

// rs is both input and output: when it is replaced, the caller's pointer refers to the new
// recordset.
void CargarArbolJurisdicciones(QTreeWidget& arbol, std::shared_ptr<plataforma::Recordset>& rs) {
  const QString anio = QString::number(EjercicioActual);
  // The SQL text is upper-cased so that the table name is found however it was written. A query
  // that mentions it is used with its own filters.
  if (!rs || !rs->abierto() || !rs->sql().toUpper().contains(QLatin1String("JURISDICCIONES"))) {
    rs = std::make_shared<plataforma::Recordset>();
    FyG_Nalvo::CargarRecordset(
        *rs, QStringLiteral("SELECT jurisdiccion,denominacion,seleccionable,VIGENTE_DESDE,VIGENTE_HASTA "
                            " FROM %1 WHERE COALESCE(VIGENTE_DESDE,'1900') <=%2 AND COALESCE(VIGENTE_HASTA,'3000') "
                            ">=%2 ORDER BY jurisdiccion")
                 .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("jurisdicciones")),
                      plataforma::literalTexto(anio)));
  }
  CargaPorNiveles carga(arbol);
  plataforma::Recordset& r = *rs;
  if (r.RecordCount() > 0) r.MoveFirst();
  for (; r.abierto() && !r.Eof(); r.MoveNext()) {
    const QString codigo = r.campo(QStringLiteral("jurisdiccion")).texto();
    const int nivel = NivelJurisdiccion(codigo);
    // Level 0 is an empty or all-zero code and level 6 has all its groups filled; neither is
    // drawn.
    if (nivel < 1 || nivel > 5) continue;
    const plataforma::Valor desde = r.campo(QStringLiteral("vigente_desde"));
    const plataforma::Valor hasta = r.campo(QStringLiteral("vigente_hasta"));
    // The loader's own query already leaves out rows not in force, so the two year tests matter
    // for a recordset brought by the caller. A null bound counts as open.
    const bool gris = r.campo(QStringLiteral("seleccionable")).texto() == QLatin1String("N") ||
                      (!desde.esNulo() && desde.entero() > EjercicioActual) ||
                      (!hasta.esNulo() && hasta.entero() < EjercicioActual);
    carga.Agregar(TextoNodo(codigo, r.campo(QStringLiteral("denominacion")).texto()), nivel,
                  gris ? std::optional<QColor>(Func_NalvoArbol::kGrisClaro) : std::nullopt);
  }
  if (r.RecordCount() > 0) r.MoveFirst();
  carga.Terminar(CargaPorNiveles::kExpandirTodo);
}

namespace {

enum class Destino { Primero, Ultimo, Siguiente, Anterior };

void Navegar(VentanaABM& ventana, Destino destino) {
  QTreeWidget* arbol = ventana.Arbol();
  // Also guarantees that the node list is not empty for constLast below.
  if (!arbol || arbol->topLevelItemCount() == 0) return;
  QTreeWidgetItem* actual = arbol->currentItem();
  QTreeWidgetItem* nodo = nullptr;
  switch (destino) {
    case Destino::Primero: nodo = arbol->topLevelItem(0); break;
    case Destino::Ultimo: nodo = controles::NodosDelArbol(*arbol).constLast(); break;
    case Destino::Siguiente:
    case Destino::Anterior: {
      // With nothing selected nodo stays null, and the fallback below goes to the first top-level
      // node.
      if (!actual) break;
      QTreeWidgetItem* padre = actual->parent();
      const int i = padre ? padre->indexOfChild(actual) : arbol->indexOfTopLevelItem(actual);
      const int j = destino == Destino::Siguiente ? i + 1 : i - 1;
      const int n = padre ? padre->childCount() : arbol->topLevelItemCount();
      // Movement stays among siblings: from the third of three children, next gives j = 3 with n =
      // 3, and no node is taken.
      if (j >= 0 && j < n) nodo = padre ? padre->child(j) : arbol->topLevelItem(j);
      break;
    }
  }
  // Without a sibling the selection stays where it is.
  if (!nodo) nodo = actual ? actual : arbol->topLevelItem(0);
  arbol->setCurrentItem(nodo);
  arbol->scrollToItem(nodo);
  // setCurrentItem does not emit a click, so the handler is called directly. It also runs when the
  // selection did not move.
  if (auto* v = dynamic_cast<VentanaArbolNavegable*>(&ventana)) v->Arbol_NodeClick(nodo);
  arbol->setFocus();
}

}  // namespace

void ArbolPrimero(VentanaABM& ventana) { Navegar(ventana, Destino::Primero); }
void ArbolUltimo(VentanaABM& ventana) { Navegar(ventana, Destino::Ultimo); }
void ArbolSiguiente(VentanaABM& ventana) { Navegar(ventana, Destino::Siguiente); }
void ArbolAnterior(VentanaABM& ventana) { Navegar(ventana, Destino::Anterior); }

// Call it once per window: a second call would connect the buttons again, and one click would move
// twice.
void ConectarBotonesArbol(VentanaABM& ventana) {
  VentanaABM* v = &ventana;
  const std::pair<BotonEstandar, void (*)(VentanaABM&)> movimientos[] = {{BotonEstandar::CmdPrimero, &ArbolPrimero},
                                                                        {BotonEstandar::CmdUltimo, &ArbolUltimo},
                                                                        {BotonEstandar::CmdSiguiente, &ArbolSiguiente},
                                                                        {BotonEstandar::CmdAnterior, &ArbolAnterior}};
  // Buttons the window lacks are skipped. The window is also the context of the connection, which
  // ends with it, so the captured pointer is not used after its destruction.
  for (const auto& [b, mover] : movimientos)
    if (QAbstractButton* boton = ventana.boton(b))
      QObject::connect(boton, &QAbstractButton::clicked, v, [v, mover = mover] { mover(*v); });
}

}  // namespace Func_NalvoJurisdicciones
