#pragma once
// Annulment and regularisation of income documents. A registered document
// is never deleted: it is annulled (its registration reversed, its state
// "A" with the annulment date and its clearing lines "D"), or a
// regularising DIN takes its resource lines negated and marks it "R".

#include "treasury/income/GrabacionIngresos.h"

#include <QDate>
#include <QString>
#include <functional>

namespace Ingresos {

// What the annul button may do with the document as stored: it is in
// force (state empty or "N"), not a regularising DIN, and none of its
// clearing lines lies in a deposit ("A" or "C").
bool PuedeAnularse(const ClaveIngreso& clave);

enum class ResultadoAnulacion {
  Anulada,       // registered as removed, marked and committed
  Ocupada,       // another user holds the document (message 59)
  NoConfirmada,  // the user answered no: nothing changed, nothing of it held
  Fallida,       // a step failed: everything of the annulment was rolled back
};

// Annuls the document (`nroOrden` its internal number) as of `fecha`:
// locks its row, asks `confirmar`, registers the removal ('B'), marks it
// and its clearing lines, and commits. Both steps after the question are
// checked: a failure of either rolls back the whole annulment.
ResultadoAnulacion AnularIngreso(const ClaveIngreso& clave, long long nroOrden, const QDate& fecha,
                                 const std::function<bool()>& confirmar);

// The delete of the form framework, for a document as stored: it goes
// through the annulment's rules (calendar, state, clearing lines,
// confirmation) instead of deleting rows behind the accounting. True when
// the document was annulled.
bool AnularPorBorradoGenerico(const ClaveIngreso& clave, long long nroOrden);

// The regularised document's checks, as the other-income window runs them
// when its section is left. `ExisteDocumento` serves the first.
// True (after "El documento a ya fue regularizado" or "El documento está
// anulado") when it is no longer in force; `estado` and `tipoIngreso`
// receive its state and kind (empty when null).
bool DocumentoAnuladoORegularizado(const ClaveIngreso& clave, QString& estado, QString& tipoIngreso);
// Whether its clearing lines allow the regularisation: while adding, a
// document of kind "D", "N", "E" (or none, as a collection receipt) needs
// all of them confirmed ("Faltan confirmar clearings para regularizar el
// documento" otherwise); a regularising document passes.
bool ClearingsConfirmadosParaRegularizar(const ClaveIngreso& regulado, const QString& tipoIngreso, bool agregando);
// Copies the resource lines of `regulado` into the DIN `destino`: same
// columns, amount negated, state "N", clearing "SC", no deposit. Returns
// how many lines were copied, or -1 after the database error was shown.
long long CopiarRecursosNegados(const ClaveIngreso& regulado, const ClaveIngreso& destino);

}  // namespace Ingresos
