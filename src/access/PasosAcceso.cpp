#include "access/PasosAcceso.h"

#include "access/FyG_NalvoDov.h"
#include "access/frmInicio.h"
#include "startup/NalvoMain.h"

#include <memory>

namespace Acceso {

namespace {
std::unique_ptr<frmInicio>& ventana() {
  static std::unique_ptr<frmInicio> v;
  return v;
}

bool mostrarVentanaPrincipal() {
  ventana() = std::make_unique<frmInicio>();
  ventana()->show();
  return true;
}
}  // namespace

void RegistrarPasosInicio() {
  NalvoMain::PasosAcceso pasos;
  pasos.ValidarUsuario = &FyG_NalvoDov::ValidarUsuario;
  pasos.CerrarAuditoriasPendientes = &FyG_NalvoDov::CerrarAuditoriasPendientes;
  pasos.ExisteOtraSesion = &FyG_NalvoDov::ExisteOtraSesion;
  pasos.MostrarVentanaPrincipal = &mostrarVentanaPrincipal;
  NalvoMain::RegistrarPasosAcceso(std::move(pasos));
}

frmInicio* VentanaPrincipal() { return ventana().get(); }

}  // namespace Acceso
