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
  } casos[] = {
      // Wider and taller than the screen, from a corner past it.
      {{300, 200, libre.width() + 700, libre.height() + 100}, {200, 100}},
      // Fits, but past the right and bottom edges.
      {{libre.right() - 100, libre.bottom() - 50, 400, 300}, {200, 100}},
      // Its minimum is wider than the screen: no narrower than that.
      {{0, 0, libre.width() + 300, 200}, {libre.width() + 100, 100}},
      // Inside: untouched.
      {{40, 60, 300, 200}, {100, 100}},
  };
  for (const Caso& c : casos) {
    QDialog d;
    d.setMinimumSize(c.minimo);
    d.setGeometry(c.pedida);
    d.show();
    const std::string caso = std::to_string(c.pedida.x()) + "," + std::to_string(c.pedida.y());
    EXPECT_GE(d.width(), c.minimo.width()) << caso;
    EXPECT_GE(d.height(), c.minimo.height()) << caso;
    if (c.minimo.width() <= libre.width()) {
      EXPECT_TRUE(libre.contains(d.frameGeometry())) << caso;
    } else {
      EXPECT_EQ(d.width(), c.minimo.width()) << caso;
      EXPECT_EQ(d.frameGeometry().left(), libre.left()) << caso;
    }
    if (libre.contains(c.pedida.marginsAdded(QMargins(10, 10, 10, 10)))) {
      EXPECT_EQ(d.geometry(), c.pedida) << caso;
    }
  }
  // Larger than the screen: it takes the whole area, frame included.
  QDialog grande;
  grande.resize(libre.width() + 500, libre.height() + 500);
  grande.show();
  EXPECT_EQ(grande.frameGeometry(), libre);
}

}  // namespace
