#pragma once
// Values written into SQL text. Every value passes through here: texts
// between apostrophes with embedded apostrophes doubled, an empty text as
// NULL, numbers with "." and no grouping, dates as 'DD/MM/YYYY'.

#include "platform/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace plataforma {

// 'O''Brien'; NULL for an empty text.
QString literalTexto(const QString& valor);
// 'O''Brien' also for an empty text (''), for places that need a text always.
QString literalTextoSiempre(const QString& valor);
// The text with apostrophes doubled, without the enclosing apostrophes.
QString escaparApostrofos(const QString& valor);
QString literalNumero(const Decimal& valor);
QString literalNumero(long long valor);
// A number typed by the user ("1234.5"): validated, NULL when empty.
QString literalNumeroTexto(const QString& valor);
// 'DD/MM/YYYY'; NULL for an invalid date.
QString literalFecha(const QDate& fecha);
// to_timestamp('DD/MM/YYYY HH24:MI:SS', ...) for a value with time.
QString literalFechaHora(const QDateTime& momento);
// "DD/MM/YYYY" text of a date, as the program writes it in SQL and shows it
// in reports.
QString textoFechaSQL(const QDate& fecha);

}  // namespace plataforma
