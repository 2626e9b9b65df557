#pragma once
// The one report runner of the program. A window begins a job, fills it
// (formulas, SQL, selection, sort fields, filter and order header texts,
// copies, destination) and runs it with a template name and a title. During
// the run the calling windows stay disabled; the run always gives them back.

#include <QString>
#include <optional>

class QWidget;
class ClaseForm;

namespace informes {
class MotorInforme;
}

namespace Func_NalvoImpresion {

// The engine of the current job (one job at a time).
informes::MotorInforme& RptActivo();

void RPT_Inicializar(bool hora = false);
void RPT_AgregarFormula(const QString& texto);
void RPT_SetSQLQuery(const QString& sql);
void RPT_SetFormulaSeleccion(const QString& formula);
void RPT_SetOrdenCampos(const QString& campo);
void RPT_SetCopias(int copias);
// 0 the preview window, 1 the printer; any other value changes nothing.
void RPT_SetDestino(int destino);
void RPT_SetFiltroYOrden(const QString& filtro, const QString& orden);

// Runs the job. `cl` (the form controller of `form`, may be null) gets the
// print counted. `contenedor` hosts the preview; null gives a window of the
// runner's own. zoom: 1 page width, 2 whole page, else a percentage.
void RPT_ImprimirReporte(QWidget* form, ClaseForm* cl, const QString& titulo, const QString& nombreRpt,
                         QWidget* contenedor = nullptr, int zoom = 1, int modoConexion = 0,
                         const QString& impresora = {});
// The destination step: true when the preview was started. The printer goes
// through the printing notice; a print that does not end done is the run's
// failure (HuboErrorReporte, TextoErrorReporte).
bool EjecutarReporte();

// The query of a subreport from PROP_SUBREPORTES (template and subreport
// names upper-cased); nullopt when the table has none for it, and the
// subreport keeps the query of its template.
std::optional<QString> RPT_QuerySubreporte(const QString& nomRpt, const QString& nomSubrpt);

// At most 220.
int RPT_LargoTramoFiltro(const QString& texto);
// Between single quotes, CR as `separador`, LF dropped; inner quotes doubled.
QString RPT_EntrecomillarFormula(const QString& texto, const QString& separador);

// State read by tests and callers.
int ContadorFormulas();
int ContadorOrden();
bool HuboErrorReporte();
const QString& TextoErrorReporte();

// Folder of the owning system, by the first three letters of the template name.
QString CarpetaDeSistema(const QString& nombreRpt);

struct UbicacionPlantilla {
  QString ruta;               // empty when not found
  bool enCarpetaPropia = false;  // found in the owning system's folder
};
// Formato85 then Formato60 of the owning system's folder (through the local
// copy), then Formato60 of the administration system's folder.
UbicacionPlantilla BuscarPlantilla(const QString& nombreRpt);

}  // namespace Func_NalvoImpresion
