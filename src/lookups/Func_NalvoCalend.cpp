#include "lookups/Func_NalvoCalend.h"

#include "lookups/Func_NalvoArbol.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"

#include <array>

namespace Func_NalvoCalend {

namespace {

constexpr int kMensajeFueraDeEjercicio = 202;
constexpr int kMensajeDiaNoHabilitado = 203;

QString TextoFecha(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

// Replaces `fecha` by the last open ordinary day of the fiscal year and
// checks it again within the year. Without such a day the date stays and
// the answer is no.
bool ComprobarUltimoDiaOrdinario(QDate& fecha, int ejercicio, bool ConMensaje, bool mensajeYaMostrado) {
  const QDate ultima = Func_NalvoArbol::UltimaFechaHabilitada(QStringLiteral("LUP"), ejercicio, QStringLiteral("N"));
  if (!ultima.isValid()) {
    if (ConMensaje && !mensajeYaMostrado) Func_NalvoErrores::MostrarMensaje(kMensajeDiaNoHabilitado);
    return false;
  }
  fecha = ultima;
  return FechaHabilitadaCalendario(fecha, ejercicio, ConMensaje, true);
}

}  // namespace

bool TareaConProrroga(const QString& tarea) {
  static const std::array<QString, 20> kTareas = {
      "REG_DEVEN", "ORDEN_REINT_PRES", "ORDEN_REINT_EXTRA", "CORREC_GASTOS", "CORREC_GASTOS_EX",
      "CORREC_RECUR", "REGUL_DESAFD", "REGUL_DESAFP", "REGUL_DESAFC", "REGUL_CAMBIO",
      "MINUTAS", "REGUL_GASTOS", "CANCE_OOPP", "CANCE_DEVOL", "ANUL_CANCE_DEVOL",
      "CANCE_REGUL", "ANUL_CANCE_REGUL", "CANCE_REGUL_EX", "ANUL_CANCE_REGUL_EX", "CANCE_OOPPEA"};
  return std::find(kTareas.begin(), kTareas.end(), tarea) != kTareas.end();
}

bool FechaEnEjercicio(const QDate& fecha, int ejercicio, bool ConMensaje) {
  if (fecha.year() == ejercicio) return true;
  if (ConMensaje) Func_NalvoErrores::MostrarMensaje(kMensajeFueraDeEjercicio);
  return false;
}

bool FechaHabilitadaCalendario(const QDate& fecha, int ejercicio, bool ConMensaje, bool ControlarAnio) {
  if (ControlarAnio && !FechaEnEjercicio(fecha, ejercicio, ConMensaje)) return false;
  plataforma::Recordset rs;
  // The database's one reading of the calendar, which its routines that
  // date an operation ask too.
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT 1 WHERE %1(%2, to_date('%3', 'DD/MM/YYYY'))")
                                     .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("qb_fecha_habilitada_calendario")),
                                          QString::number(ejercicio), TextoFecha(fecha)));
  // A failed query has already been reported; it opens nothing.
  if (!rs.abierto()) return false;
  if (!rs.Eof()) return true;
  if (ConMensaje) Func_NalvoErrores::MostrarMensaje(kMensajeDiaNoHabilitado);
  return false;
}

bool FechaValidaParaTarea(QDate& fecha, int ejercicio, const QString& tarea, bool ConMensaje) {
  const bool conProrroga = TareaConProrroga(tarea);
  const bool habilitada = FechaHabilitadaCalendario(fecha, ejercicio, ConMensaje, !conProrroga);
  if (habilitada && conProrroga && fecha.year() != ejercicio)
    return ComprobarUltimoDiaOrdinario(fecha, ejercicio, ConMensaje, false);
  if (!habilitada && tarea == QStringLiteral("MINUTAS") && fecha.year() == ejercicio + 1)
    return ComprobarUltimoDiaOrdinario(fecha, ejercicio, ConMensaje, true);
  return habilitada;
}

bool EsFechaProrroga(const QString& sistema, int ejercicio, const QDate& fecha) {
  const QString tabla = Func_NalvoArbol::TablaCalendario(sistema);
  if (tabla.isEmpty()) return false;
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT Prorroga FROM %1 WHERE Ejercicio = %2"
                                                " AND Fech_Calenda = to_date('%3', 'DD/MM/YYYY')")
                                     .arg(tabla, QString::number(ejercicio), TextoFecha(fecha)));
  if (!rs.abierto() || rs.Eof()) return false;
  // The calendar window marks the days of an extension month "S"; "P" is
  // the older mark. Both are extension days.
  const QString marca = rs.campo(0).texto();
  return marca == QStringLiteral("P") || marca == QStringLiteral("S");
}

}  // namespace Func_NalvoCalend
