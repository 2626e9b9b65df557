#pragma once
// The header of one collection catalogue, field by field and read only
// ("Detalle de Items"), opened from the catalogue import window.

#include "forms/VentanaABM.h"

#include <QVector>

class QComboBox;

namespace controles {
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmImportRecaudaItem : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmImportRecaudaItem(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  // Shows catalogue `NumCat` modally; returns when the window is closed.
  // The import window always passes Editable false: the window has no
  // save of its own.
  bool ProcesaItem(long long NumCat, bool Editable = false);
  // Fills the boxes from the catalogue's header (empty boxes, the number
  // kept, when it has none).
  void MostrarCatalogo(long long NumCat);

  QVector<controles::MyTextBox*> Mtb;  // 0, 1, 3, 8, 12, 13 (jurisdiction name), 14 (user name)
  QVector<controles::DateTimeBox*> Dtb;  // 2, 7, 10
  QVector<controles::numberBox*> Nbx;    // 5, 6
  controles::ComboTextBox* Ctb4 = nullptr;
  QComboBox* Cbo9 = nullptr;
  QComboBox* Cbo11 = nullptr;
};
