#pragma once
// The payee windows (beneficiaries, assignees, garnishments, their bank
// accounts and the bank branches) that the
// openers of the lower layers run by name.

namespace TareasBeneficiarios {

void RegistrarVentanas();

}  // namespace TareasBeneficiarios
