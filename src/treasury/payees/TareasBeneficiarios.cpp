#include "treasury/payees/TareasBeneficiarios.h"

#include "forms/RegistroVentanas.h"
#include "treasury/payees/frmBeneficiarios.h"
#include "treasury/payees/frmCesionarios.h"
#include "treasury/payees/frmEmbargos.h"

namespace TareasBeneficiarios {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmBeneficiarios"),
                              [](QWidget* padre) { return new frmBeneficiarios(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmCesionarios"), [](QWidget* padre) { return new frmCesionarios(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmEmbargos"), [](QWidget* padre) { return new frmEmbargos(padre); });
}

}  // namespace TareasBeneficiarios
