#include "treasury/transfers/TareasTransferencias.h"

#include "forms/RegistroVentanas.h"
#include "treasury/transfers/frmFiltroOTB.h"

namespace TareasTransferencias {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroOTB"), [](QWidget* padre) { return new frmFiltroOTB(padre); });
}

}  // namespace TareasTransferencias
