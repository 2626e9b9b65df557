#pragma once
// The default working date of a date box.

#include <QString>

namespace controles {
class DateTimeBox;
}

namespace Func_NalvoGeneral {

// The server's today when the working fiscal year is the current year;
// otherwise the last (earlier year) or first (later year) open day of that
// year's accounting calendar whose extension mark is `prorroga`. No such
// day leaves the box empty.
void SetFechaDefaultEjercicio(controles::DateTimeBox& caja, const QString& prorroga);

}  // namespace Func_NalvoGeneral
