#pragma once
// The print layouts of cheques and documents (task CONFIG_CHEQUES): one row
// of config_cheques per document with its printer, page feed, control
// string, line width, date refresh, continuous form and report template.
// The layouts are listed in the grid; each is added, modified or deleted
// in the window and committed when saved.

#include "forms/VentanaABM.h"

#include <QMap>
#include <array>
#include <memory>

class QComboBox;
class QShowEvent;
class QTimer;

namespace controles {
class AdaptadorComboBox;
class MyTextBox;
}  // namespace controles

class frmConfigCheques : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmConfigCheques(QWidget* padre = nullptr);
  ~frmConfigCheques() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  void CargarControlesLocal() override;
  std::optional<bool> DatosValidosLocal() override;
  std::optional<bool> DatoValidoLocal(int) override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdBorrar_Click();
  void CmdCancel_Click();

  // 0 documento, 1 impresora, 3 cadena, 4 limancho, 7 nombre_rpt.
  QMap<int, controles::MyTextBox*> Mtb;
  // 2 salto_pagina, 5 ultfecactual, 6 formulario_continuo: "S" or "N".
  QMap<int, QComboBox*> Cbo;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void Listar();
  controles::ControlEdicion* control(int indice) const;

  QTimer* timerModif_ = nullptr;
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 3> listas_;
};
