#pragma once
// The bank accounts into which the treasury pays a payee: a beneficiary
// ("Cobro"), an assignee ("Crédito") or a garnishment ("Embargo"). The
// payee is found by its code and shown with its supplier and situation;
// below, the list of its accounts. Modifying an enabled payee locks its row
// and opens one edit in which every account added, changed or annulled in
// the item window (frmBCEItems) stays in the open transaction: Grabar
// commits them all, Cancelar rolls them all back. The payee itself is never
// added, changed nor deleted here.

#include "forms/VentanaABM.h"

#include <QMap>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;

namespace controles {
class MyTextBox;
}

class frmBCECtasBancarias : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmBCECtasBancarias(QWidget* padre = nullptr);
  ~frmBCECtasBancarias() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> BloquearTablasAsociadasLocal() override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  // After "Modificar" was refused: the payee shown again as he stands,
  // browsing, the focus on his code.
  void RefrescarDatosLocal() override;
  void CmdGrabar_Click() override;

  // The payee `codigo` of the current kind and its accounts; code 0 empties them.
  void LevantaMaestroLocal(long long codigo, bool LlamadoDesdeMaestro, bool MuestraCartel);
  void LevantaDetallesLocal(long long codigo);
  bool HayDetallesLocal() const;
  bool TieneOTBPendientes(const QString& tipo, long long codigo) const;

  void CmdModificar_Click();
  void CmdCancel_Click();
  void CmdConsultar_Click();
  void CmdImprimir_Click();
  void CmdAgregarItem_Click();
  void CmdModificarItem_Click();
  void CmdBorrarItem_Click();
  void CmdDetalleItem_Click();

  // The detail controller over the kind's accounts table.
  ClaseForm* detalle() const { return clDetalle.get(); }

  QString sTipoActivo;
  QString sNomCampoDescripcion;
  QComboBox* CboTipo = nullptr;
  QMap<int, controles::MyTextBox*> Mtb;
  QMap<int, QLabel*> lblLabels;
  QPushButton* CmdAgregarItem = nullptr;
  QPushButton* CmdModificarItem = nullptr;
  QPushButton* CmdBorrarItem = nullptr;
  QPushButton* CmdDetalleItem = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CambiarTipoBeneficiario();
  void RestablecerModoConsulta(bool Limpiar);
  void HabilitarDetalleItems();
  void HabilitarItemsSegunEstado();
  void HabilitarNavegacionItems(bool Habilitar);
  void ProcesarItemSeleccionado(const QString& modo);
  // Opens the item window for the payee shown and `item` in `modo`.
  void ProcesarItem(long long item, const QString& modo);
  void DescargarEditor();
  void MostrarPosicionItems();
  void VolverAConsulta(long long codigo);
  long long CodigoPayee() const;
  void teclaCodigo(int tecla, int shift);
  void seguirGrilla();

  std::unique_ptr<ClaseForm> clDetalle;
  int EstadoEdicion = 0;
  QTimer* timerModif_ = nullptr;
  QWidget* lineaTope_ = nullptr;
  bool grillaConectada_ = false;
};
