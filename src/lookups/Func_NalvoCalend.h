#pragma once
// Whether an operation date is open in the accounting calendar. These
// checks only read the calendar.

#include <QDate>
#include <QString>

namespace Func_NalvoCalend {

// True when the day is an open day of the fiscal year's calendar. With
// ControlarAnio a date of another year is refused without a query (202);
// a closed or missing day is 203. Messages only when ConMensaje.
bool FechaHabilitadaCalendario(const QDate& fecha, int ejercicio, bool ConMensaje, bool ControlarAnio);

// As above for the operation `tarea`. For the operations that the
// extension period applies to, a day of the following year that the fiscal
// year still opens is accepted, and `fecha` is moved back to the last open
// ordinary day of the fiscal year. `fecha` changes only then.
bool FechaValidaParaTarea(QDate& fecha, int ejercicio, const QString& tarea, bool ConMensaje = false);

// Whether `tarea` is one of the operations the extension period applies to.
bool TareaConProrroga(const QString& tarea);

// No database access; 202 when the years differ and ConMensaje.
bool FechaEnEjercicio(const QDate& fecha, int ejercicio, bool ConMensaje = false);

// Whether that day of the system's calendar is an extension day.
bool EsFechaProrroga(const QString& sistema, int ejercicio, const QDate& fecha);

}  // namespace Func_NalvoCalend
