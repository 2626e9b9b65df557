/*
 * Reads and writes controls through the ControlEdicion interface, treating the two combo kinds
 * apart because their values have a code and a description. comboDeItems tells an adapted combo
 * box from the rest, and both SetValorControl and GetValorControl branch on it.
 * ActivarControlConsultar decides whether the controller or the window remembers the control to
 * look up.
 */
#include "forms/ValoresControles.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/VentanaABM.h"

#include <QComboBox>

namespace Func_NalvoGeneral {

using controles::ControlEdicion;

namespace {

// The platform combo box behind an adapter, or null for any other control.
const QComboBox* comboDeItems(const ControlEdicion& control) {
  if (!dynamic_cast<const controles::AdaptadorComboBox*>(&control)) return nullptr;
  return qobject_cast<const QComboBox*>(control.widget());
}

}  // namespace

bool SetValorControl(ControlEdicion* control, const QString& valor) {
  if (!control) return true;
  const QComboBox* combo = comboDeItems(*control);
  if (combo && combo->isEditable()) {
    MensajeErrorInterno(QStringLiteral("Error Interno en Func_NalvoGeneral.SetValorControl.ComboBox"));
    return false;
  }
  return control->setValor(valor);
}

QString GetValorControl(const ControlEdicion* control, const QString& formato) {
  if (!control) return {};
  const QComboBox* combo = comboDeItems(*control);
  const bool claveDescripcion = dynamic_cast<const controles::ComboTextBox*>(control) != nullptr;
  // Past this line a control that is not a ComboTextBox has a non-null `combo`, which the "A"
  // branch relies on.
  if (!combo && !claveDescripcion) return control->valor();
  if (formato == QLatin1String("F")) return control->valor();
  if (formato == QLatin1String("L")) return control->descripcion();
  if (formato == QLatin1String("A")) {
    if (claveDescripcion) return control->valor();
    // With no item selected there is no index to read, so the text on display is the answer.
    if (combo->currentIndex() < 0) return combo->currentText();
    return controles::textoItemCombo(*combo, combo->currentIndex());
  }
  return {};
}

bool GetDatoEnControlNulo(const ControlEdicion& control) { return control.esNulo(); }

void ActivarControlConsultar(ClaseForm& cl, QWidget* control, bool activar, bool enControlador) {
  // Taken before the call below so that the controller's record can be put back when the window is
  // the one to keep the control.
  const QPointer<QWidget> anterior = cl.pfControlConsultar;
  cl.DesHabControlAConsultar(control, activar);
  if (enControlador || !activar) return;
  cl.pfControlConsultar = anterior;
  if (VentanaABM* v = cl.Form()) v->ControlConsultar = control;
}

}  // namespace Func_NalvoGeneral
