#pragma once
// Whether an operation date is open in the accounting calendar, and the
// statements of the calendar window that read and change it.

#include <QDate>
#include <QString>

class ClaseForm;
class QComboBox;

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

// ---------------------------------------------------------------------------
// Calendar maintenance. The changes run on the main connection inside its
// open transaction; the window ends it with COMMIT or ROLLBACK.

// The fiscal years of the calendar, newest first; the server's year + 1 is
// left out unless `IncluirSiguiente`, which adds it on top when missing.
// The first item ends selected.
void CargarComboEjercicios(QComboBox& combo, bool IncluirSiguiente);

// The edit buttons of the controller's window as the task's rights allow
// when the budget year is not blocked; hidden after message 364 when it is.
void HabilitarBotonesSegunBloqueo(ClaseForm& cl, bool Habilitado);

// SET `asignaciones` (a fixed text of the caller, e.g. "Bloqueado='S'") on
// the days desde..hasta of the fiscal year. False when the statement
// failed (already shown): the caller rolls back.
bool ActualizarRangoCalendario(int ejercicio, const QDate& desde, const QDate& hasta, const QString& asignaciones);

// Opens ("H") or closes ("D") one day; false when the statement failed.
bool CambiarEstadoFechaCalendario(int ejercicio, const QDate& fecha, const QString& estado);

// Whether the extension month `mes` (of the year after the fiscal year)
// is in the fiscal year's calendar.
bool ExisteMesProrroga(int ejercicio, int mes);

// The day after the last blocked day; invalid when no day is blocked.
QDate FechaPosteriorUltimoBloqueo(int ejercicio);

// The last day of the year's calendar, or 31 December when it has none.
QDate UltimaFechaEjercicio(int anio);

// The first day of the next month to add: the day after the last one, or
// 1 January when the year has no days.
QDate ProximaFechaCalendario(int anio);

// Whether a day may be closed: no table configured for the system and the
// task holds rows of the fiscal year dated on it. A refusal names the
// first such table's data; a wrong configuration row refuses too.
bool PuedeDeshabilitarFecha(const QString& sistema, const QString& tarea, int ejercicio, const QDate& fecha);

}  // namespace Func_NalvoCalend
