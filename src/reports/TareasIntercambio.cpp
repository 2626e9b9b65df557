#include "reports/TareasIntercambio.h"

#include "forms/RegistroVentanas.h"
#include "platform/Interaccion.h"
#include "reports/frmImpExpGral.h"

namespace TareasIntercambio {

void AbrirExportacionBeneficiarios() {
  frmImpExpGral ventana;
  ventana.AplicarPresetsTarea(QStringLiteral("EXP_BENEF"));
  ventana.setWindowTitle(QStringLiteral("Exportación de Beneficiarios"));
  plataforma::interaccion().ejecutarModal(ventana);
}

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmImpExpGral"), [](QWidget* padre) { return new frmImpExpGral(padre); });
}

}  // namespace TareasIntercambio
