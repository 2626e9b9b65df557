#pragma once
// The automatic reconciliation (task CONCILIACION_AUTOMATICA, 107): the
// clerk gives a bank account, by its number at the bank or by its ledger
// account (typed, or from the list or the tree), and "Aceptar", shown only
// to users with full rights on the task, runs
// QMB_CONCILIACION_AUTOMATICA_02 with the number bound, then COMMIT and
// message 661, or ROLLBACK. A plain dialog: no form controller drives it.

#include "forms/VentanaABM.h"

#include <QMap>

class QPushButton;

namespace controles {
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmConciliacionAutomatica : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmConciliacionAutomatica(QWidget* padre = nullptr);
  ~frmConciliacionAutomatica() override;

  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  void CmdAceptar_Click();
  void CmdConsultar_Click();

  QMap<int, controles::MyTextBox*> Mtb;     // 2 bank account, 3 ledger account
  controles::MyTextBox* TextfieldsDesc3 = nullptr;
  QMap<int, controles::ComboTextBox*> Ctb;  // 0 bank, 1 branch
  QMap<int, controles::DateTimeBox*> Dtb;   // 4 today, shown only
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;
  bool AceptoForm = false;

 protected:
  bool Form_KeyDown(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void CuentaIngresada(int indice);
  void Llenar(const QString& banco, const QString& sucursal, int otra, const QString& texto,
              const QString& denominacion);
  void CargarSucursales();

  bool llenado_ = false;
  QWidget* cuentaConFoco_ = nullptr;
};
