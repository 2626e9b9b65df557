/*
 * Turns the rows of tmp_cancelaciones into a yes or no before a payment window goes on. The two
 * checks differ in the comparison they pass to hayFilas (equal to the current user, or different
 * from him) and in the message they show. Both read its three answers the same way: unreadable
 * refuses, no row passes, a row refuses with that message.
 */
#include "treasury/common/GuardasCancelacion.h"

#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ParametrosTesoreria.h"

#include <optional>

namespace Glob_QMB {

namespace {

// Whether tmp_cancelaciones has a row meeting the condition on `usuario`;
// nullopt when it could not be read.
std::optional<bool> hayFilas(const QString& condicionUsuario) {
  plataforma::Recordset rs;
  // The comparison goes between the column and the number: for user 7, "<>" gives usuario<>7.
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT nro_op FROM ") +
                                     Func_NalvoOwner::CalificarConOwner(QStringLiteral("tmp_cancelaciones")) +
                                     QStringLiteral(" WHERE usuario") + condicionUsuario + QString::number(CodUsuario) +
                                     QStringLiteral(" LIMIT 1"));
  // A closed recordset is a failed read and must not pass for an empty one.
  if (!rs.abierto()) return std::nullopt;
  return !rs.Eof();
}

}  // namespace

bool SinCancelacionGuardada() {
  if (!ResguardaCancelaciones) return true;
  const std::optional<bool> hay = hayFilas(QStringLiteral(" = "));
  if (!hay) return false;
  if (!*hay) return true;
  Func_NalvoErrores::MostrarMensaje(770);
  return false;
}

bool SinOtroUsuarioCancelando() {
  if (!ResguardaCancelaciones) return true;
  const std::optional<bool> hay = hayFilas(QStringLiteral("<>"));
  if (!hay) return false;
  if (!*hay) return true;
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Hay otro usuario ingresando datos en Cancelación de OOPP"),
                                         QStringLiteral("Quimbalda"));
  return false;
}

}  // namespace Glob_QMB
