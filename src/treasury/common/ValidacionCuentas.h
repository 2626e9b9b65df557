#pragma once
// The account checks every treasury window makes when an account or a bank
// key is typed or picked: whether an account of the working fiscal year may
// be used (and its bank data), the check digits of a CBU, the account that
// carries a bank account number, an account's currency and movements. They
// read the chart of accounts on the main connection and change nothing; a
// failing query is shown by the SQL layer and reads as "not found".

#include <QString>

namespace Glob_QMB {

// A transitory-movement account: its number begins "11128".
bool EsCuentaTransitoria(const QString& cuenta);

// What ValidarCuenta checks beyond "exists, takes movements".
enum ModoValidacionCuenta : int {
  kModoListaMonedas = 0,    // a currency of the treasury: 1, 9, 10, 11, 55, 99
  kModoMonedaDada = 1,      // exactly the currency the caller gives
  kModoDatosBancarios = 2,  // any other value: bank code and account number present
};

// Whether `cuenta` of the working year may be used. The three bank outputs
// are emptied on entry and filled for a bank account that takes movements
// and is not transitory (a sub-account, "N" in CTA_FISICA, takes its
// parent's of the same year, and from then on is judged by the parent's
// row); `denominacion` and `chequeAutomatico` are written only when the
// account exists and otherwise keep what the caller passed. A summary
// account is never valid; with `soloTransitorias` only accounts beginning
// "11128" are. `monedaRequerida` ("1", "9"...) is read only by
// kModoMonedaDada, `aceptaTransitorias` only by the bank-data mode. With
// `mostrarMensaje` a refusal shows "La cuenta no es válida. ".
bool ValidarCuenta(const QString& cuenta, QString& codBanco, QString& nroSucursal, QString& nroCuentaBanco,
                   QString& denominacion, bool mostrarMensaje, bool aceptaTransitorias, bool soloTransitorias,
                   int modo, const QString& monedaRequerida, bool& chequeAutomatico);

// Why a CBU (22 digits: check digit of the first block in position 8, of
// the second in position 22) is not valid: "Debe ser numérico.", "Debe tener
// 22 cifras.", "No coincide el primer dígito verificador.", "No coincide el
// segundo dígito verificador." (only the first failing check); empty when
// it is valid.
QString MotivoCBUInvalido(const QString& cbu);
// Whether the CBU is valid; with `mostrarMensaje` a refusal shows
// "El CBU no es válido. " and the reason.
bool CBUValido(const QString& cbu, bool mostrarMensaje);

// The physical bank account of the working year (taking movements) that
// carries the bank account number `nroCuentaBanco`: its bank code, branch,
// chart account and denomination (all emptied when there is none).
bool CuentaBancariaPorNumero(const QString& nroCuentaBanco, QString& codBanco, QString& nroSucursal, QString& cuenta,
                             QString& denominacion, bool mostrarMensaje);
// The account of any year that carries `nroCuentaBanco`. Bank code and
// branch come from the working year's row, else the latest year's; when
// every row is the same account of the chart (one account kept from year
// to year) `cuenta` is that account and `denominacion` its name in the
// working year (without a row of that year the caller's text stays); when
// the number belongs to several accounts both are emptied. True when at
// least one account carries the number.
bool CuentaPorNroCuenta(const QString& nroCuentaBanco, QString& codBanco, QString& nroSucursal, QString& cuenta,
                        QString& denominacion, bool mostrarMensaje);

// Whether the account of that year is in currency 9 (no row: false).
bool CuentaEnMoneda9(int ejercicio, const QString& cuenta);
// Whether the database says the account has movements in that year.
bool CuentaTieneMovimientos(int ejercicio, const QString& cuenta);

}  // namespace Glob_QMB
