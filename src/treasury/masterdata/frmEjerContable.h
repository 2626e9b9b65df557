#pragma once
// The working fiscal year for the rest of the run: the years of the
// accounting calendar the user may work in (users of the group GRUPO_HCD
// only closed years with open days), a confirmation before a year without
// open days, and on acceptance the new year in EjercicioActual, the main
// window's year labels, the label colour and the user's stored year.

#include "forms/VentanaABM.h"

class QComboBox;

namespace controles {
class MyTextBox;
}

class frmEjerContable : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmEjerContable(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  // Fills the year list and chooses the working year (else the oldest).
  void CargarEjerciciosUsuario();
  // Applies EjercicioActual to the main window, the label colour and the
  // user's stored year.
  void SetAyudaUsuario();

  void CmdAceptar_Click();

  QComboBox* CboEjercicio;
  controles::MyTextBox* fecha;
};
