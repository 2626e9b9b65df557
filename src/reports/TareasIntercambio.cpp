/*
 * Ties the name "frmImpExpGral" to a factory that builds the window for the given parent.
 */
#include "reports/TareasIntercambio.h"

#include "forms/RegistroVentanas.h"
#include "reports/frmImpExpGral.h"

namespace TareasIntercambio {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmImpExpGral"), [](QWidget* padre) { return new frmImpExpGral(padre); });
}

}  // namespace TareasIntercambio
