#pragma once
// The filter of the transfer vouchers' list: by voucher number, origin
// type, state and registration date, over COMPROBANTES_TRAN (the list adds
// the working year). It has no lookup and prints nothing.

#include "forms/VentanaFiltro.h"

#include <memory>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class numberBox;
}  // namespace controles

class frmfiltroTransfBancarias : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit frmfiltroTransfBancarias(QWidget* padre = nullptr);
  ~frmfiltroTransfBancarias() override;

  controles::numberBox* NbxDesde0 = nullptr;  // voucher numbers
  controles::numberBox* NbxHasta0 = nullptr;
  QComboBox* CboDesde1 = nullptr;  // origin type
  QComboBox* CboDesde2 = nullptr;  // state
  controles::DateTimeBox* DtbDesde3 = nullptr;  // registration dates
  controles::DateTimeBox* DtbHasta3 = nullptr;

 private:
  std::unique_ptr<controles::AdaptadorComboBox> origen_, estado_;
};
