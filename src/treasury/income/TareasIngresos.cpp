#include "treasury/income/TareasIngresos.h"

#include "forms/RegistroVentanas.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/frmIngresosRecClrItems.h"
#include "treasury/income/frmIngresosDINClearing.h"
#include "treasury/income/frmIngresosRecaudacionClearing.h"

namespace TareasIngresos {

void RegistrarVentanas() {
  // The line dialogs first: the windows take them as their detail windows.
  FrmIngresosRecaudacionItems::Registrar();
  frmIngresosRecClrItems::Registrar();
  RegistroVentanas::Registrar(QStringLiteral("frmIngresosDINClearing"),
                              [](QWidget* padre) { return new frmIngresosDINClearing(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmIngresosRecaudacionClearing"),
                              [](QWidget* padre) { return new frmIngresosRecaudacionClearing(padre); });
}

}  // namespace TareasIngresos
