#pragma once
// The manual reconciliation window (task CONCILIACION_MANUAL, 108): for one
// bank account and period the treasury's vouchers (grid 0, the user's work
// rows filled by QMB_COMPROBANTES_CONCILMANU_V2) beside the lines of the
// account's statements (grid 1). A voucher is paired with a line
// (CmdModificar), either is reconciled alone or annulled (the buttons under
// each grid), a pair is annulled (CmdBorrar, message 678). Every command
// writes at once and ends in COMMIT or ROLLBACK; the window never enters an
// edit state. Selecting a reconciled row finds its counterpart in the other
// grid. Any change of the filter empties both grids until "Mostrar" (F9).

#include "forms/VentanaABM.h"

#include "platform/IndiceColumna.h"
#include "treasury/banks/ConciliacionManual.h"

#include <QHash>
#include <QMap>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace controles {
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmConciliacionManual : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmConciliacionManual(QWidget* padre = nullptr);
  ~frmConciliacionManual() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void CargarControlesLocal() override;
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  // Empties (`bBlanquear`) or loads both grids; "MOSTRAR" lists the
  // vouchers again, "CONCILIAR" only reads the work rows back.
  void LevantaMaestroLocal(bool bBlanquear, const QString& sOrigen);
  void HabilitarBotonesItems();
  void HabDesModificar();

  // The commands.
  void MostrarItems();
  void CmdConsultar_Click();
  void CmdModificar_Click();
  void CmdBorrar_Click();
  void ConciliarItem(int indice);
  void AnularItem(int indice);

  // The detail controllers: 0 vouchers, 1 statement lines; the active one.
  ClaseForm* clItems(int i) const { return clItems_[size_t(i)].get(); }
  ClaseForm* clItemsActivo() const { return activo_; }
  void SetItemsActivo(int indice);

  QMap<int, controles::ComboTextBox*> Ctb;  // 0 bank, 1 branch
  QMap<int, controles::MyTextBox*> Mtb;     // 2 bank account, 3 ledger account
  controles::MyTextBox* TextfieldsDesc3 = nullptr;
  QMap<int, controles::DateTimeBox*> Dtb;   // 4, 5 period; 8, 9 paid
  controles::DateTimeBox* DtbAux0 = nullptr;  // reconciliation date
  QMap<int, QCheckBox*> Check;              // 6 reconciled too, 7 paid, 10 issued
  QRadioButton* OptFechReg = nullptr;
  QRadioButton* OptFechDoc = nullptr;
  QPushButton* Mostrar = nullptr;
  std::array<QTableView*, 2> Grillas{};
  std::array<QLabel*, 2> lblLab{};          // lblLab(9), lblLab(10)
  std::array<QPushButton*, 2> CmdConciliarItem{};
  std::array<QPushButton*, 2> cmdAnularItem{};

  bool bRecargaPorFiltro = false;
  bool bGrillasCargadas = false;

 protected:
  bool Form_KeyDown(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  ConciliacionManual::Filtro Filtro() const;
  void LevantaDetallesComprobantes(bool bBlanquear, const QString& sOrigen);
  void LevantaDetallesResumenes(bool bBlanquear);
  void Presentar(int indice, std::shared_ptr<plataforma::Recordset> rs);
  void RefrescarGrillas();
  void FilaCambiada(int indice);
  bool UbicarContraparte(int indice);
  void MostrarPosicion(int indice);
  void HabilitarNavegacion(bool habilitar);
  void BlanquearCuenta();
  void CargarSucursales();
  void CuentaIngresada(int indice);
  void CambioDeCuenta();
  void VaciarSiHayFilas();
  bool HayFilas(int indice) const;
  bool HayFilas() const { return HayFilas(0) || HayFilas(1); }
  QString Marca(int indice) const;
  // Ends the command's transaction: COMMIT when it worked, else ROLLBACK.
  bool Terminar(bool ok);

  std::array<std::unique_ptr<ClaseForm>, 2> clItems_;
  ClaseForm* activo_ = nullptr;
  // Each grid's rows by their key, to find a counterpart at once.
  std::array<plataforma::IndiceColumna, 2> porClave_;
  std::array<QPointer<QObject>, 2> seleccion_;
};
