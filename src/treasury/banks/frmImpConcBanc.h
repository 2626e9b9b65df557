#pragma once
// "Importación de la Conciliación Bancaria" (task IMP_CONC_BANCARIA): a
// bank book ("Libro Banco") or a bank statement ("Resumen Bancario") kept
// in a workbook (.xls or .xlsx) loaded into the user's own rows of its work table
// (PlanillaConciliacion). "Si" asks for the file and imports it; a success
// commits, says so and closes the window, a failure rolls back and names the
// sheet row, leaving the table as it was.

#include "forms/VentanaABM.h"

class QPushButton;
class QRadioButton;

class frmImpConcBanc : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmImpConcBanc(QWidget* padre = nullptr);
  ~frmImpConcBanc() override;

  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  void CmdSi_Click();

  QRadioButton* OpLibro = nullptr;
  QRadioButton* OpBanco = nullptr;
  QPushButton* CmdSi = nullptr;
  QPushButton* CmdNo = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
};
