#pragma once
// One bank account of a payee, added ("A"), changed ("M"), annulled ("B")
// or shown ("D") for the payee bank accounts window. The row is written in
// the open transaction of the main connection and never committed here:
// the accounts window commits or rolls back the whole edit. A payee has
// at most one active account per currency; a new account number must have
// the banks' format and a bank key (CBU) its check digits.

#include "forms/VentanaABM.h"

#include <QMap>
#include <memory>

class QComboBox;
class QGroupBox;
class QShowEvent;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmBCEItems : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmBCEItems(QWidget* padre = nullptr);
  ~frmBCEItems() override;

  // Shows the account `orden` of the payee `codigo` of the owner-qualified
  // `tabla` in `modo` ("A" with `orden` 0), modally; returns when the window
  // is hidden. Always false.
  bool ProcesaItem(long long& codigo, long long& orden, const QString& tabla, const QString& modo);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  std::optional<QString> ClavePrimariaRegistroLocal() override { return QString(); }
  void CmdGrabar_Click() override;

  // The checks before saving; the first failure is shown.
  bool ValidarCuentaBancaria();

  QMap<int, controles::MyTextBox*> Mtb;
  QMap<int, controles::ComboTextBox*> Ctb;
  QMap<int, controles::DateTimeBox*> Dtb;
  QMap<int, QComboBox*> Cbo;
  QGroupBox* RecDatos = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CargarCombos();
  // The branches of a bank as the branch box's list (none for "-1").
  void CargarSucursales(const QString& banco);
  void CargarClaveItem();
  bool ValidarMonedaActiva();
  bool ValidarFormatoCuenta();
  void Consultar();
  controles::ControlEdicion* control(int indice) const;
  void ControlDeTimerMaestro();

  std::unique_ptr<ClaseForm> controlador_;
  std::unique_ptr<controles::AdaptadorComboBox> adaptadorEstado_;
  QString modo_;
  long long codigo_ = 0;
  int orden_ = 0;
  QString tabla_;
  bool activado_ = false;
};
