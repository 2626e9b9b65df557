#pragma once
// The filter of the withdrawal of vouchers: cheque vouchers by origin
// (automatic or manual cheque), by whether their payee has withdrawn them,
// and by their registration, voucher and withdrawal dates. It has no
// lookup and prints nothing; the opener turns the "withdrawn" row into a
// test on the withdrawal date, so the text fits the vouchers' table too.

#include "forms/VentanaFiltro.h"

#include <array>
#include <memory>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
}  // namespace controles

class frmFiltroRetiroComprob : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit frmFiltroRetiroComprob(QWidget* padre = nullptr);
  ~frmFiltroRetiroComprob() override;

  std::array<QComboBox*, 2> CboDesde{};                  // rows 0 and 1
  std::array<controles::DateTimeBox*, 3> DtbDesde{}, DtbHasta{};  // rows 2 to 4, by row - 2

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 2> listas_;
};
