#pragma once
// The picker of a deposit of collected income: the pending clearing lines
// of the deposit's clearing code, locked without waiting while it is open,
// taken into the deposit one by one or all at once ("Todo"); opened to
// view all, the pending lines of every clearing code, read-only, printed as
// "Ingresos sin Depositar". Everything stays in the main connection's open
// transaction: the deposits window saves or cancels it.

#include "forms/VentanaABM.h"
#include "platform/Decimal.h"

#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace plataforma {
class Recordset;
}

class frmOrigenes_IngresoItems : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmOrigenes_IngresoItems(QWidget* padre = nullptr);
  ~frmOrigenes_IngresoItems() override;

  // The deposit (year, origin type, number) and its clearing code;
  // `Bloqueado` becomes true when the pending lines are held by another
  // user (message 59, nothing shown); `Posicion` the row first shown;
  // `VerTodos` the read-only list of every clearing code. `Maestro` is the
  // deposits window shown again after every change. Returns when the
  // picker was hidden or never shown.
  bool ProcesaItem(int Ejercicio, const QString& OrigenTipo, long long OrigenNro, const QString& Clearing,
                   bool* Bloqueado = nullptr, int Posicion = 1, bool VerTodos = false, VentanaABM* Maestro = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  std::optional<bool> DatoValidoLocal(int) override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  void cmdSeleccionarTodo_Click();
  void CmdImprimir_Click();

  QLabel* LblNbx = nullptr;
  QLabel* lblLabels0 = nullptr;
  QPushButton* cmdSeleccionarTodo = nullptr;

 protected:
  // A picker of other pending items (the deposits of vouchers) names
  // itself, locks and lists its own items and says when there are none.
  frmOrigenes_IngresoItems(const QString& nombre, const QString& titulo, QWidget* padre);
  virtual bool BloquearPendientes();
  bool CargarPendientesClearing();
  // The row just taken out of the list shown and its amount out of the
  // total, without reading the list again (it stays locked by this
  // session while the picker is open); false when none is left.
  bool QuitarTomada();
  // The pending items listed and their total; the current one taken.
  // A list read by parts sets `cantidadLeida_` to the count of its rows
  // (known without reading them all); otherwise the rows are counted.
  virtual bool LeerPendientes(plataforma::Recordset& rs);
  virtual plataforma::Decimal TotalPendientesMostrado();
  virtual bool TomarActual(const plataforma::Recordset& rs);
  // The listing of every pending item ("Ver Todos", then "Imprimir").
  virtual QString ConsultaInforme() const;
  virtual QString TituloInforme() const { return QStringLiteral("Ingresos sin Depositar"); }
  virtual QString PlantillaInforme() const { return QStringLiteral("QMB_IngaDepositar.rpt"); }
  virtual QString TextoSinPendientes() const { return QStringLiteral("Recursos inexistentes"); }
  // "Todo" takes every pending line at once.
  virtual bool PermiteTomarTodo() const { return true; }
  void RefrescarMaestro();
  // The deposit window's edit-inactivity count started again.
  void ContarInactividadDelDeposito();
  // "Item x de n" of the current row, n the items listed.
  QString TextoPosicion() const;

  std::unique_ptr<ClaseForm> controlador_;
  int ejercicio_ = 0;
  QString tipo_, clearing_;
  long long nro_ = 0;
  bool verTodos_ = false;
  int posicion_ = 1;
  VentanaABM* maestro_ = nullptr;
  std::optional<long long> cantidadLeida_;

 private:
  plataforma::Decimal totalLeido_;     // of the lines LeerPendientes read last
  plataforma::Decimal totalMostrado_;  // of the lines listed
  long long cantidad_ = 0;             // lines listed
};
