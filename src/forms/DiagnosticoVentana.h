#pragma once
// The facts of a task window that the diagnostics write and show.

#include "startup/DiagnosticoForms.h"

class QWidget;
class VentanaABM;

// The window's name as the logs and traces know it.
QString NombreForm(const QWidget& ventana);
FyG_Nalvo::PropiedadesForm PropiedadesDeVentana(VentanaABM& ventana);
FyG_Nalvo::ResumenForm ResumenDeVentana(VentanaABM& ventana);
// The summary box of Alt+Z.
void MostrarInfoForm(VentanaABM& ventana);
