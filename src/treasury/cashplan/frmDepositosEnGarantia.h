#pragma once
// The guarantee-deposit window (task DEPOSITOS_GARANTIA, menu code 123):
// one deposit at a time, found by its receipt and safekeeping numbers (or
// through the deposit lookup, F3), entered, modified while it is normal and
// has no printed receipt, annulled, returned once accounting authorised it,
// printed (deposit and devolution receipts) and its state history shown.
// The rules without a screen live in DepositosGarantia.
//
// The controls are registered by the position of their column in the
// window's query (the control arrays' index): 0 nro_rec ... 17 caracter_gar.

#include "forms/VentanaABM.h"
#include "treasury/cashplan/DepositosGarantia.h"

#include <QMap>
#include <QPointer>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmDepositosEnGarantia : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmDepositosEnGarantia(QWidget* padre = nullptr);
  ~frmDepositosEnGarantia() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void CargarControlesLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool) override {}
  std::optional<QString> ClavePrimariaRegistroLocal() override { return QString(); }
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  // Shows the deposit of the key boxes (`TomaInfoDeControles`), or none.
  void LevantaMaestroLocal(bool TomaInfoDeControles);

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdCancel_Click();
  void CmdBorrar_Click();   // annulment
  void CmdAnular_Click();   // devolution
  void CmdImprimir_Click();
  void cmdHistorial_Click();
  void CmdConsultar_Click();

  // The key of the deposit shown; nullopt when none is.
  std::optional<DepositosGarantia::Clave> ClaveMostrada() const;

  QMap<int, controles::MyTextBox*> Mtb;       // 0 1 2 3 5 8 14 15
  controles::MyTextBox* mtbAux3 = nullptr;    // the supplier's name
  QMap<int, controles::DateTimeBox*> Dtb;     // 4 11 16
  QMap<int, controles::ComboTextBox*> Ctb;    // 6 7 9 17
  QComboBox* Cbo10 = nullptr;                 // the state
  QMap<int, controles::numberBox*> Nbx;       // 12 13
  QPushButton* cmdHistorial = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void HabilitarBotonesDeposito();
  void BotonesSegunEstado(const QString& estado, bool hay);
  void MostrarProveedor();
  bool FechaDeTarea();
  void Imprimir();
  void VolverANavegar();
  void teclaClave(int indice, int& tecla, int shift);
  void enterEncadenado(QWidget* desde, int& tecla);

  std::unique_ptr<controles::AdaptadorComboBox> estado_;
  QPointer<QWidget> consultado_;
  bool DepositoCargado = false;
  bool primeraVez_ = true;
};
