#pragma once
// The withdrawal of vouchers at the counter (task RETIRO_COMPROB): the
// cheque vouchers a filter chooses, listed; "Modificar" locks exactly the
// vouchers listed, the item window (frmRetiroComprobItems) takes the day
// each one was withdrawn, and "Grabar" commits every date at once while
// "Cancelar" (or the inactivity timer) undoes them all. Nothing is added or
// deleted here.

#include "forms/VentanaABM.h"

#include <QList>
#include <QMap>
#include <memory>

class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;

class frmRetiroComprob : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmRetiroComprob(QWidget* padre = nullptr);
  ~frmRetiroComprob() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> BloquearTablasAsociadasLocal() override { return true; }
  std::optional<QString> DatosAAgregarLocal() override { return QString(); }
  std::optional<QString> DatosAModificarLocal() override { return QString(); }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  void LevantaMaestroLocal(long long codigo, bool LlamadoDesdeMaestro, bool MuestraCartel);
  void LevantaDetallesLocal(const QString& Filtro);
  bool HayDetallesLocal() const;

  void CmdConsultar_Click();
  void CmdModificar_Click();
  void CmdCancel_Click();
  void CmdModificarItem_Click();
  void CmdDetalleItem_Click();

  // The condition last given by the filter (" WHERE ..."), empty when none.
  QString sFiltroActual;
  int iModoEdicion = 0;
  // The grid's controller.
  ClaseForm* items() const { return clItems.get(); }
  // What "Modificar" locks: the order numbers of the vouchers the grid lists.
  QList<long long> ComprobantesListados() const;

  QMap<int, QLabel*> lblLabels;
  QPushButton* CmdModificarItem = nullptr;
  QPushButton* CmdDetalleItem = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void RestablecerBotonesRetiro(bool Recargar);
  void HabilitarDetalleItems();
  void HabilitarNavegacionItems(bool Habilitar);
  void ProcesarItem(bool editable);
  void MostrarPosicion();
  void seguirGrilla();
  void VolverABusqueda();

  std::unique_ptr<ClaseForm> clItems;
  QTimer* timerModif_ = nullptr;
  bool hayVista_ = false;
  // How many vouchers "Modificar" locked (0 while browsing).
  int cantBloqueados_ = 0;
  bool grillaConectada_ = false;
};
