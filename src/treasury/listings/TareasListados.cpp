/*
 * Ties the names of the listing filter windows to functions that build them, so that other code
 * can open a window knowing just its name. RegistrarVentanas is the way in and calls
 * RegistrarCancelaciones partway through for one group of listings. No window is built here: what
 * is handed over for a name is a small function that takes the parent and returns a new window.
 * The names are plain text, so the compiler does not notice when one stops matching the name a
 * caller asks for.
 */
#include "treasury/listings/TareasListados.h"

#include "forms/RegistroVentanas.h"
#include "treasury/listings/FrmFiltroResumenMovDiarios.h"
#include "treasury/listings/frmFiltroBalance.h"
#include "treasury/listings/frmFiltroBeneficiarios.h"
#include "treasury/listings/frmFiltroProveedores.h"
#include "treasury/listings/frmFiltroEgresosCancelaciones.h"
#include "treasury/listings/frmFiltroEgresosRetImpos.h"
#include "treasury/listings/frmFiltroOPCanceladas.h"
#include "treasury/listings/frmFiltroLibroBancos.h"
#include "treasury/listings/frmFiltroCompoSaldoCaja.h"
#include "treasury/listings/frmFiltroLibroCaja.h"
#include "treasury/listings/frmFiltroLibroMayor.h"
#include "treasury/listings/frmFiltroListadoResumenBancario.h"
#include "treasury/listings/frmFiltroListadoSaldosConciliacion.h"
#include "treasury/listings/frmFiltroSaldosQuimbalda.h"
#include "treasury/listings/frmFiltrosCheques.h"
#include "treasury/listings/frmfiltroTransfBanco.h"
#include "treasury/listings/frmPDCI.h"

namespace TareasListados {

namespace {

// The cancellation and retention listings.
void RegistrarCancelaciones() {
  // The name is written apart from the class, so renaming the class leaves the text as it was.
  // Change the text only together with the places that ask for it.
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroEgresosCancelaciones"),
                              [](QWidget* padre) { return new frmFiltroEgresosCancelaciones(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroOPCanceladas"),
                              [](QWidget* padre) { return new frmFiltroOPCanceladas(padre); });
  // This class has no header of its own name among the includes; it is declared in one of the
  // others. The same goes for frmFiltroCancelaciones and frmFiltroREIM below, so an include that
  // looks unused may still be needed.
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroODCanceladas"),
                              [](QWidget* padre) { return new frmFiltroODCanceladas(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroEgresosRetImpos"),
                              [](QWidget* padre) { return new frmFiltroEgresosRetImpos(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroCancelaciones"),
                              [](QWidget* padre) { return new frmFiltroCancelaciones(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroREIM"), [](QWidget* padre) { return new frmFiltroREIM(padre); });
  // The second "f" is lower case here, in the class and in the header, unlike the neighbouring
  // names; keep the spelling when copying this entry.
  RegistroVentanas::Registrar(QStringLiteral("frmfiltroTransfBanco"),
                              [](QWidget* padre) { return new frmfiltroTransfBanco(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroChequesEmitidos"),
                              [](QWidget* padre) { return new frmFiltroChequesEmitidos(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroChequesUsados"),
                              [](QWidget* padre) { return new frmFiltroChequesUsados(padre); });
}

}  // namespace

// Has to run before one of these names is asked for. The entries do not depend on each other, so
// their order here carries no meaning in this code.
void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroProveedores"),
                              [](QWidget* padre) { return new frmFiltroProveedores(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroBeneficiarios"),
                              [](QWidget* padre) { return new frmFiltroBeneficiarios(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroCesionarios"),
                              [](QWidget* padre) { return new frmFiltroCesionarios(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroEmbargos"),
                              [](QWidget* padre) { return new frmFiltroEmbargos(padre); });
  RegistrarCancelaciones();
  // One class serves two names. The maker receives just the parent, so the flag that tells the two
  // windows apart is fixed here: false for this name, true for frmFiltroLibroBancosFechaDoc.
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroLibroBancos"),
                              [](QWidget* padre) { return new frmFiltroLibroBancos(false, padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroLibroBancosFechaDoc"),
                              [](QWidget* padre) { return new frmFiltroLibroBancos(true, padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroListadoSaldosConciliacion"),
                              [](QWidget* padre) { return new frmFiltroListadoSaldosConciliacion(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroLibroCaja"),
                              [](QWidget* padre) { return new frmFiltroLibroCaja(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroSaldosQuimbalda"),
                              [](QWidget* padre) { return new frmFiltroSaldosQuimbalda(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmPDCI"), [](QWidget* padre) { return new frmPDCI(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroCompoSaldoCaja"),
                              [](QWidget* padre) { return new frmFiltroCompoSaldoCaja(padre); });
  // This name starts with a capital "F", unlike the others registered here, and equals the object
  // name the window gives itself.
  RegistroVentanas::Registrar(QStringLiteral("FrmFiltroResumenMovDiarios"),
                              [](QWidget* padre) { return new FrmFiltroResumenMovDiarios(padre); });
  // The balance window derives from the cash book's, registered above, but needs its own entry:
  // the other maker would build the plain cash book filter.
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroBalance"),
                              [](QWidget* padre) { return new frmFiltroBalance(padre); });
  // No task opens the general ledger: by name only.
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroLibroMayor"),
                              [](QWidget* padre) { return new frmFiltroLibroMayor(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroListadoResumenBancario"),
                              [](QWidget* padre) { return new frmFiltroListadoResumenBancario(padre); });
}

}  // namespace TareasListados
