#include "treasury/masterdata/TareasMaestros.h"

#include "access/Despachador.h"
#include "forms/RegistroVentanas.h"
#include "treasury/masterdata/frmCalendContable.h"
#include "treasury/masterdata/frmEjerContable.h"
#include "treasury/masterdata/frmJurisdicciones.h"
#include "treasury/masterdata/frmParametricas.h"

namespace TareasMaestros {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmParametricas"),
                              [](QWidget* padre) { return new frmParametricas(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmJurisdicciones"),
                              [](QWidget* padre) { return new frmJurisdicciones(padre); });
  Despachador::Registrar(144, [](const Despachador::Pedido&) { AbrirCalendarioContable(); });
  Despachador::RegistrarLanzador(QStringLiteral("AbrirModificacionEjercicio"),
                                 [](const Despachador::Pedido&) { AbrirModificacionEjercicio(); });
  Despachador::RegistrarLanzador(QStringLiteral("AbrirJurisdicciones"),
                                 [](const Despachador::Pedido&) { AbrirJurisdicciones(); });
}

}  // namespace TareasMaestros
