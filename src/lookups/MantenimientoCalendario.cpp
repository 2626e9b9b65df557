// The statements of the calendar window: the list of fiscal years, opening
// and closing days, blocking ranges, the extension months and the guard
// that refuses to close a day on which data was already registered.

#include "controls/ItemCombo.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/VentanaABM.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRegularExpression>

namespace Func_NalvoCalend {

namespace {

constexpr int kMensajeEjercicioBloqueado = 364;

QString Calendario() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("lup_calendario")); }

// The last day of the year's calendar; invalid when it has none.
QDate MaximoDelEjercicio(int anio, const QString& condicion = {}) {
  // condicion goes straight after the year, so it must start with " AND". MAX over no rows still
  // returns one row, holding null, so a year without days passes the check below and is told by
  // the date.
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT MAX(fech_calenda) FROM %1 WHERE Ejercicio = %2%3")
                                     .arg(Calendario(), QString::number(anio), condicion));
  if (!rs.abierto() || rs.Eof()) return {};
  return rs.campo(0).fecha();
}

// A table or column name read from the configuration: a plain name, or an
// owner and a plain name. Anything else would change the statement.
bool NombrePlano(const QString& nombre) {
  // These names enter the statement as identifiers, where quoting them as values is no help.
  // "owner.tabla" passes; "a.b.c", "tabla x" and an empty name do not.
  static const QRegularExpression kNombre(QStringLiteral("^([A-Za-z_][A-Za-z0-9_$]*\\.)?[A-Za-z_][A-Za-z0-9_$]*$"));
  return kNombre.match(nombre).hasMatch();
}

}  // namespace

// Appends the calendar's years, newest first, without clearing the combo. The next year is counted
// from the server's date, not from the working year.
void CargarComboEjercicios(QComboBox& combo, bool IncluirSiguiente) {
  const int siguiente = Func_NalvoGeneral::FechaServidor(false).date().year() + 1;
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT DISTINCT ejercicio  FROM %1 ORDER BY ejercicio DESC")
                                     .arg(Calendario()));
  bool haySiguiente = false;
  QStringList anios;
  if (rs.abierto()) {
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      const QString anio = rs.campo(0).texto().trimmed();
      // With the server in 2024 and 2025, 2024 and 2023 in the calendar, false lists 2024 and
      // 2023, and true lists the three.
      if (anio.toInt() == siguiente) {
        haySiguiente = true;
        if (!IncluirSiguiente) continue;
      }
      anios << anio;
    }
  }
  // The next year is offered even before its calendar exists; at the front it keeps the descending
  // order.
  if (IncluirSiguiente && !haySiguiente) anios.prepend(QString::number(siguiente));
  for (const QString& anio : anios) controles::agregarItemCombo(combo, anio, anio);
  // This selects the newest year, or nothing when the combo is empty.
  combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

// Hides the buttons instead of greying them. The message comes before the window check, so a
// blocked year is reported even without a window.
void HabilitarBotonesSegunBloqueo(ClaseForm& cl, bool Habilitado) {
  VentanaABM* v = cl.Form();
  if (!Habilitado) Func_NalvoErrores::MostrarMensaje(kMensajeEjercicioBloqueado);
  if (!v) return;
  // Add, modify and delete also depend on the user's permissions; save and cancel follow just the
  // state of the year.
  const std::pair<BotonEstandar, bool> botones[] = {{BotonEstandar::CmdAgregar, cl.acbPermisoAlta},
                                                    {BotonEstandar::CmdModificar, cl.acbPermisoModi},
                                                    {BotonEstandar::CmdBorrar, cl.acbPermisoBaja},
                                                    {BotonEstandar::CmdGrabar, true},
                                                    {BotonEstandar::CmdCancel, true}};
  for (const auto& [b, permitido] : botones)
    if (QAbstractButton* boton = v->boton(b)) boton->setVisible(Habilitado && permitido);
}

// asignaciones goes into the SET clause as it is, so the caller must quote its values. Both ends
// of the range are included, and a desde later than hasta matches no day.
bool ActualizarRangoCalendario(int ejercicio, const QDate& desde, const QDate& hasta, const QString& asignaciones) {
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE %1 SET %2 WHERE Ejercicio = %3 AND (Fech_calenda >= %4)"
                                               "AND(Fech_calenda <= %5)")
                                    .arg(Calendario(), asignaciones, QString::number(ejercicio),
                                         plataforma::literalFecha(desde), plataforma::literalFecha(hasta)));
}

// Changes one day of one fiscal year. The year is part of the condition because extension days of
// one year carry dates of the next.
bool CambiarEstadoFechaCalendario(int ejercicio, const QDate& fecha, const QString& estado) {
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE %1 SET Estado =%2 WHERE Ejercicio = %3 AND Fech_calenda = %4")
                                    .arg(Calendario(), plataforma::literalTexto(estado), QString::number(ejercicio),
                                         plataforma::literalFecha(fecha)));
}

bool ExisteMesProrroga(int ejercicio, int mes) {
  // Extension months belong to one fiscal year but fall in the following calendar year: for 2024
  // and month 2 the day looked for is 1 February 2025, still under Ejercicio 2024. The first day
  // stands for the whole month.
  const QDate primero(ejercicio + 1, mes, 1);
  // A month outside 1 to 12 gives an invalid date and ends here without a query.
  if (!primero.isValid()) return false;
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT * FROM %1 WHERE Ejercicio = %2 AND Fech_Calenda=%3"
                                                " and Prorroga = 'S'")
                                     .arg(Calendario(), QString::number(ejercicio), plataforma::literalFecha(primero)));
  return rs.abierto() && !rs.Eof();
}

// Takes the latest blocked day, so unblocked gaps before it are not noticed. The result is invalid
// when no day is blocked, and the caller must check for that.
QDate FechaPosteriorUltimoBloqueo(int ejercicio) {
  const QDate ultimo = MaximoDelEjercicio(ejercicio, QStringLiteral(" AND Bloqueado = 'S'"));
  return ultimo.isValid() ? ultimo.addDays(1) : QDate();
}

// Falls back to 31 December for a year without days. With extension months loaded, the last day
// may lie in the next calendar year.
QDate UltimaFechaEjercicio(int anio) {
  const QDate ultimo = MaximoDelEjercicio(anio);
  return ultimo.isValid() ? ultimo : QDate(anio, 12, 31);
}

// The day that would continue the calendar: after 31 January 2025 in fiscal year 2024 it gives 1
// February 2025, and for an empty year 1 January.
QDate ProximaFechaCalendario(int anio) {
  const QDate ultimo = MaximoDelEjercicio(anio);
  return ultimo.isValid() ? ultimo.addDays(1) : QDate(anio, 1, 1);
}

// Goes through the tables configured for this system and task and counts their rows on the given
// day. With no table configured the answer is true; a configuration that cannot be read gives
// false.
bool PuedeDeshabilitarFecha(const QString& sistema, const QString& tarea, int ejercicio, const QDate& fecha) {
  plataforma::Recordset tablas;
  FyG_Nalvo::CargarRecordset(tablas, QStringLiteral("SELECT * FROM %1 WHERE Sistema=%2 AND Tarea=%3"
                                                    "       AND Habilitado='S'")
                                         .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("Calendario_DesHabTablas")),
                                              plataforma::literalTexto(sistema), plataforma::literalTexto(tarea)));
  if (!tablas.abierto()) return false;
  for (tablas.MoveFirst(); !tablas.Eof(); tablas.MoveNext()) {
    const QString tabla = tablas.campo(QStringLiteral("nom_tabla")).texto().trimmed();
    const QString campoEjercicio = tablas.campo(QStringLiteral("nom_campoejercicio")).texto().trimmed();
    const QString campoFecha = tablas.campo(QStringLiteral("nom_campofecha")).texto().trimmed();
    // The names are checked before the statement is built, and a name that fails leaves leido
    // false, so no query is run with it.
    bool leido = NombrePlano(tabla) && NombrePlano(campoEjercicio) && NombrePlano(campoFecha);
    long long cantidad = 0;
    if (leido) {
      plataforma::Recordset rs;
      // The owner is added when the table name does not already carry one. The date is compared
      // for equality, so a column that also stores a time matches just at midnight.
      FyG_Nalvo::Cargar_Recordset(QStringLiteral("SELECT COUNT(1) FROM %1 WHERE (%2=%3)AND       (%4=%5)")
                                      .arg(tabla.contains(u'.') ? tabla : Func_NalvoOwner::CalificarConOwner(tabla),
                                           campoEjercicio, QString::number(ejercicio), campoFecha,
                                           plataforma::literalFecha(fecha)),
                                  rs, nullptr, false);
      leido = rs.abierto() && !rs.Eof();
      if (leido) cantidad = rs.campo(0).entero();
    }
    // A configuration row that cannot be checked refuses the change. Skipping it would let a day
    // be closed although its table might hold data.
    if (!leido) {
      Func_NalvoGeneral::MensajeErrorInterno(
          QStringLiteral("Error Interno. Información incorrecta en Tabla CALENDARIO_DESHAB "));
      return false;
    }
    // The first table with data settles the answer, and its description tells the user where the
    // data is.
    if (cantidad != 0) {
      Func_NalvoGeneral::MensajeErrorInterno(QStringLiteral("Esta Fecha no se puede Deshabilitar. Existen datos cargados en ") +
                                             tablas.campo(QStringLiteral("descripcion")).texto());
      return false;
    }
  }
  return true;
}

}  // namespace Func_NalvoCalend
