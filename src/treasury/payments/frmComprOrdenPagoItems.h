#pragma once
// One payment voucher of a cancellation (a row of COMPROBANTES): who is
// paid, from which paying account, by which instrument (automatic or manual
// cheque, transfer, cash, bonds) with its number, on which date and for how
// much. A cancellation window opens it modally for one voucher, to add,
// modify or view it, through ProcesaItem, and reads the public members
// afterwards. The window works inside the master's open transaction under
// its own savepoint and never commits it; only the backup copies of an
// entry are committed at once, on the auxiliary connection.
//
// The master is reached late-bound, as any cancellation window may be it:
// its property bProveedorInterno, its invokable CopiarVector(accounts,
// numbers, count) and its controller's ControlDeTimer.
//
// The work is split by concern: opening, loading and activation (this
// file's .cpp), the voucher rules (frmComprOrdenPagoItemsReglas.cpp), the
// account and payee lookups (frmComprOrdenPagoItemsCuentas.cpp) and the
// save (frmComprOrdenPagoItemsGrabacion.cpp).

#include "platform/Decimal.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/ItemComprobante.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>

class ClaseForm;
class QComboBox;
class QLabel;

namespace plataforma {
class Recordset;
}

class frmComprOrdenPagoItems : public Glob_QMB::ItemComprobante {
  Q_OBJECT

 public:
  explicit frmComprOrdenPagoItems(QWidget* padre = nullptr);
  ~frmComprOrdenPagoItems() override;

  // Shows the window modally for one voucher and returns once it is hidden.
  // `Orden` is 0 when adding; `Editable` false only shows the voucher.
  // `aCuentas`, `aNros` and `tam` are the master's cheque-number vectors
  // (index 0 unused); they come back through the master's CopiarVector.
  // `nroDocumento` above 0 is the receipt number the cancellation's
  // vouchers already carry; `origenNroAnt` -1 when the voucher had none.
  void ProcesaItem(int Ejercicio, long long Cancelacion, long long Orden, bool Editable, const QStringList& aCuentas,
                   const QStringList& aNros, int tam, VentanaABM* frmMaestro, long long codProveedor = 0,
                   long long nroDocumento = -1, bool dInterna = false, const QVariant& Cuenta = QVariant(),
                   double origenNroAnt = -1, const QString& TipoCance = QStringLiteral("P"),
                   bool bCasoEspecialOP = false);
  // The same for callers of other libraries, which open the editor by name:
  // the mode (EstadoABMOriginal) and ProcesaItem's arguments in order, the
  // master as a QObject*.
  Q_INVOKABLE void ProcesaItemPorNombre(const QVariantList& a) {
    if (a.size() < 15) return;
    EstadoABMOriginal = a[0].toInt();
    ProcesaItem(a[1].toInt(), a[2].toLongLong(), a[3].toLongLong(), a[4].toBool(), a[5].toStringList(),
                a[6].toStringList(), a[7].toInt(), qobject_cast<VentanaABM*>(a[8].value<QObject*>()), a[9].toLongLong(),
                a[10].toLongLong(), a[11].toBool(), a[12], a[13].toDouble(), a[14].toString());
  }

  // ---- Public members (the callers read and write them by name).
  ClaseForm* clAux = nullptr;           // the backup copy's controller
  int EstadoABMOriginal = 0;            // 1 adding, 2 modifying, else viewing
  long long iDocuNro = 0;               // receipt number of the voucher's document
  long long CodProv = 0;                // supplier of the cancellation
  QVariant CuentaInterna;               // the paying account (master's last, then the saved one)
  bool bDeudaInterna = false;           // the voucher pays internal debt
  QString OrigenTipoSeleccionado;       // origin type of the saved voucher
  QString OrigenNroSeleccionado;        // origin number of the saved voucher
  bool bCasoEspecialOPInterno = false;  // special case of the payment order

  // ---- Beside the voucher's panel.
  QLabel* lblInformaCuenta = nullptr;

  // ---- Hooks of the form controller.
  void SetVariablesABMLocal() override;
  void CargarControlesLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  std::optional<QString> ClavePrimariaRegistroLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  // ---- Voucher rules.
  bool BeneficiarioValido();
  // The guard before a key may change an automatic cheque's number.
  bool PuedeCambiarNroChequeAuto();
  // A choice in a combo (the origin type: Index 12).
  void Cbo_Click(int Index);

  // ---- Account and payee lookups.
  void CargarCuentaPagadora();
  void BlanquearDatosCuenta();
  void BuscarNombreBeneficiario();
  void MostrarCuentaBeneficiario();
  void CmdConsultar_Click() override;
  bool TieneCuentaBancaria() const { return bTieneCuentaBancaria; }

 protected:

 private:
  // ---- Opening and activation.
  void CargarCombosComprobante();
  long long ObtenerNroOrdenComprobante();
  void Form_Activate() override;
  void CompletarDatosCancelacion();
  void InicializarNuevoComprobante();
  void cargarTiposOrigenFila();

  // ---- The master, late-bound.
  bool ProveedorInternoMaestro() const;
  void CopiarVectorAlMaestro();
  void ControlDeTimerMaestro();

  // ---- Rules (frmComprOrdenPagoItemsReglas.cpp).
  bool validarFecha();
  bool validarOrigen();
  bool validarImporte();
  QString monedaCuenta() const;
  bool prorrogaSegunTipoCance() const;
  void proponerDocumento();
  void Mtb13_KeyDown(int& tecla);
  void Mtb13_KeyPress(int& tecla);

  // ---- Lookups (frmComprOrdenPagoItemsCuentas.cpp).
  bool ChequearCuenta(bool mostrarMensaje, QString& banco, QString& sucursal, QString& nroCuenta, QString& deno);
  void MostrarDatosCuenta(const QString& banco, const QString& sucursal, const QString& nroCuenta,
                          const QString& deno);
  void Mtb_KeyPress(int Index, int& tecla) override;
  void Mtb_Change(int Index) override;
  void EnterEnCuenta();
  void renovarFechaComprobante();

  // ---- Save (frmComprOrdenPagoItemsGrabacion.cpp).
  bool Grabar();
  bool PasoNumero(bool agregando);
  bool Resguardar(bool agregando);

  std::unique_ptr<ClaseForm> controlador_;
  std::unique_ptr<ClaseForm> controladorAux_;
  QPointer<VentanaABM> maestro_;

  int iEjercicio = 0;
  long long lCancelacion = 0;
  long long lOrden = 0;
  bool bEditable = false;
  QString sTipoCance = QStringLiteral("P");
  double dOrigenNroAnterior = -1;
  Glob_QMB::VectoresCheque vectoresCheque;  // the window's copy of the master's vectors
  bool bDocuNroRecibido = false;
  plataforma::Decimal dImporteOriginal;  // the amount at opening
  bool bNroChequePropuesto = false;
  bool bClaveChequeAutoValidada = false;
  bool bCargandoCuenta = false;
  bool bTieneCuentaBancaria = false;
  QString sTituloBeneficiario;
  bool movidoTrasRechazo_ = false;  // the origin combo already moved once after a refused cheque kind
};
