#pragma once
// The bank statement window (task RESUMEN_BANCARIO, 106): a statement is
// looked up by its number (typed, or through the statement filter and its
// list) and shown with its lines, each with its running balance, and the
// debit and credit totals; it is printed, added, modified, saved under the
// next number of "MOV_BANCARIOS\" and deleted. The header controller `cl`
// comes from the launcher; the lines have a controller of their own.
//
// While a statement is added or modified everything written stays in the
// main connection's open transaction: Grabar commits it, Cancelar rolls it
// back. A new statement lives under the user's provisional number until
// the save numbers it; a failed numbering undoes only itself, so the
// statement entered is never lost and can be saved again.

#include "forms/VentanaABM.h"

#include "platform/Decimal.h"

#include <QMap>
#include <QPointer>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;
class frmResumenesBancariosItems;

namespace controles {
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmResumenesBancarios : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmResumenesBancarios(QWidget* padre = nullptr);
  ~frmResumenesBancarios() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> BloquearTablasAsociadasLocal() override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  // After "Modificar" or "Borrar" was refused: the statement shown again as
  // it now stands, browsing, the focus on its number.
  void RefrescarDatosLocal() override;
  void CmdGrabar_Click() override;

  // Shows statement `numero` (0: none) and its lines.
  Q_INVOKABLE void LevantaMaestroLocal(long long numero, bool LlamadoDesdeMaestro, bool MuestraCartel);
  Q_INVOKABLE void LevantaDetallesLocal(long long numero);
  bool HayDetallesLocal() const;
  // The header check before a save or a line: the controls, a bank account
  // (bank and branch) and a period that does not end before it starts.
  bool ValidarPeriodoYCuenta();

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdCancel_Click();
  void CmdBorrar_Click();
  void CmdConsultar_Click();
  void CmdImprimir_Click();

  // The lines: add (the first line writes the header), modify, see, delete
  // (a reconciled line is refused) and renumber from a line on; and the
  // statement taken from the bank's file, only while a new statement
  // without lines is being added.
  void CmdAgregarItem_Click();
  void CmdModificarItem_Click();
  void CmdDetalleItem_Click();
  void CmdBorrarItem_Click();
  void CmdRenumerarItems_Click();
  void CmdImportarItems_Click();

  QPushButton* CmdAgregarItem = nullptr;
  QPushButton* CmdModificarItem = nullptr;
  QPushButton* CmdDetalleItem = nullptr;
  QPushButton* CmdBorrarItem = nullptr;
  QPushButton* CmdRenumerarItems = nullptr;
  QPushButton* CmdImportarItems = nullptr;

  // The number in the number box (0: none) and how the current edit
  // began: 0 none, 1 a new statement, 2 the shown one.
  long long Numero() const;
  // The statement whose header the window shows (0: none).
  long long NumeroMostrado() const;
  int EstadoEdicion = 0;
  bool bCabeceraInsertada = false;

  // The lines' controller.
  ClaseForm* clItems() const { return clItems_.get(); }

  QMap<int, controles::MyTextBox*> Mtb;       // 0 number, 4 bank account, 7 ledger account
  QMap<int, controles::DateTimeBox*> Dtb;     // 1 date, 2 and 3 the period
  QMap<int, controles::ComboTextBox*> Ctb;    // 5 bank, 6 branch
  QMap<int, controles::numberBox*> Nbx;       // 8 balance before, 9 debit total, 10 credit total
  controles::MyTextBox* TextFieldsDesc7 = nullptr;
  QMap<int, QLabel*> lblLabels;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void RestablecerVentana(bool vaciar);
  void InicializarEncabezado();
  void HabilitarBotonesItems(bool soloConsulta);
  void HabilitarNavegacion(bool habilitar);
  void CargarComboBancos();
  void CargarSucursales();
  void LimpiarDatosCuenta();
  // Fills bank, branch, ledger account and its name from the bank account
  // (`porNumero`) or from the ledger account; false when it is not one.
  bool CompletarCuenta(bool porNumero);
  void MostrarCuenta(const QString& nroCuenta, const QString& cuenta, const QString& banco, const QString& sucursal,
                     const QString& denominacion);
  void MostrarPosicion();
  void MostrarTotales(long long numero);
  void teclaNumero(int tecla, int shift);
  void seguirGrilla();
  void filaCambiada();
  bool ExisteResumenGrabado();
  bool DebeAgregarCabecera();
  // The current line of the grid: its number, running balance and mark.
  struct LineaActual {
    int orden = 0;
    plataforma::Decimal saldo;
    QString estado;
  };
  std::optional<LineaActual> Linea() const;
  std::unique_ptr<frmResumenesBancariosItems> Editor();
  plataforma::Decimal SaldoAntesDe(int orden);
  void SeleccionarArchivoExtracto(QString& archivo, QString& carpeta);
  bool CargarArchivoExtracto(const QString& carpeta, const QString& archivo, const QString& codigo);
  void MostrarErroresExtracto();

  std::unique_ptr<ClaseForm> clItems_;
  QTimer* timerModif_ = nullptr;
  bool bAtenderCambios = false;
  bool grillaConectada_ = false;
};
