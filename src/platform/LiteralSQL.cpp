/*
 * Turns program values into text ready to be placed in an SQL statement, with the word NULL
 * standing for an empty text, an unparseable number or an invalid date. Texts go through
 * escaparApostrofos before they get their outer apostrophes. Dates share textoFechaSQL, which
 * leaves the quoting to its caller.
 */
#include "platform/LiteralSQL.h"

namespace plataforma {

QString escaparApostrofos(const QString& valor) {
  // A backslash needs no doubling: the session options in SesionLibpq.cpp set
  // standard_conforming_strings=on, which makes it an ordinary character.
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

// Written digit by digit for the years of four figures (the report engine
// writes every date of a listing through here); the others as Qt writes them.
QString textoFechaSQL(const QDate& fecha) {
  int anio = 0, mes = 0, dia = 0;
  fecha.getDate(&anio, &mes, &dia);
  // An invalid date arrives here as year 0 and comes out as an empty text, so literalFecha tests
  // isValid first.
  if (anio < 1000 || anio > 9999) return fecha.toString(QStringLiteral("dd/MM/yyyy"));
  const char16_t t[10] = {char16_t(u'0' + dia / 10),     char16_t(u'0' + dia % 10),        u'/',
                          char16_t(u'0' + mes / 10),     char16_t(u'0' + mes % 10),        u'/',
                          char16_t(u'0' + anio / 1000),  char16_t(u'0' + anio / 100 % 10), char16_t(u'0' + anio / 10 % 10),
                          char16_t(u'0' + anio % 10)};
  return QString(reinterpret_cast<const QChar*>(t), 10);
}

QString literalFecha(const QDate& fecha) {
  return fecha.isValid() ? '\'' + textoFechaSQL(fecha) + '\'' : QStringLiteral("NULL");
}

QString literalFechaHora(const QDateTime& momento) {
  if (!momento.isValid()) return QStringLiteral("NULL");
  return QStringLiteral("to_timestamp('") + momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
         QStringLiteral("','DD/MM/YYYY HH24:MI:SS')");
}

}  // namespace plataforma
