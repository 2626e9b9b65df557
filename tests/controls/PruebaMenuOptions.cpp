/*
 * Tests a popup of options that can be chosen with the keyboard, by clicking a label or with an
 * arrow that sets the sort direction. The arrow rule is checked first as a function over an array
 * of sixteen arrows. The other tests use a helper that fills the popup and runs a script inside
 * its modal loop, then read the chosen field and direction from the popup after it closes.
 */
#include "controls/frmMenuOptions.h"

#include <QLabel>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using controles::Flecha;
using controles::frmMenuOptions;

namespace {

// Three options, shown as the controller shows them, with the script run
// inside the modal loop.
struct Popup {
  frmMenuOptions p;
  Popup() {
    // The caption and its lower-case form are kept apart so that the tests can tell which one
    // comes back: CampoResultado gives "importe" and CampoResultadoAux "Importe".
    for (const char* o : {"Código", "Nombre", "Importe"}) p.AgregarOpcion(QString::fromUtf8(o), QString::fromUtf8(o).toLower());
  }
  void correr(std::function<void()> usuario) {
    // The timer is set before exec() and fires once the modal loop runs. Capturing by reference
    // works because correr does not return before the loop ends. The final reject() closes a popup
    // the script left open; without it exec() would never return.
    QTimer::singleShot(0, &p, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&p));
      usuario();
      if (p.isVisible()) p.reject();
    });
    p.exec();
  }
  void clic(QLabel* l) { QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2, 2)); }
};

}  // namespace

TEST(MenuOptions, OperacionDeLaFlecha) {
  std::array<Flecha, 16> nada{};
  auto r = controles::OperarFlecha(nada, 3);
  EXPECT_EQ(r.flechas[3], Flecha::Arriba);
  EXPECT_EQ(r.sentido, 0);
  r = controles::OperarFlecha(r.flechas, 3);
  EXPECT_EQ(r.flechas[3], Flecha::Abajo);
  EXPECT_EQ(r.sentido, 1);
  // Operating arrow 4 clears arrow 3, so one arrow at a time is set, and the new one starts as
  // Arriba with direction 0.
  r = controles::OperarFlecha(r.flechas, 4);
  EXPECT_EQ(r.flechas[3], Flecha::Ninguna);
  EXPECT_EQ(r.flechas[4], Flecha::Arriba);
  EXPECT_EQ(r.sentido, 0);
}

TEST(MenuOptions, TeclasEligenLaPosicionDelTecladoYNoLaDelRaton) {
  Popup m;
  m.correr([&] {
    // Three rows, each as tall as its caption and none over the next.
    EXPECT_GE(m.p.height(), 817 * m.p.logicalDpiX() / 1440);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(m.p.Opciones[i]->height(), m.p.Opciones[i]->fontMetrics().height()) << i;
      if (i > 0) {
        EXPECT_GE(m.p.Opciones[i]->y(), m.p.Opciones[i - 1]->geometry().bottom()) << i;
      }
    }
    EXPECT_LE(m.p.Opciones[2]->geometry().bottom(), m.p.height());
    QTest::keyClick(&m.p, Qt::Key_Up);
    EXPECT_EQ(m.p.CampoActivo(), 0);
    // Three presses from position 0 stop at 2, the last option, and do not wrap round.
    for (int i = 0; i < 3; ++i) QTest::keyClick(&m.p, Qt::Key_Down);
    EXPECT_EQ(m.p.CampoActivo(), 2);
    QTest::mouseMove(m.p.Opciones[1], QPoint(3, 3));
    QMouseEvent mov(QEvent::MouseMove, QPointF(3, 3), m.p.Opciones[1]->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
    // The move is also sent straight to the label, so the highlight does not depend on the
    // platform delivering the pointer movement.
    QApplication::sendEvent(m.p.Opciones[1], &mov);
    EXPECT_EQ(m.p.Resaltada(), 1);
    // The mouse has highlighted row 1 while the keyboard is on row 2; Return takes row 2,
    // "Importe".
    QTest::keyClick(&m.p, Qt::Key_Return);
  });
  EXPECT_EQ(m.p.CampoResultado, "importe");
  EXPECT_EQ(m.p.CampoResultadoAux, "Importe");
}

TEST(MenuOptions, LaFlechaMarcaElSentidoYEscLoOlvida) {
  Popup m;
  m.p.setCampoActivo(2, 1);
  m.correr([&] {
    // Although the caller passed direction 1, the first click gives Arriba and the second Abajo,
    // as on an untouched arrow.
    m.clic(m.p.Image1[2]);
    EXPECT_EQ(m.p.flecha(2), Flecha::Arriba);
    m.clic(m.p.Image1[2]);
    EXPECT_EQ(m.p.flecha(2), Flecha::Abajo);
    EXPECT_EQ(m.p.CampoOrdenSentido, 1);
    QTest::keyClick(&m.p, Qt::Key_Escape);
  });
  EXPECT_EQ(m.p.CampoResultado, "");
  // Escape drops the direction 1 set by the second click as well as the result.
  EXPECT_EQ(m.p.CampoOrdenSentido, 0);

  // The caller's arrow does not give the direction: a click on the label
  // chooses ascending.
  Popup otro;
  otro.p.setCampoActivo(2, 1);
  otro.correr([&] { otro.clic(otro.p.Opciones[2]); });
  EXPECT_EQ(otro.p.CampoResultado, "importe");
  EXPECT_EQ(otro.p.CampoOrdenSentido, 0);
}
