#pragma once
// The program's loaded windows in the order they were created: the trace,
// the logs and the message box name and repaint the last ones of this list.
// A window registers itself once it exists and leaves the list when it is
// destroyed.

#include <QList>
#include <QObject>
#include <QStringList>

class QWidget;

namespace plataforma {

void registrarFormulario(QWidget& ventana);
// Leaves the list until it is registered again: a window made ahead of its
// use is not loaded for the program until it is used.
void retirarFormulario(QWidget& ventana);
// Alive windows, oldest first.
QList<QWidget*> formulariosCargados();
// Their names: the object name, or the class name when it has none.
QStringList nombresFormularios();

// Puts a window, frame included, inside the available area of its screen:
// a window larger than that area shrinks toward its minimum size, and one
// past an edge moves back in. A window manager's frame is not known before
// the window is first shown: the frame of a shown window of the program
// stands in for it.
void ajustarAPantalla(QWidget& ventana);
// The room a window manager's title bar takes beside the title: the
// window's icon and its buttons.
inline constexpr int kLugarDeIconoYBotones = 90;
// The width a window needs for its title bar to show its title whole (in
// the bold face of title bars, beside the icon and the buttons); 0 untitled.
int anchoParaTitulo(const QWidget& ventana);
// Widens a window narrower than its title to hold it, as far as the screen
// lets it; a window of fixed width stays fixed at the new width. The title
// is the system's text: the window makes room for it rather than the
// window manager eliding it.
void ensancharAlTitulo(QWidget& ventana);
// From here on every window of the program is fitted as it is shown, and
// widened to its title before it reaches the screen (and when its title
// grows while shown).
void ajustarVentanasAlMostrar();

// A named member of a window (a child at any depth), found as the windows
// name their members: without regard to case. Null when it has none.
template <typename T>
T* hijoPorNombre(const QObject& ventana, const QString& nombre) {
  for (T* hijo : ventana.findChildren<T*>())
    if (hijo->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return hijo;
  return nullptr;
}

}  // namespace plataforma
