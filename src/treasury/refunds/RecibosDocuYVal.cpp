/*
 * Hands out consecutive numbers by moving a counter row in secuencias. Abrir locks the row and its
 * result becomes the `desde` of the other calls; ControlarRango works purely in memory and yields
 * the `diferencia` that Llenar and Devolver take. Both of these update the counter only if it
 * still holds the expected value, and both end the transaction, by COMMIT or by ROLLBACK.
 */
#include "treasury/refunds/RecibosDocuYVal.h"

#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"

#include <cmath>

namespace RecibosDocuYVal {

namespace {

QString tabla(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }

QString condicionDominio(int ejercicio) {
  return QStringLiteral("dominio=") + plataforma::literalTexto(Dominio(ejercicio));
}

// Runs a counting query. The default of -1 cannot be mistaken for a count, and text that is not a
// number converts to 0, so either one fails the callers' test for exactly 1.
long long filasDe(const QString& sql) {
  return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("-1"))).texto().toLongLong();
}

// Ends the whole transaction, including work done in it before the run. It returns false so that a
// failing step can undo and report in one expression.
bool deshacer() {
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  return false;
}

}  // namespace

// The doubled backslash is a single character in the string. Each year has its own domain, so
// numbering starts again at 1 when Abrir creates a new one.
QString Dominio(int ejercicio) { return QStringLiteral("RECIBODOYVAL\\") + QString::number(ejercicio); }

std::optional<long long> Abrir(int ejercicio) {
  using namespace Func_NalvoSecuencias;
  // Any failure (the row held by another clerk, a user who may not write
  // the numbering) is message 59 alone, and the window offers only Cancelar.
  if (!Bloqueos::ConAviso(Bloqueos::Dominio(Dominio(ejercicio), Bloqueos::Modo::SinEspera))) return std::nullopt;
  const QString valor =
      ObtenerSecuencia(Dominio(ejercicio), ModoLectura::ParaActualizarSinEspera,
                       AltaDominio{1, QString::fromUtf8("Nro. de Recibo de Documentación y Valores")});
  // Checked before converting, since toLongLong would turn unreadable text into 0 and pass it off
  // as a number.
  if (!EsNumeroValido(valor)) return std::nullopt;
  return valor.toLongLong();
}

// The result starts as Rechazar, so the refusing branches only fill in the message text. With
// desde 501, typing 501 gives a difference of 0 and prints one receipt, 601 (100) still prints,
// 602 (101) to 701 (200) asks first, and 702 (201) is refused.
Control ControlarRango(long long desde, const QString& hasta) {
  Control c;
  bool esNumero = false;
  const double tope = hasta.trimmed().toDouble(&esNumero);
  if (!esNumero || !std::isfinite(tope)) {
    c.parametro = QStringLiteral("un número mayor que ") + QString::number(desde);
    return c;
  }
  c.diferencia = std::llround(tope) - desde;
  if (c.diferencia < 0) {
    c.parametro = QStringLiteral("un número mayor que ") + QString::number(desde);
  } else if (c.diferencia > kMaximoDiferencia) {
    c.parametro = QString::fromUtf8("un número menor que ") + QString::number(desde + kMaximoDiferencia);
  } else {
    c.resultado = c.diferencia > kDiferenciaSinPregunta ? Control::Preguntar : Control::Imprimir;
  }
  return c;
}

bool Llenar(int ejercicio, long long desde, long long diferencia) {
  const QString usuario = QString::number(CodUsuario);
  const QString hasta = QString::number(desde + diferencia);
  // The run is one set: its rows, then the domain moved past them only if it
  // still stands at the run's first number (the row is ours since opening).
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM %1 WHERE usuario=%2").arg(tabla("tmp_recibodocuyval"), usuario)))
    return deshacer();
  // generate_series includes both ends: desde 501 with diferencia 4 writes the five rows 501 to
  // 505, and the counter then moves to 506.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO %1 (usuario, nro) SELECT %2, n FROM generate_series(%3, %4) n")
                                  .arg(tabla("tmp_recibodocuyval"), usuario, QString::number(desde), hasta)))
    return deshacer();
  const QString avance =
      QStringLiteral("WITH a AS (UPDATE %1 SET valor=%2 WHERE %3 AND valor=%4 RETURNING 1) SELECT count(*) FROM a")
          .arg(tabla("secuencias"), QString::number(desde + diferencia + 1), condicionDominio(ejercicio),
               QString::number(desde));
  // Zero rows means the counter no longer stood at `desde`; the rows just inserted are rolled back
  // with it.
  if (filasDe(avance) != 1) return deshacer();
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")) || deshacer();
}

// Mirror of the advance in Llenar: after the run 501 to 505 it expects 506 and puts back 501. If
// the counter has moved on to 510, nothing matches and false is returned. The rows written by
// Llenar are not touched; the user's next run deletes them.
bool Devolver(int ejercicio, long long desde, long long diferencia) {
  const QString vuelta =
      QStringLiteral("WITH a AS (UPDATE %1 SET valor=%2 WHERE %3 AND valor=%4 RETURNING 1) SELECT count(*) FROM a")
          .arg(tabla("secuencias"), QString::number(desde), condicionDominio(ejercicio),
               QString::number(desde + diferencia + 1));
  if (filasDe(vuelta) != 1) return deshacer();
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")) || deshacer();
}

}  // namespace RecibosDocuYVal
