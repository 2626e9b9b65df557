/*
 * Wraps the platform's style and replaces two of its standard icons with vector drawings.
 * InstalarEstiloPrograma sets the proxy on the application; a request for a toolbar extension icon
 * then yields a Chevrones engine, which paints at whatever size is asked, and other requests pass
 * through to the wrapped style.
 */
#include "controls/EstiloPrograma.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QProxyStyle>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <QtGlobal>

namespace controles {

namespace {

// The two chevrons of a toolbar's overflow button, pointing the way the bar
// runs. Drawn on demand: the button exists in every toolbar but shows only
// when the bar does not fit, and Qt's own picture is a file whose reading
// loads the image formats' readers.
class Chevrones : public QIconEngine {
 public:
  explicit Chevrones(bool horizontal) : horizontal_(horizontal) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette paleta = QApplication::palette();
    const QColor color = paleta.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                      QPalette::ButtonText);
    // In a 20 by 20 rectangle at the origin lado is 12 and paso 6, so d is -3 and then 3: the
    // horizontal chevrons run from x 4 to 10 and from 10 to 16, both between y 4 and 16, which
    // keeps the pair centred.
    const qreal lado = qMin(rect.width(), rect.height()) * 0.6;
    const qreal paso = lado / 2.0;
    const QPointF centro = QRectF(rect).center();
    QPainterPath trazo;
    for (int i = 0; i < 2; ++i) {
      const qreal d = (i - 0.5) * paso;
      if (horizontal_) {
        trazo.moveTo(centro.x() + d - paso / 2, centro.y() - paso);
        trazo.lineTo(centro.x() + d + paso / 2, centro.y());
        trazo.lineTo(centro.x() + d - paso / 2, centro.y() + paso);
      } else {
        trazo.moveTo(centro.x() - paso, centro.y() + d - paso / 2);
        trazo.lineTo(centro.x(), centro.y() + d + paso / 2);
        trazo.lineTo(centro.x() + paso, centro.y() + d - paso / 2);
      }
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, qMax<qreal>(1.0, lado / 8.0)));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(trazo);
    painter->restore();
  }

  QPixmap pixmap(const QSize& tamano, QIcon::Mode mode, QIcon::State state) override {
    QPixmap dibujo(tamano);
    // A new pixmap starts with undefined pixels, so it is made transparent before the strokes go
    // on.
    dibujo.fill(Qt::transparent);
    QPainter painter(&dibujo);
    paint(&painter, QRect(QPoint(0, 0), tamano), mode, state);
    return dibujo;
  }

  QIconEngine* clone() const override { return new Chevrones(horizontal_); }

 private:
  bool horizontal_;
};

class EstiloPrograma : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap cual, const QStyleOption* opcion, const QWidget* widget) const override {
    // The QIcon takes ownership of the engine given to it.
    if (cual == SP_ToolBarHorizontalExtensionButton) return QIcon(new Chevrones(true));
    if (cual == SP_ToolBarVerticalExtensionButton) return QIcon(new Chevrones(false));
    return QProxyStyle::standardIcon(cual, opcion, widget);
  }
};

}  // namespace

void InstalarEstiloPrograma() {
  // QApplication takes ownership of the style. A QProxyStyle made without a base style wraps the
  // platform's default one.
  QApplication::setStyle(new EstiloPrograma);
}

}  // namespace controles
