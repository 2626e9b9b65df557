#pragma once
// Transfer vouchers (task TRANSF_BANCO): one voucher of COMPROBANTES_TRAN at
// a time, called up by typing its number or chosen from the list, entered
// (beneficiary of an internal provider, paying account, origin type with
// its cheque or origin number), saved with its numbering and its entry,
// annulled with the reversing entry, and printed. The registration and the
// annulment themselves are ComprobantesTransferencia's; this window holds
// the controls and their rules.

#include "forms/VentanaABM.h"
#include "treasury/common/NumeracionOrigen.h"

#include <QMap>
#include <array>
#include <memory>

class QComboBox;
class QShowEvent;
class QTimer;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmTransfBancarias : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmTransfBancarias(QWidget* padre = nullptr);
  ~frmTransfBancarias() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  void CargarControlesLocal() override;
  std::optional<bool> DatosValidosLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  // Shows voucher (ejercicio, docu_tipo, docu_nro) while browsing and sets
  // the buttons by its state; an unknown number other than 0 gives message
  // 279 when asked.
  void CargarTransferencia(const QString& ejercicio, const QString& docuTipo, const QString& docuNro,
                           bool MostrarNoEncontrado);
  void EstadoPosAgregar();
  void CmdAgregar_Click();
  void CmdCancel_Click();
  void CmdConsultar_Click();
  void CmdBorrar_Click();
  void CmdImprimir_Click();

  // The code of a list box's chosen item (empty with none).
  QString codigoCombo(int indice) const;

  QMap<int, controles::MyTextBox*> Mtb;  // 0, 3, 4, 5, 8, 12, 15, 16, 17 and 18 (the remarks)
  QMap<int, controles::DateTimeBox*> Dtb;  // 1, 10, 14
  QMap<int, controles::ComboTextBox*> Ctb;  // 6, 7
  QMap<int, QComboBox*> Cbo;               // 2, 11, 13
  controles::numberBox* Nbx9 = nullptr;
  controles::MyTextBox* TextfieldsDesc4 = nullptr;
  controles::MyTextBox* TextfieldsDesc5 = nullptr;

  // The origin number was taken as the account's next cheque.
  bool EsChequeDeCuenta = false;
  Glob_QMB::VectoresCheque vectoresCheque;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  controles::ControlEdicion* control(int indice) const;
  void CargarListas();
  void SugerirNroDocumento();
  void LimpiarDatosBancarios();
  void EnterEnCuenta();
  void Cbo11_Click();
  // Selects the origin type at `indice` and runs its choice once.
  void ElegirTipoOrigen(int indice);
  void NombreBeneficiario();
  bool CuentaValida(bool mostrarMensaje);
  void TiposOrigenDeCuenta();
  void BloquearObservaciones(bool bloquear);

  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 3> listas_;  // Cbo(2), Cbo(11), Cbo(13)
  QTimer* timerModif_ = nullptr;
  bool cargando_ = false;
};
