#pragma once
// The texts a report's page cuts: each run of text the page draws is
// compared with the area the painter lets it show in (the box a text is
// clipped to when it does not fit, a subreport's box), so a title wider
// than its column ("Códig") or a line below its box's bottom is found
// whatever the report engine believed about its fit. The page is drawn on a
// device that paints nothing and only looks.

#include "platform/informes/DocumentoInforme.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainter>
#include <QStringList>
#include <QTextItem>
#include <cmath>

namespace pruebas {

class TextosCortados : public QPaintDevice {
 public:
  // A page of `mm` millimetres drawn at `dpi` dots per inch.
  TextosCortados(QSizeF mm, int dpi) : mm_(mm), dpi_(dpi), motor_(*this) {}
  ~TextosCortados() override = default;

  // The cut texts of the first `paginas` pages of `d` laid out so far, one
  // line each.
  static QStringList de(const informes::DocumentoInforme& d, int dpi, int paginas = 3) {
    TextosCortados dispositivo(d.tamanoPagina(), dpi);
    for (int i = 0; i < std::min(paginas, d.cantidadPaginas()); ++i) {
      dispositivo.pagina_ = i + 1;
      QPainter p(&dispositivo);
      d.dibujarPagina(p, i, dpi / 25.4);
    }
    return dispositivo.cortados_;
  }

  QPaintEngine* paintEngine() const override { return &motor_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return int(std::ceil(mm_.width() * dpi_ / 25.4));
      case PdmHeight: return int(std::ceil(mm_.height() * dpi_ / 25.4));
      case PdmWidthMM: return int(mm_.width());
      case PdmHeightMM: return int(mm_.height());
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return dpi_;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  class Motor : public QPaintEngine {
   public:
    explicit Motor(TextosCortados& d) : QPaintEngine(AllFeatures), d_(d) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& t) override {
      QPainter* pintor = painter();
      if (!pintor->hasClipping() || t.text().trimmed().isEmpty()) return;
      // Half a pixel either way is the rounding of the clip to the device.
      const QRectF area = pintor->clipBoundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
      const QRectF texto(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent());
      if (area.contains(texto)) return;
      d_.cortados_ << QStringLiteral("página %1: «%2» (%3 x %4) cortado a %5 x %6")
                          .arg(d_.pagina_)
                          .arg(t.text())
                          .arg(texto.width(), 0, 'f', 1)
                          .arg(texto.height(), 0, 'f', 1)
                          .arg(area.intersected(texto).width(), 0, 'f', 1)
                          .arg(area.intersected(texto).height(), 0, 'f', 1);
    }
    Type type() const override { return User; }

   private:
    TextosCortados& d_;
  };

  QSizeF mm_;
  int dpi_;
  int pagina_ = 0;
  QStringList cortados_;
  mutable Motor motor_;
};

}  // namespace pruebas
