#pragma once
// What building a task window repeats: its buttons, its named controls and
// their labels, Enter moving on to the next field, the record buttons and
// the frame every item editor has. Each window calls these rather than
// writing its own copy.

#include "forms/VentanaABM.h"

#include <QHBoxLayout>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

class ClaseForm;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLayout;
class QPushButton;

namespace ArmadoVentana {

// A button of `ventana` named `nombre` (a standard one is found by its
// name) at the end of `fila`; never the default button, so that Enter stays
// with the fields. Without a caption it takes the picture of its name, or
// else the words of `ayuda` before any "[key]".
QPushButton* CrearBoton(QWidget& ventana, QBoxLayout* fila, const QString& nombre, const QString& texto,
                        const QString& ayuda = {});

// The usual bar of a window's buttons: Cerrar; Agregar, Modificar, Borrar;
// Consultar, Imprimir, Herramientas; Grabar and Cancelar at the right end.
QHBoxLayout* BarraEstandar(QWidget& ventana);

// The bar of a window over a tree: Cerrar; the four record buttons;
// Buscar, Árbol, (Consultar), Imprimir, (Herramientas); Agregar,
// Modificar, Borrar; Grabar, Cancelar, Aceptar and Salir (CmdCancelar) at
// the right end.
QHBoxLayout* BarraDeArbol(QWidget& ventana, bool conConsultaYHerramientas);

// A new control of `padre` named `nombre`, kept in the window's map at `indice`.
template <class Control>
Control* CrearControl(QMap<int, Control*>& mapa, int indice, const QString& nombre, QWidget* padre) {
  auto* c = new Control(padre);
  c->setObjectName(nombre);
  mapa[indice] = c;
  return c;
}

// The label "lblLabels(indice)" naming `control`, both put on row `fila` of
// `rejilla`: the label in `columna`, the control after it over `ancho` columns.
QLabel* EtiquetarControl(QGridLayout* rejilla, int indice, const QString& texto, QWidget* control, int fila,
                         int columna = 0, int ancho = 1);
// The same for a label named `nombre` (none: left unnamed).
QLabel* EtiquetarControl(QGridLayout* rejilla, const QString& nombre, const QString& texto, QWidget* control,
                         int fila, int columna = 0, int ancho = 1);

// Enter in a control: the next control editable in the state of the
// window's controller gets the focus; after the last one, while adding or
// modifying, the controller asks whether to save. With `soloEditando` only
// while adding or modifying; otherwise the key is left to the control.
void EnterAlSiguiente(VentanaABM& ventana, controles::ControlEdicion& control, int& tecla,
                      bool soloEditando = true);
// The same wired to the KeyPress of `control`, any edit control that has one.
template <class Control>
void EnterPasaAlSiguiente(VentanaABM& ventana, Control* control, bool soloEditando = true) {
  QObject::connect(control, &Control::KeyPress, &ventana, [&ventana, control, soloEditando](int& tecla) {
    EnterAlSiguiente(ventana, *control, tecla, soloEditando);
  });
}

// The button row of an item editor: CmdCerrar and CmdHerramientas at the
// left, CmdConsultar, CmdGrabar and CmdCancel at the right.
QHBoxLayout* BotonesDeItem(VentanaABM& ventana);

// The frame of an item editor: `datos` above the button row `botones` and
// the status bar. CmdCerrar hides the window, CmdCancel gives the entry up
// (CancelarDatosABMLocal, without a message), CmdGrabar saves
// (CmdGrabar_Click), CmdConsultar runs `consultar` and, with `herramientas`,
// CmdHerramientas the controller's tools menu. The buttons take the item
// pictures: captions give way to tooltips, the tools button is hidden.
void ArmarItem(VentanaABM& ventana, QWidget* datos, QLayout* botones, std::function<void()> consultar,
               bool herramientas);

// An item editor opened to edit (`editable`) or only to be seen. The
// lookup, save and cancel buttons are shown, and `datos` (when given)
// enabled, only to edit; only to be seen, every control the controller
// holds is disabled. With `cerrarSoloAlVer` CmdCerrar is enabled only to
// be seen (an edit is left through its cancel button).
void AbrirItem(VentanaABM& ventana, bool editable, QWidget* datos = nullptr, bool cerrarSoloAlVer = true);

// The row of a small prompt: CmdAceptar ("&Aceptar") and CmdCancelar
// ("&Cancelar") at the right.
QHBoxLayout* BotonesAceptarCancelar(QWidget& ventana, QPushButton*& aceptar, QPushButton*& cancelar);

// The record buttons (CmdPrimero, CmdAnterior, CmdSiguiente, CmdUltimo)
// move the rows of the controller `controlador` answers (none: nothing
// moves), showing the row when `Visualizar`; `despues` runs after each move.
void ConectarBotonesRegistro(VentanaABM& ventana, std::function<ClaseForm*()> controlador, bool Visualizar,
                             std::function<void()> despues = {});

}  // namespace ArmadoVentana
