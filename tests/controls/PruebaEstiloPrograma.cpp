// The program's style: a toolbar too narrow for its buttons shows its
// overflow button with the chevrons the style draws, pointing the bar's way.

#include "Ventana.h"
#include "controls/EstiloPrograma.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The pixels of the overflow button's picture, and how many of them are
// inked; the corners are left clear.
QImage dibujoDesborde(Qt::Orientation orientacion, int* tinta) {
  QMainWindow ventana;
  auto* barra = new QToolBar(&ventana);
  barra->setOrientation(orientacion);
  ventana.addToolBar(orientacion == Qt::Horizontal ? Qt::TopToolBarArea : Qt::LeftToolBarArea, barra);
  for (int i = 0; i < 30; ++i) barra->addAction(QStringLiteral("Acción %1").arg(i));
  ventana.resize(200, 200);
  ventana.show();
  pruebas::procesarEventos();
  const auto* boton = barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  if (!boton || !boton->isVisible()) return {};
  const QImage imagen = boton->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
  *tinta = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x)
      if (qAlpha(imagen.pixel(x, y)) > 128) ++*tinta;
  return imagen;
}

TEST(EstiloPrograma, ElBotonDeDesbordeMuestraSusChevrones) {
  controles::InstalarEstiloPrograma();
  int tintaH = 0, tintaV = 0;
  const QImage horizontal = dibujoDesborde(Qt::Horizontal, &tintaH);
  const QImage vertical = dibujoDesborde(Qt::Vertical, &tintaV);
  ASSERT_FALSE(horizontal.isNull()) << "a bar narrower than its buttons shows the overflow button";
  ASSERT_FALSE(vertical.isNull());
  EXPECT_GT(tintaH, 10) << "the picture is drawn, not blank";
  EXPECT_GT(tintaV, 10);
  for (const QImage* dibujo : {&horizontal, &vertical})
    for (const QPoint esquina : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
      EXPECT_EQ(qAlpha(dibujo->pixel(esquina)), 0) << "the picture's background stays clear";
  EXPECT_NE(horizontal, vertical) << "the chevrons point the way the bar runs";
}

}  // namespace
