#pragma once
// One database session over libpq, kept always inside a transaction, with
// Oracle's statement-level rollback: each statement runs under an implicit
// savepoint, sent in the same round trip, so a failed statement undoes only
// itself and the transaction goes on.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;

namespace plataforma {

class ResultadoSQL;

// A database failure with its Oracle-style native number (see ErroresNativos).
struct ErrorBD {
  int nativo = 0;
  QString sqlstate;
  QString mensaje;   // primary message, as the server gives it
  QString detalle;
  bool hay() const { return nativo != 0 || !sqlstate.isEmpty() || !mensaje.isEmpty(); }
  // "ERROR: ...": the text shown to the user and written to the logs.
  QString descripcion() const;
};

struct ParametrosConexion {
  QString usuario;
  QString clave;          // travels only as a libpq parameter, never in text
  QString aplicacion;     // application_name; see Entorno::nombreAplicacion
  QString zonaHoraria;    // empty: the server's
  QString extra;          // extra conninfo (host, port, dbname), normally from PG* variables
};

using Parametro = std::optional<QString>;  // nullopt is NULL

class Conexion {
 public:
  Conexion();
  ~Conexion();
  Conexion(const Conexion&) = delete;
  Conexion& operator=(const Conexion&) = delete;

  // Opens the session and sets DateStyle ISO, DMY (and the time zone); the
  // transaction begins with the first statement. On failure ultimoError()
  // says why.
  bool abrir(const ParametrosConexion& p);
  // Takes over a connection opened elsewhere with the same parameters (the
  // launcher's, see src/app), open or failed, as abrir would have opened it.
  bool adoptar(PGconn* conn, const ParametrosConexion& p);
  bool abierta() const;
  void cerrar();

  // Runs one statement (or several separated by ";") under the implicit
  // savepoint. "COMMIT" and "ROLLBACK" end the unit of work and a new one
  // begins at once; named savepoints work as in the Parts. `salida` receives
  // the rows of the last statement that returned rows.
  bool ejecutar(const QString& sql, std::shared_ptr<ResultadoSQL>* salida = nullptr);
  // The same with bound parameters ($1, $2...), for values that must never
  // appear in SQL text (passwords).
  bool ejecutarConParametros(const QString& sql, const std::vector<Parametro>& parametros,
                             std::shared_ptr<ResultadoSQL>* salida = nullptr);
  // COPY ... FROM STDIN: the statement under the implicit savepoint, fed
  // `datos` as they are (the statement's options say how they read). A
  // failure undoes it whole; filasAfectadas() says how many rows went in.
  bool copiarDesdeCliente(const QString& copy, const QByteArray& datos);
  // COPY ... TO STDOUT: the statement's output, byte for byte, in `datos`
  // (emptied first). A failure leaves `datos` empty and undoes nothing else.
  bool copiarHaciaCliente(const QString& copy, QByteArray& datos);
  // An anonymous block ending in commit: the statements in order, all or
  // none, then COMMIT and a new transaction, in one round trip. `salida`
  // receives the rows of the last statement that returned rows.
  bool ejecutarYConfirmar(const QStringList& sentencias, std::shared_ptr<ResultadoSQL>* salida = nullptr);
  // Ends the open transaction, runs a statement that cannot run inside one
  // (CREATE DATABASE, VACUUM), and begins again. For administration only.
  bool ejecutarSinTransaccion(const QString& sql);
  // The optimistic update: an UPDATE that touches no row fails with native
  // error 20101 (the row changed since it was read); with `confirmar` a
  // successful update is committed.
  bool actualizarOptimista(const QString& update, bool confirmar);

  // A block of statements that stand or fall together (the work between a
  // caller's savepoint and its COMMIT, a bulk write): until terminarBloque()
  // its statements run bare under the one implicit savepoint set where the
  // block began, not each under its own, so a long block takes one
  // subtransaction instead of one per statement. The first failure undoes
  // the whole block (and only the block); its later statements are then
  // refused unsent with that failure, and its savepoint statements pass
  // without effect, until it ends. COMMIT, ROLLBACK and a rollback to (or
  // release of) a savepoint set before the block keep it open but start it
  // again from there. A named savepoint set inside the block works as usual
  // and costs a subtransaction of its own. Blocks nest as one block.
  void iniciarBloque();
  void terminarBloque();
  bool bloqueFallido() const;

  // Sends `sentencia` ahead of the next statement of this connection, in the
  // same round trip and outside that statement's implicit savepoint (its
  // failure leaves the deferred one in place); COMMIT and ROLLBACK take it
  // along. Only for statements that cannot fail, such as an update of a row
  // this transaction has already written. A transaction that ends by itself
  // (the connection lost) drops it.
  void diferir(const QString& sentencia);
  // The stretch of work the session is in: a new value whenever its
  // transaction ends or any work of it is undone (a failed statement, a
  // rollback to a savepoint); unique within the process.
  unsigned long long tramo() const;

  const ErrorBD& ultimoError() const;
  void limpiarErrores();
  long long filasAfectadas() const;  // rows touched by the last statement
  int pidServidor() const;
  // The server's clock now (not the start of the open transaction), read
  // without touching ultimoError() or filasAfectadas(), so the log writers
  // may ask for it between a failed statement and its report. Empty when
  // the session cannot answer.
  QString relojServidor(const char* formato = "YYYY-MM-DD HH24:MI:SS");
  QString usuario() const;
  // Escapes a text for an SQL literal on this connection's encoding.
  QString escapar(const QString& texto) const;
  // The SCRAM-SHA-256 verifier of `clave` for `usuario`, made on this side,
  // so a password change sends the server (and its log) only the verifier.
  // Empty when it cannot be made; ultimoError() then says why.
  QString verificadorClave(const QString& usuario, const QString& clave);

  // Ends and begins again the open transaction when it holds nothing: no
  // write (no transaction id), no lock but the share locks of its reads, no
  // named savepoint of the program. Those share locks would otherwise keep
  // every schema change, and every login queued behind it, waiting for an
  // idle program. Asks the server only when statements ran since the last
  // time; true when it released the transaction.
  bool liberarSiOciosa();
  // Whether the open transaction holds nothing liberarSiOciosa would keep
  // (asks the server; false when it did not answer).
  bool sinNadaRetenido();
  // Whether the program's savepoint `nombre` is still open: set, and neither
  // released nor undone by a rollback or the transaction's end.
  bool savepointAbierto(const QString& nombre) const;
  // The same for every open connection of this process (the program's idle
  // timer).
  static void liberarOciosas();

  // Opens a query (SELECT, WITH, VALUES) whose rows are read in parts
  // through a cursor of the open transaction: the first `primeras` now, the
  // others `porParte` at a time as readers ask for them (see ResultadoSQL).
  // Before the transaction ends or undoes work (COMMIT, ROLLBACK, a
  // rollback to a savepoint, the idle release, closing) every such result
  // still open reads its remaining rows, so none is ever cut short. Any
  // other statement, a query that locks rows (FOR UPDATE, FOR SHARE), or
  // one run inside a block, is read whole at once.
  bool abrirPorPartes(const QString& sql, std::shared_ptr<ResultadoSQL>* salida, int primeras = 100,
                      int porParte = 5000);
  // The same with bound parameters ($1, $2...): the cursor is declared
  // with them, and its first rows fetched, in two round trips.
  bool abrirPorPartes(const QString& sql, const std::vector<Parametro>& parametros,
                      std::shared_ptr<ResultadoSQL>* salida, int primeras = 100, int porParte = 5000);

  // For the plain-libpq yardstick of the benchmarks only; after using it,
  // reanudar() brings the session back to the state this class keeps.
  void* nativo();
  void reanudar();

 private:
  friend class ResultadoSQL;
  // Reads the rest of every result still read in parts.
  void completarPorPartes();
  // Closes the cursor of a result dropped before its end, leaving the
  // last error and count of rows as they were.
  void cerrarCursor(const std::string& nombre);
  bool copiar(const QString& copy, const QByteArray* entrada, QByteArray* salida);
  struct Impl;
  std::unique_ptr<Impl> d;
};

// The block of Conexion::iniciarBloque for one scope.
class BloqueSentencias {
 public:
  explicit BloqueSentencias(Conexion& conexion) : c_(conexion) { c_.iniciarBloque(); }
  ~BloqueSentencias() { c_.terminarBloque(); }
  BloqueSentencias(const BloqueSentencias&) = delete;
  BloqueSentencias& operator=(const BloqueSentencias&) = delete;
  bool fallido() const { return c_.bloqueFallido(); }

 private:
  Conexion& c_;
};

// What a flow takes before it asks the clerk (a row lock, message 59 when
// busy, then "¿Confirma...?"), for one scope. Begun before the lock, it sets
// a savepoint. deshacer() (the answer No) rolls back to it, so every lock
// and row taken since is given back at once; when the transaction held
// nothing before it, that transaction is also ended, so the idle session
// keeps no transaction id either. conservar() (Yes) releases the savepoint
// and keeps what was taken in the transaction. One left neither kept nor
// undone is undone. Once the flow has ended its transaction itself (a
// refusal's ROLLBACK), neither has anything left to do.
class TomaProvisional {
 public:
  explicit TomaProvisional(Conexion& conexion);
  ~TomaProvisional();
  TomaProvisional(const TomaProvisional&) = delete;
  TomaProvisional& operator=(const TomaProvisional&) = delete;
  void conservar();
  void deshacer();

 private:
  Conexion& c_;
  bool vacia_ = false;  // the transaction held nothing before
};

// The rows of one query, read-only; shared by recordsets and grid models,
// which read it in place (nothing is copied per cell). A result opened by
// Conexion::abrirPorPartes comes with its first rows only and reads the
// others from its cursor as they are asked for; filas() and every row past
// those read so far read the rest first, so a reader that asks for the
// whole result always gets it.
class ResultadoSQL {
 public:
  ~ResultadoSQL();
  int filas() const;                                // every row (reads the rest first)
  int filasLeidas() const;                          // the rows read so far, reading nothing
  bool completo() const;                            // every row read
  // Reads the next part of a result still being read; false when nothing
  // more came (the result is then complete).
  bool leerParte() const;
  // Whether row `f` (0-based) exists, reading parts until it does.
  bool hayFila(int f) const;
  // Leaves row `f` out from now on: the rows after it move up one (a list
  // that drops the row its window has just dealt with, without reading
  // the rest again). False when there is no such row.
  bool quitarFila(int f);
  int columnas() const;
  QString nombreColumna(int c) const;
  int indiceColumna(const QString& nombre) const;  // case-insensitive; -1 if absent
  unsigned tipoPG(int c) const;                     // server type OID
  int modificadorPG(int c) const;                   // atttypmod
  bool esNulo(int f, int c) const;
  QString texto(int f, int c) const;                // empty for NULL
  const char* crudo(int f, int c) const;            // server text, UTF-8
  int longitud(int f, int c) const;
  long long filasAfectadas() const;

  // Takes ownership of a libpq result (for the connection only).
  static ResultadoSQL* desdeNativo(void* res) { return new ResultadoSQL(res); }

 private:
  friend class Conexion;
  struct Lectura;
  explicit ResultadoSQL(void* res);
  // The part that holds row `f` (read by then), and the row within it.
  void* parte(int f, int& enParte) const;
  // The row of the parts that row `f` is, past the rows left out.
  int real(int f) const;
  void* res_;                                // the first part: columns and first rows
  mutable std::vector<void*> partes_;        // the parts read after it
  mutable std::vector<int> inicios_;         // the first row of each of partes_
  mutable int leidas_ = 0;
  mutable std::unique_ptr<Lectura> lectura_;  // the cursor, while rows remain
  std::vector<int> quitadas_;                 // rows left out (of the parts), ascending
};

}  // namespace plataforma
