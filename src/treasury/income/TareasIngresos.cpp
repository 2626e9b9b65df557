/*
 * Enters the income windows and their line dialogs in RegistroVentanas, each under a text name
 * with a function that creates it. Other code can then open a window by name without including its
 * class. Two dialogs register themselves through their own static method, and the rest are given a
 * creating function here.
 */
#include "treasury/income/TareasIngresos.h"

#include "forms/RegistroVentanas.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/frmIngresosRecClrItems.h"
#include "treasury/income/frmDINCancelacionesClearing.h"
#include "treasury/income/frmIngresosDINClearing.h"
#include "treasury/income/frmIngresosRecaudacionClearing.h"
#include "treasury/common/frmFiltroDepositos.h"
#include "treasury/income/FrmFiltroListadoDepositos.h"
#include "treasury/income/frmOrigenes_IngresoItems.h"
#include "treasury/income/frmOrigenes_de_IngresoClearing.h"
#include "treasury/income/frmOrigenes_de_ingresoModifImporteClearing.h"
#include "treasury/income/frmRetenciones.h"
#include "treasury/income/frmRetencionesItems.h"

namespace TareasIngresos {

// Registering builds no window in the entries written here: each lambda runs when its name is
// asked for and returns a new window with the given parent. The name is plain text that the
// compiler does not compare with the class, so a renamed window needs its callers' text changed
// too.
void RegistrarVentanas() {
  // The line dialogs first: the windows take them as their detail windows.
  FrmIngresosRecaudacionItems::Registrar();
  // VentanaIngresos looks this name up while it sets its variables and leaves its clearing list
  // without a line dialog when the name is not found. It must therefore be registered before an
  // income window is opened.
  frmIngresosRecClrItems::Registrar();
  // The parent is passed on to the constructor, so with a parent given, Qt's ownership deletes the
  // window together with it.
  RegistroVentanas::Registrar(QStringLiteral("frmIngresosDINClearing"),
                              [](QWidget* padre) { return new frmIngresosDINClearing(padre); });
  // The DIN of a cancellation, opened only by the cancellations' DIN button.
  RegistroVentanas::Registrar(QStringLiteral("frmDINCancelacionesClearing"),
                              [](QWidget* padre) { return new frmDINCancelacionesClearing(padre); });
  // The clearing window of collected income, which has its own class and name beside the DIN one
  // above.
  RegistroVentanas::Registrar(QStringLiteral("frmIngresosRecaudacionClearing"),
                              [](QWidget* padre) { return new frmIngresosRecaudacionClearing(padre); });
  // Deposits of collected income (task 165), their picker and amount
  // editor, and the deposit lookup's filter.
  RegistroVentanas::Registrar(QStringLiteral("frmOrigenes_IngresoItems"),
                              [](QWidget* padre) { return new frmOrigenes_IngresoItems(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmOrigenes_de_ingresoModifImporteClearing"),
                              [](QWidget* padre) { return new frmOrigenes_de_ingresoModifImporteClearing(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmOrigenes_de_IngresoClearing"),
                              [](QWidget* padre) { return new frmOrigenes_de_IngresoClearing(padre); });
  // Deposits of retention and transfer vouchers (tasks 175 and 178) and
  // their picker.
  RegistroVentanas::Registrar(QStringLiteral("frmRetencionesItems"),
                              [](QWidget* padre) { return new frmRetencionesItems(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmRetenciones"),
                              [](QWidget* padre) { return new frmRetenciones(padre); });
  // The filter windows are entered like the document windows, with the same kind of creating
  // function.
  RegistroVentanas::Registrar(QStringLiteral("FrmFiltroListadoDepositos"),
                              [](QWidget* padre) { return new FrmFiltroListadoDepositos(padre); });
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroDepositos"),
                              [](QWidget* padre) { return new frmFiltroDepositos(padre); });
}

}  // namespace TareasIngresos
