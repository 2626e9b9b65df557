#include "treasury/masterdata/TareasMaestros.h"

#include "access/Despachador.h"
#include "forms/RegistroVentanas.h"
#include "treasury/masterdata/frmCalendContable.h"
#include "treasury/masterdata/frmParametricas.h"

namespace TareasMaestros {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmParametricas"),
                              [](QWidget* padre) { return new frmParametricas(padre); });
  Despachador::Registrar(144, [](const Despachador::Pedido&) { AbrirCalendarioContable(); });
}

}  // namespace TareasMaestros
