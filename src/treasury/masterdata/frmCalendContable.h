#pragma once
// The accounting calendar of the working fiscal year, one month at a time:
// the user adds the next month (extension months after December) and opens
// or closes single days. Every change waits in the open transaction until
// the user saves (COMMIT) or cancels (ROLLBACK). Blocked days are shown in
// their own colour and never change here.

#include "forms/VentanaABM.h"

#include <QDate>

class QLabel;

namespace controles {
class micalenctl;
}

class frmCalendContable : public VentanaABM {
  Q_OBJECT

 public:
  explicit frmCalendContable(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  // Inserts the days of month `mes` (1 to 12) into the fiscal year's
  // calendar: Saturdays and Sundays closed, the other days open. All of
  // them or, when the database refuses one, none (false).
  bool AgregarMesAlCalendario(int ejercicio, int mes);
  // The tags of the selected month's days, read again.
  void CargarDiasSegunMes();

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdGrabar_Click() override;
  void CmdCancel_Click();
  void CmdCerrar_Click();

  controles::micalenctl* Calendario;
  QLabel* LblBloqueado;

 protected:
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CargarMeses();
  void HabilitarBotonesEdicion(bool editando);
  bool CancelarEdicion();
  void DrawButton(int indice);
  void ClickDia(int indice, const QDate& fecha);
  void Form_Activate();
  int Ejercicio() const;

  QLabel* lblHabilitado_;
  QLabel* lblDeshabilitado_;
};
