#pragma once
// Where the statement files whose description carries the movement type and
// the voucher number put them (task QMB_CONFIG_CONCILIA_BIP, 200): one row
// per movement description, with the first position and the number of
// characters of the movement type and, optionally, of the voucher number.
// The table numbers each new row itself.

#include "treasury/common/VentanaTablaCodigos.h"

class frmConciliaConfig : public VentanaTablaCodigos {
  Q_OBJECT

 public:
  explicit frmConciliaConfig(QWidget* padre = nullptr);

  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;

 protected:
  bool ValidarAntesDeGrabar() override;
  void PrepararAlta() override;
  controles::MyTextBox* CajaTrasRefresco() override;
  bool CodigoEditableAlConsultar() const override { return false; }

 private:
  // The checks of one position and number-of-characters pair (boxes
  // `posicion` and `cantidad`); `que` names it in the messages.
  bool ParValido(int posicion, int cantidad, const QString& que) const;
};
