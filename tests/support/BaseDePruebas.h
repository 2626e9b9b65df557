#pragma once
// A fresh database for each test suite, copied from the template that
// scripts/test loads once (schema and demo municipality). Tests that need no
// database simply do not use it.

#include "platform/Conexion.h"
#include "platform/Interaccion.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace pruebas {

// Name of the template database (QB_PLANTILLA, default "qb_plantilla").
QString plantilla();
// Whether a server is reachable (PGHOST... set by scripts/test).
bool hayServidor();

// Creates a database copied from the template; drops it when destroyed.
// While it lives, PGDATABASE points at it, so every connection the program
// opens (with the standard libpq variables) lands there.
class BaseTemporal {
 public:
  explicit BaseTemporal(const QString& prefijo = QStringLiteral("qb"));
  ~BaseTemporal();
  const QString& nombre() const { return nombre_; }
  // A connection as the cluster's administrator, for fixtures and checks.
  plataforma::Conexion& admin();
  // A connection as a program user, with the password the database knows.
  std::unique_ptr<plataforma::Conexion> conectar(const QString& usuario, const QString& clave);

 private:
  QString nombre_;
  QString anterior_;
  std::unique_ptr<plataforma::Conexion> admin_;
};

// The first value of a query's first row, or a marker that names what came
// back instead ("<error: ...>", "<sin filas>", "<null>").
QString valorSQL(plataforma::Conexion& c, const QString& sql);
// Every row of a query, fields joined with "|" and rows with " / " (NULL as
// an empty field), or "<error>" when it failed.
QString filasSQL(plataforma::Conexion& c, const QString& sql);
// Waits (asking through `c`, another session) until the session of server
// process `pid` waits for a lock another session holds, or `terminado` says
// its statement ended without waiting; false only past a bound no busy
// machine reaches. For tests of two sessions meeting on one row.
bool esperarBloqueo(plataforma::Conexion& c, int pid, const std::atomic<bool>& terminado);

// The transaction id the server holds for the session of server process
// `pid` ("-" when it holds none), read afresh through `admin` (the server's
// view of the sessions is otherwise kept for a transaction). A session
// that keeps one keeps VACUUM from removing, in any table of the cluster,
// what died after it began.
QString xidDeSesion(plataforma::Conexion& admin, int pid);
// Whether VACUUM removes what another session left dead: `admin` fills a
// table of its own, deletes its rows and commits, and VACUUM must leave
// the table empty of pages, which it cannot while any session keeps a
// transaction that began before the delete.
bool vacuumQuitaLoMuerto(plataforma::Conexion& admin);

// Two clerks interleaved: runs `paso` on this thread while a second thread
// watches, from `titular` (the connection whose open transaction holds
// what `paso` will wait for), the server session `pid` that `paso` works
// on. As soon as that session waits on a lock, the titular commits, so the
// waiting session goes on after the first clerk's work is in. Returns
// whether the wait was seen (when it was not, the titular is left as it
// was). The waiting side keeps a lock timeout of its own, so that a wait
// nobody ends fails instead of hanging.
bool ConfirmarAlEsperar(plataforma::Conexion& titular, int pid, const std::function<void()>& paso);

// Installs the scripted user-interaction service for one test and restores
// the previous one afterwards.
class GuionInteraccion {
 public:
  GuionInteraccion();
  ~GuionInteraccion();
  plataforma::InteraccionGuionada* operator->() { return guion_; }
  plataforma::InteraccionGuionada& operator*() { return *guion_; }

 private:
  plataforma::InteraccionGuionada* guion_;
  std::unique_ptr<plataforma::Interaccion> anterior_;
};

}  // namespace pruebas

// Fails a test when no server is reachable: a database test that did not
// run has not passed (scripts/test starts one and sets the PG* variables).
#define QB_REQUIERE_SERVIDOR() \
  do { if (!::pruebas::hayServidor()) GTEST_FAIL() << "sin servidor PostgreSQL (ejecute scripts/test)"; } while (0)
