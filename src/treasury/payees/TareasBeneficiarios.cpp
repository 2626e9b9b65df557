/*
 * Ties six window names to small factories, each building its window under the parent it is given,
 * so that code in lower layers can open one by name without including its header.
 * RegistrarVentanas has to run before the first of them is asked for.
 */
#include "treasury/payees/TareasBeneficiarios.h"

#include "forms/RegistroVentanas.h"
#include "treasury/payees/frmBCECtasBancarias.h"
#include "treasury/payees/frmBCEItems.h"
#include "treasury/payees/frmBeneficiarios.h"
#include "treasury/payees/frmCesionarios.h"
#include "treasury/payees/frmEmbargos.h"
#include "treasury/payees/frmSucBancarias.h"

namespace TareasBeneficiarios {

void RegistrarVentanas() {
  // The string is the key of the registry, so it has to match, letter for letter, the name the
  // openers use.
  RegistroVentanas::Registrar(QStringLiteral("frmBeneficiarios"),
                              [](QWidget* padre) { return new frmBeneficiarios(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmCesionarios"), [](QWidget* padre) { return new frmCesionarios(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmEmbargos"), [](QWidget* padre) { return new frmEmbargos(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmBCECtasBancarias"),
                              [](QWidget* padre) { return new frmBCECtasBancarias(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmBCEItems"), [](QWidget* padre) { return new frmBCEItems(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmSucBancarias"),
                              [](QWidget* padre) { return new frmSucBancarias(padre); });
}

}  // namespace TareasBeneficiarios
