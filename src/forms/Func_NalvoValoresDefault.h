#pragma once
// Initial values of a window's controls kept in the database: the general
// ones of campos_default and, in their place, the user's own ones of
// valores_campos_default.

#include <QString>

class ClaseForm;
namespace controles {
class ControlEdicion;
}

namespace Func_NalvoGeneral {

// Writes every default value of the controller's window into the control
// it names. With the controller's usual query kind (0 or 2) only visible
// and enabled controls receive one. The rows stay in pfRecCamposDefault.
void CargarValoresDefault(const QString& usuario, const QString& sistema, ClaseForm& cl);

// The registered control of that name, without regard to case: its widget
// name, followed by "(index)" for an element of a control array; none
// for a controller that does not register its controls (Version 1).
controles::ControlEdicion* BuscarControlPorNombre(ClaseForm& cl, const QString& nombre);

}  // namespace Func_NalvoGeneral
