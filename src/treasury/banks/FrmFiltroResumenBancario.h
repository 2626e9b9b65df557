#pragma once
// The filter of the bank statement lookup: statement numbers and dates
// (ranges), the bank, then one of its branches, and the bank account. The
// branch row can be ticked only after the bank row, and lists the chosen
// bank's branches; the account's lookup fills account, bank and branch.

#include "forms/VentanaFiltro.h"

class QCheckBox;

namespace controles {
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class FrmFiltroResumenBancario : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit FrmFiltroResumenBancario(QWidget* padre = nullptr);
  ~FrmFiltroResumenBancario() override;

  void Check_Click(int Index, bool marcado) override;

  controles::MyTextBox* MtbDesde0;
  controles::MyTextBox* MtbHasta0;
  controles::DateTimeBox* DtbDesde1;
  controles::DateTimeBox* DtbHasta1;
  controles::ComboTextBox* CtbDesde2;
  controles::ComboTextBox* CtbDesde3;
  controles::MyTextBox* MtbDesde4;

 private:
  // The branch list: the chosen bank's branches (none chosen: every branch).
  void CargarSucursales();
};
