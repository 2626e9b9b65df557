/*
 * Fills a table of window names and factories, so that a window can be opened from a string
 * without its opener including the class header. Each factory builds its window only when it is
 * called, with the parent it is given.
 */
#include "treasury/refunds/TareasDevoluciones.h"

#include "forms/RegistroVentanas.h"
#include "treasury/refunds/FrmCancelOrdenDevol.h"
#include "treasury/refunds/frmAnulacionDeComprobante.h"
#include "treasury/refunds/frmFiltroRetiroComprob.h"
#include "treasury/refunds/frmImprimeRecibosDocuYVal.h"
#include "treasury/refunds/frmRetiroComprob.h"
#include "treasury/refunds/frmRetiroComprobItems.h"

namespace TareasDevoluciones {

// Must run before any of these names is looked up. The strings are not checked by the compiler, so
// renaming one means changing every place that opens the window by that name.
void RegistrarVentanas() {
  // The lambda captures nothing and keeps no instance: each call constructs a new window.
  RegistroVentanas::Registrar(QStringLiteral("frmAnulacionDeComprobante"),
                              [](QWidget* padre) { return new frmAnulacionDeComprobante(padre); });
  RegistroVentanas::Registrar(QStringLiteral("FrmCancelOrdenDevol"),
                              [](QWidget* padre) { return new FrmCancelOrdenDevol(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmImprimeRecibosDocuYVal"),
                              [](QWidget* padre) { return new frmImprimeRecibosDocuYVal(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmRetiroComprob"),
                              [](QWidget* padre) { return new frmRetiroComprob(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmRetiroComprobItems"),
                              [](QWidget* padre) { return new frmRetiroComprobItems(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroRetiroComprob"),
                              [](QWidget* padre) { return new frmFiltroRetiroComprob(padre); });
}

}  // namespace TareasDevoluciones
