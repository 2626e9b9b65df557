#pragma once
// The statement of the guarantee-deposit pick list (SeleccionarDepositoGarantia):
// every deposit (alias P) meeting the filter's condition, with its currency
// and the state of its latest history row. Shared with the benchmark that
// measures the list.

#include <QString>

namespace Func_NalvoInvocaciones {

// `condicion` is the filter's (over P), empty for every deposit.
QString ConsultaDepositosGarantia(const QString& condicion);

}  // namespace Func_NalvoInvocaciones
