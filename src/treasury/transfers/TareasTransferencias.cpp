/*
 * Enters six windows in the registry, pairing a text key with a lambda that builds the window on
 * the parent it receives. Registering creates no window: that happens when a lambda is called.
 */
#include "treasury/transfers/TareasTransferencias.h"

#include "forms/RegistroVentanas.h"
#include "treasury/transfers/frmConfigCodExport.h"
#include "treasury/transfers/frmExpCabeceras.h"
#include "treasury/transfers/frmFiltroOTB.h"
#include "treasury/transfers/frmOrdenesBancarias.h"
#include "treasury/transfers/frmTransfBancarias.h"
#include "treasury/transfers/frmfiltroTransfBancarias.h"

namespace TareasTransferencias {

// The keys repeat the class names letter for letter, down to the small f of
// frmfiltroTransfBancarias. They are plain texts the compiler does not compare with the classes,
// so renaming a class leaves its key as it was.
void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroOTB"), [](QWidget* padre) { return new frmFiltroOTB(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmOrdenesBancarias"),
                              [](QWidget* padre) { return new frmOrdenesBancarias(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmConfigCodExport"),
                              [](QWidget* padre) { return new frmConfigCodExport(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmExpCabeceras"),
                              [](QWidget* padre) { return new frmExpCabeceras(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmTransfBancarias"),
                              [](QWidget* padre) { return new frmTransfBancarias(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmfiltroTransfBancarias"),
                              [](QWidget* padre) { return new frmfiltroTransfBancarias(padre); });
}

}  // namespace TareasTransferencias
