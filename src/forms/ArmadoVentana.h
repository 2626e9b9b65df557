#pragma once
// What building a task window repeats: its buttons, the labels of its
// controls, Enter moving on to the next field and the record buttons. Each
// window calls these rather than writing its own copy.

#include "forms/VentanaABM.h"

#include <QObject>
#include <QString>
#include <functional>

class ClaseForm;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;

namespace ArmadoVentana {

// A button named `nombre` (a standard one is found by its name) at the end
// of `fila`; never the default button, so that Enter stays with the fields.
// Any window or dialog may use it.
QPushButton* CrearBoton(QWidget& ventana, QBoxLayout* fila, const QString& nombre, const QString& texto,
                        const QString& ayuda = {});

// The label "lblLabels(indice)" naming `control`, both put on row `fila` of
// `rejilla`: the label in `columna`, the control after it over `ancho` columns.
QLabel* EtiquetarControl(QGridLayout* rejilla, int indice, const QString& texto, QWidget* control, int fila,
                         int columna = 0, int ancho = 1);

// Enter in a control while the window's controller adds or modifies: the
// next control editable in that state gets the focus; after the last one
// the controller asks whether to save.
void EnterAlSiguiente(VentanaABM& ventana, controles::ControlEdicion& control, int& tecla);
// The same wired to the KeyPress of `control`, any edit control that has one.
template <class Control>
void EnterPasaAlSiguiente(VentanaABM& ventana, Control* control) {
  QObject::connect(control, &Control::KeyPress, &ventana,
                   [&ventana, control](int& tecla) { EnterAlSiguiente(ventana, *control, tecla); });
}

// The record buttons (CmdPrimero, CmdAnterior, CmdSiguiente, CmdUltimo)
// move the rows of the controller `controlador` answers (none: nothing
// moves), showing the row when `Visualizar`; `despues` runs after each move.
void ConectarBotonesRegistro(VentanaABM& ventana, std::function<ClaseForm*()> controlador, bool Visualizar,
                             std::function<void()> despues = {});

}  // namespace ArmadoVentana
