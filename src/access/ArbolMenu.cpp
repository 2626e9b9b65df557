/*
 * Keeps a menu as a tree whose nodes are owned by their parent's list, under a hidden root that is
 * not counted or handed out as a node. Every change goes through the sibling list that hermanos
 * finds, and ultimoNumero_ remembers the highest key number so that new keys do not repeat old
 * ones.
 */
#include "access/ArbolMenu.h"

#include <algorithm>

namespace {

int contar(const NodoMenu& nodo) {
  int n = 0;
  for (const auto& h : nodo.hijos) n += 1 + contar(*h);
  return n;
}

}  // namespace

int ArbolMenu::cantidadNodos() const { return contar(raiz_); }

void ArbolMenu::limpiar() {
  raiz_.hijos.clear();
  // Numbering starts over with the tree: the next claveNueva is "n1".
  ultimoNumero_ = 0;
}

NodoMenu* ArbolMenu::agregar(NodoMenu* padre, int item, const QString& clave, const QString& texto,
                             const QString& tag) {
  NodoMenu& dueno = padre ? *padre : raiz_;
  auto nodo = std::make_unique<NodoMenu>();
  nodo->Key = clave;
  nodo->Text = texto;
  nodo->Tag = tag;
  nodo->item = item;
  // Stays null on the first level, which is how hermanos knows to use the root's list.
  nodo->padre = padre;
  // Rows arrive in any order within a menu; equal numbers keep theirs.
  auto donde = std::upper_bound(dueno.hijos.begin(), dueno.hijos.end(), item,
                                [](int i, const std::unique_ptr<NodoMenu>& h) { return i < h->item; });
  // A key without a number after its first character counts as 0 and leaves the maximum alone.
  ultimoNumero_ = std::max(ultimoNumero_, clave.mid(1).toInt());
  return dueno.hijos.insert(donde, std::move(nodo))->get();
}

NodoMenu* ArbolMenu::agregarAlFinal(NodoMenu* padre, const QString& texto, const QString& tag) {
  NodoMenu& dueno = padre ? *padre : raiz_;
  auto nodo = std::make_unique<NodoMenu>();
  nodo->Key = claveNueva();
  nodo->Text = texto;
  nodo->Tag = tag;
  // After a last sibling with item 7 the new node gets 8, which keeps the list sorted for
  // agregar's binary search.
  nodo->item = dueno.hijos.empty() ? 1 : dueno.hijos.back()->item + 1;
  nodo->padre = padre;
  ultimoNumero_ = nodo->Key.mid(1).toInt();
  dueno.hijos.push_back(std::move(nodo));
  return dueno.hijos.back().get();
}

std::vector<std::unique_ptr<NodoMenu>>& ArbolMenu::hermanos(NodoMenu* nodo) {
  return nodo && nodo->padre ? nodo->padre->hijos : raiz_.hijos;
}

NodoMenu* ArbolMenu::quitar(NodoMenu* nodo) {
  auto& lista = hermanos(nodo);
  auto it = std::find_if(lista.begin(), lista.end(), [nodo](const auto& h) { return h.get() == nodo; });
  if (it == lista.end()) return nullptr;
  // Erasing frees the node and its subtree, so `nodo` dangles from here on.
  it = lista.erase(it);
  return it == lista.end() ? nullptr : it->get();
}

NodoMenu* ArbolMenu::siguiente(NodoMenu* nodo) {
  auto& lista = hermanos(nodo);
  for (size_t i = 0; i + 1 < lista.size(); ++i)
    if (lista[i].get() == nodo) return lista[i + 1].get();
  return nullptr;
}

NodoMenu* ArbolMenu::anterior(NodoMenu* nodo) {
  auto& lista = hermanos(nodo);
  for (size_t i = 1; i < lista.size(); ++i)
    if (lista[i].get() == nodo) return lista[i - 1].get();
  return nullptr;
}

QString ArbolMenu::claveNueva() { return QStringLiteral("n") + QString::number(ultimoNumero_ + 1); }
