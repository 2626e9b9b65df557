#pragma once
// The lookups behind the consult key (F3) of the account, dependency and
// classifier fields: each runs a tree window through a form controller of
// its own and gives back what the user accepted, or "" when he did not.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class VentanaABM;
class frmCtasContables;

namespace Func_NalvoInvocaciones {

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
