#pragma once
// The filter of the deposit lookup ("Filtro Depósitos"): seven rows over
// qmb_vis_depositos (year locked to the working year, date, origin type,
// number, account, state, total), counted by the caller's kind of deposit
// (collected income, retention vouchers, transfer vouchers) before the
// list is shown. Every deposit window's consult key opens it.

#include "forms/VentanaFiltro.h"

#include <array>
#include <memory>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmFiltroDepositos : public VentanaFiltro {
  Q_OBJECT
  // The caller's task: DEPOSITOS (or empty), DEPOSITOS_REIM, DEPOSITO_TRANF.
  Q_PROPERTY(QString sTareaInterno MEMBER sTareaInterno)

 public:
  explicit frmFiltroDepositos(QWidget* padre = nullptr);
  ~frmFiltroDepositos() override;

  QString sTareaInterno;

  // The kind of deposit the task looks up: 'I', 'R' or 'T'.
  QString Operacion() const;
  bool ExistenRegistros(const QString& condicion) const override;

  std::array<controles::MyTextBox*, 5> MtbDesde{}, MtbHasta{};  // 0 year, 3 number, 4 account
  controles::DateTimeBox* DtbDesde1 = nullptr;
  controles::DateTimeBox* DtbHasta1 = nullptr;
  QComboBox* CboDesde2 = nullptr;  // origin type
  QComboBox* CboDesde5 = nullptr;  // state
  controles::numberBox* NbxDesde6 = nullptr;
  controles::numberBox* NbxHasta6 = nullptr;

 private:
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 2> listas_;
};
