#include "lookups/CargaArbol.h"

#include "controls/frmBuscar_EnArbol.h"

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>

namespace Func_NalvoArbol {

namespace {
constexpr int kRolClave = Qt::UserRole + 1;
constexpr int kRolTag = Qt::UserRole + 2;
}

QString ClaveNodo(const QTreeWidgetItem& nodo) { return nodo.data(0, kRolClave).toString(); }
QString TagNodo(const QTreeWidgetItem& nodo) { return nodo.data(0, kRolTag).toString(); }
void FijarTagNodo(QTreeWidgetItem& nodo, const QString& tag) { nodo.setData(0, kRolTag, tag); }

CargaPorNiveles::CargaPorNiveles(QTreeWidget& arbol, bool saltearNiveles)
    : arbol_(arbol), saltearNiveles_(saltearNiveles) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  actualizaba_ = arbol_.updatesEnabled();
  arbol_.setUpdatesEnabled(false);
  arbol_.clear();
  ultimos_.resize(1);
}

CargaPorNiveles::~CargaPorNiveles() {
  if (!terminada_) Terminar(0);
  arbol_.setUpdatesEnabled(actualizaba_);
  QApplication::restoreOverrideCursor();
}

QTreeWidgetItem* CargaPorNiveles::Agregar(const QString& texto, int nivel, std::optional<QColor> color) {
  if (nivel < 1) return nullptr;
  QTreeWidgetItem* padre = nullptr;
  if (saltearNiveles_) {
    for (int n = std::min<int>(nivel, ultimos_.size()) - 1; n >= 1 && !padre; --n) padre = ultimos_[n];
    // Deeper nodes belong to an earlier branch.
    if (nivel + 1 < ultimos_.size()) std::fill(ultimos_.begin() + nivel + 1, ultimos_.end(), nullptr);
  } else if (nivel > 1 && nivel - 1 < ultimos_.size()) {
    padre = ultimos_[nivel - 1];
  }
  return AgregarBajo(padre, texto, nivel, color);
}

QTreeWidgetItem* CargaPorNiveles::AgregarBajo(QTreeWidgetItem* padre, const QString& texto, int nivel,
                                              std::optional<QColor> color) {
  auto* nodo = new QTreeWidgetItem(QStringList{texto});
  nodo->setData(0, kRolClave, QString::number(++numero_) + QLatin1Char('n'));
  if (color) nodo->setForeground(0, *color);
  if (padre) padre->addChild(nodo);
  else raices_ << nodo;
  if (nivel >= ultimos_.size()) ultimos_.resize(nivel + 1);
  if (nivel >= 0) ultimos_[nivel] = nodo;
  return nodo;
}

void CargaPorNiveles::Terminar(int expandirHastaNivel) {
  if (terminada_) return;
  terminada_ = true;
  arbol_.addTopLevelItems(raices_);
  if (expandirHastaNivel >= kExpandirTodo) {
    arbol_.expandAll();
  } else if (expandirHastaNivel > 0) {
    for (QTreeWidgetItemIterator it(&arbol_); *it; ++it)
      if ((*it)->childCount() > 0 && controles::NivelNodo(*it) < expandirHastaNivel) (*it)->setExpanded(true);
  }
  if (!raices_.isEmpty()) arbol_.setCurrentItem(raices_.first());
}

}  // namespace Func_NalvoArbol
