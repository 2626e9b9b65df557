#pragma once
// The main connection of a benchmark that runs the program's own layers:
// opened as the PG* variables say, on the demo owner, with a statement
// timeout no measurement reaches.

#include "ErroresPrograma.h"
#include "Medicion.h"
#include "platform/Conexion.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Globales.h"

#include <QString>
#include <cstdio>
#include <memory>

namespace medicion {

inline bool conectarPrincipal(const QString& aplicacion = {}) {
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  p.clave = qEnvironmentVariable("PGPASSWORD");
  p.aplicacion = aplicacion;
  ConexionPrincipal = std::make_unique<plataforma::Conexion>();
  if (!ConexionPrincipal->abrir(p)) {
    medicion::fallo("sin conexión: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return false;
  }
  OwnerBase = QStringLiteral("OWNER_NALVO");
  TimeoutSQL = 1000;
  return true;
}

// The program's other two connections (audit and auxiliary), opened as the
// main one, for benchmarks that run its windows.
inline bool conectarAuxiliares(const QString& aplicacion = {}) {
  for (auto* c : {&ConexionAuditoria, &ConexionAuxiliar}) {
    plataforma::ParametrosConexion p;
    p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    p.clave = qEnvironmentVariable("PGPASSWORD");
    p.aplicacion = aplicacion;
    *c = std::make_unique<plataforma::Conexion>();
    if (!(*c)->abrir(p)) {
      medicion::fallo("sin conexión: %s\n", qPrintable((*c)->ultimoError().mensaje));
      return false;
    }
  }
  return true;
}

// The program's three connections (the main one, then the audit and the
// auxiliary ones), as a window that commits apart expects them.
inline bool conectarPrograma(const QString& aplicacion = {}) {
  return conectarPrincipal(aplicacion) && conectarAuxiliares(aplicacion);
}

// Runs `sql` on the main connection with the tables' triggers off, and
// commits: the benchmark's own clean-up (a numbering domain set back or
// deleted) goes around the rules that keep the program from doing it.
inline bool sinDisparadores(const QString& sql) {
  const bool ok = ConexionPrincipal->ejecutar(QStringLiteral("SET session_replication_role = replica")) &&
                  ConexionPrincipal->ejecutar(sql);
  if (!ok) medicion::fallo("falló: %s\n%s\n", qPrintable(sql), qPrintable(ConexionPrincipal->ultimoError().mensaje));
  ConexionPrincipal->ejecutar(QStringLiteral("SET session_replication_role = DEFAULT"));
  return ConexionPrincipal->ejecutar(QStringLiteral("COMMIT")) && ok;
}

// A statement on the main connection; a failure is printed.
inline bool ejecutar(const QString& sql) {
  if (ConexionPrincipal->ejecutar(sql)) return true;
  medicion::fallo("falló: %s\n%s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje), qPrintable(sql.left(300)));
  return false;
}

// The first field of the first row, or empty.
inline QString valor(const QString& sql) {
  plataforma::Recordset rs;
  if (!rs.abrir(*ConexionPrincipal, sql) || rs.Eof()) return {};
  return rs.campo(0).texto();
}

// Whether two queries give the same rows, duplicates counted, checked on
// the server outside the time taken: a yardstick that does other work than
// the program is an error of the run.
inline bool mismasFilas(const char* nombre, const QString& programa, const QString& vara) {
  const QString a = QStringLiteral("(") + programa + QStringLiteral(")");
  const QString b = QStringLiteral("(") + vara + QStringLiteral(")");
  const QString distintas = valor(QStringLiteral("SELECT (SELECT count(*) FROM (") + a + QStringLiteral(" EXCEPT ALL ") +
                                  b + QStringLiteral(") x) + (SELECT count(*) FROM (") + b +
                                  QStringLiteral(" EXCEPT ALL ") + a + QStringLiteral(") y)"));
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  ConexionPrincipal->reanudar();
  if (distintas == QLatin1String("0")) return true;
  medicion::fallo("%s: el programa y la vara no dan las mismas filas (%s distintas)\n", nombre,
                  distintas.isEmpty() ? "la comparación falló" : qPrintable(distintas));
  return false;
}

// Today an open day of the 2026 calendar, committed: the cancellation
// windows check it before an entry.
inline bool abrirHoyEnCalendario() {
  return ejecutar(QStringLiteral("INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado) "
                                 "VALUES (2026, current_date, 'H', 'N') ON CONFLICT (ejercicio, fech_calenda) "
                                 "DO UPDATE SET estado='H', bloqueado='N'")) &&
         ejecutar(QStringLiteral("COMMIT"));
}

// The demo clerk the window benchmarks work as: DEMO (code 1) in 2026.
inline void sesionDemo() {
  UsuarioActual = QStringLiteral("DEMO");
  CodUsuario = 1;
  EjercicioActual = 2026;
}

// Scripted answers to every question and modal window the program shows;
// the returned script stays owned by the interaction service.
inline plataforma::InteraccionGuionada* instalarGuion() {
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  plataforma::InteraccionGuionada* propio = guion.get();
  plataforma::instalarInteraccion(std::move(guion));
  return propio;
}

// One measured run inside a savepoint that is undone afterwards.
inline double medirDeshaciendo(const std::function<bool()>& trabajo) {
  ejecutar(QStringLiteral("SAVEPOINT bench"));
  bool ok = true;
  const double s = segundos([&] { ok = trabajo(); });
  if (!ok) medicion::fallo("una corrida falló\n");
  ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT bench"));
  return s;
}

}  // namespace medicion
