#include "treasury/cashplan/TareasCaja.h"

#include "forms/RegistroVentanas.h"
#include "treasury/cashplan/frmFiltroDepGarantia.h"

namespace TareasCaja {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroDepGarantia"),
                              [](QWidget* padre) { return new frmFiltroDepGarantia(padre); });
}

}  // namespace TareasCaja
