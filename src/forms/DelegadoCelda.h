#pragma once
// The painter of a data-entry grid's cells. A cell of plain text on one line
// is laid out once and drawn from that layout (a text wider than its column
// is cut with an ellipsis and laid out once more); the style's own path lays
// the same text out three or four times (to size it, to see whether it must
// be cut, to cut it, to draw it), which is most of what painting a
// screenful of rows costs. The style still draws the cell's background and
// selection, and anything else (the current cell with its focus frame,
// several lines, an icon or a check box) goes the style's way. The pixels
// are the style's. A number (laid to the right) whose column reaches past
// the grid's edge is laid out in the part of the cell that shows, whole or
// cut with an ellipsis, never its first digits alone. Such a cell is drawn
// for where the grid's edge falls: a sideways scroll, which moves what is
// on the screen and draws only the strip it uncovers, would leave the
// number where the old edge laid it beside the one the new edge lays (a
// cheque "40012871" read "400128711"), so the grid it paints is drawn
// whole after each sideways scroll.

#include <QStyledItemDelegate>

class DelegadoCelda : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit DelegadoCelda(QObject* padre = nullptr);

  void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
};
