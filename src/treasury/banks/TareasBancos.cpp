/*
 * Lets the treasury's launchers open the bank statement and reconciliation windows by name,
 * without depending on the window classes. RegistrarVentanas gives RegistroVentanas a name
 * together with a small function that builds the matching window for the parent it receives.
 * Registering builds no window: construction waits until one of those functions is called.
 */
#include "treasury/banks/TareasBancos.h"

#include "forms/RegistroVentanas.h"
#include "treasury/banks/FrmFiltroResumenBancario.h"
#include "treasury/banks/frmConciliaConfig.h"
#include "treasury/banks/frmConciliacionAutomatica.h"
#include "treasury/banks/frmConciliacionManual.h"
#include "treasury/banks/frmImpConcBanc.h"
#include "treasury/banks/frmOrdenRenumera.h"
#include "treasury/banks/frmResumenesBancariosItems.h"
#include "treasury/banks/frmResumenesBancarios.h"
#include "treasury/banks/frmTipoMovimientosConc.h"

namespace TareasBancos {

// The names are plain text, so the compiler cannot match them with the launchers: renaming an
// entry here means changing whatever opens the window under the old name. A further window needs
// its header included above and an entry of its own. The functions capture nothing, so they do not
// depend on anything local to this call.
void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmResumenesBancarios"),
                              [](QWidget* padre) { return new frmResumenesBancarios(padre); });
  RegistroVentanas::Registrar(QStringLiteral("FrmFiltroResumenBancario"),
                              [](QWidget* padre) { return new FrmFiltroResumenBancario(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmTipoMovimientosConc"),
                              [](QWidget* padre) { return new frmTipoMovimientosConc(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmConciliaConfig"),
                              [](QWidget* padre) { return new frmConciliaConfig(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmResumenesBancariosItems"),
                              [](QWidget* padre) { return new frmResumenesBancariosItems(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmConciliacionManual"),
                              [](QWidget* padre) { return new frmConciliacionManual(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmConciliacionAutomatica"),
                              [](QWidget* padre) { return new frmConciliacionAutomatica(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmImpConcBanc"),
                              [](QWidget* padre) { return new frmImpConcBanc(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmOrdenRenumera"),
                              [](QWidget* padre) { return new frmOrdenRenumera(padre); });
}

}  // namespace TareasBancos
