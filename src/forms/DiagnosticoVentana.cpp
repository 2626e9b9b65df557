/*
 * Copies a task window's facts, from its Qt state and its ClaseForm, into the plain structures the
 * diagnostics take; a window without a ClaseForm leaves the fields drawn from it at their
 * defaults.
 */
#include "forms/DiagnosticoVentana.h"

#include "forms/ClaseForm.h"
#include "forms/VentanaABM.h"
#include "startup/Globales.h"

#include <QLayout>

// An unnamed window falls back to its class name, so the result is not empty.
QString NombreForm(const QWidget& ventana) {
  return ventana.objectName().isEmpty() ? QString::fromLatin1(ventana.metaObject()->className())
                                        : ventana.objectName();
}

FyG_Nalvo::PropiedadesForm PropiedadesDeVentana(VentanaABM& v) {
  FyG_Nalvo::PropiedadesForm p;
  p.nombre = NombreForm(v);
  if (v.cl) {
    p.tarea = v.cl->ausNombreTarea;
    p.version = v.cl->Version;
  }
  p.keyPreview = v.KeyPreview();
  p.clipControls = true;  // child widgets are always clipped here
  const Qt::WindowFlags banderas = v.windowFlags();
  // Either a layout that forces the size or equal minimum and maximum sizes count as fixed.
  const bool fijo = (v.layout() && v.layout()->sizeConstraint() == QLayout::SetFixedSize) ||
                    (v.minimumSize() == v.maximumSize());
  // Frameless is tested first: a frameless window of fixed size gives 0, a framed one 1 if fixed,
  // else 2.
  p.tipoBorde = (banderas & Qt::FramelessWindowHint) ? 0 : (fijo ? 1 : 2);
  p.muestraEnBarra = v.parentWidget() == nullptr && !(banderas & Qt::Tool);
  p.movible = !(banderas & Qt::FramelessWindowHint);
  return p;
}

FyG_Nalvo::ResumenForm ResumenDeVentana(VentanaABM& v) {
  FyG_Nalvo::ResumenForm r;
  r.form = NombreForm(v);
  // Read from the global, not from cl as PropiedadesDeVentana does, so it is filled even when cl
  // is null.
  r.tarea = TareaActual;
  if (ClaseForm* cl = v.cl) {
    r.tablaFisica = cl->pfsNomFisicoTabla;
    r.tablaVista = cl->pfsNomFisicoVista;
    r.clase = QString::number(cl->Version);
    // A first-generation window without its key hook cannot answer.
    if (cl->Version != 1 || v.ClavePrimariaRegistroLocal()) r.clave = cl->GetClavePrimariaRegistro();
    r.altas = QString::number(cl->auCantAltas);
    r.bajas = QString::number(cl->auCantBajas);
    r.modis = QString::number(cl->auCantModis);
    r.impres = QString::number(cl->auCantImpres);
  }
  r.ultimoReporte = UltimoReporte;
  return r;
}

void MostrarInfoForm(VentanaABM& v) { FyG_Nalvo::MostrarInfoForm(ResumenDeVentana(v)); }
