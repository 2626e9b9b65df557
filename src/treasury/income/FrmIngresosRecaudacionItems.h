#pragma once
// One resource line of an income document (a row of Recursos_Percibidos)
// added, modified, copied or shown. The document's window opens it for one
// line; the dialog writes the line into the open transaction of the main
// connection without committing, re-reads the master's document after each
// line added, and stays open for the next line while adding. It never
// deletes a line: the income windows do.

#include "treasury/income/DialogoLineaIngreso.h"

#include <QMap>
#include <memory>

class QComboBox;
class QLabel;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class FrmIngresosRecaudacionItems : public DialogoLineaIngreso {
  Q_OBJECT

 public:
  explicit FrmIngresosRecaudacionItems(QWidget* padre = nullptr);
  ~FrmIngresosRecaudacionItems() override;

  // Registers the dialog under its name, so that launchers make it the
  // detail window of the income windows.
  static void Registrar();

  // Shows the dialog modally for one line and returns when it is hidden.
  // Tarea: INGRESOS, OTROS_INGRESOS or CANCELACION_ORDEN_PAGO; NroOrden 0
  // when adding; Tipo 0 budget, 1 off-budget; Tabla the owner-qualified
  // resource-line table; Operacion "A" add, "M" modify, "C" copy, "D" show;
  // TipoDocumento "RO" for a regularising document (clearing fixed to "SC").
  void ProcesaItem(const QString& Tarea, int Ejercicio, const QString& DocuTipo, long long DocuNro,
                   long long NroOrden, int Tipo, const QString& Tabla, const QString& Operacion,
                   const QString& TipoDocumento = {});

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void CargarControlesLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  void CmdGrabar_Click() override;

  // The controls by their index (the column of the line they show).
  controles::MyTextBox* Mtb(int i) const { return mtb_.value(i); }
  controles::ComboTextBox* Ctb(int i) const { return ctb_.value(i); }
  controles::numberBox* Nbx(int i) const { return i == 11 ? nbx11_ : nullptr; }
  QComboBox* Cbo(int i) const { return cbo_.value(i); }

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void Activar();
  void CargarCombosRecurso();
  void MostrarDatosItem();
  void InicializarItemNuevo();
  void GuardarDatosCopia();
  void RestaurarDatosCopia();
  void MostrarDescripcionRecurso(bool Reconstruir);
  long long ProximoNroOrden();
  QString MainQuery() const;
  void Consultar() override;
  QString TipoRec() const;

  QMap<int, controles::MyTextBox*> mtb_;
  QMap<int, controles::ComboTextBox*> ctb_;
  QMap<int, QComboBox*> cbo_;
  QMap<int, QLabel*> lblLabels_;
  controles::numberBox* nbx11_ = nullptr;
  std::unique_ptr<controles::AdaptadorComboBox> adaptador12_;

  // The call's arguments.
  QString Tarea_;
  int Ejercicio_ = 0;
  QString DocuTipo_;
  long long DocuNro_ = 0;
  long long NroOrden_ = 0;
  int Tipo_ = 0;
  QString Tabla_;
  QString Operacion_;
  QString TipoDocumento_;
  // The line being copied, kept across the blanking of adding.
  struct Copia {
    QString partes[4];
    QString codigo;
    QString formaDePago;
    QString clearing;
  } copia_;
};
