#pragma once
// Diagnostics of task windows for the support staff: the properties log
// written each time a task window opens, the summary box of Alt+Z, and the
// trace of the windows still loaded when the main window closes. The form
// framework gathers the facts; these routines only write and show them.

#include <QString>
#include <optional>

namespace FyG_Nalvo {

// The settings every task window is expected to have, as read from one.
struct PropiedadesForm {
  QString nombre;
  QString tarea;
  int version = 0;
  bool keyPreview = false;
  bool clipControls = true;
  int tipoBorde = 1;  // 0 none, 1 fixed single, 2 sizable
  bool muestraEnBarra = false;
  bool movible = true;
};
// The file of a window's properties log.
QString RutaLogPropiedadesForm(const QString& nombreForm);
// Rewrites the window's log with this opening; false when it could not be
// written (a missing folder is never created).
bool GrabarLogPropiedadesForm(const PropiedadesForm& propiedades);
// The log's lines, each ended by CR LF.
QString TextoLogPropiedadesForm(const PropiedadesForm& propiedades);

// What the summary box shows; a value that could not be read is left out
// with its line.
struct ResumenForm {
  QString form;
  std::optional<QString> tarea, tablaFisica, tablaVista, clase, clave, altas, bajas, modis, impres, ultimoReporte;
};
QString TextoInfoForm(const ResumenForm& resumen);
void MostrarInfoForm(const ResumenForm& resumen);

// Called last when the main window closes: a trace record for each window
// still loaded (but the first and the last), then every window but the
// first is unloaded, in load order.
void ListaFormsSinDescargar();

}  // namespace FyG_Nalvo
