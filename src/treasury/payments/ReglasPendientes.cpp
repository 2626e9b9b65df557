/*
 * Answers one yes-or-no question by counting an order's exchange regularisations in the database
 * and testing whether the count is above zero.
 */
#include "treasury/payments/ReglasPendientes.h"

#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"

namespace ReglasPendientes {

bool TieneRegulCambio(const QString& ejercicio, const QString& orden, const QString& sufijo) {
  // Exactly "EA" picks regul_cambio_ocea; every other suffix, the empty one included, reads
  // regul_cambio.
  const QString tabla = sufijo == QStringLiteral("EA") ? QStringLiteral("regul_cambio_ocea") : QStringLiteral("regul_cambio");
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT COUNT(1) FROM ") + Func_NalvoOwner::CalificarConOwner(tabla) +
      QStringLiteral(" WHERE ESTADO_REGUL<>'A' AND EJERCICIO=") + Func_NalvoGeneral::NvlNumero(ejercicio, QStringLiteral("0")) +
      QStringLiteral(" AND NRO_OP=") + Func_NalvoGeneral::NvlNumero(orden, QStringLiteral("0")));
  // A row whose ESTADO_REGUL is NULL fails the <>'A' test in SQL and is not counted.
  return Func_NalvoGeneral::NvlNumero(v.texto(), QStringLiteral("0")).toLongLong() > 0;
}

}  // namespace ReglasPendientes
