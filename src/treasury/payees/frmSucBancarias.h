#pragma once
// The branches of a bank: the bank is chosen in the window (its code box),
// its branches are listed in the grid and added, modified, deleted and
// printed. Opened from the menu it starts with no bank; opened as the
// branch lookup of a payee's bank account (form type 2) it lists the bank
// it is handed ("codBanco") and gives back the bank and the branch accepted
// ("cbSal", "codSucu"), both empty when the user leaves without accepting.
// The launcher runs the lookup on the auxiliary connection, so a branch
// saved there commits apart from the account edit that asked for it.

#include "forms/VentanaABM.h"

#include <QMap>

class QShowEvent;
class QTimer;

namespace controles {
class ComboTextBox;
class MyTextBox;
}  // namespace controles

class frmSucBancarias : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmSucBancarias(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  void CargarControlesLocal() override;
  std::optional<bool> DatosValidosLocal() override;
  std::optional<bool> DatoValidoLocal(int) override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  // The branches of the bank in the bank box (`hayBanco`), or none.
  void FiltrarPorBanco(bool hayBanco);

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdBorrar_Click();
  void CmdCancel_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CmdConsultar_Click();
  void CmdImprimir_Click();

  // The controls by the column they show (0 the bank ... 11 the country).
  QMap<int, controles::MyTextBox*> Mtb;
  QMap<int, controles::ComboTextBox*> Ctb;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  bool EsSeleccion() const;
  bool BancoConocido() const;
  void HabilitarNavegacion(bool habilitar);
  void MostrarPosicion();
  // Browse state with the bank box as the only editable control.
  void HabilitarSeleccionBanco();
  // Buttons of an edit started from the lookup: save and cancel in place
  // of accept and leave.
  void BotonesDeEdicion();

  QTimer* timerModif_ = nullptr;
  bool activada_ = false;
};
