#pragma once
// The payment-order cancellation window: one cancellation at a time, the
// orders it pays (main grid), its vouchers, the deductions withheld and its
// observations. The same window serves the payment orders of the working
// year (Sufijo "", kind 'P') and the debts of previous years (Sufijo "EA",
// kind 'A'); its launcher sets the kind before running it.
//
// Its work is split by concern: the frame (this file's .cpp), the loading
// and display of a cancellation (frmCancelOrdenPagoCarga.cpp), the supplier
// and the choice of orders (frmCancelOrdenPagoProveedor.cpp), and starting,
// cancelling and backing up an entry (frmCancelOrdenPagoResguardo.cpp).

#include "forms/ClaseForm.h"
#include "forms/VentanaABM.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTextEdit;

namespace plataforma {
class Recordset;
class Valor;
}

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmCancelOrdenPago : public VentanaABM {
  Q_OBJECT
  // Set by the launcher, by name, before the controller runs the window.
  Q_PROPERTY(QString Sufijo MEMBER Sufijo)
  Q_PROPERTY(QString idTipoCance MEMBER idTipoCance)

 public:
  explicit frmCancelOrdenPago(QWidget* padre = nullptr);
  ~frmCancelOrdenPago() override;

  // ---- Public members (the launcher and the item windows reach them).
  QString Sufijo;                          // "" or "EA"
  QString idTipoCance = QStringLiteral("'P'");  // the kind letter between apostrophes
  bool bCasoEspecialOP = false;
  bool bProveedorInterno = false;
  bool bSavePointCanceEstablecido = false;

  // ---- Controls, by the indexes the family gives them.
  controles::numberBox* Nbx0 = nullptr;                // "Ejercicio:"
  std::array<controles::MyTextBox*, 5> Mtb{};          // 1 REPA, 2 cancellation, 4 supplier
  controles::MyTextBox* TextfieldsDesc4 = nullptr;     // supplier name
  std::array<QComboBox*, 7> Cbo{};                     // 3 state, 6 paid
  std::array<controles::DateTimeBox*, 13> Dtb{};       // 11 annulment date, 12 paid date
  std::array<controles::numberBox*, 11> NbxTotal{};    // 4 vouchers; 7-10 orders
  QPushButton* cmdAgregarOrdenPago = nullptr;
  QPushButton* cmdBorrarOrdenPago = nullptr;
  QPushButton* cmdConfirmarOrdenPago = nullptr;
  QPushButton* cmdHistorial = nullptr;
  QPushButton* Cmd_abrirExplorer = nullptr;
  std::array<QTableView*, 2> GrillaItems{};
  std::array<QLabel*, 2> lblPosicionItems{};
  QPushButton* CmdAgregarItem0 = nullptr;
  std::array<QPushButton*, 2> CmdModificarItem{};
  QPushButton* CmdBorrarItem0 = nullptr;
  QPushButton* CmdDetalleItem0 = nullptr;
  QPushButton* cmdAnularItem0 = nullptr;
  QPushButton* cmdDIN0 = nullptr;
  QPushButton* cmdImportarCheq0 = nullptr;
  QTextEdit* txtObservaciones = nullptr;

  // ---- Hooks of the form controller.
  void SetVariablesABMLocal() override;
  void CargarControlesLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  std::optional<bool> DatoValidoLocal(int) override { return true; }
  std::optional<bool> BloquearTablasAsociadasLocal() override { return true; }
  std::optional<bool> AccionBorrarLocal() override { return false; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  // After "Modificar" or "Anular" was refused: the cancellation shown again as it stands.
  void RefrescarDatosLocal() override;
  void GetParametrosEntradaLocal() override {}
  bool HayDetallesLocal() const;

  // ---- Frame procedures.
  void EstablecerModoConsulta();
  void PrepararAlta();
  void HabilitarBotonesDetalle(bool soloDetalle);
  void HabilitarNavegacion(bool habilitar);
  void CargarCombosEstado();
  static QString DescripcionEstado(const QString& estado);
  int EdicionActual() const { return iModoEdicion; }

  // ---- Loading and display.
  void LevantaMaestroLocal(QString& Ejercicio, QString& numero, bool LlamadoDesdeMaestro, bool MuestraCartel,
                           bool nroEsRepa);
  void LevantaDetallesLocal(QString& Ejercicio, QString& Cod_Cance, int Detalle);
  void VerTipoDeCancelacionLocal(int ejercicio, long long numero);
  QString CondicionOrdenesMaestro() const;
  void MostrarTotalesOrdenes();
  void MostrarTotalComprobantes();
  bool CancelacionAnulada() const { return bCancelacionAnulada; }
  bool HayDeudaInterna() const { return bHayDeudaInterna; }
  QVariant NroDin() const { return vNroDin; }
  ClaseForm* Detalle(int i) const { return clDetalles[size_t(i)].get(); }

  // ---- Supplier and orders.
  bool SeleccionaTodasLasOrdenes(const QString& ejercicio, const QString& codProv);
  bool esProveedorInterno(long long codProv) const;
  void SetDatosAdicionalesProveedor();
  bool ValidarProveedorCancelacion(const QString& codProv, QString& nombre);
  QString CondicionOrdenesCancelacion(const QString& nroCance, const QString& alias) const;
  // Enter in the supplier box; true when the supplier's orders were listed.
  bool AceptarProveedor();
  void cmdAgregarOrdenPago_Click();
  void cmdBorrarOrdenPago_Click();

  // ---- Starting, cancelling and the backup.
  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdCancel_Click();
  void CmdCerrar_Click();
  void VerificarDatosAnteriores();
  // The cheque-number vectors of the entry (also rebuilt from the backup).
  QStringList aCuentasCheque;
  QStringList aNrosCheque;
  int iCantCuentasCheque = 0;

  // ---- Confirmation of the orders taken (frmCancelOrdenPagoConfirmacion.cpp):
  // the provisional cancellation, then the vouchers the database makes.
  void cmdConfirmarOrdenPago_Click();
  bool AplicarEmbargos(const QDate& fecha);
  bool AplicarDeudaInterna(const QDate& fecha);
  bool AplicarCesiones(const QDate& fecha);
  bool AplicarPagoBeneficiario(const QDate& fecha);
  // The confirmed state of an entry rebuilt from its backup.
  void RestablecerConfirmacion();

  // ---- Voucher and deduction lines (frmCancelOrdenPagoComprobantes.cpp).
  int GetDetalleActual();
  void HabilitarFlechas();
  void HabilitarBotonesItems();
  // The item editors hand back the cheque-number vectors after saving (the
  // payment voucher editor calls it by name).
  Q_INVOKABLE void CopiarVector(const QStringList& aCuentas, const QStringList& aNros, int tam);
  bool VerificarDatosCancelacion(bool VerificarTotales);
  bool VerificarComprobantesCompletos();
  void CmdAgregarItem_Click();
  void CmdModificarItem_Click(int Index);
  void CmdDetalleItem_Click(int Index);
  void CmdBorrarItem_Click();
  // Annuls the current voucher in the annulment editor (replacing it by a
  // new one); a transfer the bank already had asks its rejection code first.
  void cmdAnularItem_Click(int Index);
  // The row or column of GrillaItems(Index) changed: the line buttons and
  // the position caption follow the row.
  void GrillaItems_RowColChange(int Index);
  QVariant CuentaInternaSugerida() const { return vCuentaInterna; }
  int DocuNroSugerido() const { return iDocuNroSugerido; }

  // ---- Reached by name by the payment voucher editor (frmComprOrdenPagoItems):
  // whether the supplier is internal (and CopiarVector above).
  Q_PROPERTY(bool bProveedorInterno MEMBER bProveedorInterno)

  // ---- Recording, payment state, receipt and import of cheques
  // (frmCancelOrdenPagoGrabacion.cpp, ...Pagado.cpp, ...Recibo.cpp,
  // ...Importacion.cpp).
  void CmdGrabar_Click();
  void cmdDIN_Click(int Index);
  // Whether the lines of the cancellation shown may still change.
  bool ComprobanteModificable();
  bool PagadoRegistrado(bool MostrarMensaje);
  bool PagadoAnulado(bool MostrarMensaje);
  bool SinComprobantesPendientes(bool MostrarMensaje);
  // The date of the cancellation's last payment-registration row (empty: none).
  QString FechaUltimoPagado(const QString& nroCance);
  bool PrepararAnulacion(bool bCancelacionCompleta);
  void CmdRegistrar_Click();
  void CmdAnular_Click();
  void CmdBorrar_Click();
  void cmdHistorial_Click();
  void CmdImprimir_Click();
  // The amount in words of the database's ImporteALetras (empty when it has none).
  QString GetImporteALetras(const plataforma::Decimal& importe, const QString& NombreMoneda);
  // A receipt parameter of CONFIG, added with its default when missing and
  // a description is given.
  QString GetSQLParametroConfig(const QString& sistema, const QString& Parametro, const QString& ValorPorDefecto,
                                const QString& descripcion, const QString& Modificable);
  void cmdImportarCheq_Click(int index);
  // The last number of the last save (0 none): what the receipt prints after it.
  long long UltimaCancelacionGrabada() const { return ultimaGrabada_; }

 protected:
  bool Form_KeyDown(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QPushButton* agregarBoton(const QString& nombre, const QString& texto, const QString& ayuda);
  void construirDetalles();
  void Form_Activate();
  void CmdConsultar_Click();
  void Cmd_abrirExplorer_Click();
  void moverEnDetalle(int como);
  void SetItemsActivo(int detalle);
  void cargarDetalle(int detalle, const QString& query);
  void mostrarPosicionDetalle(int detalle);
  void tituloSegunTipo();
  QString tablaOrdenes() const;
  void Mtb_KeyPress(int indice, int& tecla);
  void Mtb_KeyDown(int indice, int& tecla, int shift);
  void Mtb4_Change();
  void Nbx0_KeyDown(int& tecla);
  void HabilitarBotonesOrden(bool habilitar);
  void BorrarResguardo();
  void ReconstruirEntrada(const QString& nroOp);

  // Confirmation and voucher lines.
  plataforma::Decimal totalLiquidoOrdenes() const;
  // What the vouchers of cancellation `numero` of `anio` add up to; a
  // voucher annulled and replaced counts nowhere.
  static plataforma::Decimal totalComprobantes(const QString& anio, const QString& numero);
  QString cancelacionActual() const;
  QString anioActual() const;
  bool aplicarSobreLiquido(const char* rutina, const QDate& fecha);
  void fijarOrdenesConfirmadas(bool conAltaManual);
  void recargarDetalles();
  void conectarLineas();
  bool BorrarComprobante(int Ejercicio, long long NroOrden);
  bool eventoGrillaItems(QObject* objeto, QEvent* evento);
  bool RechazoBancarioRegistrado(long long NroOrden, const QString& OrigenTipo, const QString& OrigenNro);
  void abrirAnulacion(long long NroOrden);
  void ActualizarCuentaDeducciones();
  void renumerarTrasQuitar(const QString& cuenta, const QString& origenTipo, const plataforma::Valor& origenNro);
  int iDocuNroSugerido = -1;

  std::array<std::unique_ptr<ClaseForm>, 3> clDetalles;
  ClaseForm* clDetalleActual = nullptr;
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 7> adaptadores_;
  int iModoEdicion = 0;
  bool bCancelacionAnulada = false;
  bool bHayDeudaInterna = false;
  bool bOfrecerRegistroPagado = false;
  QVariant vNroDin;
  QVariant vCuentaInterna;
  bool primeraActivacion_ = true;
  bool cambiandoProveedor_ = false;

  // ---- Recording, payment state, receipt and import of cheques.
  void conectarGrabacionYPagado();
  bool grabarAlta(long long provisorio, bool registrarPagado);
  bool grabarModificacion(bool registrarPagado);
  bool registrarPagadoAlGrabar(const QString& nroCance);
  int anioMostrado() const;
  void cambiarPagado(bool registrar);
  QString nroCancelacion() const;
  long long ultimaGrabada_ = 0;
};
