#pragma once
// The generic query of a consult task: the queries the database defines for
// the task (Inf_Consultas), each with its principal and secondary sort
// fields (Inf_Consultas_items). The user picks a query, narrows it with the
// task's filter window, orders it and runs it; running asks the filter
// window to print the query with the condition and the order chosen.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class VentanaFiltro;

namespace controles {
class frmListaDual;
}

namespace plataforma {
class Recordset;
}

class frmRptGenerico : public QDialog {
  Q_OBJECT

 public:
  explicit frmRptGenerico(QWidget* padre = nullptr);
  ~frmRptGenerico() override;

  QString sTarea;
  QPointer<VentanaFiltro> FormFiltroImpresion;
  QString sNomLogicoConsulta;  // the chosen query's name shown
  QString sNomFisicoConsulta;  // and its code, which the filter window prints by

  // Loads the task's queries; false (after its message) when it has none.
  bool LevantaConsulta(const QString& tarea);

  // The ORDER BY list of a run: the principal columns, then the chosen
  // secondary ones in their order.
  QString ArmarOrdenFisico() const;
  // Whether the query shown accepts the filter window.
  bool UsaFiltro() const { return usaFiltro_; }

  QComboBox* CboNomConsultas;
  QLineEdit* TxtOrdenPrincipal;
  QLineEdit* txtOrdenSecundario;
  QPushButton* CmdOrden;
  QPlainTextEdit* MemoDescripcion;
  QPlainTextEdit* MemoFiltro;
  QPushButton* CmdFiltrar;
  QCheckBox* Check1;
  QPushButton* CmdImprimir;
  controles::frmListaDual* ListaDual() const { return listaDual_; }
  QStatusBar* BarradeEstado() const { return barra_; }

  void CboNomConsultas_Click();
  void CmdOrden_Click();
  void CmdFiltrar_Click();
  void CmdImprimir_Click();

 protected:
  // When the window is shown, and each time it comes back from one of its
  // own windows, the filter's condition is built again from its rows, as the
  // filter window would on "Aceptar".
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

 private:
  void CargarComboConsultas();
  void PosicionarConsulta(int indice);
  void CargarCamposOrden();
  void Activar();
  // The filter's description, when the query uses the filter and it has a condition.
  void MostrarFiltro();
  void HabilitarBotones(bool habilitar);

  std::unique_ptr<plataforma::Recordset> rsConsultas;
  std::unique_ptr<plataforma::Recordset> rsCamposConsulta;
  QString sNomConsultaReal;
  QString sOrdenPrincipalFisico;
  QString sOrdenFisico;
  bool usaFiltro_ = false;
  bool imprimiendo_ = false;
  controles::frmListaDual* listaDual_;
  QStatusBar* barra_;
};

namespace Func_NalvoInvocaciones {

// The consult of a menu task: the generic query window of `tarea` with the
// task's filter window (named `filtro`), titled after `titulo`. A filter
// window not built yet shows message 139; a task without queries, "No se
// han definido Consultas para esta Tarea". `tipoCance` (when not empty)
// presets the filter window's cancellation kind (its property "TipoCance").
void AbrirConsultaGenerica(const QString& tarea, const QString& titulo, const QString& filtro,
                           const QString& tipoCance = {});
// The same with a filter window the caller made (it stays the caller's).
void AbrirConsultaGenerica(const QString& tarea, const QString& titulo, VentanaFiltro& filtro);

// Puts the consult tasks of the menu behind their codes in the task dispatcher.
void RegistrarConsultasEnDespachador();

}  // namespace Func_NalvoInvocaciones
