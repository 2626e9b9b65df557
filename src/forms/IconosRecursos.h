#pragma once
// The pictures of the resource window, drawn for this program with QPainter
// on a 24-unit grid and rendered crisp at every size asked.

#include <QIcon>
#include <QString>
#include <QStringList>

namespace IconosRecursos {

// The picture of a standard button, an image or an image-list entry by its
// resource name ("CmdGrabar", "CmdContraerControl", "Abajo", "Mostrar"...);
// a null icon for an unknown name.
QIcon Icono(const QString& nombre);
// Every name that has a picture.
QStringList Nombres();

}  // namespace IconosRecursos
