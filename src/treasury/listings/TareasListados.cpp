#include "treasury/listings/TareasListados.h"

#include "forms/RegistroVentanas.h"
#include "treasury/listings/frmFiltroProveedores.h"

namespace TareasListados {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroProveedores"),
                              [](QWidget* padre) { return new frmFiltroProveedores(padre); });
  for (const auto& [nombre, tipo] : {std::pair{"frmFiltroBeneficiarios", "B"}, {"frmFiltroCesionarios", "C"},
                                     {"frmFiltroEmbargos", "E"}}) {
    const QString t = QString::fromLatin1(tipo);
    RegistroVentanas::Registrar(QString::fromLatin1(nombre),
                                [t](QWidget* padre) { return new frmFiltroBeneficiarios(t, padre); });
  }
}

}  // namespace TareasListados
