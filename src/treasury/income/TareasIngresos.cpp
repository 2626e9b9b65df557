#include "treasury/income/TareasIngresos.h"

#include "forms/RegistroVentanas.h"
#include "treasury/income/frmIngresosDINClearing.h"
#include "treasury/income/frmIngresosRecaudacionClearing.h"

namespace TareasIngresos {

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmIngresosDINClearing"),
                              [](QWidget* padre) { return new frmIngresosDINClearing(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmIngresosRecaudacionClearing"),
                              [](QWidget* padre) { return new frmIngresosRecaudacionClearing(padre); });
}

}  // namespace TareasIngresos
