/*
 * Gives a date box its starting date: the server's today, or an open day from the LUP calendar
 * when the working year is another one.
 */
#include "lookups/FechaDefaultEjercicio.h"

#include "controls/DateTimeBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoArbol.h"
#include "startup/Globales.h"

namespace Func_NalvoGeneral {

void SetFechaDefaultEjercicio(controles::DateTimeBox& caja, const QString& prorroga) {
  const QDate hoy = FechaServidor(false).date();
  const int vigente = hoy.year();
  QDate fecha = hoy;
  if (EjercicioActual < vigente)
    fecha = Func_NalvoArbol::UltimaFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, prorroga);
  else if (EjercicioActual > vigente)
    fecha = Func_NalvoArbol::PrimeraFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, prorroga);
  // A null date from the calendar lookup is passed on unchanged.
  caja.setValue(fecha);
}

}  // namespace Func_NalvoGeneral
