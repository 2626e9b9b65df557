#pragma once
// The grid of a data-entry window over its main recordset: loading after a
// query, column titles, widths and formats, refreshing in place, keeping
// the grid's row in step with the recordset's current row, and moving
// through the records.

#include "forms/ModeloRecordset.h"

#include <QString>

class ClaseForm;
class QTableView;

namespace plataforma {
class Recordset;
}

namespace Func_NalvoABM {

// After the query ran or changed: the grid bound to the rows, sized and
// formatted; the record buttons disabled when there are no rows.
void CargaGrillaConsulta(ClaseForm& cl);
// Sets the grid up over the controller's recordset and formats its columns.
void CargaGrilla(ClaseForm& cl);
void FormateaColumnasGrillaABM(ClaseForm& cl);
// Widths from the field sizes, unless the launcher or the window gave them.
void AnchoColumnasGrilla(ClaseForm& cl);
// Widths from the field sizes again, with a minimum for one column.
void AnchoColumnasGrillaMinimo(ClaseForm& cl, int columna, int minimo);
// Runs the query again and stands on the same position (the last row when
// fewer remain).
void RefrescarGrillaABM(ClaseForm& cl);
// The recordset's current row becomes the grid's selected row.
void PintarGrilla(ClaseForm& cl);
void MarcarRegistroEnGrilla(QTableView& grilla, const plataforma::Recordset& rs);

void PrimerRegistroABM(ClaseForm& cl, bool Visualizar);
void UltimoRegistroABM(ClaseForm& cl, bool Visualizar);
void SiguienteRegistroABM(ClaseForm& cl, bool Visualizar);
void AnteriorRegistroABM(ClaseForm& cl, bool Visualizar);

// Selects the first row, from the top, that meets a simple criterion.
void BuscarElemGrilla(plataforma::Recordset* rs, QTableView* grilla, const QString& criterio);

// How a field is shown in a grid column: 139 and scaled 131 as amounts
// (139 right-aligned), 135 as dates.
ModeloRecordset::Columna ColumnaSegunCampo(const plataforma::Recordset& rs, int campo, const QString& titulo);
// The grid's model, created over nothing the first time.
ModeloRecordset& ModeloDeGrilla(QTableView& grilla);

}  // namespace Func_NalvoABM
