#pragma once
// The main window's pictures, drawn by the program: the backgrounds that
// tell the environment and the pictures of the frequent-task buttons.

#include <QIcon>
#include <QPixmap>

namespace ImagenesInicio {

// Background by its number: 1 the plain one, 2 production, 3 test,
// 4 training. The window keeps it and stretches it.
QPixmap Fondo(int indice);
// Picture of a frequent-task button, 1 to 8 in the toolbar's order.
QIcon Frecuente(int indice);

}  // namespace ImagenesInicio
