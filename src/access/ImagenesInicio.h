#pragma once
// The main window's pictures, drawn by the program: the backgrounds that
// tell the environment and the pictures of the frequent-task buttons.

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace ImagenesInicio {

// Background by its number: 1 the plain one, 2 production, 3 test,
// 4 training, painted with `p` over (0, 0) to `tamano` as the picture
// stretched to that size; only `zona` needs to come out (the painter's clip
// keeps the rest as it was).
void PintarFondo(QPainter& p, int indice, const QSize& tamano, const QRect& zona);
// Picture of a frequent-task button, 1 to 8 in the toolbar's order.
QIcon Frecuente(int indice);

}  // namespace ImagenesInicio
