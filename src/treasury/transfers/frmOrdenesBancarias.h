#pragma once
// Transfer-order batches (task ORDENES_BANCARIAS, menu 168): the clerk
// chooses a paying bank account of the working year, the bank export code
// and the issue and execution dates, and "Generar OTB" gathers the
// account's pending transfers into a numbered batch inside the main
// connection's open transaction. The batch's rows go to the user's print
// rows, its bank file is written through the import/export window, and the
// clerk then saves (commit, and with NOTA_TRAN the note to the bank, the
// salary listing and the final print) or cancels (rollback). The window's
// controller stays browsing: it enables, paints and walks the controls and
// checks the registered ones, never shows or stores a row.

#include "forms/VentanaABM.h"
#include "treasury/transfers/GeneracionOTB.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmOrdenesBancarias : public VentanaABM {
  Q_OBJECT
  // The launcher sets the emission type ("I") before showing.
  Q_PROPERTY(QString TipoImpresion MEMBER TipoImpresion)
  Q_PROPERTY(bool OrdenBancariaInexistente MEMBER OrdenBancariaInexistente)

 public:
  explicit frmOrdenesBancarias(QWidget* padre = nullptr);
  ~frmOrdenesBancarias() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int) override { return true; }

  QString TipoImpresion = QStringLiteral("I");
  bool OrdenBancariaInexistente = false;
  long long NroOTBAnterior = 0;
  bool ExportacionRealizada = false;
  QString TareaExportacion;
  QString ModoImpresion;

  // The control arrays, by the indexes the clerk's prompts name.
  QMap<int, controles::MyTextBox*> Mtb;
  controles::MyTextBox* TextfieldsDesc6 = nullptr;
  QMap<int, controles::DateTimeBox*> Dtb;
  QMap<int, QComboBox*> Cbo;
  QMap<int, QCheckBox*> Check;
  QRadioButton* radioBP = nullptr;
  QRadioButton* radioOB = nullptr;
  QPushButton* CmdProceso = nullptr;

  // The bank export code of "Entidad:" (empty without a choice).
  QString CodigoExportacion() const;
  // What the window holds, for the checks and the generators.
  GeneracionOTB::DatosGeneracion Datos() const;
  // The highest batch number of the year among this user's print rows.
  QString UltimoNroOTB() const;

  // The buttons' procedures.
  void CmdProceso_Click();
  void CmdImprimir_Click();
  void CmdGrabar_Click() override;
  void CmdCancel_Click();
  void CmdConsultar_Click();
  // The batch's bank file through the import/export window.
  void ExportarOTB();

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

 private:
  void construir();
  void InicializarVentana();
  void ConfigurarTeclasValidas();
  bool ValidarDatosGeneracion();
  void CambioCuenta();
  void CambioEntidad();
  void TildarCheck(int indice);
  void AplicarCuenta(const QString& banco, const QString& sucursal, const QString& cuentaBanco);
  void Imprimir_Nota();
  void Imprimir_Listado();
  // After the save's commit: the accumulation and the three prints; false
  // (with its notice) when the accumulation failed.
  bool AcumularEImprimir();
  // Rolls the generation back and leaves the window ready for another.
  void DeshacerGeneracion();
  void Terminar();

  std::unique_ptr<controles::AdaptadorComboBox> cbo4_;
  std::unique_ptr<controles::AdaptadorComboBox> cbo10_;
  QWidget* ControlConsulta = nullptr;
  bool inicializada_ = false;
  bool grabada_ = false;
};
