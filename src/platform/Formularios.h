#pragma once
// The program's loaded windows in the order they were created: the trace,
// the logs and the message box name and repaint the last ones of this list.
// A window registers itself once it exists and leaves the list when it is
// destroyed.

#include <QList>
#include <QStringList>

class QWidget;

namespace plataforma {

void registrarFormulario(QWidget& ventana);
// Alive windows, oldest first.
QList<QWidget*> formulariosCargados();
// Their names: the object name, or the class name when it has none.
QStringList nombresFormularios();

}  // namespace plataforma
