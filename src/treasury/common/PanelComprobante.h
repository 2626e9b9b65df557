#pragma once
// The data panel of a payment voucher (a row of COMPROBANTES) as every
// window that shows one lays it out: the registration date, the payee
// (kind, code box of each kind, name), the paying account with its bank
// data, the origin (instrument and number), the payment receipt, the date,
// the amount and the payee's bank account item; the key and the state
// travel in hidden boxes. The controls keep the family's indexes, so the
// windows name them as Mtb(8), Cbo(12)...
//
// The panel knows the twenty columns of the voucher, in the order of the
// controller's field array, and the control that shows each; it registers
// them with a controller in the edit classes the window gives. While the
// window's controller is editing, a control that takes the focus becomes
// its current one, Enter in a list, date or amount moves on to the next
// editable control, and the payee and account boxes are the ones F3 acts on.
// The controls take the focus in the order they are created: the window
// chooses whether the account comes before the bank data and the amount.

#include <QGroupBox>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class ClaseForm;
class QComboBox;
class QGridLayout;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class ControlEdicion;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

namespace Glob_QMB {

class PanelComprobante : public QGroupBox {
  Q_OBJECT

 public:
  // The order of the controls under the payee frame: the bank, the branch,
  // the amount and the account's name before the account itself, or all of
  // them as the panel reads, top to bottom.
  enum class Tabulacion { BancoPrimero, ComoSeLee };

  // `controlador` answers the window's controller (none while it has none).
  PanelComprobante(QWidget* padre, std::function<ClaseForm*()> controlador,
                   Tabulacion orden = Tabulacion::BancoPrimero);
  ~PanelComprobante() override;

  // The columns of the voucher's select, in the order of the field array.
  static const QString& CamposSelect();
  // The select of voucher `orden` of cancellation `cancelacion` of year
  // `ejercicio` in `tabla`.
  static QString ConsultaComprobante(const QString& tabla, int ejercicio, long long cancelacion, long long orden);
  // The name of column `pos` (0 to 19) and the index of its control.
  static QString NombreColumna(int pos);
  static int IndiceControl(int pos);

  // The controller's field names (its array sized to `cantidad`), and the
  // twenty controls registered in the edit class `clases[pos]` of each
  // column, the key columns flagged by `claves`.
  void NombrarCampos(ClaseForm& cl, int cantidad) const;
  void RegistrarControles(ClaseForm& cl, const std::array<int, 20>& clases, const std::array<bool, 20>& claves);

  // The control of an index of the family (a box, a list's adapter...).
  controles::ControlEdicion* Control(int indice);
  controles::AdaptadorComboBox& Adaptador(int indice) { return *adaptadores_[size_t(indice)]; }
  // The code of a list's selected item ("" when none).
  QString CodigoCombo(int indice) const;
  // The origin frame, for a line a window adds under the instrument.
  QGridLayout* RejillaOrigen() const { return rejillaOrigen_; }

  // The text boxes (by index) that F3 acts on while they have the focus.
  void CajasAConsultar(std::vector<int> indices) { cajasAConsultar_ = std::move(indices); }
  // Asked when text box `indice` takes the focus while editing: true when
  // the window sent the focus elsewhere, so the box does not become the
  // controller's current one.
  std::function<bool(int indice)> DesviarFoco;

  std::array<controles::MyTextBox*, 21> Mtb{};      // 0-2 key, 5-7 payee, 8 account, 11, 13, 15, 18, 19, 20
  std::array<controles::ComboTextBox*, 11> Ctb{};   // 9 bank, 10 branch
  std::array<QComboBox*, 15> Cbo{};                 // 4 payee kind, 12 origin type, 14 document type
  std::array<controles::DateTimeBox*, 17> Dtb{};    // 3 registration, 16 voucher date
  controles::numberBox* Nbx17 = nullptr;            // amount
  controles::MyTextBox* TextfieldsDesc5 = nullptr;  // payee name
  controles::MyTextBox* TextfieldsDesc8 = nullptr;  // account name

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  std::function<ClaseForm*()> controlador_;
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 15> adaptadores_;
  QGridLayout* rejillaOrigen_ = nullptr;
  std::vector<int> cajasAConsultar_{5, 7, 8};
};

}  // namespace Glob_QMB
