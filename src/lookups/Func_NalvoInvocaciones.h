#pragma once
// The invocation module: openers that run a task window through a fresh
// form controller, for a menu task or for the lookup (F3) of a data-entry
// window. Each one fills the controller, runs the window with EjecutarABM,
// reads back what it needs and releases the controller. The windows are
// taken from RegistroVentanas by name; one not built yet shows message 139
// and the opener answers as for a cancelled window.

#include <QString>

class QWidget;

namespace plataforma {
class Conexion;
}

namespace Func_NalvoInvocaciones {

// Maintenance of one parametric code table (`tabla`, without owner) under
// the task `tarea`, in frmParametricas on the auxiliary connection (or on
// `sesion`), apart from the caller's transaction.
void AbrirParametrica(const QString& titulo, const QString& tabla, const QString& tarea,
                      plataforma::Conexion* sesion = nullptr);

// The choice of a code of a parametric table from a data-entry window,
// written into `control` by its kind: a key-plus-description combo takes the
// code (and refreshes its rows, so codes added in the window appear), a text
// box or a label the description, a combo box the item of the code; other
// controls get nothing. Returns the chosen code, or when not accepted the
// control's current value (its code for a combo box). `acepto`, when given,
// says whether the user accepted. Read-only shows the window without its
// edit buttons on the main connection; otherwise it works on the auxiliary one.
QString SeleccionarParametrica(const QString& titulo, const QString& tabla, const QString& tarea, QWidget& control,
                               bool* acepto = nullptr, bool soloLectura = false);

// The same choice for a dialog that keeps the code and its description
// itself, in the window named `ventana`: returns the chosen code and writes
// its description; not accepted, returns `codigoActual` and leaves
// `descripcion` alone. A current code positions the window's grid on it.
QString ElegirCodigoParametrica(const QString& ventana, const QString& titulo, const QString& tabla,
                                const QString& tarea, const QString& codigoActual, QString& descripcion);

// The bank branches window named `ventana` (frmSucBancarias): `modo` 0 for
// maintenance from the menu, 2 for maintenance with the choice of a branch
// of `banco`. Afterwards `bancoElegido` and `sucursal` hold the window's
// chosen bank and branch (its properties "cbSal" and "codSucu"), whatever
// the outcome; an empty bank means nothing was chosen. The window receives
// the bank and branch in its properties "codBanco" and "codSucu".
void AbrirSucursalesBancarias(const QString& ventana, const QString& tarea, int modo, const QString& banco,
                              QString& bancoElegido, QString& sucursal);

// The master windows of beneficiaries, assignees and garnishments (the
// window named `ventana` on `tabla`), first showing the record of `codigo`
// for the tasks BENEFICIARIOS, CESIONARIOS and EMBARGOS, every row for any
// other task.
void AbrirBeneficiariosCesionariosEmbargos(const QString& ventana, const QString& titulo, const QString& tabla,
                                           const QString& tarea, long long codigo);

// The first query of a master window, as AbrirBeneficiariosCesionariosEmbargos runs it.
QString ConsultaMaestro(const QString& tabla, const QString& tarea, long long codigo);

// Puts these openers behind their menu codes in the task dispatcher.
void RegistrarEnDespachador();

}  // namespace Func_NalvoInvocaciones
