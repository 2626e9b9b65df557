#pragma once
// "Filtro de Depósitos de Garantías": the filter of the deposit lookup
// (SeleccionarDepositoGarantia, from the guarantee-deposit window's F3 on
// its numbers), over the deposits (alias P): receipt and safekeeping
// numbers, words of the description, registration dates, supplier codes,
// guarantee character, company, type, currency, value in pesos and state.

#include "forms/VentanaFiltro.h"

#include <array>
#include <memory>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmFiltroDepositosGar : public VentanaFiltro {
  Q_OBJECT
  Q_PROPERTY(QString Sistema MEMBER Sistema)

 public:
  explicit frmFiltroDepositosGar(QWidget* padre = nullptr);
  ~frmFiltroDepositosGar() override;

  // The family system that opened the lookup ("QMB" when none is given).
  QString Sistema = QStringLiteral("QMB");

  void SetIntervaloControlLocal(int Index) override;
  // The description's row matches the words typed anywhere in it.
  QString QueryCampoComplementarioLocal(int i, const QString& condicion) const override;

  std::array<controles::MyTextBox*, 5> MtbDesde{}, MtbHasta{};  // rows 0, 1 and 4; row 2 from only
  controles::DateTimeBox* DtbDesde3;
  controles::DateTimeBox* DtbHasta3;
  std::array<controles::ComboTextBox*, 9> CtbDesde{};  // rows 5 to 8
  controles::numberBox* NbxDesde9;
  controles::numberBox* NbxHasta9;
  QComboBox* CboDesde10;

 private:
  void CargarMonedas();
  std::unique_ptr<controles::AdaptadorComboBox> estado_;
};
