#pragma once
// The date and the reason of a deactivation ("Baja"), asked by the payee
// windows before they give a row the situation B. The dialog edits copies
// of the caller's date and reason boxes, has them checked by the caller's
// own field check, and writes them back only when the user accepts; it
// writes nothing to the database.

#include "forms/VentanaABM.h"

#include <memory>

class QLabel;

namespace controles {
class ComboTextBox;
class DateTimeBox;
}  // namespace controles

class frmFechaMotivosBaja : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmFechaMotivosBaja(QWidget* padre = nullptr);
  ~frmFechaMotivosBaja() override;

  // The whole call: `cl` drives the calling window, whose DatoValidoLocal
  // checks the date and then the reason; `sNomFisico` is the reasons table
  // (without owner), `sTarea` the task of its lookup. HabilitarControles: 0
  // both boxes, 1 the date only, 2 the reason only, 3 neither (and no
  // accept). True when accepted: the caller's boxes then hold the values.
  static bool Mostrar(ClaseForm& cl, const QString& sNomLogico, const QString& sNomFisico, const QString& sTarea,
                      controles::DateTimeBox& cFecha, controles::ComboTextBox& cMotivo, int HabilitarControles);

  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  std::optional<bool> DatoValidoLocal(int) override { return true; }

  controles::DateTimeBox* Dtb;
  controles::ComboTextBox* Ctb;

  void CmdAceptar_Click();
  void CmdConsultar_Click();

 protected:
  void reject() override;

 private:
  void CargarMotivos();
  void HabilitarControlesBaja(int modo);

  std::unique_ptr<ClaseForm> propio_;
  ClaseForm* llamador_ = nullptr;
  controles::DateTimeBox* cFecha_ = nullptr;
  controles::ComboTextBox* cMotivo_ = nullptr;
  QString nomLogico_, nomFisico_, tarea_;
  bool acepto_ = false;
};
