#include "lookups/Func_NalvoArbol.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"

#include <QRegularExpression>

namespace Func_NalvoArbol {

namespace {

QDate FechaExtremaHabilitada(const char* funcion, const QString& sistema, int ejercicio, const QString& prorroga) {
  const QString tabla = TablaCalendario(sistema);
  if (tabla.isEmpty()) return {};
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs,
      QStringLiteral("SELECT %1(Fech_Calenda) FROM %2 WHERE Ejercicio = %3 AND Estado='H' AND Prorroga=%4")
          .arg(QString::fromLatin1(funcion), tabla, QString::number(ejercicio), plataforma::literalTexto(prorroga)));
  if (!rs.abierto() || rs.Eof()) return {};
  return rs.campo(0).fecha();
}

}  // namespace

QString TablaCalendario(const QString& sistema) {
  static const QRegularExpression kNombre(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,20}$"));
  if (!kNombre.match(sistema).hasMatch()) return {};
  return Func_NalvoOwner::CalificarConOwner(sistema + QStringLiteral("_Calendario"));
}

QDate UltimaFechaHabilitada(const QString& sistema, int ejercicio, const QString& prorroga) {
  return FechaExtremaHabilitada("Max", sistema, ejercicio, prorroga);
}

QDate PrimeraFechaHabilitada(const QString& sistema, int ejercicio, const QString& prorroga) {
  return FechaExtremaHabilitada("MIN", sistema, ejercicio, prorroga);
}

}  // namespace Func_NalvoArbol
