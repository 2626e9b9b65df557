/*
 * Gives forms a simulated Tab key, Spanish month names and the ticked items of a list or tree as
 * text for an SQL IN.
 */
#include "startup/Func_NalvoVarias.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTreeWidget>

namespace Func_NalvoVarias {

void EnviarTab() {
  if (QWidget* w = QApplication::focusWidget()) {
    // Posted events belong to Qt's queue, which deletes them after delivery, so they must come
    // from new.
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
  }
}

QString NombreMes(int n) {
  static const char* const nombres[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                        "Agosto", "Setiembre", "Octubre", "Noviembre", "Diciembre"};
  return n >= 1 && n <= 12 ? QString::fromLatin1(nombres[n - 1]) : QString();
}

static QString armarLista(const QStringList& marcados) {
  // Returns nothing rather than "()", which SQL rejects after IN; callers must test for empty.
  if (marcados.isEmpty()) return {};
  return '(' + marcados.join(',') + ')';
}

QString ListaItemsMarcados(const QListWidget& lista) {
  QStringList m;
  for (int i = 0; i < lista.count(); ++i)
    if (lista.item(i)->checkState() == Qt::Checked) m << lista.item(i)->text();
  return armarLista(m);
}

QString ListaItemsMarcados(const QTreeWidget& lista) {
  QStringList m;
  // Looks at top-level items and their first column only; ticked children are not collected.
  for (int i = 0; i < lista.topLevelItemCount(); ++i)
    if (lista.topLevelItem(i)->checkState(0) == Qt::Checked) m << lista.topLevelItem(i)->text(0);
  return armarLista(m);
}

}  // namespace Func_NalvoVarias
