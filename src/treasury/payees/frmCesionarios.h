#pragma once
// The assignees of a beneficiary's credits (menu task CESIONARIOS): who
// collects a ceded amount before the beneficiary, with the deed of the
// assignment, the amount ceded and its balance, and the payment priority
// among the assignees of one beneficiary.

#include "treasury/payees/VentanaPagador.h"

class QCheckBox;

class frmCesionarios : public VentanaPagador {
  Q_OBJECT

 public:
  explicit frmCesionarios(QWidget* padre = nullptr);

  QCheckBox* ChkPrioridad;

 protected:
  std::vector<Registro> Registros() const override;
  void ConfigurarValidaciones() override;
  void CargarCombos() override;
  bool ValidarCampo(int indice) override;
  bool PermiteModificarPrioridad() override;
  QString SeleccionFicha() const override;
};
