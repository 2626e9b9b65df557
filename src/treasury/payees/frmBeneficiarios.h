#pragma once
// The beneficiaries and powers of attorney of a supplier (menu task
// BENEFICIARIOS): whom the treasury may pay on the supplier's behalf, with
// address, instrument and applicants' documents on four pages, the payment
// priority among the supplier's beneficiaries and the deactivation that
// hands it over.

#include "treasury/payees/VentanaPagador.h"

class QCheckBox;

class frmBeneficiarios : public VentanaPagador {
  Q_OBJECT

 public:
  explicit frmBeneficiarios(QWidget* padre = nullptr);

  void ApretoEnterSeccion(int seccion) override;

  QCheckBox* ChkPrioridad;

 protected:
  std::vector<Registro> Registros() const override;
  int ColumnaDe(int indice) const override { return indice == 48 ? 46 : indice; }
  void ConfigurarValidaciones() override;
  void CargarCombos() override;
  bool ValidarCampo(int indice) override;
  bool PermiteModificarPrioridad() override;
  bool PuedeDarDeBaja() override;
  bool PuedeAgregar() override;
  void InicializarAlta() override;
  void ProponerDatos() override;
  QString SeleccionFicha() const override;

 private:
  // The body of the record (pages and name) opened or closed while adding
  // or modifying; closed until the supplier is accepted.
  void HabilitarCuerpoAlta(int foco);
  void CopiarDatosBeneficiario(long long cantidad);
};
