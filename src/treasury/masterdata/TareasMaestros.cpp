#include "treasury/masterdata/TareasMaestros.h"

#include "access/Despachador.h"
#include "forms/RegistroVentanas.h"
#include "treasury/masterdata/frmCalendContable.h"
#include "treasury/masterdata/frmLUP_Cuentas.h"
#include "treasury/masterdata/frmParametricas.h"

namespace TareasMaestros {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmParametricas"),
                              [](QWidget* padre) { return new frmParametricas(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmLUP_Cuentas"),
                              [](QWidget* padre) { return new frmLUP_Cuentas(padre); });
  Despachador::Registrar(144, [](const Despachador::Pedido&) { AbrirCalendarioContable(); });
  Despachador::Registrar(187, [](const Despachador::Pedido&) { AbrirCuentasContables(); });
}

}  // namespace TareasMaestros
