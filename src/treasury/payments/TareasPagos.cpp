#include "treasury/payments/TareasPagos.h"

#include "forms/RegistroVentanas.h"
#include "treasury/payments/frmCancelOrdenPago.h"

namespace TareasPagos {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmCancelOrdenPago"),
                              [](QWidget* padre) { return new frmCancelOrdenPago(padre); });
}

}  // namespace TareasPagos
