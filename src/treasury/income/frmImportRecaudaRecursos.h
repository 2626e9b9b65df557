#pragma once
// The lines of one collection catalogue, read only: its resource lines
// (code, name, form of payment, amount) or its clearing lines, with their
// total and their count. Opened from the catalogue import window.

#include "forms/VentanaABM.h"

#include <memory>

class QLabel;
class QTableView;
class ModeloRecordset;

namespace controles {
class numberBox;
}
namespace plataforma {
class Recordset;
}

class frmImportRecaudaRecursos : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmImportRecaudaRecursos(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  // tipoItem 0: the resource lines; any other value: the clearing lines.
  // Shows them modally; returns when the window is closed.
  void LevantaDetallesLocal(long long nroCat, int tipoItem);
  // Reads the lines and the total without showing the window.
  void CargarDetalles(long long nroCat, int tipoItem);

  QTableView* GrillaLineas = nullptr;
  controles::numberBox* NbxTotalRecursos = nullptr;
  controles::numberBox* NbxTotalClearing = nullptr;
  QLabel* lblCant = nullptr;

 private:
  ModeloRecordset* modelo_ = nullptr;
  std::shared_ptr<plataforma::Recordset> filas_;
};
