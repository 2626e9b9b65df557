/*
 * Runs the GoogleTest suite inside a QApplication, with both watchers installed before the first
 * test.
 */
#include "support/DialogosSinGuion.h"
#include "support/RestosDePrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
  // Qt picks its platform plugin while constructing QApplication, so this must come first.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  ::testing::InitGoogleTest(&argc, argv);
  pruebas::vigilarDialogosSinGuion();
  pruebas::vigilarRestosDePrueba();
  return RUN_ALL_TESTS();
}
