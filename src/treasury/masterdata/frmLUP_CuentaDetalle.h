#pragma once
// One account of the chart of accounts of a fiscal year, viewed, added or
// changed, with the bank data of a physical bank account (bank, branch,
// account number and type, currency, bank key, last cheque number,
// automatic cheques). It proposes the code of a new account, decides which
// fields may be edited and writes the row inside the savepoint "cuentas"
// of the open transaction without committing: the chart window commits or
// rolls back afterwards.

#include "forms/VentanaABM.h"

#include <QMap>
#include <memory>
#include <vector>

class QComboBox;
class frmLUP_Cuentas;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class MyTextBox;
}  // namespace controles

class frmLUP_CuentaDetalle : public VentanaABM {
  Q_OBJECT

 public:
  // The chart window whose selected node is the account (or, on an add,
  // the parent of the new account).
  explicit frmLUP_CuentaDetalle(frmLUP_Cuentas* maestro);
  ~frmLUP_CuentaDetalle() override;

  // Shows the window modally for a view (0), an add (1) or a change (2) of
  // the account `inCuenta` of `inEjercicio` (empty on an add); returns when
  // it is hidden.
  void ProcesaItem(int inEjercicio, const QString& inCuenta, bool Editable, int Operacion, bool bHabModifMoneda);

  bool OKSalida = false;
  bool bSavepointEstablecido = false;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  // The bank fields switched on (empty) or off (emptied).
  void HabilitarDatosBancarios(bool fisica);
  // The checks before saving; the first failure is shown and focused.
  bool ValidarDatosCuenta();
  // The bank key's check digits.
  bool IsCBUValido(const QString& pCBU);
  // Whether vouchers, retention and transfer vouchers or deposits of the
  // year use the account.
  bool CuentaUsadaEnComprobantes();

  // The controls by the column they show (positions 0 to 19).
  controles::MyTextBox* Mtb(int i) const { return mtb_.value(i); }
  controles::MyTextBox* MtbCBU(int i) const { return mtbCBU_.value(i); }
  QComboBox* Cbo(int i) const { return cbo_.value(i); }
  controles::ComboTextBox* Ctb(int i) const { return ctb_.value(i); }

 protected:
  // The first showing of an editable window: focus on the name and, for a
  // change, the row as it was before it.
  void showEvent(QShowEvent* evento) override;

 private:
  void CargarCombosCuenta();
  void PrepararControlesSegunOperacion();
  void CargarSucursales();
  void Cbo_Click(int indice);
  void Ctb5_Cambio(bool elegido);
  void Consultar();
  void MarcarPadreTotalizadora();
  bool Grabar();
  void RollbackASavepoint();
  QString CodigoCombo(int indice) const;
  void FijarSiNo(int indice, bool si);
  bool Falla(controles::ControlEdicion& control, int mensaje, const QString& parametro);

  frmLUP_Cuentas* maestro_;
  std::unique_ptr<ClaseForm> controlador_;
  QMap<int, controles::MyTextBox*> mtb_;
  QMap<int, controles::MyTextBox*> mtbCBU_;
  QMap<int, QComboBox*> cbo_;
  QMap<int, controles::ComboTextBox*> ctb_;
  QMap<int, controles::AdaptadorComboBox*> adaptadores_;
  int inEjercicio_ = 0;
  bool Editable_ = false;
  bool bHabModifMoneda_ = true;
  bool bNroComprobModificado_ = false;
  bool activado_ = false;
  QWidget* ultimoConsultado_ = nullptr;
};
