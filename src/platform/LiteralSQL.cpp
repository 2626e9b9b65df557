#include "platform/LiteralSQL.h"

namespace plataforma {

QString escaparApostrofos(const QString& valor) {
  QString s = valor;
  return s.replace('\'', QStringLiteral("''"));
}

QString literalTextoSiempre(const QString& valor) { return '\'' + escaparApostrofos(valor) + '\''; }

QString literalTexto(const QString& valor) {
  return valor.isEmpty() ? QStringLiteral("NULL") : literalTextoSiempre(valor);
}

QString literalNumero(const Decimal& valor) { return valor.aTexto(); }
QString literalNumero(long long valor) { return QString::number(valor); }

QString literalNumeroTexto(const QString& valor) {
  if (valor.trimmed().isEmpty()) return QStringLiteral("NULL");
  auto d = Decimal::desdeTexto(valor);
  return d ? d->aTexto() : QStringLiteral("NULL");
}

QString textoFechaSQL(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

QString literalFecha(const QDate& fecha) {
  return fecha.isValid() ? '\'' + textoFechaSQL(fecha) + '\'' : QStringLiteral("NULL");
}

QString literalFechaHora(const QDateTime& momento) {
  if (!momento.isValid()) return QStringLiteral("NULL");
  return QStringLiteral("to_timestamp('") + momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
         QStringLiteral("','DD/MM/YYYY HH24:MI:SS')");
}

}  // namespace plataforma
