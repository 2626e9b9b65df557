#pragma once
// The bank movement types (task QMB_TIPO_MOVIMIENTOS_CONC, 105): each bank's
// movements with the abbreviation its statement files print and the voucher
// type their lines carry. An abbreviation is unique within its bank.

#include "treasury/common/VentanaTablaCodigos.h"

namespace controles {
class ComboTextBox;
}

class frmTipoMovimientosConc : public VentanaTablaCodigos {
  Q_OBJECT

 public:
  explicit frmTipoMovimientosConc(QWidget* padre = nullptr);

  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;

  // Whether no other movement type of the bank in the bank box carries the
  // abbreviation in its box (an empty abbreviation never collides).
  bool AbreviaturaLibre() const;

  QMap<int, controles::ComboTextBox*> Ctb;  // 3 bank, 4 voucher type

 protected:
  bool ValidarAntesDeGrabar() override;
  controles::MyTextBox* CajaTrasRefresco() override;
};
