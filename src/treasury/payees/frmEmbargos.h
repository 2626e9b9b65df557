#pragma once
// The garnishments courts order on a beneficiary of a supplier (menu task
// EMBARGOS): the case, the court and its address, the amount garnished and
// what remains of it. Garnishments carry no payment priority.

#include "treasury/payees/VentanaPagador.h"

class frmEmbargos : public VentanaPagador {
  Q_OBJECT

 public:
  explicit frmEmbargos(QWidget* padre = nullptr);

 protected:
  std::vector<Registro> Registros() const override;
  void ConfigurarValidaciones() override;
  void CargarCombos() override;
  bool ValidarCampo(int indice) override;
  QString SeleccionFicha() const override;
};
