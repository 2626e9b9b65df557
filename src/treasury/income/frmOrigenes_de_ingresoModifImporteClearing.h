#pragma once
// The amount editor of a deposit item: shows the clearing line with its
// income document and lowers its amount; the remainder goes back to the
// pending lines as a new line of the same document and clearing code
// (DepositosIngreso::ReducirItem, all or nothing). The row is locked while
// the editor is open; nothing is committed here.

#include "treasury/income/DialogoLineaIngreso.h"

#include <QDate>
#include <QMap>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmOrigenes_de_ingresoModifImporteClearing : public DialogoLineaIngreso {
  Q_OBJECT

 public:
  explicit frmOrigenes_de_ingresoModifImporteClearing(QWidget* padre = nullptr);
  ~frmOrigenes_de_ingresoModifImporteClearing() override;

  // 2: modification, the only mode the deposits window uses.
  long ModoEdicion = 2;

  // Shows the item (its own year, document order number, line number and
  // clearing code; the document's registration date, type and number) and
  // lets the user lower its amount. Returns when the editor was hidden.
  Q_INVOKABLE bool ProcesaItem(int Ejercicio, const QString& DocuNroIng, long long NroOrdenCle,
                               const QString& Clearing, const QDate& FechaRegistro, const QString& DocuTipo,
                               const QString& DocuNro, VentanaABM* FormMaestro = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int) override { return true; }
  void CmdGrabar_Click() override;

  controles::MyTextBox* Mtb(int i) const { return mtb_.value(i); }
  controles::numberBox* Nbx4 = nullptr;
  controles::DateTimeBox* Dtb5 = nullptr;
  QComboBox* Cbo6 = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  QMap<int, controles::MyTextBox*> mtb_;
  int ejercicio_ = 0;
  QString docuNroIng_, nroOrdenCle_, clearing_;
};
