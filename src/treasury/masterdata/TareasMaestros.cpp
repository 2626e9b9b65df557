/*
 * Fills two tables by name: RegistroVentanas gets a function that builds each window, and
 * Despachador gets one launcher that runs an action. Nothing is opened here; a window is built
 * only when its function is called, with the parent handed over at that moment. Code that opens a
 * window by name therefore needs this registration to have run first.
 */
#include "treasury/masterdata/TareasMaestros.h"

#include "access/Despachador.h"
#include "forms/RegistroVentanas.h"
#include "treasury/masterdata/frmCalendContable.h"
#include "treasury/masterdata/frmClasificadorRecursos.h"
#include "treasury/masterdata/frmEjerContable.h"
#include "treasury/masterdata/frmFiltroRedoDin.h"
#include "treasury/masterdata/frmFiltroingresosRedoDin.h"
#include "treasury/masterdata/frmJurisdicciones.h"
#include "treasury/masterdata/frmLUP_Cuentas.h"
#include "treasury/masterdata/frmParametricas.h"
#include "treasury/masterdata/frmRecursos.h"

namespace TareasMaestros {

// The names are the keys that openers ask for, so changing one here means changing it wherever it
// is requested. The launcher at the end ignores the request it receives.
void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmParametricas"),
                              [](QWidget* padre) { return new frmParametricas(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmCalendContable"),
                              [](QWidget* padre) { return new frmCalendContable(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmJurisdicciones"),
                              [](QWidget* padre) { return new frmJurisdicciones(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmEjerContable"),
                              [](QWidget* padre) { return new frmEjerContable(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmLUP_Cuentas"),
                              [](QWidget* padre) { return new frmLUP_Cuentas(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroingresosRedoDin"),
                              [](QWidget* padre) { return new frmFiltroingresosRedoDin(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroRedoDin"),
                              [](QWidget* padre) { return new frmFiltroRedoDin(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmRecursos"), [](QWidget* padre) { return new frmRecursos(padre); });
  // This name and the next share one class. The enum value given here is fixed for the window's
  // life and selects its object name, tree loader and report.
  RegistroVentanas::Registrar(QStringLiteral("frmRec_orig"), [](QWidget* padre) {
    return new frmClasificadorRecursos(frmClasificadorRecursos::Clasificador::Origen, padre);
  });
  RegistroVentanas::Registrar(QStringLiteral("frmRe_ca_ec"), [](QWidget* padre) {
    // The name and the enum value must stay paired: the constructor derives the window's object
    // name from the value, not from the name registered here.
    return new frmClasificadorRecursos(frmClasificadorRecursos::Clasificador::CaracterEconomico, padre);
  });
  // Jurisdictions keep their own connection: the window's commits stay apart
  // from whatever the main connection holds.
  Despachador::RegistrarLanzador(QStringLiteral("AbrirJurisdicciones"),
                                 [](const Despachador::Pedido&) { AbrirJurisdicciones(); });
}

}  // namespace TareasMaestros
