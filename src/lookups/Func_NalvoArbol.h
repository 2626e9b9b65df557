#pragma once
// Default date ranges of the listings: first and last open day of a
// system's calendar for a fiscal year.

#include <QDate>
#include <QString>

namespace Func_NalvoArbol {

// Null QDate when no open day has that `prorroga` letter (or the system
// code is not a plain name).
QDate UltimaFechaHabilitada(const QString& sistema, int ejercicio, const QString& prorroga);
QDate PrimeraFechaHabilitada(const QString& sistema, int ejercicio, const QString& prorroga);

// The owner-qualified "<sistema>_Calendario"; empty when the code could
// change the statement.
QString TablaCalendario(const QString& sistema);

}  // namespace Func_NalvoArbol
