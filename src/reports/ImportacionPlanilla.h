#pragma once
// The spreadsheet import by layout: the rows of a workbook's first sheet
// (.xls or .xlsx) into the table of an import layout, one row per sheet row,
// each cell converted by its item's data type, in the open transaction of
// the main connection (the caller ends it).

#include <QString>

class QWidget;

namespace ImportacionPlanilla {

// What one import did, for callers that report more than its outcome.
struct Resumen {
  int leidas = 0;     // data rows read
  int omitidas = 0;   // rows with data under the row where reading stopped, not read
  int filaFin = 0;    // the sheet row where reading stopped (empty or long first cell)
};

// `ImportarPlanillaSistema` with carpeta + archivo and the system
// "Quimbalda"; the window and the two further values of the callers are not
// used.
bool ImportarPlanilla(const QString& archivo, const QString& carpeta, const QString& codigo, int& FilaError,
                      QWidget* llamador = nullptr);

// Loads the sheet of `ruta` with the layout `codigo` of `sistema`: the rows
// from the start row down to the first whose first cell is empty or longer
// than 19 characters (a totals line); what lies below it is not read. True
// when every row read was stored and there was at least one. A bad cell or
// a row the table refuses puts that sheet row into FilaError, is shown, and
// leaves nothing stored; an empty sheet returns false with FilaError
// untouched.
bool ImportarPlanillaSistema(const QString& ruta, const QString& codigo, int& FilaError, const QString& sistema,
                             Resumen* resumen = nullptr);

}  // namespace ImportacionPlanilla
