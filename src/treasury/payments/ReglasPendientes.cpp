#include "treasury/payments/ReglasPendientes.h"

#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/ParametrosTesoreria.h"

namespace ReglasPendientes {

bool SinOtroUsuarioCancelando() {
  if (!Glob_QMB::ResguardaCancelaciones) return true;
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral(" SELECT nro_op FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("tmp_cancelaciones")) +
      QStringLiteral(" WHERE usuario<>") + QString::number(CodUsuario) + QStringLiteral(" LIMIT 1"));
  if (v.esNulo()) return true;
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Hay otro usuario ingresando datos en Cancelación de OOPP"),
                                         QStringLiteral("Quimbalda"));
  return false;
}

bool TieneRegulCambio(const QString& ejercicio, const QString& orden, const QString& sufijo) {
  const QString tabla = sufijo == QStringLiteral("EA") ? QStringLiteral("regul_cambio_ocea") : QStringLiteral("regul_cambio");
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT COUNT(1) FROM ") + Func_NalvoOwner::CalificarConOwner(tabla) +
      QStringLiteral(" WHERE ESTADO_REGUL<>'A' AND EJERCICIO=") + Func_NalvoGeneral::NvlNumero(ejercicio, QStringLiteral("0")) +
      QStringLiteral(" AND NRO_OP=") + Func_NalvoGeneral::NvlNumero(orden, QStringLiteral("0")));
  return Func_NalvoGeneral::NvlNumero(v.texto(), QStringLiteral("0")).toLongLong() > 0;
}

}  // namespace ReglasPendientes
