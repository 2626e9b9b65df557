#include "access/ImagenesInicio.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <map>

namespace ImagenesInicio {

namespace {

constexpr int kAncho = 1600;
constexpr int kAlto = 1000;

// A bank front: pediment, columns and steps, in the given colour.
void dibujarEdificio(QPainter& p, const QRectF& r, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  QPainterPath techo;
  techo.moveTo(r.left(), r.top() + r.height() * 0.30);
  techo.lineTo(r.center().x(), r.top());
  techo.lineTo(r.right(), r.top() + r.height() * 0.30);
  techo.closeSubpath();
  p.drawPath(techo);
  const double base = r.top() + r.height() * 0.36;
  const double alto = r.height() * 0.46;
  const int columnas = 4;
  const double paso = r.width() / (columnas * 2 - 1);
  for (int i = 0; i < columnas; ++i)
    p.drawRect(QRectF(r.left() + paso * (2 * i) + paso * 0.15, base, paso * 0.7, alto));
  p.drawRect(QRectF(r.left(), base + alto + r.height() * 0.04, r.width(), r.height() * 0.07));
  p.drawRect(QRectF(r.left() - r.width() * 0.05, base + alto + r.height() * 0.12, r.width() * 1.1, r.height() * 0.06));
}

void pintarFondo(QPainter& p, int indice, const QSize& tamano, const QRect& zona) {
  struct Estilo {
    QColor arriba, abajo, marca;
    const char* leyenda;
  };
  static const std::map<int, Estilo> estilos = {
      {1, {QColor(0xe4, 0xe9, 0xef), QColor(0xb8, 0xc4, 0xd2), QColor(255, 255, 255, 90), nullptr}},
      {2, {QColor(0xe3, 0xec, 0xf5), QColor(0x8f, 0xa9, 0xc6), QColor(255, 255, 255, 90), nullptr}},
      {3, {QColor(0xfb, 0xf0, 0xd6), QColor(0xe4, 0xb8, 0x62), QColor(255, 255, 255, 100), "AMBIENTE DE PRUEBA"}},
      {4, {QColor(0xe4, 0xf2, 0xe4), QColor(0x93, 0xc4, 0x93), QColor(255, 255, 255, 100), "CAPACITACIÓN"}},
  };
  const auto it = estilos.find(indice);
  const Estilo& e = it == estilos.end() ? estilos.at(1) : it->second;

  // Nothing outside the part asked for: the translucent drawing over it
  // must come out once.
  p.save();
  p.setClipRect(zona, Qt::IntersectClip);
  // The vertical gradient row by row over the rows asked for, each a plain
  // fill: the gradient brush works out every pixel.
  const int ancho = tamano.width();
  const int alto = tamano.height();
  const QRect filas = zona.intersected(QRect(QPoint(0, 0), tamano));
  for (int y = filas.top(); y <= filas.bottom(); ++y) {
    const double t = alto > 1 ? double(y) / (alto - 1) : 0;
    const auto mezcla = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
    p.fillRect(filas.left(), y, filas.width(), 1,
               QColor(mezcla(e.arriba.red(), e.abajo.red()), mezcla(e.arriba.green(), e.abajo.green()),
                      mezcla(e.arriba.blue(), e.abajo.blue())));
  }
  // The picture is laid out on 1,600 x 1,000 and drawn straight at the size
  // asked, as the whole picture stretched to it would look.
  p.scale(double(ancho) / kAncho, double(alto) / kAlto);
  p.setRenderHint(QPainter::Antialiasing);

  // The building and the title only where the paint reaches them: a
  // small part asked for (a notice gone) rasterises neither.
  const auto alcanza = [&p, &filas](const QRectF& r) {
    return p.transform().mapRect(r).toAlignedRect().adjusted(-2, -2, 2, 2).intersects(filas);
  };
  const QRectF edificio(kAncho * 0.62, kAlto * 0.30, kAncho * 0.30, kAlto * 0.52);
  if (alcanza(edificio.adjusted(-edificio.width() * 0.05, 0, edificio.width() * 0.05, 0)))
    dibujarEdificio(p, edificio, e.marca);
  const QRectF rotulo(kAncho * 0.05, kAlto * 0.78, kAncho * 0.9, 90);
  if (alcanza(rotulo)) {
    QFont titulo;
    titulo.setPixelSize(64);
    titulo.setBold(true);
    p.setFont(titulo);
    p.setPen(e.marca);
    p.drawText(rotulo, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tesorería Municipal"));
  }

  if (e.leyenda) {
    // The environment written across the whole picture, so no screen of it
    // is taken for production.
    QFont f;
    f.setPixelSize(54);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 22));
    p.save();
    p.translate(kAncho / 2.0, kAlto / 2.0);
    p.rotate(-24);
    const QString texto = QString::fromUtf8(e.leyenda);
    for (int fila = -5; fila <= 5; ++fila)
      p.drawText(QRectF(-kAncho, fila * 200.0 - 40, kAncho * 2, 80), Qt::AlignCenter,
                 (texto + QStringLiteral("        ")).repeated(4));
    p.restore();
  }
  p.restore();
}

QColor colorDe(int indice) {
  static const QColor colores[] = {QColor(0x2e, 0x8b, 0x57), QColor(0x1f, 0x8a, 0x8a), QColor(0x2f, 0x5f, 0xa8),
                                   QColor(0xd2, 0x7a, 0x1e), QColor(0xa4, 0x3e, 0x2e), QColor(0x7b, 0x4b, 0xa6),
                                   QColor(0x4b, 0x4f, 0xa6), QColor(0x4a, 0x5d, 0x70)};
  return colores[(indice - 1) % 8];
}

void flechaAbajo(QPainter& p, double x, double y, double t) {
  QPainterPath f;
  f.moveTo(x - t * 0.18, y);
  f.lineTo(x + t * 0.18, y);
  f.lineTo(x + t * 0.18, y + t * 0.35);
  f.lineTo(x + t * 0.38, y + t * 0.35);
  f.lineTo(x, y + t * 0.70);
  f.lineTo(x - t * 0.38, y + t * 0.35);
  f.lineTo(x - t * 0.18, y + t * 0.35);
  f.closeSubpath();
  p.drawPath(f);
}

void simbolo(QPainter& p, const QString& texto, const QRectF& r, int tamano) {
  QFont f;
  f.setPixelSize(tamano);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(r, Qt::AlignCenter, texto);
  p.setPen(Qt::NoPen);
}

QPixmap dibujarFrecuente(int indice) {
  constexpr int t = 64;
  QPixmap img(t, t);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colorDe(indice));
  p.drawRoundedRect(QRectF(2, 2, t - 4, t - 4), 12, 12);
  p.setBrush(Qt::white);
  const QRectF todo(0, 0, t, t);
  switch (indice) {
    case 1:  // income: money coming in
      simbolo(p, QStringLiteral("$"), QRectF(0, 16, t, t - 16), 34);
      p.setBrush(Qt::white);
      flechaAbajo(p, t / 2.0, 6, 22);
      break;
    case 2:  // other income
      simbolo(p, QStringLiteral("+$"), todo, 30);
      break;
    case 3:  // deposits: the bank
      dibujarEdificio(p, QRectF(14, 10, 36, 42), Qt::white);
      break;
    case 4: {  // payment orders: a cheque
      p.drawRoundedRect(QRectF(8, 18, 48, 28), 3, 3);
      p.setBrush(colorDe(indice));
      p.drawRect(QRectF(13, 25, 22, 3));
      p.drawRect(QRectF(13, 33, 32, 3));
      p.drawRect(QRectF(40, 24, 10, 6));
      break;
    }
    case 5: {  // previous years' debt: a settled document
      p.drawRect(QRectF(16, 10, 32, 44));
      QPen visto(colorDe(indice), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(visto);
      p.drawPolyline(QPolygonF({QPointF(22, 32), QPointF(29, 41), QPointF(42, 22)}));
      break;
    }
    case 6:  // tax retentions
      simbolo(p, QStringLiteral("%"), todo, 38);
      break;
    case 7:  // deposits of retentions
      simbolo(p, QStringLiteral("%"), QRectF(0, 16, t, t - 16), 30);
      p.setBrush(Qt::white);
      flechaAbajo(p, t / 2.0, 6, 20);
      break;
    default:  // payees: a person
      p.drawEllipse(QRectF(22, 10, 20, 20));
      p.drawChord(QRectF(12, 32, 40, 40), 0, 180 * 16);
      break;
  }
  return img;
}

}  // namespace

void PintarFondo(QPainter& p, int indice, const QSize& tamano, const QRect& zona) {
  if (!tamano.isEmpty()) pintarFondo(p, indice, tamano, zona);
}

QIcon Frecuente(int indice) { return QIcon(dibujarFrecuente(indice)); }

}  // namespace ImagenesInicio
