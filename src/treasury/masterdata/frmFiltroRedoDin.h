#pragma once
// "Filtro documentos": the filter of the income-document lookup
// (SeleccionarDin) that the DIN of a cancellation opens on its number box.
// Five rows over Ingresos: registration date, collection point, document
// type (REDO, DIN), document number and jurisdiction; the caller's preset
// (the type) stays ticked and locked. It prints nothing.

#include "forms/VentanaFiltro.h"

#include <array>
#include <memory>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmFiltroRedoDin : public VentanaFiltro {
  Q_OBJECT

 public:
  enum Fila { kFechaRegistro = 0, kBocaRecauda = 1, kDocuTipo = 2, kDocuNro = 3, kJurisdiccion = 4 };

  explicit frmFiltroRedoDin(QWidget* padre = nullptr);
  ~frmFiltroRedoDin() override;

  controles::DateTimeBox* DtbDesde0 = nullptr;
  controles::DateTimeBox* DtbHasta0 = nullptr;
  controles::ComboTextBox* CtbDesde1 = nullptr;
  QComboBox* CboDesde2 = nullptr;
  controles::MyTextBox* MtbDesde3 = nullptr;
  controles::MyTextBox* MtbHasta3 = nullptr;
  controles::MyTextBox* MtbDesde4 = nullptr;
  controles::MyTextBox* MtbPeriferico4 = nullptr;  // the jurisdiction's name

  // The name of the jurisdiction in MtbDesde4 (empty when no selectable one).
  void MostrarDenominacionJurisdiccion();

  void SetIntervaloControlLocal(int Index) override;
  bool RangosValidosLocal(int Index) override;
  void Check_Click(int Index, bool marcado) override;

 private:
  std::optional<QString> ConsultarJurisdiccion();
  std::unique_ptr<controles::AdaptadorComboBox> tipo_;
};
