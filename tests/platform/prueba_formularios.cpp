// Windows fitted to the screen as they show: on the offscreen platform the
// screen is 800x600 and windows have no frame.

#include "platform/Formularios.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(AjusteAPantalla, LaVentanaSeAchicaHastaSuMinimoYVuelveDentro) {
  const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
  plataforma::ajustarVentanasAlMostrar();
  struct Caso {
    QRect pedida;
    QSize minimo;
    QRect esperada;
  } casos[] = {
      // Wider and taller than the screen, from a corner past it.
      {{300, 200, libre.width() + 700, libre.height() + 100}, {200, 100}, libre},
      // Fits, but past the right and bottom edges: moved in, size kept.
      {{libre.right() - 100, libre.bottom() - 50, 400, 300}, {200, 100},
       {libre.right() + 1 - 400, libre.bottom() + 1 - 300, 400, 300}},
      // Its minimum is larger than the screen: no smaller than that.
      {{0, 0, libre.width() + 300, 200}, {libre.width() + 100, 100}, {libre.x(), libre.y(), libre.width() + 100, 200}},
      // Inside: untouched.
      {{10, 20, 300, 200}, {100, 100}, {10, 20, 300, 200}},
  };
  for (const Caso& c : casos) {
    QDialog d;
    d.setMinimumSize(c.minimo);
    d.setGeometry(c.pedida);
    d.show();
    EXPECT_EQ(d.size(), c.esperada.size()) << c.pedida.x() << "," << c.pedida.y();
    if (c.minimo.width() <= libre.width()) {
      EXPECT_EQ(d.pos(), c.esperada.topLeft()) << c.pedida.x() << "," << c.pedida.y();
    }
  }
}

}  // namespace
