/*
 * Runs a SELECT with a NOWAIT lock clause and turns its error, if there is one, into a busy or
 * failed result. The lock belongs to the transaction of the connection used, so the caller must
 * pass the one it will save on. The password transformation beside it is plain text work and
 * shares no state with the lock.
 */
#include "startup/Func_NalvoOracle.h"

#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/Globales.h"

#include <algorithm>

namespace Func_NalvoOracle {

namespace {
constexpr int kFilasOcupadas = 54;
constexpr int kMensajeFilasOcupadas = 59;
}  // namespace

QString InvertirTexto(const QString& texto) {
  QString r = texto;
  std::reverse(r.begin(), r.end());
  return r;
}

// For "abc" the result is the prefix character followed by "abccba".
QString ArmarClaveBase(const QString& clave) {
  return QString(QChar(kPrefijoClave)) + clave + InvertirTexto(clave);
}

ResultadoBloqueo BloquearFilas(const QString& tabla, const QString& campos, const QString& condicion,
                               bool MostrarCartel, plataforma::Conexion* conexion, ModoRegistro modo) {
  plataforma::Conexion& c = conexionOPrincipal(conexion);
  plataforma::CursorEspera cursor;
  const QString clausula =
      modo == ModoRegistro::Cambio ? QStringLiteral(" FOR NO KEY UPDATE NOWAIT") : QStringLiteral(" FOR UPDATE NOWAIT");
  const QString sentencia = QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + tabla +
                            QStringLiteral(" WHERE ") + condicion + clausula;
  ResultadoBloqueo resultado = ResultadoBloqueo::Bloqueadas;
  if (!c.ejecutar(sentencia)) {
    // Busy rows are an ordinary answer: the connection's errors are cleared and nothing is logged.
    if (c.ultimoError().nativo == kFilasOcupadas) {
      resultado = ResultadoBloqueo::Ocupadas;
      c.limpiarErrores();
    } else {
      resultado = ResultadoBloqueo::Fallida;
      Func_NalvoErrores::TratarErrorBase(&c);
      Func_NalvoLogs::GrabarLogErrorSQL(QStringLiteral("QMB"), sentencia, UltimoMensaje);
    }
    if (MostrarCartel) Func_NalvoErrores::MostrarMensaje(kMensajeFilasOcupadas);
  }
  // Traced whatever the outcome, refused locks included.
  if (SeguimientoSQL)
    Func_NalvoSeguimiento::GrabarSeguimiento(QStringLiteral("SEG"), QStringLiteral("BloquearTabla"), sentencia);
  return resultado;
}

}  // namespace Func_NalvoOracle
