#pragma once
// What the two line dialogs of the income documents share: their buttons
// (close, tools, lookup, save, cancel) under the data and the status bar,
// the controller of one call and its columns, the states of a line, Enter
// walking to the next editable control (and asking to save after the last
// one), and the cancel that leaves the dialog without a question and
// without undoing the lines already added.

#include "forms/ArmadoVentana.h"
#include "forms/VentanaABM.h"

#include <memory>
#include <span>

class QComboBox;
class QLayout;

namespace controles {
class ControlEdicion;
}

class DialogoLineaIngreso : public VentanaABM {
  Q_OBJECT

 public:
  ~DialogoLineaIngreso() override;

  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;

 protected:
  DialogoLineaIngreso(const QString& nombre, QWidget* padre);

  // Lays the data out above the buttons and the status bar and wires the buttons.
  void ArmarVentana(QWidget* datos);
  // Enter in a registered control moves on as the controller's walk says.
  template <class Control>
  void ConectarEnter(Control* control) {
    ArmadoVentana::EnterPasaAlSiguiente(*this, control, false);
  }
  // The controller of one call, bound to this dialog.
  ClaseForm& NuevoControlador();
  // The controller's columns, in the order of the controls' indexes.
  void DefinirCampos(std::span<const char* const> campos);
  // The states a line may be in: normal, to be confirmed, confirmed, annulled.
  static void AgregarEstados(QComboBox& lista);
  // Shows the dialog modally, then releases the controller.
  void EjecutarYLiberar();
  // The lookup of the control the consult button serves.
  virtual void Consultar() {}
  // A modification the controller refused (the line changed or is held
  // elsewhere): only leaving remains.
  void SoloSalir();

 private:
  std::unique_ptr<ClaseForm> controlador_;
};
