#pragma once
// What this subsystem contributes to the start-up: the login checks, the
// cleaning of earlier runs, the check of other sessions and the main window.

class frmInicio;

namespace Acceso {

// Hands the start-up its steps; called once before it runs.
void RegistrarPasosInicio();
// The main window once the start-up has shown it (null before).
frmInicio* VentanaPrincipal();

}  // namespace Acceso
