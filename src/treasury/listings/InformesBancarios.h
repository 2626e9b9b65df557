#pragma once
// What the bank books and the reconciliation reports share: the period
// presets from the accounting calendar, the period checks, the calls of
// their filling routines with every value bound (dates as DATE), the
// scalar reads with bound values, and the balance written for a report.
// The routines' rows go to the main connection, where the report reads
// them, and are committed as soon as they are filled; a routine that fails
// has shown its error, is rolled back, and the caller prints nothing.

#include <QDate>
#include <functional>
#include <QString>
#include <optional>
#include <vector>

#include "platform/Conexion.h"

class QCheckBox;
class VentanaFiltro;
namespace controles {
class DateTimeBox;
}

namespace InformesBancarios {

// Makes the window's Aceptar button (and F5) run `accion` in place of the
// rows' accept, for a window with checks or a run of its own.
void AceptarPropio(VentanaFiltro& ventana, std::function<void()> accion);

// The first open ordinary day of the working year's calendar.
QDate PrimerDiaHabil();
// The last open ordinary day when it is earlier than today, else today.
QDate UltimoDiaHastaHoy();
// A day the report always needs: its row ticked for good and its box, never
// empty, on UltimoDiaHastaHoy().
void DiaSiempreDado(QCheckBox& fila, controles::DateTimeBox& dia);

// Both dates in the working year (message 202 for each one that is not,
// the to-date first, then 169 "fechas del ejercicio").
bool FechasDelEjercicio(const QDate& desde, const QDate& hasta);

// A date as the routines bind it.
plataforma::Parametro Fecha(const std::optional<QDate>& fecha);
plataforma::Parametro Texto(const QString& texto);
plataforma::Parametro Numero(long long n);

// Runs `rutina` of the owner's schema with its arguments bound, each cast
// as `tipos` says ("numeric", "date", "text"). False after the database's
// error was shown.
bool EjecutarRutina(const QString& rutina, const std::vector<QString>& tipos,
                    const std::vector<plataforma::Parametro>& valores);

// The user's work rows of a listing filled by `rutina` (as EjecutarRutina)
// and committed at once (rolled back when it failed): they are only shown
// or printed, so the session keeps no transaction id while the preview is
// up or after the window closes. The listings open from the menu, each
// alone, so nothing else is pending on the main connection when they run.
// False when the fill or its commit failed (shown).
bool LlenarYConfirmar(const QString& rutina, const std::vector<QString>& tipos,
                      const std::vector<plataforma::Parametro>& valores);

// The first column of the first row of `sql` with its "?" bound; nullopt
// for no row, NULL or a failed read.
std::optional<QString> ValorLigado(const QString& sql, const std::vector<plataforma::Parametro>& valores);

// The user's rows of a work table under an extra condition (its column
// names qualified as the caller wrote them), counted in 64 bits.
long long CantidadFilasUsuario(const QString& tabla, const QString& columnaUsuario, const QString& condicion);

// A balance as the reports print it: "###,###,##0.00" with "." and ","
// swapped (1234567.5 gives "1.234.567,50"; the minus sign stays).
QString FormatoSaldo(const QString& importe);

}  // namespace InformesBancarios
