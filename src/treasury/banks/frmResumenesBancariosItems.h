#pragma once
// One line of a bank statement added, modified or seen. The statement
// window sets EstadoABMOriginal (0 see, 1 add, 2 modify) and calls
// ProcesaItem, which returns when the editor is hidden. Each line is
// written at once into the main connection's open transaction, never
// committed here: the statement window commits or rolls back the whole
// statement. Adding is a loop: after each line the next number is offered
// with the balance carried and the statement's lines are reloaded.
//
// A line moves money on one side only, the side of its voucher type; a
// voucher type without a side closes both amounts. A reconciled line keeps
// its date, voucher type and amounts.

#include "forms/VentanaABM.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QMap>
#include <memory>

class QComboBox;
class QGroupBox;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmResumenesBancarios;

class frmResumenesBancariosItems : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmResumenesBancariosItems(QWidget* padre = nullptr);
  ~frmResumenesBancariosItems() override;

  int EstadoABMOriginal = 0;
  // The statement window that reloads its lines after each added line.
  frmResumenesBancarios* Maestro = nullptr;

  void ProcesaItem(long long& numero, int& orden, const plataforma::Decimal& saldoAntes, const QDate& desde,
                   const QDate& hasta, bool editable);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  QMap<int, controles::MyTextBox*> Mtb;       // 0 statement (hidden), 1 line, 4 voucher number
  controles::DateTimeBox* Dtb2 = nullptr;     // date
  QComboBox* Cbo3 = nullptr;                  // voucher type
  controles::ComboTextBox* Ctb5 = nullptr;    // movement type
  QMap<int, controles::numberBox*> Nbx;       // 6 debit, 7 credit, 9 balance
  QComboBox* Cbo8 = nullptr;                  // reconciliation mark
  QGroupBox* RecDatos = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CargarListasItem();
  void AbrirLinea();
  void MostrarNumeroResumen();
  void PrepararItemNuevo();
  void HabilitarImportesItem();
  void TipoElegido();
  void MostrarSaldo();
  void Consultar();
  bool Conciliada() const;

  std::unique_ptr<ClaseForm> controlador_;
  std::unique_ptr<controles::AdaptadorComboBox> adaptador3_, adaptador8_;
  long long numero_ = 0;
  int orden_ = 0;
  plataforma::Decimal saldoAntes_;
  QDate desde_, hasta_;
  bool editable_ = false;
  QString lado_;
  // What the line held when it was opened for modification.
  QDate fechaOriginal_;
  plataforma::Decimal debitoOriginal_, creditoOriginal_;
  QString tipoOriginal_;
  bool cargando_ = false;
};
