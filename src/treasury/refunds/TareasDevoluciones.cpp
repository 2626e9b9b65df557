#include "treasury/refunds/TareasDevoluciones.h"

#include "forms/RegistroVentanas.h"
#include "treasury/refunds/frmAnulacionDeComprobante.h"

namespace TareasDevoluciones {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmAnulacionDeComprobante"),
                              [](QWidget* padre) { return new frmAnulacionDeComprobante(padre); });
}

}  // namespace TareasDevoluciones
