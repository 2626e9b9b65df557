#pragma once
// The invocation module. Openers run a task window through a fresh form
// controller, for a menu task or for the lookup (F3) of a data-entry window:
// each one fills the controller, runs the window with EjecutarABM, reads
// back what it needs and releases the controller; the windows are taken
// from RegistroVentanas by name, and one not built yet shows message 139
// and the opener answers as for a cancelled window. Pick lists open a table
// or join in the shared selection window, some of them after a filter
// window, and give the chosen row back as values; filter windows run
// modally. The lookups behind the consult key (F3) of the account,
// dependency and classifier fields each run a tree window through a form
// controller of their own and give back what the user accepted, or "" when
// he did not.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;
class VentanaABM;
class VentanaFiltro;
class frmCtasContables;

namespace plataforma {
class Conexion;
}

namespace Func_NalvoInvocaciones {

// ---------------------------------------------------------------------------
// Openers of task windows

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
// The window works on the auxiliary connection, apart from the caller's.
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


// ---------------------------------------------------------------------------
// Generic pick lists

// One row of `tablas` (FROM text, already owner-qualified) with the column
// expressions `campos` (1 to 6), shown with `titulos` and `anchos`
// (characters). Returns the chosen row's value of column `indiceRetorno`
// and sets `acepto`; nothing chosen gives `valorDefecto` and `acepto`
// false. A bad number of columns shows nothing, returns the empty text and
// leaves `acepto`. `condicion` and `ejercicio` (0: none) restrict the rows.
QString SeleccionarDeTabla(const QString& nomLogico, const QString& tablas, const QStringList& campos,
                           const QString& campoOrden, const std::vector<int>& anchos, const QStringList& titulos,
                           int indiceRetorno, const QString& valorDefecto, bool distinct, const QString& condicion,
                           int ejercicio, bool& acepto);
// The same with 1 to 8 columns; `fila` receives every value of the chosen
// row, in column order, and is left as it was when nothing is chosen. A bad
// number of columns gives `valorDefecto` and `acepto` false.
QString SeleccionarDeTablaConFila(const QString& nomLogico, const QString& tablas, const QStringList& campos,
                                  const QString& campoOrden, const std::vector<int>& anchos,
                                  const QStringList& titulos, int indiceRetorno, const QString& valorDefecto,
                                  bool distinct, const QString& condicion, int ejercicio, QStringList& fila,
                                  bool& acepto);

// ---------------------------------------------------------------------------
// Modal filter windows

// Shows the window modally; when it is left without Aceptar its rows are
// put back as they were. The caller reads AceptoForm and the condition.
void MostrarFiltroModal(VentanaFiltro& frm);
// The WHERE clause of the voucher-withdrawal query from its filter window,
// or "$$" when the filter was cancelled.
QString ArmarFiltroRetiroComprobantes(VentanaFiltro& frm);
// The bank-book report filters, preset to the working year for printing;
// `condicion` receives the preset.
void AbrirFiltroLibroBancos(VentanaFiltro& frm, QString& condicion);
void AbrirFiltroLibroBancosFechaDoc(VentanaFiltro& frm, QString& condicion);

// ---------------------------------------------------------------------------
// Filtered pick lists: the filter window narrows the rows, then one is
// chosen. The filter window's state is restored when it is cancelled; the
// codes passed by reference change only when a row is chosen.

// Origins of the supplier list: "VEK", "LUP", "TODOS", "QMB", "QMBEA",
// "QMB_DEVOL", "QMB_REGUL", "QMB_REGUL_EX". The supplier filter's condition
// has its category column qualified (`descripcion` is the category's).
QString ConsultaProveedores(const QString& origen, int ejercicio, const QString& condicionFiltro);
void SeleccionarProveedor(VentanaFiltro& frmFiltro, const QString& idTarea, int& codProv, const QString& origen,
                          const QString& condicionesPrevias);
void SeleccionarDepositoGarantia(VentanaFiltro& frmFiltro, const QString& idTarea, QString& codigo,
                                 const QString& sistema);
// `tipo` "B" beneficiaries, "C" assignees, "E" garnishments. With
// `soloCondicion` the accepted filter's condition goes to `condicion` and
// no list is shown. False when the filter window was cancelled.
bool SeleccionarBeneficiarioCesionarioEmbargo(VentanaFiltro& frmFiltro, const QString& tipo, int& codigo,
                                              const QString& condicionesPrevias, bool soloCondicion,
                                              QString& condicion);
// The chosen statement's number, 0 when none.
int SeleccionarResumenBancario(VentanaFiltro& frmFiltro, const QString& idTarea, const QString& condiciones);

// ---------------------------------------------------------------------------
// Fixed pick lists. Codes are 0 and texts empty when nothing is chosen.

int SeleccionarProveedorInterno(const QString& titulo);
int SeleccionarBeneficiarioDeProveedor(const QString& codProv, const QString& titulo);
int SeleccionarBeneficiarioPorProveedor(const QString& titulo);
// `nombre` receives the chosen beneficiary's name.
int SeleccionarBeneficiario(QString& nombre, const QString& titulo);
QString SeleccionarDocumentoConfigCheques();
QString SeleccionarAnioPresupuesto(const QString& tabla);
// The enabled beneficiaries of a supplier ("BENEFICIARIOS", owner code the
// supplier) or assignees of a beneficiary ("CESIONARIOS"), locked without
// waiting on the main connection before they are listed; the locks stay
// until the caller's COMMIT or ROLLBACK. 0 (after message 59 when another
// user holds them) when nothing is chosen.
int AbrirPrioridades(const QString& tipo, const QString& tablaFisica, int codigo);

// ---------------------------------------------------------------------------
// Tree lookups (Func_NalvoInvocacionesArboles.cpp)

// An account without sub-accounts of the working year's chart (only those
// under `prefijo`, or only the physical bank accounts and their
// ancestors): "<account> - <name>", or "". The window stays loaded with
// its tree, which the next call reuses when it asks for the same tree.
QString SeleccionarCuentaContable(frmCtasContables* frm, const QString& sCadena, const QString& prefijo = {},
                                  bool soloBancarias = false);
// A bank or transit account drawn black (see CargarArbolCuentasBancarias):
// "<account> - <name>", or "". The window is unloaded afterwards.
QString SeleccionarCuentaBancariaEnArbol(frmCtasContables* frm, const QString& sCadena, const QString& prefijo,
                                         bool conTransitorias, bool soloTransitorias, int filtroMoneda,
                                         const QString& moneda);

// The code of the dependency (or jurisdiction) accepted in the tree of
// dependencies, only those of `jurisdiccion` when given (an empty code
// lists none); "" when none was accepted.
// `FormOrigen`, when given and an OrigenSeleccionNodo, has the last word
// on the node, asked with `ausNombreTarea`.
QString SeleccionarDependencia(const std::optional<QString>& jurisdiccion, const QString& sCadena,
                               const QString& ausNombreTarea, QWidget* FormOrigen = nullptr);

// The jurisdictions in force in the working year that have a programme
// structure in it or cannot be chosen themselves, in the jurisdictions
// window `form` (a tree run checked against the task "JURISDICCIONES").
// The code (10 characters); `texto` receives the whole node text.
QString SeleccionarJurisdiccion(QWidget* formOrigen, VentanaABM* form, const QString& valor, QString& texto,
                                bool EnArbol = true, bool SoloVigentes = false);
// A budget resource of `anioPresup` (only of the `tipos` given) in the
// budget-resources window; its node text. Message 249 and "" when the year
// has none.
// The window's budget-year list (a QComboBox named ComboPresu) is filled and
// stands on `anioPresup` before the window shows.
QString SeleccionarRecursoPorRubro(VentanaABM* form, const QString& idTarea, const QString& valor,
                                   bool EnSeleccion, int anioPresup, const QStringList& tipos = {});
// The budget resources of `anioPresup` with their origin and economic
// character (0 when an item has none) and their amounts, the rows that
// window shows; in code order when read with the order
// "tipo,clase,concepto,subconcepto".
QString ConsultaRecursosPorRubro(int anioPresup, const QStringList& tipos = {});
// The 2-character origin code, and its denomination.
QString SeleccionarRecursoOrigen(VentanaABM* form, const QString& valor, QString& denominacion);
// The 7-character economic-character code, and its denomination.
QString SeleccionarRecursoCaracterEconomico(VentanaABM* form, const QString& valor, QString& denominacion);

}  // namespace Func_NalvoInvocaciones
