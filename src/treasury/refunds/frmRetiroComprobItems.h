#pragma once
// One cheque voucher of the withdrawal window: shown, and, when opened to
// edit, the day its payee withdrew it. Saving writes only that date and
// commits nothing: the withdrawal window's Grabar commits every date of
// its edit at once, its Cancelar undoes them all.

#include "forms/VentanaABM.h"

#include <QDate>
#include <QMap>
#include <memory>

class QComboBox;
class QGroupBox;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmRetiroComprobItems : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmRetiroComprobItems(QWidget* padre = nullptr);
  ~frmRetiroComprobItems() override;

  // Shows voucher `Orden` modally, the date editable or not; returns when
  // the window is hidden. Always false. The voucher is found by its number
  // alone; `Ejercicio` is only shown.
  bool ProcesaItem(int Ejercicio, long long Orden, bool Editable);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int) override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  std::optional<QString> ClavePrimariaRegistroLocal() override { return QString(); }
  void CmdGrabar_Click() override;

  // The date checks: not empty (169), not after `hoy` (184). The first failure is shown.
  static bool ValidarFechaRetiro(const QDate& fecha, const QDate& hoy);

  QMap<int, controles::MyTextBox*> Mtb;
  QMap<int, controles::ComboTextBox*> Ctb;
  QMap<int, controles::DateTimeBox*> Dtb;
  QMap<int, QComboBox*> Cbo;
  controles::numberBox* Nbx2 = nullptr;
  controles::MyTextBox* TextfieldsDesc6 = nullptr;
  QGroupBox* RecDatos = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CargarCombosRetiro();
  controles::ControlEdicion* control(int indice) const;

  std::unique_ptr<ClaseForm> controlador_;
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 2> listas_;  // Cbo(0), Cbo(11)
  int ejercicio_ = 0;
  long long orden_ = 0;
  bool editable_ = false;
  bool activado_ = false;
};
