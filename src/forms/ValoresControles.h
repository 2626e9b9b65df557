#pragma once
// Reading, writing and testing the value of any registered control without
// knowing its kind, and the consult button that follows the focus. (Clearing,
// enabling and focusing are in Func_NalvoGeneral.h.)

#include <QString>

class ClaseForm;
class QWidget;

namespace controles {
class ControlEdicion;
}

namespace Func_NalvoGeneral {

// Writes the value (a code for combos, "DD/MM/YYYY" for dates). Nothing for
// no control; false when the control refused the value. A combo the user
// types into is not written: the internal-error message says so.
bool SetValorControl(controles::ControlEdicion* control, const QString& valor);
// The value by format letter, which only combos heed: "F" the code, "L" the
// description, "A" the whole item (the key, in a key-plus-description
// combo); any other letter gives the empty text. Empty for no control.
QString GetValorControl(const controles::ControlEdicion* control, const QString& formato = QStringLiteral("F"));
// The control holds no value: blank text, no date, no item.
bool GetDatoEnControlNulo(const controles::ControlEdicion& control);

// From the focus events of a control that can be looked up: getting the
// focus turns the window's consult button on and records the control (in
// the controller or, with `enControlador` false, in the window); losing it
// turns the button off unless the focus went to the button itself.
void ActivarControlConsultar(ClaseForm& cl, QWidget* control, bool activar, bool enControlador);

}  // namespace Func_NalvoGeneral
