/*
 * Decides, without touching a control, what a deposit header may hold: callers pass plain values
 * and get back an answer, with the message already shown where one applies. The origin type steers
 * the rest, since it picks the number's domain, the forced clearing and whether the account must
 * be transitory. Each function trims the type before comparing or binding it, so a padded code
 * behaves like the bare one. No state is kept between calls.
 */
#include "treasury/common/SeccionesDeposito.h"

#include "platform/Conexion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/ValidacionCuentas.h"

namespace SeccionesDeposito {

using Glob_QMB::interno::q;

namespace {

constexpr int kMensajeNumeroUsado = 1;
constexpr int kMensajeValorInvalido = 231;

// The first value of a bound query, nullopt for no row or a failure (shown
// by the SQL layer).
std::optional<QString> Leer(const QString& sql, const std::vector<plataforma::Parametro>& valores) {
  std::shared_ptr<plataforma::ResultadoSQL> res;
  if (!FyG_Nalvo::EjecutarSQLConValores(sql, valores, true, std::nullopt, nullptr, &res) || !res ||
      res->filas() == 0)
    return std::nullopt;
  return res->texto(0, 0);
}

}  // namespace

bool EsNota(const QString& tipo) { return tipo.trimmed().startsWith(QLatin1String("NO")); }

bool FuerzaPatacones(const QString& tipo) {
  const QString t = tipo.trimmed();
  // The size test must come first, because index 2 does not exist in a two-letter code: "DFP"
  // gives true, "DF" gives false.
  return t.size() >= 3 && t[2] == QLatin1Char('P');
}

QString ClearingForzado(const QString& tipo) { return FuerzaPatacones(tipo) ? QStringLiteral("PAT") : QString(); }

bool EsDepositoEnTransito(const QString& tipo) { return tipo.trimmed() == QLatin1String("DF"); }

long long SugerirNumero(int ejercicio, const QString& tipo) {
  return Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("SUGERIR"), ejercicio,
                                              Glob_QMB::ClaveDominioOrigen(tipo.trimmed()), 0, Glob_QMB::kTopeOrigen);
}

// User code 25 gives 999999975, which still fits nine digits because the code is subtracted from
// 10^9.
long long NumeroProvisorio() { return 1000000000LL - CodUsuario; }

bool ExisteNumero(int ejercicio, const QString& tipo, long long nro) {
  return Leer(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("Origenes_de_Ingreso")) +
                  QStringLiteral(" WHERE ejercicio = ? AND origen_tipo = ? AND origen_nro = ?"),
              {QString::number(ejercicio), tipo.trimmed(), QString::number(nro)})
      .has_value();
}

// Zero is tested before the query. It also stands for text that is not a number, which the window
// converts to 0.
bool NumeroAceptable(int ejercicio, const QString& tipo, long long nro) {
  if (nro == 0) {
    Func_NalvoErrores::MostrarMensaje(kMensajeValorInvalido, {QString::fromUtf8("Nº")});
    return false;
  }
  if (ExisteNumero(ejercicio, tipo, nro)) {
    Func_NalvoErrores::MostrarMensaje(kMensajeNumeroUsado);
    return false;
  }
  return true;
}

// The coalesce sits inside the query, so a clearing without currency reads as "1" while an unknown
// code still gives nullopt.
std::optional<QString> MonedaClearing(const QString& clearing) {
  return Leer(QStringLiteral("SELECT coalesce(moneda, 1) FROM ") + q(QStringLiteral("clearing")) +
                  QStringLiteral(" WHERE codigo = ?"),
              {clearing.trimmed()});
}

std::optional<DatosCuenta> ValidarCuentaDeposito(const QString& tipo, const QString& cuenta, const QString& clearing,
                                                 bool mostrarMensaje) {
  const bool transito = EsDepositoEnTransito(tipo);
  const QString moneda = MonedaClearing(clearing).value_or(QStringLiteral("1"));
  DatosCuenta d;
  bool chequeAutomatico = false;
  // For "DF" the transitory test decides before the mode is looked at, so the currency counts for
  // the other types alone. This mode does not examine bank data either, which is why the bank code
  // is tested separately afterwards.
  if (!Glob_QMB::ValidarCuenta(cuenta, d.banco, d.sucursal, d.cuentaBancaria, d.denominacion, mostrarMensaje, false,
                               transito, Glob_QMB::kModoMonedaDada, moneda, chequeAutomatico))
    return std::nullopt;
  // Only a transit account of a "DF" deposit goes without bank data.
  if (d.banco.isEmpty() && !(transito && Glob_QMB::EsCuentaTransitoria(cuenta))) {
    if (mostrarMensaje)
      Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8("La cuenta no es válida"), QStringLiteral("Error"));
    return std::nullopt;
  }
  return d;
}

}  // namespace SeccionesDeposito
