#include "support/RestosDePrueba.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace pruebas {

namespace {

// Qt's own widgets keep timers of their own (a button's auto-repeat, a
// view's delayed layout); those are Qt's business, not the program's.
bool deQt(const QObject& o) {
  const char* clase = o.metaObject()->className();
  return clase[0] == 'Q' && clase[1] >= 'A' && clase[1] <= 'Z';
}

std::string nombre(const QObject& o) {
  std::string n = o.metaObject()->className();
  if (!o.objectName().isEmpty()) n += " \"" + o.objectName().toStdString() + "\"";
  return n;
}

std::string ventanaDe(const QObject& o) {
  for (const QObject* p = &o; p; p = p->parent())
    if (const auto* w = qobject_cast<const QWidget*>(p); w && w->isWindow())
      return nombre(*w) + " (\"" + w->windowTitle().toStdString() + "\")";
  return "sin ventana";
}

class Vigia : public ::testing::EmptyTestEventListener {
  // Called after the test's fixture is gone, while the test is still the
  // current one: a failure added here is the test's.
  void OnTestEnd(const ::testing::TestInfo&) override {
    // Windows the test closed for deletion go first, with their timers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      for (QTimer* t : w->findChildren<QTimer*>()) {
        if (!t->isActive() || (t->parent() && deQt(*t->parent()))) continue;
        ADD_FAILURE() << "La prueba deja en marcha el temporizador " << nombre(*t) << " de " << ventanaDe(*t)
                      << " (cada " << t->interval() << " ms)";
        t->stop();
      }
    }
  }
};

}  // namespace

void vigilarRestosDePrueba() {
  // Appended after the default printer: a test's end reaches the listeners
  // last to first, so this one speaks before the result is printed.
  ::testing::UnitTest::GetInstance()->listeners().Append(new Vigia);
}

}  // namespace pruebas
