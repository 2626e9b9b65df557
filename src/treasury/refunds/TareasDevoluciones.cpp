#include "treasury/refunds/TareasDevoluciones.h"

#include "forms/RegistroVentanas.h"
#include "treasury/refunds/FrmCancelOrdenDevol.h"
#include "treasury/refunds/frmAnulacionDeComprobante.h"

namespace TareasDevoluciones {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmAnulacionDeComprobante"),
                              [](QWidget* padre) { return new frmAnulacionDeComprobante(padre); });
  RegistroVentanas::Registrar(QStringLiteral("FrmCancelOrdenDevol"),
                              [](QWidget* padre) { return new FrmCancelOrdenDevol(padre); });
}

}  // namespace TareasDevoluciones
