/*
 * Runs a line dialog around one controller per call: NuevoControlador creates and binds it,
 * DefinirCampos declares its columns, and EjecutarYLiberar shows the dialog and then drops it. A
 * subclass loads its data and controls between those steps. The base pointer cl borrows what
 * controlador_ owns, so it is usable from the first step to the end of the last, and code that may
 * run outside that span tests it for null.
 */
#include "treasury/income/DialogoLineaIngreso.h"

#include "controls/ItemCombo.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"

#include <QAbstractButton>

DialogoLineaIngreso::DialogoLineaIngreso(const QString& nombre, QWidget* padre) : VentanaABM(padre) {
  setObjectName(nombre);
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
}

DialogoLineaIngreso::~DialogoLineaIngreso() { cl = nullptr; }

void DialogoLineaIngreso::ArmarVentana(QWidget* datos) {
  ArmadoVentana::ArmarItem(*this, datos, ArmadoVentana::BotonesDeItem(*this), [this] { Consultar(); }, true);
  // Every key reaches the controller's key map first (Esc, F5...).
  setKeyPreview(true);
}

// The assignment destroys a controller left from an earlier call, so no reference returned here
// may be kept beyond its own call.
ClaseForm& DialogoLineaIngreso::NuevoControlador() {
  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->SetTipoDeClase(kFormABM);
  cl->setForm(this);
  cl->FormDetalle = this;
  cl->SetCodigoErrorAlCancelar(true);
  cl->pfbCargandoForm = true;
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  return *cl;
}

void DialogoLineaIngreso::DefinirCampos(std::span<const char* const> campos) {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  cl->pfiCantCamposTabla = int(campos.size());
  cl->ReDimArray(kArrayCampos, int(campos.size()), false);
  for (size_t i = 0; i < campos.size(); ++i) cl->SetItemArray(kArrayCampos, int(i), QString::fromLatin1(campos[i]));
}

void DialogoLineaIngreso::AgregarEstados(QComboBox& lista) {
  controles::agregarItemCombo(lista, QStringLiteral("Normal"), QStringLiteral("N"));
  controles::agregarItemCombo(lista, QStringLiteral("A confirmar"), QStringLiteral("A"));
  controles::agregarItemCombo(lista, QStringLiteral("Confirmado"), QStringLiteral("C"));
  controles::agregarItemCombo(lista, QStringLiteral("Anulado"), QStringLiteral("D"));
}

void DialogoLineaIngreso::EjecutarYLiberar() {
  Func_NalvoGeneral::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
  Func_NalvoGeneral::LiberarClaseForm(controlador_);
  // The controller was released on the line above; handlers that run later find null here and
  // return.
  cl = nullptr;
}

void DialogoLineaIngreso::SoloSalir() { boton(BotonEstandar::CmdCerrar)->setEnabled(true); }

// The argument is ignored. The dialog also hides when the controller is not editing, as in a
// detail view where there is nothing to cancel. Without a controller it answers false and leaves
// the window as it is.
std::optional<bool> DialogoLineaIngreso::CancelarDatosABMLocal(bool) {
  if (!cl) return false;
  const bool cancelado = Func_NalvoABM::CancelarDatosABM(*cl, false, false);
  if (cancelado || !cl->IsEditando()) hide();
  return cancelado;
}
