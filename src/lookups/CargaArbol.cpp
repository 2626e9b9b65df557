#include "lookups/CargaArbol.h"

#include "controls/frmBuscar_EnArbol.h"

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace Func_NalvoArbol {

namespace {
constexpr int kRolClave = Qt::UserRole + 1;
constexpr int kRolTag = Qt::UserRole + 2;

int limiteInmediato = 2000;

// A loaded node keeps its text, number, colour and tag in itself and
// answers them when asked, instead of holding them as the item's data (a
// string list, variants and a brush a node). Anything set on the node later
// (a text, a colour, a tag) is held as the item's data and wins.
class NodoCargado final : public QTreeWidgetItem {
 public:
  NodoCargado(DatosNodo datos, int entrada) : datos_(std::move(datos)), entrada_(entrada) {}

  int entrada() const { return entrada_; }
  // Its children are still to be made (it shows the opening mark meanwhile).
  bool pendiente = false;

  QVariant data(int columna, int rol) const override {
    QVariant propio = QTreeWidgetItem::data(columna, rol);
    if (columna != 0 || propio.isValid()) return propio;
    switch (rol) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return datos_.texto;
      case kRolClave:
        return QString::number(entrada_ + 1) + QLatin1Char('n');
      case kRolTag:
        return datos_.tag.isEmpty() ? propio : QVariant(datos_.tag);
      case Qt::ForegroundRole:
        return datos_.color ? QVariant(QBrush(*datos_.color)) : propio;
      default:
        return propio;
    }
  }

 private:
  DatosNodo datos_;
  int entrada_;
};

}  // namespace

// The entries of a load in their order (a parent before its children): how
// they hang together and what makes each node.
struct PlanArbol {
  std::vector<int> fila, padre, primerHijo, ultimoHijo, siguiente;
  std::vector<DatosNodo> hechos;  // the entries added with their text
  std::vector<bool> abrir;        // open at the end
  HacerNodo hacer;

  int tamano() const { return int(fila.size()); }
  NodoCargado* Hacer(int e) const {
    return new NodoCargado(hacer ? hacer(fila[size_t(e)]) : hechos[size_t(fila[size_t(e)])], e);
  }
  // Makes the children of a pending node, each pending in turn when it has
  // children of its own.
  void HacerHijos(QTreeWidgetItem* nodo) const {
    auto* n = dynamic_cast<NodoCargado*>(nodo);
    if (!n || !n->pendiente) return;
    n->pendiente = false;
    QList<QTreeWidgetItem*> hijos;
    for (int h = primerHijo[size_t(n->entrada())]; h >= 0; h = siguiente[size_t(h)]) {
      NodoCargado* hijo = Hacer(h);
      if (primerHijo[size_t(h)] >= 0) {
        hijo->pendiente = true;
        hijo->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
      }
      hijos << hijo;
    }
    n->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    n->addChildren(hijos);
  }
};

namespace {

// Kept by a tree loaded with branches still to make: makes a branch when it
// is opened, and every branch when asked.
class RamasDiferidas final : public controles::RamasPendientes {
 public:
  RamasDiferidas(QTreeWidget& arbol, std::shared_ptr<const PlanArbol> plan)
      : controles::RamasPendientes(&arbol), arbol_(arbol), plan_(std::move(plan)) {
    connect(&arbol, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) { plan_->HacerHijos(n); });
    // The node the user is on has its children, closed or open: whoever
    // asks whether it has any (a window that refuses a branch, the chart
    // window's buttons) counts them.
    connect(&arbol, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) {
      if (n) plan_->HacerHijos(n);
    });
  }

  void CompletarTodas() override {
    if (completas_) return;
    completas_ = true;
    std::vector<QTreeWidgetItem*> pila;
    for (int i = arbol_.topLevelItemCount() - 1; i >= 0; --i) pila.push_back(arbol_.topLevelItem(i));
    while (!pila.empty()) {
      QTreeWidgetItem* n = pila.back();
      pila.pop_back();
      plan_->HacerHijos(n);
      for (int i = n->childCount() - 1; i >= 0; --i) pila.push_back(n->child(i));
    }
  }

 private:
  QTreeWidget& arbol_;
  std::shared_ptr<const PlanArbol> plan_;
  bool completas_ = false;
};

void QuitarRamasDiferidas(QTreeWidget& arbol) {
  for (QObject* hijo : arbol.children())
    if (dynamic_cast<RamasDiferidas*>(hijo)) delete hijo;
}

}  // namespace

QString ClaveNodo(const QTreeWidgetItem& nodo) { return nodo.data(0, kRolClave).toString(); }
QString TagNodo(const QTreeWidgetItem& nodo) { return nodo.data(0, kRolTag).toString(); }
void FijarTagNodo(QTreeWidgetItem& nodo, const QString& tag) { nodo.setData(0, kRolTag, tag); }

int CargaPorNiveles::LimiteInmediato() { return limiteInmediato; }
void CargaPorNiveles::FijarLimiteInmediato(int filas) { limiteInmediato = filas; }

CargaPorNiveles::CargaPorNiveles(QTreeWidget& arbol, bool saltearNiveles)
    : CargaPorNiveles(arbol, saltearNiveles, nullptr) {}

CargaPorNiveles::CargaPorNiveles(QTreeWidget& arbol, bool saltearNiveles, HacerNodo hacer)
    : arbol_(arbol), plan_(std::make_shared<PlanArbol>()), saltearNiveles_(saltearNiveles) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  actualizaba_ = arbol_.updatesEnabled();
  arbol_.setUpdatesEnabled(false);
  QuitarRamasDiferidas(arbol_);
  arbol_.clear();
  plan_->hacer = std::move(hacer);
  ultimos_.resize(1);
}

CargaPorNiveles::~CargaPorNiveles() {
  if (!terminada_) Terminar(0);
  arbol_.setUpdatesEnabled(actualizaba_);
  QApplication::restoreOverrideCursor();
}

int CargaPorNiveles::Agregar(const QString& texto, int nivel, std::optional<QColor> color) {
  if (nivel < 1) return -1;
  plan_->hechos.push_back({texto, color, {}});
  return AgregarEntrada(int(plan_->hechos.size()) - 1, nivel);
}

int CargaPorNiveles::AgregarFila(int fila, int nivel) { return nivel < 1 ? -1 : AgregarEntrada(fila, nivel); }

int CargaPorNiveles::AgregarEntrada(int fila, int nivel) {
  int padre = -1;
  if (saltearNiveles_) {
    for (int n = std::min<int>(nivel, ultimos_.size()) - 1; n >= 1 && padre < 0; --n) padre = ultimos_[n];
    // Deeper entries belong to an earlier branch.
    if (nivel + 1 < ultimos_.size()) std::fill(ultimos_.begin() + nivel + 1, ultimos_.end(), -1);
  } else if (nivel > 1 && nivel - 1 < ultimos_.size()) {
    padre = ultimos_[nivel - 1];
  }
  PlanArbol& p = *plan_;
  const int e = p.tamano();
  p.fila.push_back(fila);
  p.padre.push_back(padre);
  p.primerHijo.push_back(-1);
  p.ultimoHijo.push_back(-1);
  p.siguiente.push_back(-1);
  p.abrir.push_back(false);
  if (padre >= 0) {
    if (p.ultimoHijo[size_t(padre)] >= 0) p.siguiente[size_t(p.ultimoHijo[size_t(padre)])] = e;
    else p.primerHijo[size_t(padre)] = e;
    p.ultimoHijo[size_t(padre)] = e;
  }
  if (nivel >= ultimos_.size()) ultimos_.resize(nivel + 1, -1);
  ultimos_[nivel] = e;
  return e;
}

void CargaPorNiveles::AbrirCamino(int entrada) {
  if (entrada < 0 || entrada >= plan_->tamano()) return;
  for (int p = plan_->padre[size_t(entrada)]; p >= 0 && !plan_->abrir[size_t(p)]; p = plan_->padre[size_t(p)])
    plan_->abrir[size_t(p)] = true;
}

void CargaPorNiveles::Terminar(int expandirHastaNivel) {
  if (terminada_) return;
  terminada_ = true;
  const PlanArbol& p = *plan_;
  QList<QTreeWidgetItem*> raices;
  if (!p.hacer || p.tamano() <= limiteInmediato) {
    // Every node at once, hung together before they go into the tree.
    std::vector<NodoCargado*> nodos(size_t(p.tamano()));
    for (int e = 0; e < p.tamano(); ++e) {
      nodos[size_t(e)] = p.Hacer(e);
      if (p.padre[size_t(e)] >= 0) nodos[size_t(p.padre[size_t(e)])]->addChild(nodos[size_t(e)]);
      else raices << nodos[size_t(e)];
    }
    arbol_.addTopLevelItems(raices);
    if (expandirHastaNivel >= kExpandirTodo) {
      arbol_.expandAll();
    } else if (expandirHastaNivel > 0) {
      for (QTreeWidgetItemIterator it(&arbol_); *it; ++it)
        if ((*it)->childCount() > 0 && controles::NivelNodo(*it) < expandirHastaNivel) (*it)->setExpanded(true);
    }
    for (int e = 0; e < p.tamano(); ++e)
      if (p.abrir[size_t(e)]) nodos[size_t(e)]->setExpanded(true);
  } else {
    // The roots, and the branches that open now; the rest when opened.
    for (int e = 0; e < p.tamano(); ++e) {
      if (p.padre[size_t(e)] >= 0) continue;
      NodoCargado* raiz = p.Hacer(e);
      raiz->pendiente = p.primerHijo[size_t(e)] >= 0;
      if (raiz->pendiente) raiz->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
      raices << raiz;
    }
    arbol_.addTopLevelItems(raices);
    new RamasDiferidas(arbol_, plan_);
    const int hasta = expandirHastaNivel >= kExpandirTodo ? 1 : expandirHastaNivel;
    std::vector<std::pair<QTreeWidgetItem*, int>> pila;
    for (QTreeWidgetItem* r : raices) pila.emplace_back(r, 0);
    while (!pila.empty()) {
      const auto [n, nivel] = pila.back();
      pila.pop_back();
      if (nivel >= hasta && !p.abrir[size_t(static_cast<NodoCargado*>(n)->entrada())]) continue;
      p.HacerHijos(n);
      if (n->childCount() == 0) continue;
      n->setExpanded(true);
      for (int i = 0; i < n->childCount(); ++i) pila.emplace_back(n->child(i), nivel + 1);
    }
  }
  if (!raices.isEmpty()) arbol_.setCurrentItem(raices.first());
}

}  // namespace Func_NalvoArbol
