#pragma once
// The sections of a deposit's header, as every deposit window enters them
// (deposits of collected income, of retention vouchers, of transfer
// vouchers): the key (origin type and number), the document date and the
// clearing code, the paying-in account, and the number of a new deposit.
// What can be decided without a screen lives here: the suggested number,
// the checks of a typed number, the clearing a type forces, and the account
// check against the clearing's currency. Typed keys reach SQL only as bound
// values.

#include <QString>
#include <optional>

namespace SeccionesDeposito {

// The sections of the header, by the number each window's EntradaEnSeccion
// receives.
enum Seccion : int { kClave = 0, kFechaYClearing = 1, kCuenta = 2, kNumeroNuevo = 4 };

// Notes ("NO...") are numbered at save time: their number is not typed.
bool EsNota(const QString& tipo);
// A type whose third letter is "P" always takes the clearing "PAT".
bool FuerzaPatacones(const QString& tipo);
// The clearing a type forces ("PAT"), or empty.
QString ClearingForzado(const QString& tipo);
// "DF" is paid into a transit account (code beginning "11128").
bool EsDepositoEnTransito(const QString& tipo);

// The number suggested for a new deposit of `tipo` in `ejercicio`: the last
// number of its domain ("tipo\year") plus one, 1 for a missing domain, 0
// when the domain is at its top, -1 when it could not be read (shown).
long long SugerirNumero(int ejercicio, const QString& tipo);

// The provisional number of a new deposit: each user's unsaved deposit has
// its own key (10^9 minus the user's code, origen_nro being numeric(9)).
long long NumeroProvisorio();

// Whether a deposit (any row of Origenes_de_Ingreso) has that key.
bool ExisteNumero(int ejercicio, const QString& tipo, long long nro);

// Why a typed number of a new deposit is refused: message 231 (with the
// label's caption "Nº") for 0, message 1 for a number in use. Shows the
// message; true when the number may be used.
bool NumeroAceptable(int ejercicio, const QString& tipo, long long nro);

// The currency of a clearing code (1 when it has none); nullopt for a code
// that does not exist.
std::optional<QString> MonedaClearing(const QString& clearing);

// The bank data of an accepted account.
struct DatosCuenta {
  QString banco, sucursal, cuentaBancaria, denominacion;
};

// The paying-in account of a deposit of `tipo` with the clearing
// `clearing`: "DF" takes only transit accounts ("11128..."), every other
// type an account of the clearing's currency (no currency counts as 1) that
// carries bank data; a summary account never. With `mostrarMensaje` a
// refusal shows "La cuenta no es válida. ". The bank data of the accepted
// account, or nothing.
std::optional<DatosCuenta> ValidarCuentaDeposito(const QString& tipo, const QString& cuenta, const QString& clearing,
                                                 bool mostrarMensaje);

}  // namespace SeccionesDeposito
