#pragma once
// The bank export codes (task COD_EXPORT, menu 132): each code's
// description, the header, detail and footer layouts of the exchange engine
// that write (or, for EXTRACTO, read) its bank file, and the loader its
// batches use. Codes are modified, never added nor deleted here; the header
// layout must exist. While a code is modified the grid and the record
// buttons stay still, so the row saved is the row being edited.

#include "forms/VentanaABM.h"

#include <QMap>
#include <memory>

class QComboBox;
class QTimer;

namespace controles {
class AdaptadorComboBox;
class MyTextBox;
}  // namespace controles

class frmConfigCodExport : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmConfigCodExport(QWidget* padre = nullptr);
  ~frmConfigCodExport() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  void CargarControlesLocal() override;
  std::optional<bool> DatosValidosLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> BloquearTablasAsociadasLocal() override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  void CmdModificar_Click();
  void CmdConsultar_Click();

  int EstadoABMOriginal = 0;
  QComboBox* Cbo0 = nullptr;
  QMap<int, controles::MyTextBox*> Mtb;
  QMap<int, controles::MyTextBox*> MtbDesc;
  QTimer* TimerModif = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void CargarComboEntidades();
  void DescripcionFormato(int indice);
  void HabilitarNavegacion(bool habilitar);

  std::unique_ptr<controles::AdaptadorComboBox> cbo0_;
  QWidget* ControlConsulta = nullptr;
};
