#include "access/PasosAcceso.h"

#include "access/CambioContrasenia.h"
#include "access/FyG_NalvoDov.h"
#include "access/frmInicio.h"
#include "platform/Formularios.h"
#include "startup/NalvoMain.h"

#include <QPointer>

namespace Acceso {

namespace {
// Not owned by a static: the window must go before the application does.
QPointer<frmInicio>& ventana() {
  static QPointer<frmInicio> v;
  return v;
}

// Built ahead, while the connections open, and not yet shown.
QPointer<frmInicio>& preparada() {
  static QPointer<frmInicio> v;
  return v;
}

void descartarVentanaPrincipal() { delete preparada().data(); }

void prepararVentanaPrincipal() {
  descartarVentanaPrincipal();
  preparada() = new frmInicio();
  // One of the program's windows (messages, logs) only once it loads.
  plataforma::retirarFormulario(*preparada());
}

// The window shows itself while it loads; when the load fails the program ends.
bool mostrarVentanaPrincipal() {
  delete ventana().data();
  frmInicio* v = preparada().data();
  preparada() = nullptr;
  if (!v) v = new frmInicio();
  v->setAttribute(Qt::WA_DeleteOnClose);
  if (!v->Cargar()) {
    delete v;
    return false;
  }
  ventana() = v;
  return true;
}
}  // namespace

void RegistrarPasosInicio() {
  NalvoMain::PasosAcceso pasos;
  pasos.ValidarUsuario = &FyG_NalvoDov::ValidarUsuario;
  pasos.CerrarAuditoriasPendientes = &FyG_NalvoDov::CerrarAuditoriasPendientes;
  pasos.ExisteOtraSesion = &FyG_NalvoDov::ExisteOtraSesion;
  pasos.PrepararVentanaPrincipal = &prepararVentanaPrincipal;
  pasos.MostrarVentanaPrincipal = &mostrarVentanaPrincipal;
  pasos.DescartarVentanaPrincipal = &descartarVentanaPrincipal;
  NalvoMain::RegistrarPasosAcceso(std::move(pasos));
  // This subsystem's own task behind its menu code.
  CambioContrasenia::RegistrarEnDespachador();
}

frmInicio* VentanaPrincipal() { return ventana().data(); }

}  // namespace Acceso
