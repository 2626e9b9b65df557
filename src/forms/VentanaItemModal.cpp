/*
 * Runs an item editor as a modal window. MostrarModal raises activacionPendiente_ around the modal
 * run, showEvent calls Form_Activate for the showing itself, and event calls it for an activation
 * only while that flag is down.
 */
#include "forms/VentanaItemModal.h"

#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEvent>
#include <QShowEvent>

void VentanaItemModal::MostrarModal() {
  Func_NalvoGeneral::CentrarForm(*this);
  activacionPendiente_ = true;
  mostrando_ = true;
  plataforma::interaccion().ejecutarModal(*this);
  mostrando_ = false;
  activacionPendiente_ = false;
}

void VentanaItemModal::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  Form_Activate();
}

bool VentanaItemModal::event(QEvent* evento) {
  const bool r = VentanaABM::event(evento);
  // The base class handles the event first, so Form_Activate runs on an activation already
  // processed.
  if (evento->type() == QEvent::WindowActivate && !activacionPendiente_) Form_Activate();
  return r;
}

void VentanaItemModal::closeEvent(QCloseEvent* evento) {
  QAbstractButton* cerrar = boton(BotonEstandar::CmdCerrar);
  if (isVisible() && cerrar && !cerrar->isEnabled()) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}
