/*
 * Shows one line of a document in a modal window and, when it is opened for correction, holds the
 * row and writes the change into the open transaction. Abrir builds a new controller, fills the
 * controls and stays in the modal call until the window hides, then releases the controller. The
 * edit itself begins in showEvent, which runs inside that call, and saving, cancelling or closing
 * ends it by hiding the window. The derived window gives the fields, the key condition and the
 * key's display.
 */
#include "treasury/cashplan/VentanaLineaCaja.h"

#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QShowEvent>

VentanaLineaCaja::VentanaLineaCaja(const QString& nombre, const QString& tabla, QWidget* padre)
    : VentanaABM(padre), tabla_(tabla) {
  setObjectName(nombre);
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  RecDatos = new QGroupBox(this);
  RecDatos->setObjectName(QStringLiteral("RecDatos"));
  rejilla_ = new QGridLayout(RecDatos);
  ArmadoVentana::ArmarItem(*this, RecDatos, ArmadoVentana::BotonesDeItem(*this), [] {}, true);
  setKeyPreview(true);
}

// The base class keeps cl as a plain pointer to what controlador_ owns, and members die before the
// base destructor runs, so the pointer is cleared first.
VentanaLineaCaja::~VentanaLineaCaja() { cl = nullptr; }

// Values the program itself puts in the fields are not user changes: cargando_ keeps them from
// restarting the document's edit timer.
void VentanaLineaCaja::Cambio() {
  if (cargando_) return;
  if (Maestro && Maestro->cl) Maestro->cl->ControlDeTimer();
}

void VentanaLineaCaja::SetVariablesABMLocal() {
  const QStringList campos = Campos();
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  cl->pfiCantCamposTabla = int(campos.size());
  cl->ReDimArray(kArrayCampos, int(campos.size()), false);
  for (int i = 0; i < campos.size(); ++i) cl->SetItemArray(kArrayCampos, i, campos.at(i));
}

std::optional<QString> VentanaLineaCaja::ClavePrimariaRegistroLocal() { return CondicionLinea(); }

void VentanaLineaCaja::Abrir(bool editable) {
  editable_ = editable;
  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->SetTipoDeClase(kFormABM);
  cl->setForm(this);
  cl->FormDetalle = this;
  cl->FormMaestro = Maestro;
  cl->pfbCargandoForm = true;
  cl->SetCodigoErrorAlCancelar(false);
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  cl->Version = 2;
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(tabla_);
  cl->pfsNomLogicoTabla = QStringLiteral("Items");
  SetVariablesABMLocal();
  cl->pfsQuery = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(cl->pfsNomFisicoTabla, CondicionLinea());
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, cl->pfsQuery);
  cl->setPfrecPrincipal(rs);
  CargarControlesLocal();
  ArmadoVentana::AbrirItem(*this, editable_, RecDatos);
  cargando_ = true;
  cl->VisualizarDatosViaControles();
  MostrarClaveItem();
  cargando_ = false;
  adjustSize();
  Func_NalvoGeneral::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
  Func_NalvoGeneral::LiberarClaseForm(controlador_);
  cl = nullptr;
}

void VentanaLineaCaja::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (!cl || !cl->pfbCargandoForm) return;
  // Abrir raises this flag once per opening, so a later show event does not start the edit again.
  cl->pfbCargandoForm = false;
  if (!editable_) {
    MostrarClaveItem();
    setWindowTitle(QStringLiteral("Detalle de ") + cl->pfsNomLogicoTabla);
    return;
  }
  if (!cl->IsEditando() && !cl->SetEstadoABM(kModificando, true, true)) {
    // Changed or held elsewhere: only leaving remains.
    boton(BotonEstandar::CmdCerrar)->setEnabled(true);
    RecDatos->setEnabled(false);
    return;
  }
  cl->RegistrarAuditoriaDetallada();
  cargando_ = true;
  MostrarClaveItem();
  cargando_ = false;
}

void VentanaLineaCaja::closeEvent(QCloseEvent* evento) {
  if (isVisible() && !boton(BotonEstandar::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  hide();
  // The close is refused even when the window goes: hiding already ends the modal call, and Abrir
  // still has to release the controller.
  evento->ignore();
}

void VentanaLineaCaja::CmdGrabar_Click() {
  // A line opened only to be seen, or one that could not be held, has nothing to write and just
  // closes. A failed validation or update below leaves the window open with the edit pending.
  if (!cl || !RecDatos->isEnabled() || !cl->IsModificando()) {
    hide();
    return;
  }
  if (!cl->ValidacionDeControles()) return;
  if (!Func_NalvoABM::ModificarDatosABM(*cl, false, true)) return;
  cl->GrabarAuditoriaDetallada(false);
  hide();
}

std::optional<bool> VentanaLineaCaja::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  // The line's edit is given up without a question; the window always goes.
  const bool cancelado = !cl->IsEditando() || Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, false);
  // A refused cancel keeps the window open only when MostrarCartel is true.
  if (cancelado || !MostrarCartel) hide();
  return cancelado;
}
