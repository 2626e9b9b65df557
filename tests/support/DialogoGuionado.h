#pragma once
// A modal window worked as a user would, for the scripted interaction's
// modal runs: shown, made the active window (the keys typed next go to the
// window that holds the focus; qWaitForWindowActive answers at once for a
// window whose parent is active, so this waits for the window itself), then
// handed to the test; and typing into its controls.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace pruebas {

// What is done with the window when the test is through with it and it is
// still open.
enum class AlTerminar { Dejar, Ocultar, Cerrar };

// The modal run of a window of class `V` worked by `usuario`; a window of
// another class fails the test. The run answers 0.
template <class V>
std::function<int(QDialog&)> DialogoGuionado(std::function<void(V&)> usuario, AlTerminar fin) {
  return [usuario = std::move(usuario), fin](QDialog& d) {
    auto* v = qobject_cast<V*>(&d);
    EXPECT_TRUE(v) << d.metaObject()->className();
    if (!v) return 0;
    v->show();
    v->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([v] { return QApplication::activeWindow() == v; }));
    usuario(*v);
    if (v->isVisible()) {
      if (fin == AlTerminar::Ocultar) v->hide();
      else if (fin == AlTerminar::Cerrar) v->close();
    }
    return 0;
  };
}

// Types `texto` into a control (its inner editor, which gets the focus)
// after emptying it, as keys.
inline void Teclear(QWidget* control, const QString& texto) {
  control->setFocus();
  QWidget* foco = QApplication::focusWidget();
  if (auto* l = qobject_cast<QLineEdit*>(foco)) l->selectAll();
  QTest::keyClick(foco, Qt::Key_Backspace);
  QTest::keyClicks(QApplication::focusWidget(), texto);
}

}  // namespace pruebas
