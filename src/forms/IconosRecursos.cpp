/*
 * Paints icons from vector shapes: a table maps each resource name to a drawing function, and
 * asking for an icon runs that function once per size on a fresh transparent pixmap. The drawings
 * share helpers for strokes, polygons, sheets, ticks, crosses and arrows, and later shapes cover
 * earlier ones, so the order of calls matters. Helpers leave their pen and brush set on the
 * painter, so a drawing must choose its own before it paints. Nothing painted is cached here, and
 * QPixmap needs a running QGuiApplication.
 */
#include "forms/IconosRecursos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QtMath>
#include <map>

namespace IconosRecursos {

namespace {

using Dibujo = void (*)(QPainter&);

// The palette shared by the drawings; changing a colour here recolours every shape that uses it.
// kTrazo is also the outline that pincel applies by default.
const QColor kTrazo(43, 58, 74);
const QColor kAzul(47, 109, 181);
const QColor kVerde(46, 139, 61);
const QColor kRojo(192, 57, 43);
const QColor kAmarillo(224, 165, 38);
const QColor kGris(127, 140, 141);
const QColor kGrisClaro(214, 219, 223);
const QColor kPapel(255, 255, 255);

// Widths are in grid units and scale with the painter: the default 1.2 is 0.8 pixels in a 16 pixel
// icon and 2.4 in a 48 pixel one.
void pincel(QPainter& p, const QColor& relleno, const QColor& trazo = kTrazo, qreal ancho = 1.2) {
  p.setBrush(relleno);
  p.setPen(QPen(trazo, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Changes the pen only; the brush stays as the caller left it, but the next outlined shape needs
// its pen set again.
void linea(QPainter& p, QPointF a, QPointF b, const QColor& color, qreal ancho) {
  p.setPen(QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(a, b);
}

void poligono(QPainter& p, std::initializer_list<QPointF> puntos, const QColor& relleno) {
  pincel(p, relleno);
  p.drawPolygon(QPolygonF(QList<QPointF>(puntos)));
}

// A sheet of paper with ruled lines.
void hoja(QPainter& p, const QRectF& r, int renglones) {
  pincel(p, kPapel);
  p.drawRect(r);
  for (int i = 0; i < renglones; ++i) {
    // The first line lies 4 units below the top and the rest follow every 3. A sheet from 2.5 to
    // 16.5 with three lines has them at 6.5, 9.5 and 12.5. Nothing is clipped, so the caller must
    // pass a count that fits the height; 0 leaves the sheet blank.
    const qreal y = r.top() + 4 + i * 3;
    linea(p, {r.left() + 2.5, y}, {r.right() - 2.5, y}, kGris, 1);
  }
}

void equis(QPainter& p, const QRectF& r, const QColor& color, qreal ancho) {
  linea(p, r.topLeft(), r.bottomRight(), color, ancho);
  linea(p, r.topRight(), r.bottomLeft(), color, ancho);
}

void tilde(QPainter& p, QPointF a, QPointF b, QPointF c, qreal ancho) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kVerde, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF(QList<QPointF>{a, b, c}));
}

void disquete(QPainter& p, const QRectF& r) {
  pincel(p, kAzul);
  p.drawRoundedRect(r, 1.5, 1.5);
  // Measures are given for a disk 18 units wide and shrink with it: at a width of 15, the 12 unit
  // label becomes 10. Heights use the same unit, so the rectangle must be square for the label to
  // end at the bottom edge.
  const qreal u = r.width() / 18;
  pincel(p, kGrisClaro);
  p.drawRect(QRectF(r.left() + 4 * u, r.top(), 10 * u, 6 * u));
  pincel(p, kTrazo);
  p.drawRect(QRectF(r.left() + 10.5 * u, r.top() + 1 * u, 2 * u, 4 * u));
  pincel(p, kPapel);
  p.drawRect(QRectF(r.left() + 3 * u, r.top() + 9.5 * u, 12 * u, 8.5 * u));
}

void lupa(QPainter& p, QPointF centro, qreal radio) {
  // 0.7071 is the cosine of 45 degrees, so the handle starts on the rim of the lens. With centre
  // (10,10) and radius 6 it runs from about (14.2,14.2) to (20.5,20.5). It is painted before the
  // lens, whose outline then covers the joint.
  const qreal d = radio * 0.7071;
  linea(p, centro + QPointF(d, d), centro + QPointF(radio * 1.75, radio * 1.75), kTrazo, radio * 0.55);
  pincel(p, QColor(190, 220, 245, 200), kTrazo, 1.6);
  p.drawEllipse(centro, radio, radio);
}

// An arc with an arrowhead at its end; angles in degrees, Qt's sense.
void arcoConFlecha(QPainter& p, const QRectF& r, qreal inicio, qreal barrido, const QColor& color) {
  QPainterPath arco;
  arco.arcMoveTo(r, inicio);
  arco.arcTo(r, inicio, barrido);
  p.setBrush(Qt::NoBrush);
  // The flat cap ends the stroke exactly at the end of the arc, where the base of the arrowhead
  // lies; a round one would reach beyond it.
  p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arco);
  const qreal fin = qDegreesToRadians(inicio + barrido);
  const QPointF punta = arco.currentPosition();
  // The tangent of a counter-clockwise arc at angle a (y grows downwards).
  const qreal sentido = barrido >= 0 ? 1 : -1;
  // A negative sweep reverses the tangent, so the head points the way the arc travels. Starting at
  // -40 with a sweep of 220, the arc ends at 180 degrees, its leftmost point, and the tangent is
  // (0,1), straight down.
  const QPointF t(-std::sin(fin) * sentido, -std::cos(fin) * sentido);
  const QPointF n(-t.y(), t.x());
  pincel(p, color, color, 0.8);
  // The tip lies 3.5 units past the end of the arc and the base is 6.4 wide, centred on that end.
  // The rectangle passed in must leave room for this overhang.
  p.drawPolygon(QPolygonF(QList<QPointF>{punta + t * 3.5, punta + n * 3.2, punta - n * 3.2}));
}

void carpeta(QPainter& p, bool abierta) {
  poligono(p, {{3, 5}, {9, 5}, {11, 7}, {20, 7}, {20, 19}, {3, 19}}, kAmarillo);
  // The front flap is painted over the body, and its right edge reaches 22.5, beyond the body's
  // 20, which makes the folder look open.
  if (abierta) poligono(p, {{3, 19}, {6.5, 10}, {22.5, 10}, {19.5, 19}}, QColor(245, 205, 110));
}

void dibujarCerrar(QPainter& p) {
  pincel(p, QColor(176, 122, 59));
  p.drawRect(QRectF(3.5, 2.5, 10, 19));
  pincel(p, kAmarillo, kTrazo, 0.6);
  p.drawEllipse(QPointF(11.5, 12), 1, 1);
  linea(p, {12, 12}, {20, 12}, kVerde, 2.6);
  poligono(p, {{17, 7.5}, {22, 12}, {17, 16.5}}, kVerde);
}

void dibujarPrimero(QPainter& p) {
  pincel(p, kAzul);
  p.drawRect(QRectF(4.5, 5, 2.5, 14));
  poligono(p, {{19.5, 5}, {19.5, 19}, {9, 12}}, kAzul);
}

void dibujarAnterior(QPainter& p) { poligono(p, {{16.5, 5}, {16.5, 19}, {6.5, 12}}, kAzul); }
void dibujarSiguiente(QPainter& p) { poligono(p, {{7.5, 5}, {7.5, 19}, {17.5, 12}}, kAzul); }

void dibujarUltimo(QPainter& p) {
  poligono(p, {{4.5, 5}, {4.5, 19}, {15, 12}}, kAzul);
  pincel(p, kAzul);
  p.drawRect(QRectF(17, 5, 2.5, 14));
}

void dibujarCopiar(QPainter& p) {
  hoja(p, QRectF(3.5, 2.5, 11, 14), 3);
  // The second sheet covers the lower right corner of the first, so swapping the calls would
  // change which one is in front.
  hoja(p, QRectF(9.5, 7.5, 11, 14), 3);
}

void dibujarOrden(QPainter& p) {
  pincel(p, kTrazo, kTrazo, 0.5);
  p.drawRect(QRectF(3, 5, 10, 2.5));
  p.drawRect(QRectF(3, 10.75, 7.5, 2.5));
  p.drawRect(QRectF(3, 16.5, 5, 2.5));
  linea(p, {17.5, 4}, {17.5, 16}, kAzul, 2.4);
  poligono(p, {{13.5, 15}, {17.5, 21}, {21.5, 15}}, kAzul);
}

void dibujarBuscar(QPainter& p) { lupa(p, {10, 10}, 6); }

void dibujarConsultar(QPainter& p) {
  hoja(p, QRectF(3.5, 2.5, 13, 18), 4);
  lupa(p, {15, 15}, 4);
}

void dibujarGrabar(QPainter& p) { disquete(p, QRectF(3, 3, 18, 18)); }

void dibujarCancel(QPainter& p) {
  pincel(p, kRojo);
  p.drawEllipse(QPointF(12, 12), 9, 9);
  equis(p, QRectF(8, 8, 8, 8), kPapel, 2.6);
}

void dibujarCancelar(QPainter& p) { equis(p, QRectF(5, 5, 14, 14), kRojo, 3.6); }
void dibujarAceptar(QPainter& p) { tilde(p, {4, 13}, {10, 19}, {20.5, 5}, 3.6); }

void dibujarAgregar(QPainter& p) {
  QPainterPath cruz;
  cruz.addRect(QRectF(9.75, 3.5, 4.5, 17));
  cruz.addRect(QRectF(3.5, 9.75, 17, 4.5));
  pincel(p, kVerde);
  // Merging the two bars into one outline keeps their edges from being stroked across the centre
  // of the cross.
  p.drawPath(cruz.simplified());
}

void dibujarModificar(QPainter& p) {
  poligono(p, {{7, 14}, {16.5, 4.5}, {19.5, 7.5}, {10, 17}}, kAmarillo);
  poligono(p, {{16.5, 4.5}, {18, 3}, {21, 6}, {19.5, 7.5}}, kRojo);
  poligono(p, {{7, 14}, {10, 17}, {4.5, 19.5}}, QColor(240, 215, 170));
  linea(p, {3.5, 21}, {20.5, 21}, kGris, 1.2);
}

void dibujarBorrar(QPainter& p) {
  pincel(p, kGris);
  p.drawRect(QRectF(9.5, 2.5, 5, 2.5));
  p.drawRect(QRectF(4.5, 5, 15, 2.5));
  poligono(p, {{6, 8.5}, {18, 8.5}, {17, 21.5}, {7, 21.5}}, kGrisClaro);
  for (qreal x : {9.5, 12.0, 14.5}) linea(p, {x, 11}, {x, 19}, kGris, 1.2);
}

void dibujarConfirmar(QPainter& p) {
  hoja(p, QRectF(3.5, 2.5, 13, 18), 2);
  tilde(p, {8.5, 14}, {12.5, 18.5}, {21, 7.5}, 3.2);
}

void dibujarRegistrar(QPainter& p) {
  pincel(p, QColor(142, 59, 47));
  p.drawRoundedRect(QRectF(4, 2.5, 15, 19), 1, 1);
  pincel(p, QColor(110, 40, 32));
  p.drawRect(QRectF(4, 2.5, 3, 19));
  pincel(p, kPapel);
  p.drawRect(QRectF(9.5, 6.5, 7, 4));
  linea(p, {19, 4}, {19, 20}, kPapel, 1);
}

void dibujarImportar(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kTrazo, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF(QList<QPointF>{{3, 14}, {3, 21}, {21, 21}, {21, 14}}));
  linea(p, {12, 2.5}, {12, 12}, kVerde, 2.8);
  poligono(p, {{7, 10.5}, {12, 16.5}, {17, 10.5}}, kVerde);
}

void dibujarImprimir(QPainter& p) {
  hoja(p, QRectF(7, 2.5, 10, 7), 0);
  pincel(p, kGris);
  p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 1.5, 1.5);
  // The lower sheet comes after the printer body so that it seems to leave through the front,
  // while the upper one, painted first, is partly hidden behind it.
  hoja(p, QRectF(7, 13.5, 10, 8), 1);
  pincel(p, kVerde, kVerde, 0.5);
  p.drawEllipse(QPointF(18.5, 11), 1, 1);
}

void dibujarArbol(QPainter& p) {
  // The branches go first so that the boxes painted afterwards cover their ends.
  linea(p, {6, 8}, {6, 19}, kTrazo, 1.4);
  linea(p, {6, 12}, {12, 12}, kTrazo, 1.4);
  linea(p, {6, 19}, {12, 19}, kTrazo, 1.4);
  pincel(p, kAzul);
  p.drawRect(QRectF(3, 3, 6.5, 5));
  pincel(p, kVerde);
  p.drawRect(QRectF(12, 9.75, 8, 4.5));
  p.drawRect(QRectF(12, 16.75, 8, 4.5));
}

void dibujarHerramientas(QPainter& p) {
  QPainterPath rueda;
  for (int i = 0; i < 8; ++i) {
    QTransform t;
    // The tooth is defined around the origin, so it is turned first and then moved to the centre,
    // although the calls read the other way round. Tooth 0 spans y from 2 to 7; tooth 2, turned 90
    // degrees, spans x from 17 to 22. Each one sinks into the body of radius 7, so the union
    // leaves no gap.
    t.translate(12, 12);
    t.rotate(i * 45);
    QPainterPath diente;
    diente.addRect(QRectF(-2, -10, 4, 5));
    rueda = rueda.united(t.map(diente));
  }
  QPainterPath cuerpo;
  cuerpo.addEllipse(QPointF(12, 12), 7, 7);
  rueda = rueda.united(cuerpo);
  QPainterPath agujero;
  agujero.addEllipse(QPointF(12, 12), 3, 3);
  pincel(p, kGris);
  // Subtracting the hole, instead of painting a disc over it, lets the background of the button
  // show through.
  p.drawPath(rueda.subtracted(agujero));
}

void dibujarClose(QPainter& p) { carpeta(p, false); }
void dibujarOpen(QPainter& p) { carpeta(p, true); }

void dibujarDeshacer(QPainter& p) { arcoConFlecha(p, QRectF(4.5, 5, 15, 15), -40, 220, kAzul); }

void dibujarDetalle(QPainter& p) {
  for (qreal y : {4.0, 10.5, 17.0}) {
    pincel(p, kAzul, kTrazo, 0.8);
    p.drawRect(QRectF(3, y, 3.5, 3.5));
    linea(p, {9, y + 1.75}, {21, y + 1.75}, kTrazo, 2);
  }
}

void dibujarRefresh(QPainter& p) {
  // The two arcs cover 20 to 170 and 200 to 350 degrees. The gaps of 30 degrees between them leave
  // room for the arrowheads.
  arcoConFlecha(p, QRectF(4.5, 4.5, 15, 15), 20, 150, kVerde);
  arcoConFlecha(p, QRectF(4.5, 4.5, 15, 15), 200, 150, kVerde);
}

void dibujarCancelItem(QPainter& p) {
  hoja(p, QRectF(2.5, 6.5, 14, 11), 2);
  pincel(p, kRojo);
  p.drawEllipse(QPointF(16.5, 15.5), 5.5, 5.5);
  equis(p, QRectF(14, 13, 5, 5), kPapel, 1.8);
}

void dibujarGrabarItem(QPainter& p) {
  disquete(p, QRectF(2, 2, 15, 15));
  tilde(p, {11, 16}, {14.5, 20}, {21.5, 10.5}, 3);
}

void caja(QPainter& p, bool conVertical) {
  pincel(p, kPapel);
  p.drawRect(QRectF(4, 4, 16, 16));
  linea(p, {8, 12}, {16, 12}, kTrazo, 2.2);
  if (conVertical) linea(p, {12, 8}, {12, 16}, kTrazo, 2.2);
}

void dibujarContraer(QPainter& p) { caja(p, false); }
void dibujarExpandir(QPainter& p) { caja(p, true); }

void dibujarAbajo(QPainter& p) {
  poligono(p, {{9, 2.5}, {15, 2.5}, {15, 12}, {20.5, 12}, {12, 21.5}, {3.5, 12}, {9, 12}}, kAzul);
}

void dibujarMostrar(QPainter& p) {
  QPainterPath ojo;
  ojo.moveTo(2, 12);
  // A quadratic curve goes only halfway towards its control point: with the ends at y 12 and the
  // control at 2, the upper lid peaks at 7, and the lower one reaches 17. The iris, from 8 to 16,
  // therefore fits between them.
  ojo.quadTo(12, 2, 22, 12);
  ojo.quadTo(12, 22, 2, 12);
  pincel(p, kPapel);
  p.drawPath(ojo);
  pincel(p, kAzul, kAzul, 0.5);
  p.drawEllipse(QPointF(12, 12), 4, 4);
  pincel(p, kTrazo, kTrazo, 0.5);
  p.drawEllipse(QPointF(12, 12), 1.8, 1.8);
}

// Built on the first call and kept. Keys are matched with regard to case, and one of them starts
// in lower case, so names must be passed exactly as written here.
const std::map<QString, Dibujo>& dibujos() {
  static const std::map<QString, Dibujo> tabla = {
      {"CmdCerrar", dibujarCerrar},       {"CmdPrimero", dibujarPrimero},
      {"CmdAnterior", dibujarAnterior},   {"CmdSiguiente", dibujarSiguiente},
      {"CmdUltimo", dibujarUltimo},       {"CmdCopiar", dibujarCopiar},
      {"CmdOrden", dibujarOrden},         {"CmdBuscar", dibujarBuscar},
      {"CmdConsultar", dibujarConsultar}, {"CmdGrabar", dibujarGrabar},
      {"CmdCancel", dibujarCancel},       {"CmdAceptar", dibujarAceptar},
      {"CmdCancelar", dibujarCancelar},   {"CmdAgregar", dibujarAgregar},
      {"CmdModificar", dibujarModificar}, {"CmdBorrar", dibujarBorrar},
      {"CmdConfirmar", dibujarConfirmar}, {"CmdRegistrar", dibujarRegistrar},
      {"CmdImportar", dibujarImportar},   {"CmdImprimir", dibujarImprimir},
      {"CmdArbol", dibujarArbol},         {"CmdHerramientas", dibujarHerramientas},
      {"CmdClose", dibujarClose},         {"CmdOpen", dibujarOpen},
      {"CmdDeshacer", dibujarDeshacer},   {"cmdDetalle_profundo", dibujarDetalle},
      {"CmdRefresh", dibujarRefresh},     {"CmdCancelItem", dibujarCancelItem},
      {"CmdGrabarItem", dibujarGrabarItem}, {"CmdContraerControl", dibujarContraer},
      {"CmdExpandirControl", dibujarExpandir}, {"Abajo", dibujarAbajo},
      {"Mostrar", dibujarMostrar},
  };
  return tabla;
}

QPixmap pintar(Dibujo dibujo, int lado) {
  QPixmap pm(lado, lado);
  // A new pixmap has undefined contents, so it must be cleared before the shapes are painted.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 24 unit grid onto the pixmap, by 0.67 for 16 pixels and by 2 for 48. Dividing by 24.0
  // matters, as whole division would give 0 for 16.
  p.scale(lado / 24.0, lado / 24.0);
  dibujo(p);
  return pm;
}

}  // namespace

QIcon Icono(const QString& nombre) {
  const auto& tabla = dibujos();
  auto it = tabla.find(nombre);
  if (it == tabla.end()) return {};
  QIcon icono;
  // Each size is drawn from the shapes, so a 16 pixel button gets its own rendering and not a
  // shrunken larger one.
  for (int lado : {16, 24, 32, 48}) icono.addPixmap(pintar(it->second, lado));
  return icono;
}

QStringList Nombres() {
  QStringList r;
  // Names come out in the order of the map's keys, not that of the table above: Abajo is first and
  // cmdDetalle_profundo last, since capitals sort before small letters.
  for (const auto& [nombre, dibujo] : dibujos()) r << nombre;
  return r;
}

}  // namespace IconosRecursos
