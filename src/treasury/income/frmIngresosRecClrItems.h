#pragma once
// One clearing line of an income document (a row of qmb_clering_comp)
// added or modified: an amount received under one clearing code. The
// document's window sets the operation (EstadoABMOriginal) and opens it for
// one line; the dialog writes the line into the open transaction of the main
// connection without committing, re-reads the master's document after each
// save and, while adding, stays open for the next line. It never deletes a
// line: the income windows do.

#include "treasury/income/DialogoLineaIngreso.h"

#include <QMap>
#include <memory>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmIngresosRecClrItems : public DialogoLineaIngreso {
  Q_OBJECT

 public:
  explicit frmIngresosRecClrItems(QWidget* padre = nullptr);
  ~frmIngresosRecClrItems() override;

  static void Registrar();

  // The operation, set by the caller before ProcesaItem: 1 add, 2 modify.
  int EstadoABMOriginal = 0;

  // Shows the dialog modally for one line of the document whose nro_orden is
  // DocuNroIng and returns when it is hidden. To add, NroOrdenCle 0 and an
  // empty Clearing; to modify, the line's number and clearing code.
  // FormMaestro: the window that re-reads its document after each save.
  void ProcesaItem(int Ejercicio, const QString& DocuNroIng, long long NroOrdenCle, const QString& Clearing,
                   const QString& DocuTipo, const QString& DocuNro, VentanaABM* FormMaestro);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  void CmdGrabar_Click() override;

  controles::MyTextBox* Mtb(int i) const { return mtb_.value(i); }
  controles::ComboTextBox* Ctb(int i) const { return i == 3 ? ctb3_ : nullptr; }
  controles::numberBox* Nbx(int i) const { return i == 4 ? nbx4_ : nullptr; }
  QComboBox* Cbo(int i) const { return i == 5 ? cbo5_ : nullptr; }

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void CargarCombosClearing();
  void MostrarClaveClearing();
  void InicializarClearingNuevo();
  bool ValidarImporteClearing();
  QString MainQuery() const;
  void Consultar() override;
  void RefrescarMaestro();

  QMap<int, controles::MyTextBox*> mtb_;
  controles::ComboTextBox* ctb3_ = nullptr;
  controles::numberBox* nbx4_ = nullptr;
  QComboBox* cbo5_ = nullptr;
  std::unique_ptr<controles::AdaptadorComboBox> adaptador5_;

  int Ejercicio_ = 0;
  QString DocuNroIng_;
  QString NroOrdenCle_;
  QString Clearing_;
  QString DocuTipo_;
  QString DocuNro_;
};
