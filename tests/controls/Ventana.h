#pragma once
// A shown, active window holding the control under test between two plain
// boxes, so that keys, focus moves and queued keys behave as on a screen.

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace pruebas {

inline void procesarEventos() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

template <class Control>
struct Ventana {
  QWidget ventana;
  QLineEdit* anterior = new QLineEdit(&ventana);
  Control* control = new Control(&ventana);
  QLineEdit* siguiente = new QLineEdit(&ventana);

  Ventana() {
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(anterior);
    capa->addWidget(control);
    capa->addWidget(siguiente);
    anterior->setObjectName("anterior");
    siguiente->setObjectName("siguiente");
    ventana.show();
    ventana.activateWindow();
    (void)QTest::qWaitForWindowActive(&ventana);
    control->setFocus(Qt::TabFocusReason);
    procesarEventos();
  }
  QWidget* foco() const { return QApplication::focusWidget(); }
};

}  // namespace pruebas
