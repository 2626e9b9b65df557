#pragma once
// The prints of an income document: the document itself (the template
// "QMB_din.rpt" over the rows the database prepares for the user) and the
// listings of its resource lines or clearing lines, with or without its
// observation, through the report runner.

#include "treasury/income/GrabacionIngresos.h"

#include <QString>

class ClaseForm;
class QWidget;

namespace Ingresos {

enum class Listado {
  RecursosDIN,   // "QMB_otrosxing.rpt", with the regularisation and issuing-unit columns
  RecursosREDO,  // "QMB_ingxRecaudacion.rpt"
  ClearingREDO,  // "QMB_IngresosClearing.rpt", by the query the collection window sets
};

// The listing's query, its WHERE left open for the document's key
// condition, which follows it directly.
QString ConsultaListado(Listado listado, bool conObservaciones);
// The template of a listing; "_obs" when it shows the observation.
QString PlantillaListado(Listado listado, bool conObservaciones);
// The key conditions the windows append: resource lines ("rp." prefix) and
// the collection window's clearing lines ("ingresos." prefix).
QString CondicionRecursos(const ClaveIngreso& clave);
QString CondicionClearing(const ClaveIngreso& clave);
// The selection of the other-income window's clearing listing, over the
// template's own query.
QString SeleccionClearing(const ClaveIngreso& clave);

// Prints the document: the user's report rows are prepared by the database
// and "QMB_din.rpt" runs over them (`ventana` the calling window, `cl` its
// controller, which counts the print).
void ImprimirDocumentoIngreso(QWidget* ventana, ClaseForm* cl, const ClaveIngreso& clave, const QString& titulo);

// The other-income window's listings of the shown document (the formula
// "Ejercicio" is the document's year).
void ImprimirListadoDIN(QWidget* ventana, ClaseForm* cl, const ClaveIngreso& clave, bool clearing,
                        bool conObservaciones, const QString& titulo);
// The collection window's listings: the key and the formula "Ejercicio" take
// the working year, and the formula "Fecha" the server's date.
void ImprimirListadoREDO(QWidget* ventana, ClaseForm* cl, const ClaveIngreso& clave, bool clearing,
                         bool conObservaciones, const QString& titulo);

}  // namespace Ingresos
