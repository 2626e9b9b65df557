#pragma once
// One deduction of a payment order taken into a cancellation: the row of
// the order kind's deductions table ("orden_pago" + suffix + "_deduc").
// Only the bank account the deduction is paid from may change. The editor
// is modal, has its own form controller and leaves its update inside the
// cancellation's open transaction: the recording of the cancellation
// commits it, its cancel rolls it back.

#include "forms/VentanaABM.h"

#include <QString>
#include <array>
#include <memory>

class QGroupBox;
class QShowEvent;

namespace controles {
class MyTextBox;
class numberBox;
}  // namespace controles

class frmOrdenPagoDeduc : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmOrdenPagoDeduc(VentanaABM* maestro = nullptr);
  ~frmOrdenPagoDeduc() override;

  // 1 adding, 2 modifying; set by the caller before ProcesaItem.
  int EstadoABMOriginal = 2;

  // Shows the deduction `codigoDeduc` of order `nroOp` of `Ejercicio` in
  // `NomTabla` (unqualified) modally; returns false once it is closed.
  bool ProcesaItem(int& Ejercicio, int& nroOp, int& codigoDeduc, const QString& descDeduc, const QString& NomTabla,
                   bool Editable);

  // Controls, by the positions of their fields (0 year ... 5 account).
  std::array<controles::MyTextBox*, 6> Mtb{};
  controles::numberBox* Nbx4 = nullptr;
  controles::MyTextBox* TextfieldsDesc2 = nullptr;  // the deduction's name
  controles::MyTextBox* TextfieldsDesc5 = nullptr;  // the account's name
  QGroupBox* RecDatos = nullptr;

  // Hooks of the form controller.
  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  // Enter in the account box, and the consult button's tree of accounts.
  void ValidarCuentaIngresada(bool conMensaje);
  void CmdConsultar_Click();

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void Form_Activate();
  void mostrarCabecera();
  void siguienteControl();

  VentanaABM* maestro_;
  std::unique_ptr<ClaseForm> controlador_;
  int ejercicio_ = 0;
  int nroOp_ = 0;
  int codigoDeduc_ = 0;
  QString descDeduc_;
  bool Editable_ = false;
};
