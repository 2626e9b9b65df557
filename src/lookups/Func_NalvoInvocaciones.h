#pragma once
// The pick lists that the task windows open (a table or join in the shared
// selection window, some of them after a filter window) and the modal run
// of the filter windows. Each list gives the chosen row back as values.
// Also the lookups behind the consult key (F3) of the account, dependency
// and classifier fields: each runs a tree window through a form controller
// of its own and gives back what the user accepted, or "" when he did not.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;
class VentanaABM;
class VentanaFiltro;
class frmCtasContables;

namespace Func_NalvoInvocaciones {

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
QString SeleccionarRecursoPorRubro(VentanaABM* form, const QString& idTarea, const QString& valor,
                                   bool EnSeleccion, int anioPresup, const QStringList& tipos = {});
// The 2-character origin code, and its denomination.
QString SeleccionarRecursoOrigen(VentanaABM* form, const QString& valor, QString& denominacion);
// The 7-character economic-character code, and its denomination.
QString SeleccionarRecursoCaracterEconomico(VentanaABM* form, const QString& valor, QString& denominacion);

}  // namespace Func_NalvoInvocaciones
