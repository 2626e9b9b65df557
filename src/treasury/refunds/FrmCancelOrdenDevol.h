#pragma once
// The payment of devolution and regularisation orders: one cancellation at
// a time, the orders it pays (main grid), its vouchers and its remarks. The
// same window serves three kinds of order; the launcher sets the kind by
// name before running it: Sufijo "Devol" (orden_devol, kind 'D'), "Regul"
// (regul_gastos, 'R') or "Regul_Ex" (regul_gastos_ex, 'E').
//
// Its work is split by concern: the frame, the modes and the loading (this
// file's .cpp) and the new entry: the supplier, the orders taken and the
// confirmation (FrmCancelOrdenDevolEntrada.cpp).

#include "forms/VentanaABM.h"
#include "platform/Decimal.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

class QLabel;
class QPushButton;
class QTableView;
class QTextEdit;

namespace controles {
class MyTextBox;
class numberBox;
}  // namespace controles

class FrmCancelOrdenDevol : public VentanaABM {
  Q_OBJECT
  Q_PROPERTY(QString Sufijo MEMBER Sufijo)
  Q_PROPERTY(QString idTipoCance MEMBER idTipoCance)
  Q_PROPERTY(QString DescrTipoOrden MEMBER DescrTipoOrden)
  // Reached by name by the voucher editor.
  Q_PROPERTY(bool bProveedorInterno MEMBER bProveedorInterno)

 public:
  explicit FrmCancelOrdenDevol(QWidget* padre = nullptr);
  ~FrmCancelOrdenDevol() override;

  QString Sufijo = QStringLiteral("Devol");
  QString idTipoCance = QStringLiteral("'D'");
  QString DescrTipoOrden = QStringLiteral("Devolución");
  bool bProveedorInterno = false;

  // ---- Controls.
  controles::numberBox* Nbx0 = nullptr;          // "Ejercicio:"
  controles::MyTextBox* Mtb1 = nullptr;          // REPA number
  controles::MyTextBox* Mtb2 = nullptr;          // cancellation number
  controles::MyTextBox* Mtb4 = nullptr;          // supplier
  QLabel* lblProveedor = nullptr;
  QLabel* lblEstado = nullptr;                   // "Normal" / "Anulada"
  QLabel* lblPagado = nullptr;                   // payment state N/R/A and its last date
  QLabel* lblDin = nullptr;
  controles::numberBox* NbxTotalOrdenes = nullptr;
  controles::numberBox* NbxTotalComprobantes = nullptr;
  QTableView* GrillaComprobantes = nullptr;
  QTextEdit* txtObservaciones = nullptr;
  QPushButton* cmdAgregarOrdenPago = nullptr;
  QPushButton* cmdBorrarOrdenPago = nullptr;
  QPushButton* cmdConfirmarOrdenPago = nullptr;
  QPushButton* CmdAgregarItem0 = nullptr;
  QPushButton* CmdModificarItem0 = nullptr;
  QPushButton* CmdDetalleItem0 = nullptr;
  QPushButton* CmdBorrarItem0 = nullptr;
  QPushButton* cmdAnularItem0 = nullptr;
  QPushButton* cmdDIN0 = nullptr;  // "DIN de Deuda Interna"

  // ---- Hooks of the form controller.
  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  void GetParametrosEntradaLocal() override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;

  // ---- The kind's table and columns.
  QString tablaOrdenes() const;
  QString columnaNumero() const;   // nro_devol / nro_regul
  QString columnaEstado() const;   // estado_devol / estado_regul
  QString columnaFecha() const;    // fech_devol / fech_regul

  // ---- Modes.
  int Modo() const { return iModo; }  // 0 browsing, 1 adding, 2 modifying, 3 annulling
  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdCancel_Click();
  void CmdCerrar_Click();

  // ---- Loading and display. True when a cancellation of this kind was shown.
  bool LevantaMaestroLocal(int ejercicio, long long numero, bool muestraCartel, bool nroEsRepa);
  void LevantaDetallesLocal();
  void TotalizarOrdenes();
  void TotalizarComprobantes();
  plataforma::Decimal TotalOrdenes() const { return totalOrdenes_; }
  int CantidadOrdenes() const { return ordenes_.abierto() ? ordenes_.RecordCount() : 0; }
  int CantidadComprobantes() const { return comprobantes_.abierto() ? comprobantes_.RecordCount() : 0; }
  long long Cancelacion() const;
  int Ejercicio() const;

  // ---- The new entry (FrmCancelOrdenDevolEntrada.cpp).
  bool ValidarProveedor(const QString& codProv, QString& nombre);
  bool SeleccionaTodasLasOrdenes(int ejercicio, long long codProv);
  bool AceptarProveedor();
  void CambioDeProveedor();
  void cmdAgregarOrdenPago_Click();
  void cmdBorrarOrdenPago_Click();
  void cmdConfirmarOrdenPago_Click();
  bool ValidarDatosCancelacion(bool compararTotales);
  bool ValidarComprobantesCompletos();
  bool SavepointProveedor() const { return bSavePointProv; }

  // ---- Vouchers (the payment voucher editor, opened by name).
  void CmdAgregarItem_Click();
  void CmdModificarItem_Click(bool editable);
  void HabilitarBotonesItems();
  void CmdBorrarItem_Click();
  void cmdAnularItem_Click();
  Q_INVOKABLE void CopiarVector(const QStringList& aCuentas, const QStringList& aNros, int tam);
  QStringList aCuentasCheque{QString()};
  QStringList aNrosCheque{QString()};
  int iCantCuentasCheque = 0;

  // ---- Saving, the receipt, the payment state and the annulment
  // (FrmCancelOrdenDevolGrabacion.cpp).
  void CmdGrabar_Click();
  void CmdImprimir_Click();
  void CmdRegistrar_Click();
  void CmdAnular_Click();
  void CmdBorrar_Click();
  bool PagadoRegistrado(bool MostrarMensaje);
  bool PagadoAnulado(bool MostrarMensaje);
  bool AnularRegistracionPagado(long long nroOrden = 0);
  bool AnularPagadoAntesDeComprobante(bool cancelacionEntera);
  QString NroDin() const;
  // The internal-debt income document of the cancellation: opened with the
  // sum of its internal-debt vouchers after "SAVEPOINT DIN", for editing
  // only while a new cancellation is entered; the number it hands back is
  // kept for the save.
  void cmdDIN_Click();
  // The number of the last save (0 none).
  long long UltimaGrabada() const { return ultimaGrabada_; }

  // ---- Lookups and browsing (FrmCancelOrdenDevolConsulta.cpp).
  void CmdConsultar_Click();
  void CmdBuscar_Click();
  void CmdOrden_Click();
  void Navegar(int como);  // 0 first, 1 previous, 2 next, 3 last

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  QPushButton* agregarBoton(const QString& nombre, const QString& texto);
  void limpiar();
  void habilitarEntrada();
  void mostrarCabecera();
  bool procesarCadena(const QDate& fecha);
  bool llamarSobreTotal(const char* rutina, const QDate& fecha, long long codigo, const plataforma::Decimal& importe,
                        const std::optional<QString>& marca = std::nullopt);
  bool aplicarDeudaInterna(const QDate& fecha);
  bool aplicarPagoBeneficiario(const QDate& fecha);
  QString condicionOrdenes(const QString& alias) const;
  void renumerarTrasQuitar(const QString& cuenta, const QString& origenTipo, const plataforma::Valor& origenNro);
  bool grabarModificacion();
  void cambiarPagado(bool registrar);
  void cargarCancelacion(int anio, long long numero);

  int iModo = 0;
  bool bSavePointProv = false;
  bool bTieneDeudaInterna = false;
  bool bAnulada = false;
  bool cambiandoProveedor_ = false;
  long long codProvCargado_ = 0;
  long long provisorio_ = 0;  // the entry's provisional number
  plataforma::Decimal totalOrdenes_;
  plataforma::Recordset ordenes_;
  plataforma::Recordset comprobantes_;
  long long ultimaGrabada_ = 0;
  bool ordenDescendente_ = false;
};
