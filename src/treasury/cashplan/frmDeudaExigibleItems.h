#pragma once
// A line of a payable-debt statement: the debt at the start and the
// instalment are shown, the coefficient and the cash of the period can be
// corrected, and either change recomputes the debt at the close (start +
// instalment x coefficient - cash), in exact decimals.

#include "treasury/cashplan/VentanaLineaCaja.h"

namespace controles {
class MyTextBox;
}

class frmDeudaExigibleItems : public VentanaLineaCaja {
  Q_OBJECT

 public:
  explicit frmDeudaExigibleItems(QWidget* padre = nullptr);

  void ProcesaItem(int Ejercicio, long long Numero, long long nCodigo_ga_ca_ec, const QString& descGa_ca_ec,
                   bool Editable);

  void CargarControlesLocal() override;

  controles::MyTextBox* Mtb2 = nullptr;  // the classification's name, never editable

 protected:
  QStringList Campos() const override;
  QString CondicionLinea() const override;
  void MostrarClaveItem() override;

 private:
  void RecalcularCierre();

  int ejercicio_ = 0;
  long long numero_ = 0, codigo_ = 0;
  QString descripcion_;
};
