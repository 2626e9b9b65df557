#pragma once
// The lookup filters of the two cash-programming documents, twins on one
// class: frmFiltroAIF (schemes, QMB_AHORRO_CAB: year, number, date and
// periodicity) and frmFiltroDeudaExigible (payable-debt statements,
// QMB_DEUDA_CAB: year, number, date and the two quarters). Opened only by
// SeleccionarEsquemaAIF and SeleccionarDeudaExigible with the working year
// preset and locked.

#include "forms/VentanaFiltro.h"

#include <QMap>
#include <memory>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmFiltroDocumentoCaja : public VentanaFiltro {
  Q_OBJECT

 public:
  // `deuda`: the statements' filter, else the schemes'.
  frmFiltroDocumentoCaja(bool deuda, QWidget* padre = nullptr);
  ~frmFiltroDocumentoCaja() override;

  controles::MyTextBox* MtbDesde0 = nullptr;
  controles::MyTextBox* MtbDesde1 = nullptr;
  controles::MyTextBox* MtbHasta1 = nullptr;
  controles::DateTimeBox* DtbDesde2 = nullptr;
  controles::DateTimeBox* DtbHasta2 = nullptr;
  QMap<int, QComboBox*> CboDesde;  // 3 (and 4 in the statements' filter)

 private:
  std::vector<std::unique_ptr<controles::AdaptadorComboBox>> listas_;
};
