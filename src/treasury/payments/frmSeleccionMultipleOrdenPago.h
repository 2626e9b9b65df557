#pragma once
// The modal list in which the user takes, one at a time, the orders that the
// cancellation window offered for its supplier. Each "Grabar" takes the
// current order into the cancellation being entered; the window closes by
// itself when nothing is left to take.

#include "forms/VentanaABM.h"

#include <QString>
#include <memory>

class ClaseForm;
class QLabel;

class frmSeleccionMultipleOrdenPago : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmSeleccionMultipleOrdenPago(QWidget* padre = nullptr);
  ~frmSeleccionMultipleOrdenPago() override;

  QString Sufijo;    // "" or "EA"
  QString NomTabla;  // the caller's order table, owner-qualified

  // Locks the user's offered rows, lists them and shows the window while
  // there is something to take. `bloqueado` becomes true when the rows were
  // held by another session.
  void ProcesaItem(int ejercicio, const QString& nroCance, bool& bloqueado);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  std::optional<bool> DatoValidoLocal(int) override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  QLabel* lblPosicion = nullptr;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  // A row chosen in the list (a click, the arrows): its position shown.
  void Grilla_RowColChange() override;

 private:
  bool CargarOrdenesPendientes();
  void mostrarPosicion();
  // The focus on the list, at the current order.
  void enfocarLista();
  // Takes the order under a lock of its row, after checking it is still
  // payable and reserved by nobody else.
  bool tomarOrden(const QString& ejercicio, const QString& orden);

  std::unique_ptr<ClaseForm> controlador_;
  int ejercicio_ = 0;
  QString nroCance_;
  bool mostrando_ = false;
};
