#pragma once
// The annulment of one payment voucher of a registered cancellation together
// with the voucher that replaces it for the same amount (a cheque lost or
// rejected, a transfer refused by the bank). The cancellation windows open
// it by name, set EstadoABMOriginal to 2 and call ProcesaItem, which shows
// the voucher as the starting values of its replacement and returns once
// the window hides. The user may change the paying account, the origin type
// and its number, the voucher date and, for some payee kinds, the payee;
// "Grabar" annuls the old voucher and inserts the replacement with a new
// number. Everything stays in the caller's open transaction: the window
// works under a savepoint of its own and never commits, and "Cancelar"
// undoes only what the window did.
//
// The caller is reached late-bound (any cancellation window may be it): its
// property bProveedorInterno, its invokable CopiarVector(accounts, numbers,
// count), which receives the cheque-number vectors after a successful
// annulment, and its controller's ControlDeTimer.
//
// The work is split by concern: opening and activation (this file's .cpp),
// the entry rules and checks (frmAnulacionDeComprobanteReglas.cpp) and the
// registration (frmAnulacionDeComprobanteGrabacion.cpp).

#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/ItemComprobante.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

class ClaseForm;
class QComboBox;


namespace controles {
class MyTextBox;
class numberBox;
}  // namespace controles

class frmAnulacionDeComprobante : public Glob_QMB::ItemComprobante {
  Q_OBJECT
  Q_PROPERTY(int EstadoABMOriginal MEMBER EstadoABMOriginal)
  Q_PROPERTY(qlonglong CodProv MEMBER CodProv)

 public:
  explicit frmAnulacionDeComprobante(QWidget* padre = nullptr);
  ~frmAnulacionDeComprobante() override;

  // Shows voucher `Orden` of cancellation `Cancelacion` of `Ejercicio`
  // modally for its annulment (`Editable` false only shows it) and returns
  // once the window hides. `aCuentas`, `aNros` and `tam` are the caller's
  // cheque-number vectors (index 0 unused), copied; they go back through
  // the caller's CopiarVector only after a successful annulment.
  // `nroDocumento` above 0 is the receipt number of the cancellation's
  // vouchers, which the replacement keeps.
  Q_INVOKABLE void ProcesaItem(int Ejercicio, qlonglong Cancelacion, qlonglong Orden, bool Editable,
                               const QStringList& aCuentas, const QStringList& aNros, int tam, QWidget* frmMaestro,
                               qlonglong codProveedor, qlonglong nroDocumento);

  // ---- Public members (the callers write them by name).
  int EstadoABMOriginal = 0;  // the calling windows set 2 (modifying)
  qlonglong CodProv = 0;      // supplier of the cancellation

  // ---- Hooks of the form controller.
  void SetVariablesABMLocal() override;
  void CargarControlesLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  std::optional<QString> ClavePrimariaRegistroLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  // ---- Entry rules.
  void AjustarTipoBeneficiario();
  void MostrarNombreBeneficiario();
  void BlanquearDatosCuenta();
  bool BeneficiarioDelProveedor();
  // The origin-type handling: a choice in the origin-type combo.
  void Cbo12_Click();
  // A choice in the payee-kind combo.
  void Cbo4_Click();
  void CmdConsultar_Click() override;

  bool EsCheque() const { return bEsCheque; }

 private:
  // ---- Opening and activation.
  void CargarListas();
  void Form_Activate() override;
  void MostrarClaveComprobante();
  void Mtb_Change(int Index) override;
  void Mtb_KeyPress(int Index, int& tecla) override;

  // ---- The caller, late-bound.
  bool ProveedorInternoMaestro() const;
  void ControlDeTimerMaestro();
  void CopiarVectorAlMaestro();

  // ---- Rules (frmAnulacionDeComprobanteReglas.cpp).
  bool ValidarCuentaPagadora(bool mostrarMensaje);
  void EnterEnCuenta();
  void CargarTiposOrigenCuenta(bool proponer);
  void ProponerTipoOrigen();
  void ProponerDocumento();
  bool ValidarOrigen();
  bool ValidarImporte();

  // ---- Registration (frmAnulacionDeComprobanteGrabacion.cpp).
  bool ValidarControlesForm();
  bool Registrar(const QDate& anulacion);
  bool RegistrarNumeroUsado();
  long long ProximoNroOrdenComprobante();

  std::unique_ptr<ClaseForm> controlador_;
  QPointer<QWidget> maestro_;

  int iEjercicio = 0;
  long long lCancelacion = 0;
  long long lOrden = 0;
  bool bEditable = false;
  bool bHayDocumento = false;
  bool bEsCheque = false;
  Glob_QMB::VectoresCheque vectoresCheque;  // the window's copy of the caller's vectors
  bool bBloqueado = false;        // the voucher row is locked: the annulment may go ahead
  bool bEnSavepoint = false;      // the window's own savepoint is open
  bool bAnulado = false;          // the annulment was registered
  bool movidoTrasRechazo_ = false;  // the origin combo already moved once after a refused cheque kind
};
