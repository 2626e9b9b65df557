/*
 * Registers three window names, each with a function that builds the window for a given parent.
 * The voucher editor is registered twice, and the true passed under frmAnulComprREIM selects its
 * annulment mode.
 */
#include "treasury/retentions/TareasRetenciones.h"

#include "forms/RegistroVentanas.h"
#include "treasury/retentions/frmComprREIM.h"
#include "treasury/retentions/frmREIM.h"

namespace TareasRetenciones {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmREIM"), [](QWidget* padre) { return new frmREIM(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmComprREIM"), [](QWidget* padre) { return new frmComprREIM(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmAnulComprREIM"),
                              [](QWidget* padre) { return new frmComprREIM(padre, true); });
}

}  // namespace TareasRetenciones
