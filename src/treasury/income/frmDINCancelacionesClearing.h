#pragma once
// The internal-debt income document (DIN, income kind "D") of a payment-order
// or devolution cancellation. The cancellation's DIN button opens it through
// AbrirDinCancelacion after "SAVEPOINT DIN": the window shows the document
// of iNroDin and at once starts modifying it, or adding one when there is
// none (only showing it in ModoConsulta). Its resource and clearing lines
// must each add up to the debt; the save numbers the document from
// "QMB\DIN\<year>", registers it and hands the number back in iNroDin, and
// nothing is committed: the cancellation commits or undoes it with its own
// work. Cancelling goes back to "DIN".
//
// It is the other-income window with the cancellation's fields (no kind to
// choose, no document to regularise, no observations) and its own start,
// save, cancel and lookups.

#include "platform/Decimal.h"
#include "treasury/income/frmIngresosDINClearing.h"

#include <QVariant>

class QLabel;

class frmDINCancelacionesClearing : public frmIngresosDINClearing {
  Q_OBJECT
  // Set by the launcher before the window runs.
  Q_PROPERTY(QVariant iNroDin MEMBER iNroDin)
  Q_PROPERTY(QString dImporteDIN READ importeDIN WRITE AsignarImporteDIN)
  Q_PROPERTY(bool ModoConsulta MEMBER ModoConsulta)
  Q_PROPERTY(bool bDevolucion MEMBER bDevolucion)

 public:
  explicit frmDINCancelacionesClearing(QWidget* padre = nullptr);

  QVariant iNroDin;              // the document's number; null while there is none
  plataforma::Decimal dImporteDIN;  // the cancellation's internal debt
  bool ModoConsulta = false;     // showing only
  bool bDevolucion = false;      // lines not editable, no totals checks

  QString importeDIN() const { return dImporteDIN.aTexto(); }
  void AsignarImporteDIN(const QString& texto);

  controles::numberBox* Nbx18 = nullptr;  // "Total deuda:"

  // Whether the document can be saved as it stands: lines in the shown tab
  // (173) and, unless a devolution's, resource total equal to the debt
  // (451). Shows the message.
  bool ControlarItemsDin();

  void CmdAgregar_Click() override;
  void CmdModificar_Click() override;
  void CmdGrabar_Click() override;
  void CmdCancel_Click() override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdImprimir_Click() override;
  void CmdConsultar_Click() override;
  bool DatosValidosMaestroLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  void EntradaEnSeccion(int Seccion, bool MuestraCartel, bool LlamadoDesdeMaestro) override;
  using VentanaIngresos::EntradaEnSeccion;
  void HabilitarSeccion(int Seccion, bool Habilitar, bool DeshabilitarOtras = false, bool ConFoco = true) override;
  bool CumpleCondicionesSeleccionNodo(int&, QString&, const QString&) override { return true; }
  QString TareaLineas() const override { return QStringLiteral("CANCELACION_ORDEN_PAGO"); }
  void CargarControlesLocal() override;

 protected:
  void RegistrarControlesCabecera() override;
  void CargarCombos() override;
  void showEvent(QShowEvent* evento) override;

 private:
  // The load of the cancellation's document and the start of its edit.
  void Activar();
  // The line buttons while browsing or editing, narrowed for a devolution
  // or a consultation.
  void BotonesLineas(bool edicion);
  bool activado_ = false;
};
