/*
 * Registers a factory under the window's name, so that a caller can create the window knowing only
 * that string.
 */
#include "treasury/cheques/TareasCheques.h"

#include "forms/RegistroVentanas.h"
#include "treasury/cheques/frmConfigCheques.h"

namespace TareasCheques {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmConfigCheques"),
                              [](QWidget* padre) { return new frmConfigCheques(padre); });
}

}  // namespace TareasCheques
