#include "forms/DelegadoCelda.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

namespace {
// `texto` laid out on one line of `ancho` pixels.
void unaLinea(QTextLayout& disposicion, const QString& texto, const QFont& fuente, const QTextOption& opciones,
              int ancho) {
  disposicion.setText(texto);
  disposicion.setFont(fuente);
  disposicion.setTextOption(opciones);
  // Kept shaped for the drawing (by default the glyphs are dropped when
  // the layout ends and worked out again to draw).
  disposicion.setCacheEnabled(true);
  disposicion.beginLayout();
  QTextLine linea = disposicion.createLine();
  linea.setLineWidth(ancho);
  linea.setPosition(QPointF(0, 0));
  disposicion.endLayout();
}
}  // namespace

DelegadoCelda::DelegadoCelda(QObject* padre) : QStyledItemDelegate(padre) {
  auto* area = qobject_cast<QAbstractScrollArea*>(padre);
  if (!area) return;
  QWidget* vista = area->viewport();
  connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, vista, [vista] { vista->update(); });
}

void DelegadoCelda::paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
  QStyleOptionViewItem o(opcion);
  initStyleOption(&o, indice);
  // A number laid to the right of a column that reaches past the grid's
  // edge would show its first digits alone ("1,500,00" of 1,500,000.00), a
  // smaller number that looks whole: it is laid out in the part of the
  // cell that shows, whole or cut with an ellipsis.
  const auto* area = qobject_cast<const QAbstractScrollArea*>(o.widget);
  if (area && (o.displayAlignment & Qt::AlignRight)) {
    const QRect vista(QPoint(0, 0), area->viewport()->size());
    if (o.rect.left() < vista.left() || o.rect.right() > vista.right()) {
      const QRect parte = o.rect.intersected(QRect(vista.left(), o.rect.top(), vista.width(), o.rect.height()));
      if (parte.isEmpty()) return;
      QStyleOptionViewItem recortada(opcion);
      recortada.rect = parte;
      paint(pintor, recortada, indice);
      return;
    }
  }
  constexpr auto kOtros =
      QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
  // The current cell's focus frame is drawn over its text: that one cell
  // goes the style's way too.
  if ((o.features & kOtros) || (o.state & (QStyle::State_Editing | QStyle::State_HasFocus)) || o.text.isEmpty() ||
      o.text.contains(QChar::LineSeparator) || o.text.contains(QLatin1Char('\n'))) {
    QStyledItemDelegate::paint(pintor, opcion, indice);
    return;
  }
  const QWidget* w = o.widget;
  const QStyle* estilo = w ? w->style() : QApplication::style();

  // The text's place, as the style works it out for a cell without icon or
  // check box: the cell less the focus frame's margins.
  QStyleOptionViewItem fondo(o);
  fondo.text.clear();
  const QRect celda = estilo->subElementRect(QStyle::SE_ItemViewItemText, &fondo, w);
  const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
  const QRect lugar = celda.adjusted(margen, 0, -margen, 0);

  QTextOption opciones;
  opciones.setWrapMode(QTextOption::ManualWrap);
  opciones.setTextDirection(o.direction);
  opciones.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
  QTextLayout disposicion;
  unaLinea(disposicion, o.text, o.font, opciones, lugar.width());
  // The line's height places it, as the whole text's does for the style.
  const QRect alto = QStyle::alignedRect(Qt::LayoutDirectionAuto, o.displayAlignment,
                                         disposicion.boundingRect().size().toSize(), lugar);
  // A text wider than its column is cut with an ellipsis where the style
  // would cut it, and that is laid out instead.
  QTextLayout cortada;
  if (disposicion.lineAt(0).naturalTextWidth() > lugar.width())
    unaLinea(cortada, QFontMetrics(o.font).elidedText(o.text, o.textElideMode, lugar.width()), o.font, opciones,
             lugar.width());

  // Background and selection.
  estilo->drawControl(QStyle::CE_ItemViewItem, &fondo, pintor, w);

  QPalette::ColorGroup grupo = (o.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  if (grupo == QPalette::Normal && !(o.state & QStyle::State_Active)) grupo = QPalette::Inactive;
  const bool resaltada = o.state & QStyle::State_Selected;
  pintor->save();
  pintor->setClipRect(o.rect, Qt::IntersectClip);
  pintor->setPen(o.palette.color(grupo, resaltada ? QPalette::HighlightedText : QPalette::Text));
  (cortada.lineCount() > 0 ? cortada : disposicion).draw(pintor, QPointF(lugar.x(), alto.top()));
  pintor->restore();
}
