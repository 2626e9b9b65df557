#pragma once
// The deposits of collected income (task 165 "Depósitos"): one row of
// Origenes_de_Ingreso and its items, clearing lines of income documents.
// The header and its sections are VentanaDeposito's; this window adds the
// items grid and its buttons (the picker frmOrigenes_IngresoItems, the
// amount editor frmOrigenes_de_ingresoModifImporteClearing, freeing an
// item), the save, delete and confirmation (GrabacionDepositos), the
// deposit lookup, the account tree and the deposit's print.
//
//   frmOrigenes_de_IngresoClearing.cpp            frame, loading, enabling, a new deposit
//   frmOrigenes_de_IngresoClearingOperaciones.cpp items, save, modify, delete, cancel,
//                                                 confirm, lookups and print

#include "treasury/common/VentanaDeposito.h"
#include "treasury/income/DepositosIngreso.h"

#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;
class QShowEvent;

namespace controles {
class numberBox;
}
namespace DepositosIngreso {
struct TipoDeposito;
}

class frmOrigenes_de_IngresoClearing : public VentanaDeposito {
  Q_OBJECT

 public:
  explicit frmOrigenes_de_IngresoClearing(QWidget* padre = nullptr);
  ~frmOrigenes_de_IngresoClearing() override;

  // The items' controller, over the window's grid.
  std::unique_ptr<ClaseForm> clItems;
  // A new deposit's row already written (the first "Agregar" of items).
  bool bCabeceraGrabada = false;

  controles::numberBox* NbxTotal = nullptr;
  QLabel* LblNbx = nullptr;
  QPushButton* CmdAgregarItem = nullptr;
  QPushButton* CmdModificarItem = nullptr;
  QPushButton* CmdBorrarItem = nullptr;
  QPushButton* CmdVerTodos = nullptr;

  // ---- Hooks of the form controller.
  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void CargarControlesLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  std::optional<bool> BloquearTablasAsociadasLocal() override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  std::optional<bool> AccionBorrarLocal() override;

  // ---- Loading and enabling.
  void LevantaMaestroLocal(int ejercicio, const QString& origen_tipo, long long origen_nro, bool LlamadoDesdeMaestro,
                           bool MuestraCartel) override;
  void LevantaDetallesLocal(int ejercicio, const QString& origen_tipo, long long origen_nro);
  // ---- What a deposit of another kind of items gives (the deposits of
  // vouchers, frmRetenciones): its items' controller, their list and total,
  // the kind's save, delete and confirmation, and the calendar operation
  // its new deposits and confirmations are checked for.
  virtual void ConfigurarItems(ClaseForm& items);
  virtual QString ConsultaItemsDeposito(int ejercicio, const QString& origen_tipo, long long origen_nro) const;
  virtual DepositosIngreso::Totales TotalItemsDeposito(int ejercicio, const QString& origen_tipo,
                                                       long long origen_nro) const;
  virtual const DepositosIngreso::TipoDeposito& tipoDeposito() const;
  virtual QString operacionCalendario() const { return QStringLiteral("CORREC_RECUR"); }
  // The deposit's print: its template and the view (and the view's key
  // columns) its selection formula names.
  struct Impresion {
    QString plantilla, vista, columnaTipo, columnaNro;
  };
  virtual Impresion impresionDeposito() const;
  void VerOrigenDeIngresosLocal(int ejercicio, const QString& origen_tipo, long long origen_nro);
  void PrepararModoConsulta(bool Recargar);
  bool EsDepositoAConfirmar();
  void HabilitarBotonesDeposito() override;
  void HabilitarNavegacionItems(bool Habilitar);
  bool ValidarDatosDeposito();
  bool ControlarItemsDeposito();
  bool HayDetallesLocal() const;
  void CmdAgregar_Click();
  void PrepararAltaDeposito();

  // ---- Items (frmOrigenes_de_IngresoClearingOperaciones.cpp).
  virtual void CmdAgregarItem_Click();
  void CmdVerTodos_Click();
  // The picker of pending items, to take them (`VerTodos` false) or to see
  // and print them all.
  virtual void AbrirSelector(bool VerTodos);
  void CmdModificarItem_Click();
  virtual void CmdBorrarItem_Click();
  bool ExisteDepositoEnBase();
  bool PuedeGrabarCabecera();

  // ---- Save, modify, delete, cancel, confirm, lookups, print.
  void CmdGrabar_Click() override;
  void CmdModificar_Click();
  void CmdBorrar_Click();
  void CmdCancel_Click();
  void CmdConfirmar_Click();
  void CmdConsultar_Click();
  void CmdImprimir_Click();

 protected:
  frmOrigenes_de_IngresoClearing(const QString& nombre, QWidget* padre);
  QString ConsultaTiposDeOrigen() const override;
  void showEvent(QShowEvent* evento) override;
  // The voucher or line picker while it is open: the deposit's cancel (the
  // inactivity timer's included) closes it with the edit.
  QPointer<VentanaABM> selector_;

 private:
  void Form_Activate();
  void VolverABuscar();
  bool primeraActivacion_ = true;
};
