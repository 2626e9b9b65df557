#pragma once
// The rules of the chart-of-accounts windows that do not depend on a
// window: which operation an account's node allows by the treasury's
// prefixes, the bank that still lacks its account, what a delete removes
// with the account, and the code proposed for a new account.

#include <QString>
#include <optional>

namespace ReglasPlanCuentas {

// The first five digits of a code.
inline QString Prefijo(const QString& cuenta) { return cuenta.left(5); }
// The nine-digit rubro codes of the banks, never removed with their last account.
bool EsRubroDeBanco(const QString& cuenta);

struct BotonesNodo {
  bool agregar = false;  // before the movement check
  bool modificar = false;
  bool borrar = false;
};
// What the selected node allows; no node allows nothing.
BotonesNodo BotonesSegunNodo(const QString& cuenta, int hijos, bool hayNodo = true);

// Saving an add is refused while the account just added is a
// non-physical level-6 account of a bank prefix: a bank without accounts.
bool FaltaCuentaBancaria(const QString& cuenta, const QString& tag);

// What a delete of a leaf removes with it.
struct NodoABorrar {
  QString cuenta;
  QString padre;
  QString tagPadre;     // the parent's cta_fisica
  int hijosDelPadre = 0;
};
struct PlanBorrado {
  bool borrarPadre = false;     // the emptied non-physical parent goes too (asked first)
  bool mostrarAbuelo = false;   // the node shown afterwards is the grandparent
  bool desmarcarPadre = false;  // the parent stays without children: it takes entries again
};
PlanBorrado PlanDeBorrado(const NodoABorrar& nodo);
// The statements of the delete, all or none in one text.
QString SentenciasBorrado(const QString& tabla, int ejercicio, const NodoABorrar& nodo, const PlanBorrado& plan);

// The code of a new account under `padre` (a level-5 or level-6 code) in
// `tabla` of `ejercicio`: the next two digits after the greatest group in
// use below it, read as text; nullopt when the level is full (99 in use).
std::optional<QString> ProximoNumeroCuenta(int ejercicio, const QString& tabla, const QString& padre);

}  // namespace ReglasPlanCuentas
