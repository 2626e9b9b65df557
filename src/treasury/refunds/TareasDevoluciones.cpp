#include "treasury/refunds/TareasDevoluciones.h"

#include "forms/RegistroVentanas.h"
#include "treasury/refunds/FrmCancelOrdenDevol.h"
#include "treasury/refunds/frmAnulacionDeComprobante.h"
#include "treasury/refunds/frmImprimeRecibosDocuYVal.h"

namespace TareasDevoluciones {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmAnulacionDeComprobante"),
                              [](QWidget* padre) { return new frmAnulacionDeComprobante(padre); });
  RegistroVentanas::Registrar(QStringLiteral("FrmCancelOrdenDevol"),
                              [](QWidget* padre) { return new FrmCancelOrdenDevol(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmImprimeRecibosDocuYVal"),
                              [](QWidget* padre) { return new frmImprimeRecibosDocuYVal(padre); });
}

}  // namespace TareasDevoluciones
