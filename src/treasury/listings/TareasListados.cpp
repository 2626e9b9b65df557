#include "treasury/listings/TareasListados.h"

#include "forms/RegistroVentanas.h"
#include "treasury/listings/frmFiltroBeneficiarios.h"
#include "treasury/listings/frmFiltroProveedores.h"

namespace TareasListados {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroProveedores"),
                              [](QWidget* padre) { return new frmFiltroProveedores(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroBeneficiarios"),
                              [](QWidget* padre) { return new frmFiltroBeneficiarios(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroCesionarios"),
                              [](QWidget* padre) { return new frmFiltroCesionarios(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroEmbargos"),
                              [](QWidget* padre) { return new frmFiltroEmbargos(padre); });
}

}  // namespace TareasListados
