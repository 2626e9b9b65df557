#pragma once
// "Filtro de Catálogos": the collection catalogues the import window lists,
// by description, collection date, jurisdiction, collection point,
// processing date and user; unless "Incluye las recaudaciones ya
// importadas" is ticked, only those not imported yet. The import window
// presets (editable) the document's jurisdiction and collection point.

#include "forms/VentanaFiltro.h"

#include <array>

namespace controles {
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmFiltroImportRecauda : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit frmFiltroImportRecauda(QWidget* padre = nullptr);

  // Accepting never counts rows here.
  bool ExistenRegistros(const QString&) const override { return true; }
  void Check_Click(int Index, bool marcado) override;

  std::array<controles::MyTextBox*, 6> MtbDesde{}, MtbHasta{};  // rows 0, 2, 5
  std::array<controles::DateTimeBox*, 6> DtbDesde{}, DtbHasta{};  // rows 1, 4
  controles::ComboTextBox* CtbDesde3 = nullptr;
  controles::ComboTextBox* CtbHasta3 = nullptr;
  QCheckBox* ChkImportadas = nullptr;

 private:
  std::optional<QString> ConsultarJurisdiccion(controles::MyTextBox* caja);
};
