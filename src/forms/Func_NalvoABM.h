#pragma once
// The shared routines of data-entry windows. The grid over the main
// recordset: loading after a query, column titles, widths and formats,
// refreshing in place, keeping the grid's row in step with the recordset's
// current row, and moving through the records. The data-entry operations
// that write the main table (insert, optimistic update, delete, cancel) and
// the switch of buttons, grid and edit controls between browsing and
// editing.

#include "forms/ModeloRecordset.h"

#include <QString>
#include <optional>

class ClaseForm;
class QTableView;

namespace plataforma {
class Conexion;
class Recordset;
}

namespace Func_NalvoABM {

// After the query ran or changed: the grid bound to the rows, sized and
// formatted; the record buttons disabled when there are no rows.
void CargaGrillaConsulta(ClaseForm& cl);
// Sets the grid up over the controller's recordset and formats its columns.
void CargaGrilla(ClaseForm& cl);
// A column whose text is longer than its characters widens to show it, up
// to this many characters of the grid's width measure.
inline constexpr int kCaracteresTopeContenido = 60;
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

// ---- Data-entry operations. Each returns true on success; a false result
// has already been shown (by the lock, the execution layer or the question
// itself). `sesion` null is the main connection; windows pass their
// controller's. With EjecutarCommit the statement commits that connection's
// work by itself; without it, it joins the open transaction.

// Deletes the current row after message 8 (when asked) under a row lock.
// The key is the given one, or the window's. A delete given up after the
// lock releases the lock.
bool BorrarDatosABM(ClaseForm& cl, const std::optional<QString>& ClavePrimaria = std::nullopt,
                    bool EjecutarCommit = true, bool MostrarCartelBorrar = true,
                    plataforma::Conexion* sesion = nullptr);
// Inserts the value list into the controller's table, in the order of
// pfsCamposINSERT.
bool InsertarDatosABM(ClaseForm& cl, const QString& valores, bool EjecutarCommit = true,
                      plataforma::Conexion* sesion = nullptr);
// The optimistic update: the key condition and, when not empty, the
// unchanged-data condition; a row that no longer matches fails with native
// error 20101 (message 6) and nothing is committed.
bool ModificarDatosTabla(const QString& tabla, const QString& setList, const QString& noModificados,
                         const QString& clave, bool EjecutarCommit = true, plataforma::Conexion* sesion = nullptr);
// The insert and update steps of saving; on success the edit mode ends
// (when the controller refreshes its data). On failure nothing changes.
bool AgregarDatosABM(ClaseForm& cl, bool EjecutarCommit = true, plataforma::Conexion* sesion = nullptr);
bool ModificarDatosABM(ClaseForm& cl, bool EjecutarCommit = true, bool UsarNoModificados = false,
                       plataforma::Conexion* sesion = nullptr);
// Cancels an add or a modify after message 9 or 10 (chosen by EstadoABM,
// the controller's state by default) when asked; true when cancelled.
bool CancelarDatosABM(ClaseForm& cl, bool MostrarCartel, bool EjecutarRollBack,
                      std::optional<int> EstadoABM = std::nullopt, plataforma::Conexion* sesion = nullptr);

// ---- Edit mode and button states.
void HabilitarBotonesABM(ClaseForm& cl);
void DeshabilitarBotonesABM(ClaseForm& cl);
void InicioEdicionABM(ClaseForm& cl);
void FinEdicionABM(ClaseForm& cl);
// First-generation windows, which edit in their Textfields boxes.
void VisualizarDatosTextfields(ClaseForm& cl);
// Focus to the next visible and enabled text field after `indice`, which
// is left on it (or on the last one); true when one got the focus.
bool FocoSiguienteTextfield(ClaseForm& cl, int& indice);

}  // namespace Func_NalvoABM
