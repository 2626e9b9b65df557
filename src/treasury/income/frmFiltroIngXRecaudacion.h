#pragma once
// "Filtro Ingresos por recaudación": income documents of Ingresos by
// registration date, collection point, REDO number and jurisdiction (its
// name shown beside the code; a code without a selectable jurisdiction is
// refused, message 52). A filter for any opener: no window of the
// program offers it yet.

#include "forms/VentanaFiltro.h"

namespace controles {
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmFiltroIngXRecaudacion : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit frmFiltroIngXRecaudacion(QWidget* padre = nullptr);

  void Check_Click(int Index, bool marcado) override;
  void SetIntervaloControlLocal(int Index) override;
  bool RangosValidosLocal(int Index) override;

  controles::DateTimeBox* DtbDesde0 = nullptr;
  controles::DateTimeBox* DtbHasta0 = nullptr;
  controles::ComboTextBox* CtbDesde1 = nullptr;
  controles::MyTextBox* MtbDesde2 = nullptr;
  controles::MyTextBox* MtbHasta2 = nullptr;
  controles::MyTextBox* MtbDesde3 = nullptr;
  controles::MyTextBox* MtbPeriferico3 = nullptr;

 private:
  void MostrarDenominacionJurisdiccion();
  std::optional<QString> ConsultarJurisdiccion();
};
