#include "treasury/masterdata/TareasMaestros.h"

#include "forms/RegistroVentanas.h"
#include "treasury/masterdata/frmCalendContable.h"
#include "treasury/masterdata/frmParametricas.h"

namespace TareasMaestros {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmParametricas"),
                              [](QWidget* padre) { return new frmParametricas(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmCalendContable"),
                              [](QWidget* padre) { return new frmCalendContable(padre); });
}

}  // namespace TareasMaestros
