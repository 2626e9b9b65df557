#include "treasury/masterdata/TareasMaestros.h"

#include "access/Despachador.h"
#include "treasury/masterdata/frmCalendContable.h"
#include "treasury/masterdata/frmParametricas.h"

namespace TareasMaestros {

void RegistrarEnDespachador() {
  // Only the code tables the schema already holds: the others keep the
  // dispatcher's answer for a task that is not there yet.
  for (int codigo : {156})
    Despachador::Registrar(codigo, [](const Despachador::Pedido& p) { AbrirTablaParametrica(p.titulo, p.tabla, p.tarea); });
  Despachador::Registrar(144, [](const Despachador::Pedido&) { AbrirCalendarioContable(); });
}

}  // namespace TareasMaestros
