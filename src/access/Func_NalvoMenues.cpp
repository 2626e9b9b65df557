/*
 * Turns a user's rows in the menu tables into a menu bar by way of a tree. CargarMenuUsuario runs
 * the query of SQLMenuUsuario and copies the rows into FilaMenu records; ArmarArbolMenu hangs them
 * under their parents, relying on their depth-first order. Pruning and bar building then work on
 * the tree alone, judging a node by its children, its Text and its Tag, where the task code is
 * packed. Loading does not prune: PodarMenu is a separate step.
 */
#include "access/Func_NalvoMenues.h"

#include "access/ArbolMenu.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

namespace Func_NalvoMenues {

using Func_NalvoOwner::CalificarConOwner;
using plataforma::literalTextoSiempre;

namespace {

constexpr int kNivelMaximo = 5;

// Pads to two characters, 3 giving "03", because CodigoNodo expects the task code to start at the
// third character of the Tag.
QString dosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool esSeparadorTexto(const NodoMenu& n) { return n.Text == QLatin1String("-"); }

// Whether anything under the node opens a task.
bool tieneTareas(const NodoMenu& nodo) {
  for (const auto& h : nodo.hijos)
    if (EsNodoTarea(h.get()) || tieneTareas(*h)) return true;
  return false;
}

void agregarNodos(QWidget& menu, const std::vector<std::unique_ptr<NodoMenu>>& nodos,
                  const std::function<void(int)>& alElegir) {
  // Letters taken by the entries of this one menu; a nested call starts its own set, so a submenu
  // can reuse the letters of its parent.
  QString letras;
  const NodoMenu* previo = nullptr;
  for (const auto& p : nodos) {
    const NodoMenu& nodo = *p;
    if (!nodo.hijos.empty()) {
      auto* sub = new QMenu(TextoConAcelerador(nodo.Text, letras), &menu);
      agregarNodos(*sub, nodo.hijos, alElegir);
      menu.addAction(sub->menuAction());
    } else if (esSeparadorTexto(nodo)) {
      if (!previo || !esSeparadorTexto(*previo)) {
        auto* s = new QAction(&menu);
        s->setSeparator(true);
        menu.addAction(s);
      }
    } else if (EsNodoTarea(&nodo)) {
      auto* a = new QAction(TextoConAcelerador(nodo.Text, letras), &menu);
      const int codigo = CodigoNodo(&nodo);
      a->setData(codigo);
      // The entry's own code, also when another entry opens the same task.
      QObject::connect(a, &QAction::triggered, a, [alElegir, codigo] { alElegir(codigo); });
      menu.addAction(a);
    }
    previo = &nodo;
  }
}

}  // namespace

// A row of the user in restricciones_usuario replaces the general level from usuarios, even when
// it is lower, and a null on either side of the comparison gives acceso 0. Items are padded to
// three digits so that 2 sorts before 10, as "002" and "010". A single arg call fills the places
// at once, so a "%1" inside a user name is not taken for a place.
QString SQLMenuUsuario(const QString& sistema, const QString& usuario) {
  const QString s = literalTextoSiempre(sistema);
  const QString u = literalTextoSiempre(usuario);
  // Depth first by the items of the path; the recursion stops at the
  // deepest level shown, so a menu that opens itself ends there too.
  return QStringLiteral(
             "WITH RECURSIVE arbol (menu, item, titulo, menu_hijo, nro_nivel, ruta) AS ("
             " SELECT m.menu, m.item, m.titulo, m.menu_hijo, 1, ARRAY[m.menu::text, lpad(m.item::text, 3, '0')]"
             " FROM %1 m WHERE m.sistema=%3 AND m.menu IN (SELECT menu FROM %2 WHERE sistema=%3 AND usuario=%4)"
             " UNION ALL"
             " SELECT h.menu, h.item, h.titulo, h.menu_hijo, a.nro_nivel + 1, a.ruta || lpad(h.item::text, 3, '0')"
             " FROM arbol a JOIN %1 h ON h.sistema=%3 AND h.menu=a.menu_hijo WHERE a.nro_nivel < %9)"
             " SELECT a.titulo, a.nro_nivel, a.menu, a.menu_hijo, a.item, t.cod_formulario, t.tarea,"
             " CASE WHEN (CASE WHEN r.usuario IS NOT NULL THEN r.permiso_acceso ELSE u.permiso_acceso END)"
             " >= t.permiso_acceso THEN 1 ELSE 0 END AS acceso"
             " FROM arbol a"
             " LEFT JOIN %5 tm ON tm.sistema=%3 AND tm.menu=a.menu AND tm.item=a.item"
             " LEFT JOIN %6 t ON t.sistema=tm.sistema AND t.tarea=tm.tarea"
             " LEFT JOIN %7 r ON r.sistema=t.sistema AND r.tarea=t.tarea AND r.usuario=%4"
             " LEFT JOIN %8 u ON u.usuario=%4"
             " ORDER BY a.ruta")
      .arg(CalificarConOwner(QStringLiteral("menues")), CalificarConOwner(QStringLiteral("usuario_menu")), s, u,
           CalificarConOwner(QStringLiteral("tareas_menues")), CalificarConOwner(QStringLiteral("vis_tareas")),
           CalificarConOwner(QStringLiteral("restricciones_usuario")), CalificarConOwner(QStringLiteral("usuarios")),
           QString::number(kNivelMaximo));
}

bool CargarMenuUsuario(ArbolMenu& arbol, const QString& sistema, const QString& usuario, AccesoPorCodigo* accesos) {
  plataforma::CursorEspera cursor;
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, SQLMenuUsuario(sistema, usuario));
  if (!rs.abierto() || rs.Eof()) return false;
  std::vector<FilaMenu> filas;
  filas.reserve(rs.RecordCount());
  for (; !rs.Eof(); rs.MoveNext()) {
    FilaMenu f;
    // The column numbers follow the order of the final SELECT in SQLMenuUsuario; the two must
    // change together.
    f.titulo = rs.campo(0).texto();
    f.nivel = int(rs.campo(1).entero());
    f.menu = rs.campo(2).texto();
    f.menuHijo = rs.campo(3).texto();
    f.item = int(rs.campo(4).entero());
    if (!rs.campo(5).esNulo()) f.codigo = int(rs.campo(5).entero());
    f.tarea = rs.campo(6).texto();
    f.acceso = rs.campo(7).entero() == 1;
    // An entry that places no task: the administration left it half made.
    if (f.titulo != QLatin1String("-") && f.menuHijo.isEmpty() && f.tarea.isEmpty())
      Func_NalvoErrores::MostrarMensaje(85, {QString()});
    filas.push_back(std::move(f));
  }
  AccesoPorCodigo a = ArmarArbolMenu(filas, arbol);
  if (accesos) *accesos = std::move(a);
  return true;
}

AccesoPorCodigo ArmarArbolMenu(const std::vector<FilaMenu>& filas, ArbolMenu& arbol) {
  AccesoPorCodigo accesos;
  arbol.limpiar();
  // Last node added at each level, indexed by the level itself, so slot 0 stays unused. A row of
  // level 3 hangs from ultimo[2].
  std::array<NodoMenu*, kNivelMaximo + 1> ultimo{};
  int numero = 0;
  for (const FilaMenu& f : filas) {
    const QString clave = QStringLiteral("n") + QString::number(++numero);
    const bool hoja = f.titulo != QLatin1String("-") && f.menuHijo.isEmpty();
    if (hoja) {
      if (!f.codigo) continue;
      // Noted before the entry is dropped for lack of access, so the map also answers false for a
      // task that is not in the tree.
      accesos[*f.codigo] = f.acceso;
      if (!f.acceso) continue;
    }
    if (f.nivel < 1 || f.nivel > kNivelMaximo) continue;
    NodoMenu* padre = f.nivel == 1 ? nullptr : ultimo[f.nivel - 1];
    if (f.nivel > 1 && !padre) continue;
    // Item 3 with code 42 gives "03042", which CodigoNodo reads back as 42; a submenu or separator
    // carries the name of its menu after the item.
    const QString tag = dosDigitos(f.item) + (hoja ? QStringLiteral("%1").arg(*f.codigo, 3, 10, QLatin1Char('0'))
                                                   : f.menu);
    NodoMenu* nodo = arbol.agregar(padre, f.item, clave, f.titulo, tag);
    ultimo[f.nivel] = nodo;
    // Forgets the deeper nodes of the branch just left, so a later row cannot hang from them.
    for (int n = f.nivel + 1; n <= kNivelMaximo; ++n) ultimo[n] = nullptr;
  }
  return accesos;
}

NodoMenu* NodoInicialMenu(ArbolMenu& arbol) {
  for (const auto& r : arbol.raices())
    if (!r->hijos.empty()) return r.get();
  return nullptr;
}

void PodarMenu(ArbolMenu& arbol) {
  NodoMenu* nodo = arbol.vacio() ? nullptr : arbol.raices().front().get();
  while (nodo) nodo = PodarNodo(arbol, nodo);
}

// Children are pruned before their parent is judged, so a submenu holding nothing but empty
// submenus goes as well. The caller must continue from the returned node, since the one passed in
// may be gone.
NodoMenu* PodarNodo(ArbolMenu& arbol, NodoMenu* nodo) {
  if (!nodo) return nullptr;
  if (EsNodoSeparador(nodo) || EsNodoTarea(nodo)) return arbol.siguiente(nodo);
  if (!nodo->hijos.empty()) {
    NodoMenu* hijo = nodo->hijos.front().get();
    while (hijo) hijo = PodarNodo(arbol, hijo);
    // A submenu left with separators only would open empty.
    if (tieneTareas(*nodo)) return arbol.siguiente(nodo);
  }
  return arbol.quitar(nodo);
}

bool EsNodoSeparador(const NodoMenu* nodo) {
  return nodo && (esSeparadorTexto(*nodo) || nodo->Tag.startsWith(QLatin1String("Separador")));
}

bool EsNodoTarea(const NodoMenu* nodo) {
  // Separators are ruled out first because the menu name in their Tag could begin with digits.
  if (!nodo || EsNodoSeparador(nodo)) return false;
  const QString c = nodo->Tag.mid(2, 3);
  if (c.size() != 3) return false;
  for (QChar ch : c)
    if (!ch.isDigit()) return false;
  return true;
}

int CodigoNodo(const NodoMenu* nodo) { return EsNodoTarea(nodo) ? nodo->Tag.mid(2, 3).toInt() : -1; }

void ArmarBarraMenu(QMenuBar& barra, const ArbolMenu& arbol, const std::function<void(int)>& alElegir) {
  barra.clear();
  agregarNodos(barra, arbol.raices(), alElegir);
}

QString TextoConAcelerador(const QString& titulo, QString& letrasUsadas) {
  QString texto = titulo;
  // Doubled before the mark goes in, or the mark itself would be doubled and lose its effect.
  texto.replace(QLatin1Char('&'), QLatin1String("&&"));
  for (int i = 0; i < texto.size(); ++i) {
    // With "a" already taken, "Altas" becomes "A&ltas" and "l" is added to the used letters.
    // Accented letters and digits are passed over, and a title with no free letter stays unmarked.
    const QChar c = texto[i].toLower();
    if (c < QLatin1Char('a') || c > QLatin1Char('z') || letrasUsadas.contains(c)) continue;
    letrasUsadas += c;
    texto.insert(i, QLatin1Char('&'));
    return texto;
  }
  return texto;
}

}  // namespace Func_NalvoMenues
