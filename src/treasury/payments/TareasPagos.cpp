/*
 * Ties three window names to functions that build the windows, so that a caller holding just the
 * name can open one.
 */
#include "treasury/payments/TareasPagos.h"

#include "forms/RegistroVentanas.h"
#include "treasury/payments/frmCancelOrdenPago.h"
#include "treasury/payments/frmComprOrdenPagoItems.h"
#include "treasury/payments/frmImporteDeudaInterna.h"

namespace TareasPagos {

void RegistrarVentanas() {
  // Nothing is built here: each lambda creates a new window, under the parent it is given, when it
  // is called.
  RegistroVentanas::Registrar(QStringLiteral("frmCancelOrdenPago"),
                              [](QWidget* padre) { return new frmCancelOrdenPago(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmComprOrdenPagoItems"),
                              [](QWidget* padre) { return new frmComprOrdenPagoItems(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmImporteDeudaInterna"),
                              [](QWidget* padre) { return new frmImporteDeudaInterna(padre); });
}

}  // namespace TareasPagos
