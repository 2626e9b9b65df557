/*
 * Answers questions about accounts and bank account numbers from LUP_CUENTAS, and checks a CBU by
 * arithmetic alone. The lookups that return bank data empty those outputs before querying, so an
 * account that is not found leaves nothing from an earlier call. Text values enter the SQL as
 * literals made by literalTexto or literalTextoSiempre. ValidarCuenta is the central check: it
 * first chooses which row speaks for the account, its own or its parent's, and then applies one
 * rule to that row.
 */
#include "treasury/common/ValidacionCuentas.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <array>

namespace Glob_QMB {

using Func_NalvoOwner::CalificarConOwner;
using plataforma::literalTexto;

namespace {

void mostrarError(const QString& texto) { Func_NalvoErrores::MostrarMensajeError(texto, QStringLiteral("Error")); }

// One block of a CBU: the weighted sum of its digits before the check
// digit; the check digit makes the sum a multiple of 10.
bool bloqueCBUValido(const QString& bloque, const std::array<int, 13>& pesos, int cifras) {
  // The block must hold more than `cifras` characters, all of them digits; MotivoCBUInvalido makes
  // sure of both before calling. The short block fills seven of the thirteen weights and the loop
  // stops before the rest.
  int suma = 0;
  for (int i = 0; i < cifras; ++i) suma += bloque.at(i).digitValue() * pesos[std::size_t(i)];
  // A sum of 53 asks for 7. The outer remainder is for sums already multiple of 10: 60 gives 10 -
  // 0 = 10, which must become 0.
  const int esperado = (10 - suma % 10) % 10;
  return bloque.at(cifras).digitValue() == esperado;
}

}  // namespace

bool EsCuentaTransitoria(const QString& cuenta) { return cuenta.left(5) == QLatin1String("11128"); }

// Works on a single joined row. The account's own flags decide whether bank data is taken and from
// where, then the first matching rule decides validity. The bank outputs can therefore be filled
// even when the answer is false, so callers must look at the result before using them.
bool ValidarCuenta(const QString& cuenta, QString& codBanco, QString& nroSucursal, QString& nroCuentaBanco,
                   QString& denominacion, bool mostrarMensaje, bool aceptaTransitorias, bool soloTransitorias,
                   int modo, const QString& monedaRequerida, bool& chequeAutomatico) {
  codBanco.clear();
  nroSucursal.clear();
  nroCuentaBanco.clear();

  // The account and, for a bank sub-account, its parent of the same year
  // (the parent's bank data, currency and flags are the sub-account's).
  plataforma::Recordset rs;
  // The left join keeps the row of a sub-account whose parent does not exist in the year, so that
  // case can be recognised below instead of looking like an unknown account.
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral("SELECT c.denominacion, c.cta_banco, c.cta_fisica, c.totalizadora, c.cuenta, c.cod_banco,"
                         " c.num_sucursal, c.nro_cuenta, c.moneda, c.automatico, c.cta_padre,"
                         " p.cuenta, p.cod_banco, p.num_sucursal, p.nro_cuenta, p.moneda, p.automatico, p.totalizadora"
                         " FROM ") +
              CalificarConOwner(QStringLiteral("LUP_CUENTAS")) + QStringLiteral(" c LEFT JOIN ") +
              CalificarConOwner(QStringLiteral("LUP_CUENTAS")) +
              QStringLiteral(" p ON p.ejercicio = c.ejercicio AND p.cuenta = c.cta_padre"
                             "   WHERE c.ejercicio=") +
              QString::number(EjercicioActual) + QStringLiteral(" AND c.cuenta=") + literalTexto(cuenta));

  bool valida = false;
  if (rs.abierto() && !rs.Eof()) {
    denominacion = rs.campo(0).texto();
    const bool banco = rs.campo(1).texto() == QLatin1String("S");
    const QString fisica = rs.campo(2).texto();
    const bool movimiento = rs.campo(3).texto() == QLatin1String("N");
    // The row in hand: the account's own columns from 4, its parent's from 11.
    int fila = 4;
    bool sinPadre = false;
    // An account that is not a bank account, is a summary or is transitory keeps empty bank
    // outputs and is judged by its own columns.
    if (banco && movimiento && !EsCuentaTransitoria(cuenta)) {
      if (fisica == QLatin1String("N")) {
        fila = 11;
        // Column 11 is the parent's account code, the one the join matches on, so it is null just
        // when no parent was found.
        sinPadre = rs.campo(fila).esNulo();
        codBanco = rs.campo(12).texto();
        nroSucursal = rs.campo(13).texto();
        nroCuentaBanco = rs.campo(14).texto();
      } else if (fisica == QLatin1String("S")) {
        codBanco = rs.campo(5).texto();
        nroSucursal = rs.campo(6).texto();
        nroCuentaBanco = rs.campo(7).texto();
      }
    }
    const QString cuentaEnMano = rs.campo(fila).texto();
    const bool transitoria = EsCuentaTransitoria(cuentaEnMano);
    // This flag does not follow the common offset: it is column 3 for the account itself and
    // column 17 for the parent.
    const bool totalizadora = rs.campo(fila == 4 ? 3 : 17).texto() == QLatin1String("S");
    // Both halves of the row keep the same order from `fila` on, so +4 is the currency (column 8
    // or 15) and +5 the automatic flag (9 or 16). Reordering the SELECT breaks these sums. A null
    // currency counts as "1", and currencies are compared as text.
    const QString moneda = rs.campo(fila + 4).esNulo() ? QStringLiteral("1") : rs.campo(fila + 4).texto();
    // The branch is not required. The rules that follow are tried in order, so a summary account
    // fails before its currency is looked at, and `soloTransitorias` makes the mode irrelevant.
    const bool datosIncompletos = codBanco.isEmpty() || nroCuentaBanco.isEmpty();

    // A sub-account whose parent is missing from the year has no bank data
    // to pay with: it is refused.
    if (sinPadre || totalizadora)
      valida = false;
    else if (soloTransitorias)
      valida = transitoria;
    else if (modo == kModoMonedaDada)
      valida = moneda == monedaRequerida;
    else if (modo == kModoListaMonedas)
      valida = QStringList({"99", "55", "11", "10", "9", "1"}).contains(moneda);
    else
      valida = !datosIncompletos || (transitoria && aceptaTransitorias);
    // Written for a refused account too, and for a sub-account it is the parent's flag.
    chequeAutomatico = rs.campo(fila + 5).texto() == QLatin1String("S");
  }

  if (mostrarMensaje && !valida) mostrarError(QStringLiteral("La cuenta no es válida. "));
  return valida;
}

// The order of the checks matters: the blocks are indexed by position and read digit by digit, so
// characters and length must be right first. An empty text passes the loop and is refused by its
// length.
QString MotivoCBUInvalido(const QString& cbu) {
  for (const QChar c : cbu)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QStringLiteral("Debe ser numérico.");
  if (cbu.size() != 22) return QStringLiteral("Debe tener 22 cifras.");
  // Seven digits and their check digit. For "10000003" the sum is 1 x 7 = 7 and the expected digit
  // 3, so the block passes.
  if (!bloqueCBUValido(cbu.left(8), {7, 1, 3, 9, 7, 1, 3}, 7))
    return QStringLiteral("No coincide el primer dígito verificador.");
  // The remaining 14 characters: thirteen digits weighted from 3, with the check digit at index 13
  // of the block.
  if (!bloqueCBUValido(cbu.mid(8), {3, 9, 7, 1, 3, 9, 7, 1, 3, 9, 7, 1, 3}, 13))
    return QStringLiteral("No coincide el segundo dígito verificador.");
  return {};
}

bool CBUValido(const QString& cbu, bool mostrarMensaje) {
  const QString motivo = MotivoCBUInvalido(cbu);
  if (motivo.isEmpty()) return true;
  if (mostrarMensaje) mostrarError(QStringLiteral("El CBU no es válido. ") + motivo);
  return false;
}

bool CuentaBancariaPorNumero(const QString& nroCuentaBanco, QString& codBanco, QString& nroSucursal, QString& cuenta,
                             QString& denominacion, bool mostrarMensaje) {
  codBanco.clear();
  nroSucursal.clear();
  cuenta.clear();
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT denominacion, cod_banco, num_sucursal, cuenta FROM ") +
                                     CalificarConOwner(QStringLiteral("LUP_CUENTAS")) +
                                     QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                                     QStringLiteral("   AND nro_cuenta=") + literalTexto(nroCuentaBanco) +
                                     QStringLiteral("   AND cta_fisica='S'    AND cta_banco='S'    AND totalizadora='N' "));
  // A failed query and an empty result end here alike; unlike ValidarCuenta, the denomination is
  // emptied as well.
  if (!rs.abierto() || rs.Eof()) {
    denominacion.clear();
    if (mostrarMensaje) mostrarError(QStringLiteral("La cuenta Bancaria seleccionada no es válida."));
    return false;
  }
  denominacion = rs.campo(0).texto();
  codBanco = rs.campo(1).texto();
  nroSucursal = rs.campo(2).texto();
  cuenta = rs.campo(3).texto();
  return true;
}

bool CuentaPorNroCuenta(const QString& nroCuentaBanco, QString& codBanco, QString& nroSucursal, QString& cuenta,
                        QString& denominacion, bool mostrarMensaje) {
  codBanco.clear();
  nroSucursal.clear();
  cuenta.clear();
  plataforma::Recordset rs;
  const QString anio = QString::number(EjercicioActual);
  // The window functions run before LIMIT, so the last column speaks for every row with that
  // number although one row is returned. In the ordering, a true comparison sorts first under
  // DESC: the working year's row wins if there is one, otherwise the highest year.
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT cod_banco, num_sucursal, cuenta, ejercicio, denominacion,"
                                                " CASE WHEN min(cuenta) OVER () = max(cuenta) OVER () THEN 1 ELSE 0 END FROM ") +
                                     CalificarConOwner(QStringLiteral("LUP_CUENTAS")) +
                                     QStringLiteral(" WHERE nro_cuenta=") + literalTexto(nroCuentaBanco) +
                                     QStringLiteral(" ORDER BY ejercicio=") + anio +
                                     QStringLiteral(" DESC, ejercicio DESC LIMIT 1"));
  if (!rs.abierto() || rs.Eof()) {
    denominacion.clear();
    if (mostrarMensaje) mostrarError(QStringLiteral("La cuenta no es válida."));
    return false;
  }
  codBanco = rs.campo(0).texto();
  nroSucursal = rs.campo(1).texto();
  // The chart repeats an account in each year: only a number that several
  // accounts carry leaves the account unknown.
  if (rs.campo(5).entero() == 1) {
    cuenta = rs.campo(2).texto();
    // A name from another year is not used, since an account may be called differently there.
    if (rs.campo(3).entero() == EjercicioActual) denominacion = rs.campo(4).texto();
  } else {
    // `cuenta` needs no clearing here because it was emptied on entry.
    denominacion.clear();
  }
  return true;
}

bool CuentaEnMoneda9(int ejercicio, const QString& cuenta) {
  const plataforma::Valor moneda = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral(" SELECT moneda FROM ") + CalificarConOwner(QStringLiteral("LUP_CUENTAS")) +
      QStringLiteral(" WHERE ejercicio=") + QString::number(ejercicio) + QStringLiteral(" AND cuenta=") +
      literalTexto(cuenta));
  // A missing row and a null currency both come back as null and give false.
  return !moneda.esNulo() && moneda.entero(-1) == 9;
}

// The database function decides. Just the text "S" counts as yes, so any other answer reads as no
// movements.
bool CuentaTieneMovimientos(int ejercicio, const QString& cuenta) {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral(" SELECT ") +
                                            CalificarConOwner(QStringLiteral("QMB_CUENTA_TIENE_MOV")) + '(' +
                                            QString::number(ejercicio) + ',' + plataforma::literalTextoSiempre(cuenta) +
                                            QStringLiteral(")"))
             .texto() == QLatin1String("S");
}

}  // namespace Glob_QMB
