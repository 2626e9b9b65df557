#include "platform/Conexion.h"

#include "platform/ErroresNativos.h"
#include "platform/SesionLibpq.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <set>

namespace plataforma {

namespace {

const char* const kSavepoint = "qb_sentencia";

enum class Clase { Comun, Commit, Rollback, RollbackA, Savepoint, Release, Begin };

// The first word or two decide how a statement is wrapped.
Clase clasificar(const QString& sql) {
  static const QRegularExpression re(
      QStringLiteral("^\\s*(commit|end|rollback|savepoint|release|begin|start)\\b\\s*(\\w*)"),
      QRegularExpression::CaseInsensitiveOption);
  auto m = re.match(sql);
  if (!m.hasMatch()) return Clase::Comun;
  const QString w = m.captured(1).toLower();
  const QString w2 = m.captured(2).toLower();
  // "begin ... end;" is an anonymous block, not a transaction command.
  QString resto = sql.trimmed();
  if (resto.endsWith(';')) resto.chop(1);
  resto = resto.trimmed();
  if (w == "commit" || (w == "end" && resto.compare("end", Qt::CaseInsensitive) == 0)) return Clase::Commit;
  if (w == "rollback") return w2 == "to" ? Clase::RollbackA : Clase::Rollback;
  if (w == "savepoint") return Clase::Savepoint;
  if (w == "release") return Clase::Release;
  if ((w == "begin" && (w2.isEmpty() || w2 == "transaction" || w2 == "work")) ||
      (w == "start" && w2 == "transaction"))
    return Clase::Begin;
  return Clase::Comun;
}

// Splits a text into its statements at the semicolons that stand outside
// literals, quoted names, dollar-quoted bodies and comments.
QStringList dividirSentencias(const QString& sql) {
  QStringList partes;
  QString actual;
  const int n = int(sql.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = sql[i];
    auto copiarHasta = [&](const QString& fin, int desde) {
      const int j = sql.indexOf(fin, desde);
      const int hasta = j < 0 ? n : j + int(fin.size());
      actual += sql.mid(i, hasta - i);
      i = hasta - 1;
    };
    if (c == '\'' ) {
      int j = i + 1;
      while (j < n && !(sql[j] == '\'' && (j + 1 >= n || sql[j + 1] != '\''))) j += sql[j] == '\'' ? 2 : 1;
      actual += sql.mid(i, j + 1 - i);
      i = j;
    } else if (c == '"') {
      copiarHasta(QStringLiteral("\""), i + 1);
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      copiarHasta(QStringLiteral("\n"), i + 2);
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      copiarHasta(QStringLiteral("*/"), i + 2);
    } else if (c == '$') {
      static const QRegularExpression etiqueta(QStringLiteral("^\\$[A-Za-z_]*\\$"));
      auto m = etiqueta.match(QStringView(sql).mid(i));
      if (m.hasMatch())
        copiarHasta(m.captured(0), i + int(m.capturedLength()));
      else
        actual += c;
    } else if (c == ';') {
      if (!actual.trimmed().isEmpty()) partes << actual.trimmed();
      actual.clear();
    } else {
      actual += c;
    }
  }
  if (!actual.trimmed().isEmpty()) partes << actual.trimmed();
  return partes;
}

QString campo(const PGresult* r, int codigo) {
  const char* v = PQresultErrorField(r, codigo);
  return v ? QString::fromUtf8(v) : QString();
}

}  // namespace

QString ErrorBD::descripcion() const {
  if (mensaje.isEmpty()) return {};
  QString s = QStringLiteral("ERROR: ") + mensaje;
  if (!detalle.isEmpty()) s += QStringLiteral("\n") + detalle;
  return s;
}

struct Conexion::Impl {
  PGconn* conn = nullptr;
  ErrorBD error;
  long long afectadas = 0;
  QString usuario;
  // Named savepoints of the program now open, innermost last; while any is,
  // the transaction is never released.
  std::vector<QString> savepoints;
  bool actividad = false;  // statements ran since the transaction began or was released
  // Results still read in parts through a cursor of this transaction.
  std::vector<std::weak_ptr<ResultadoSQL>> porPartes;
  unsigned long long cursores = 0;

  // Whether a result read in parts is still open (the expired ones go).
  bool hayPorPartes() {
    porPartes.erase(std::remove_if(porPartes.begin(), porPartes.end(),
                                   [](const std::weak_ptr<ResultadoSQL>& w) { return w.expired(); }),
                    porPartes.end());
    return !porPartes.empty();
  }

  // Keeps the list of named savepoints in step with a statement that ran.
  void seguirSavepoints(Clase clase, const QString& sql) {
    static const QRegularExpression nombre(
        QStringLiteral("^\\s*(?:savepoint|release(?:\\s+savepoint)?|rollback(?:\\s+work|\\s+transaction)?\\s+to"
                       "(?:\\s+savepoint)?)\\s+(\"[^\"]+\"|\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString n = nombre.match(sql).captured(1);
    n = n.startsWith('"') ? n.mid(1, n.size() - 2) : n.toLower();
    auto hasta = [&](bool incluido) {
      auto it = std::find(savepoints.rbegin(), savepoints.rend(), n);
      if (it == savepoints.rend()) return;
      savepoints.erase(incluido ? std::prev(it.base()) : it.base(), savepoints.end());
    };
    switch (clase) {
      case Clase::Savepoint: savepoints.push_back(n); break;
      case Clase::Release: hasta(true); break;
      case Clase::RollbackA: hasta(false); break;
      case Clase::Commit:
      case Clase::Rollback: savepoints.clear(); break;
      default: break;
    }
  }

  // Statements that go ahead of the next one (see Conexion::diferir).
  std::vector<QByteArray> diferidas;
  // The all-or-none block (see Conexion::iniciarBloque).
  int bloques = 0;
  bool bloqueFallido = false;
  ErrorBD errorDelBloque;
  QStringList savepointsDelBloque;  // set inside the block, lower case, in order
  // The implicit savepoint holds more than the last statement (a block's
  // work, or statements deferred before a block began): it is set again
  // before the next statement that relies on it.
  bool renovar = false;
  unsigned long long tramo = 0;

  static unsigned long long siguienteTramo() {
    static std::atomic<unsigned long long> contador{0};
    return ++contador;
  }
  void nuevoTramo() { tramo = siguienteTramo(); }
  // A new unit of work (COMMIT, ROLLBACK, a rollback to a savepoint set
  // before the block): a block still open starts again from here.
  void transaccionTerminada() {
    nuevoTramo();
    bloqueFallido = false;
    errorDelBloque = ErrorBD{};
    savepointsDelBloque.clear();
    renovar = false;
  }

  ~Impl() {
    if (conn) PQfinish(conn);
  }

  void errorDeResultado(const PGresult* r) {
    error.sqlstate = campo(r, PG_DIAG_SQLSTATE);
    error.mensaje = campo(r, PG_DIAG_MESSAGE_PRIMARY);
    error.detalle = campo(r, PG_DIAG_MESSAGE_DETAIL);
    if (error.mensaje.isEmpty()) error.mensaje = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    error.nativo = errorNativoDeSqlstate(error.sqlstate, error.mensaje, error.detalle);
  }

  void errorDeConexion() {
    error = ErrorBD{};
    if (!conn) {
      error.mensaje = QStringLiteral("El servidor no respondió a tiempo");
      error.sqlstate = "08001";
      error.nativo = errorNativoDeSqlstate(error.sqlstate);
      return;
    }
    QString m = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    // A refusal of the server carries its code after its severity ("FATAL:
    // 53300: ..." while connecting, sesion::conectar): the last one is the
    // last server tried. Its place in the server's source is no news for
    // the clerk.
    static const QRegularExpression codigo(QStringLiteral(":  ([0-9A-Z]{5}): "));
    static const QRegularExpression lugar(QStringLiteral("\\n[^\\n:]+:  [^\\n]*\\.c:\\d+(?=\\n|$)"));
    QRegularExpressionMatch ultimo;
    for (auto it = codigo.globalMatch(m); it.hasNext();) ultimo = it.next();
    if (ultimo.hasMatch()) {
      error.sqlstate = ultimo.captured(1);
      m.replace(codigo, QStringLiteral(":  "));
      m.remove(lugar);
    } else if (m.contains(QLatin1String("no password supplied"))) {
      error.sqlstate = "28P01";
    } else if (m.contains(QLatin1String("starting up")) || m.contains(QLatin1String("iniciándose"))) {
      error.sqlstate = "57P03";
    } else {
      error.sqlstate = "08001";  // no server reached
    }
    error.mensaje = m.trimmed();
    error.nativo = errorNativoDeSqlstate(error.sqlstate);
  }

  // Sends a batch and collects every result; false at the first failure
  // (the server skips the rest of the batch).
  bool lote(const QByteArray& texto, std::vector<PGresult*>& resultados) {
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
      error = ErrorBD{};
      error.sqlstate = "08006";
      error.mensaje = QStringLiteral("No hay conexión con la base de datos");
      error.nativo = 3113;
      return false;
    }
    if (!PQsendQuery(conn, texto.constData())) {
      errorDeConexion();
      error.nativo = 3113;
      return false;
    }
    bool ok = true;
    while (PGresult* r = PQgetResult(conn)) {
      auto st = PQresultStatus(r);
      if (st == PGRES_FATAL_ERROR || st == PGRES_BAD_RESPONSE || st == PGRES_NONFATAL_ERROR) {
        if (ok) errorDeResultado(r);
        ok = false;
        PQclear(r);
        continue;
      }
      resultados.push_back(r);
    }
    if (PQstatus(conn) != CONNECTION_OK && ok) {
      errorDeConexion();
      error.nativo = 3113;
      ok = false;
    }
    return ok;
  }

  void limpiar(std::vector<PGresult*>& v) {
    for (auto* r : v) PQclear(r);
    v.clear();
  }

  bool simple(const char* texto) {
    std::vector<PGresult*> v;
    bool ok = lote(texto, v);
    limpiar(v);
    return ok;
  }

  // Between two calls the session is inside a transaction whose innermost
  // savepoint is the implicit one, set in advance (a new session, or one
  // something left idle, begins it in its next statement's round trip): a
  // statement that fails, even one the server refuses before running
  // anything (a syntax error in the batch), is undone by rolling back to it.
  static QByteArray reinicio() { return QByteArray("RELEASE SAVEPOINT ") + kSavepoint + "; SAVEPOINT " + kSavepoint; }
  static QByteArray nuevaTransaccion() { return QByteArray("BEGIN; SAVEPOINT ") + kSavepoint; }

  // Prefix that brings the session back into a transaction when something
  // left it idle.
  QByteArray prefijoTransaccion() const {
    return PQtransactionStatus(conn) == PQTRANS_IDLE ? nuevaTransaccion() + ";" : QByteArray();
  }

  // What goes ahead of a statement in its round trip: BEGIN when the session
  // was left idle (what had been deferred went with the transaction that
  // ended); otherwise the deferred statements followed, when `conLimite`,
  // by the implicit savepoint set again, so that the statement's own
  // failure leaves them in place. Inside a block the savepoint stays where
  // the block began. `resultados` counts the results the prefix gives.
  QByteArray encabezado(int& resultados, bool conLimite) {
    resultados = 0;
    if (!conn) return {};
    if (PQtransactionStatus(conn) == PQTRANS_IDLE) {
      diferidas.clear();
      renovar = false;
      resultados = 2;
      return nuevaTransaccion() + ";";
    }
    QByteArray t;
    for (const QByteArray& s : diferidas) t += s + "\n;";
    resultados = int(diferidas.size());
    const bool limite = conLimite && (renovar || (!diferidas.empty() && bloques == 0));
    diferidas.clear();
    if (limite) {
      t += reinicio() + ";";
      resultados += 2;
      renovar = false;
    }
    return t;
  }

  // Deferred statements, an open all-or-none block, a named savepoint of
  // the program and a result still read in parts (its cursor lives in the
  // transaction) are work in progress.
  bool trabajoEnCurso() {
    return !savepoints.empty() || !diferidas.empty() || bloques > 0 || hayPorPartes();
  }

  // Whether the open transaction holds nothing but its reads' share locks:
  // a written row or a row lock (both assign a transaction id) or any
  // stronger lock is held. nullopt when the server did not answer (the
  // failed query undone).
  std::optional<bool> nadaRetenido() {
    PGresult* r = PQexec(conn,
                         "SELECT pg_current_xact_id_if_assigned() IS NULL AND NOT EXISTS ("
                         "SELECT 1 FROM pg_locks WHERE pid = pg_backend_pid() AND granted"
                         " AND locktype NOT IN ('virtualxid', 'transactionid')"
                         " AND NOT (locktype = 'relation' AND mode = 'AccessShareLock'))");
    const bool respondio = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    const bool libre = respondio && *PQgetvalue(r, 0, 0) == 't';
    PQclear(r);
    if (!respondio) {
      deshacerSentencia();
      return std::nullopt;
    }
    return libre;
  }

  // Undoes the failed statement by rolling back to the implicit savepoint;
  // inside a block that undoes the whole block, which then refuses its
  // remaining statements.
  void deshacerSentencia() {
    nuevoTramo();
    if (bloques > 0 && !bloqueFallido) {
      bloqueFallido = true;
      errorDelBloque = error;
    }
    if (!conn || PQstatus(conn) != CONNECTION_OK) return;
    const ErrorBD guardado = error;
    if (PQtransactionStatus(conn) == PQTRANS_IDLE) {
      savepoints.clear();
      simple(nuevaTransaccion().constData());
    } else if (!simple((QByteArray("ROLLBACK TO SAVEPOINT ") + kSavepoint).constData())) {
      // The implicit savepoint is gone: nothing but a full rollback is left.
      savepoints.clear();
      simple((QByteArray("ROLLBACK; ") + nuevaTransaccion()).constData());
    }
    error = guardado;
  }

  // A statement of a block that failed: refused without being sent.
  bool rechazarEnBloque() {
    error = errorDelBloque;
    afectadas = 0;
    return false;
  }

  // Savepoint statements inside a block that stands: sent as they are, below
  // the block's implicit savepoint. False when the statement is not one of
  // those (it names a savepoint set before the block).
  std::optional<bool> savepointDelBloque(Clase clase, const QString& sql, const QByteArray& texto) {
    static const QRegularExpression nombre(
        QStringLiteral("^\\s*(?:savepoint|release(?:\\s+savepoint)?|rollback\\s+(?:work\\s+|transaction\\s+)?to(?:\\s+savepoint)?)\\s+(\\S+?)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = nombre.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    const QString sp = m.captured(1).toLower();
    const qsizetype i = savepointsDelBloque.lastIndexOf(sp);
    if (clase != Clase::Savepoint && i < 0) return std::nullopt;
    if (clase == Clase::Savepoint) {
      if (bloqueFallido) {  // undone with the block already
        savepointsDelBloque << sp;
        return true;
      }
      int n = 0;
      QByteArray cab = encabezado(n, true);
      std::vector<PGresult*> v;
      const bool ok = lote(cab + texto, v);
      limpiar(v);
      if (!ok) {
        deshacerSentencia();
        return false;
      }
      savepointsDelBloque << sp;
      return true;
    }
    // Release or rollback to a savepoint of the block.
    savepointsDelBloque.erase(savepointsDelBloque.begin() + i + (clase == Clase::Release ? 0 : 1),
                              savepointsDelBloque.end());
    if (bloqueFallido) return true;
    if (clase == Clase::RollbackA) nuevoTramo();
    int n = 0;
    QByteArray cab = encabezado(n, true);
    std::vector<PGresult*> v;
    const bool ok = lote(cab + texto, v);
    limpiar(v);
    if (!ok) deshacerSentencia();
    return ok;
  }

  void tomarSalida(std::vector<PGresult*>& v, std::size_t desde, std::size_t hasta,
                   std::shared_ptr<ResultadoSQL>* salida, ResultadoSQL* (*crear)(PGresult*)) {
    afectadas = 0;
    PGresult* ultimoFilas = nullptr;
    for (std::size_t i = desde; i < hasta && i < v.size(); ++i) {
      const char* n = PQcmdTuples(v[i]);
      if (n && *n) afectadas = std::atoll(n);
      if (PQresultStatus(v[i]) == PGRES_TUPLES_OK) ultimoFilas = v[i];
    }
    if (salida) {
      if (ultimoFilas) {
        for (auto& r : v)
          if (r == ultimoFilas) r = nullptr;
        salida->reset(crear(ultimoFilas));
      } else {
        salida->reset();
      }
    }
    for (auto* r : v)
      if (r) PQclear(r);
    v.clear();
  }
};

static ResultadoSQL* crearResultado(PGresult* r);

namespace {
// Every connection of the process, for the idle release. Never destroyed:
// connections held by globals outlive every static of this file.
std::mutex& candadoVivas() {
  static auto* m = new std::mutex;
  return *m;
}
std::set<Conexion*>& vivas() {
  static auto* v = new std::set<Conexion*>;
  return *v;
}
}  // namespace

Conexion::Conexion() : d(std::make_unique<Impl>()) {
  std::lock_guard<std::mutex> g(candadoVivas());
  vivas().insert(this);
}
Conexion::~Conexion() {
  for (auto& w : d->porPartes)
    if (auto r = w.lock(); r && r->lectura_) r->lectura_.reset();
  std::lock_guard<std::mutex> g(candadoVivas());
  vivas().erase(this);
}

bool Conexion::liberarSiOciosa() {
  if (!d->actividad || d->trabajoEnCurso() || !abierta() || PQtransactionStatus(d->conn) != PQTRANS_INTRANS)
    return false;
  const ErrorBD guardado = d->error;
  const bool libre = d->nadaRetenido().value_or(false);
  // What it holds stays until its work commits or rolls back: no need to
  // ask again before another statement runs.
  d->actividad = false;
  bool ok = false;
  if (libre) {
    // COMMIT, not ROLLBACK: settings the session made (SET) stay, as they
    // would in a database without transactions around them.
    ok = d->simple(("COMMIT; " + Impl::nuevaTransaccion()).constData());
    if (ok) d->transaccionTerminada();
  }
  d->error = guardado;
  return ok;
}

bool Conexion::sinNadaRetenido() {
  if (d->trabajoEnCurso() || !abierta()) return false;
  if (PQtransactionStatus(d->conn) == PQTRANS_IDLE) return true;
  const ErrorBD guardado = d->error;
  const bool libre = d->nadaRetenido().value_or(false);
  d->error = guardado;
  return libre;
}

bool Conexion::savepointAbierto(const QString& nombre) const {
  return std::find(d->savepoints.begin(), d->savepoints.end(), nombre.toLower()) != d->savepoints.end();
}

namespace {
const QString kSavepointToma = QStringLiteral("qb_toma_provisional");
}  // namespace

TomaProvisional::TomaProvisional(Conexion& conexion) : c_(conexion) {
  vacia_ = c_.sinNadaRetenido();
  c_.ejecutar(QStringLiteral("SAVEPOINT ") + kSavepointToma);
}

TomaProvisional::~TomaProvisional() { deshacer(); }

void TomaProvisional::conservar() {
  if (c_.savepointAbierto(kSavepointToma)) c_.ejecutar(QStringLiteral("RELEASE SAVEPOINT ") + kSavepointToma);
}

void TomaProvisional::deshacer() {
  if (!c_.savepointAbierto(kSavepointToma)) return;
  c_.ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1").arg(kSavepointToma));
  // What the lock took gave its transaction an id, which the rollback to the
  // savepoint keeps: with nothing else in it, the empty transaction ends.
  if (vacia_) c_.ejecutar(QStringLiteral("COMMIT"));
}

void Conexion::liberarOciosas() {
  std::vector<Conexion*> lista;
  {
    std::lock_guard<std::mutex> g(candadoVivas());
    lista.assign(vivas().begin(), vivas().end());
  }
  for (Conexion* c : lista) c->liberarSiOciosa();
}

bool Conexion::abrir(const ParametrosConexion& p) {
  cerrar();  // the session it had ends before the new one opens
  const sesion::Parametros params =
      sesion::parametros(p.usuario.toStdString(), p.clave.toStdString(), p.aplicacion.toStdString(),
                         p.zonaHoraria.toStdString(), p.extra.toStdString());
  return adoptar(sesion::conectar(params), p);
}

bool Conexion::adoptar(PGconn* conn, const ParametrosConexion& p) {
  cerrar();
  d->error = ErrorBD{};
  d->savepoints.clear();
  d->actividad = false;
  d->conn = conn;
  if (!d->conn || PQstatus(d->conn) != CONNECTION_OK) {
    d->errorDeConexion();
    return false;
  }
  PQsetNoticeProcessor(d->conn, [](void*, const char*) {}, nullptr);
  d->usuario = p.usuario;
  d->diferidas.clear();
  d->transaccionTerminada();
  // The transaction begins with the first statement, in its round trip.
  return true;
}

bool Conexion::abierta() const { return d->conn && PQstatus(d->conn) == CONNECTION_OK; }

void Conexion::cerrar() {
  // Results still read in parts keep the rows they have.
  for (auto& w : d->porPartes)
    if (auto r = w.lock(); r && r->lectura_) r->lectura_.reset();
  d->porPartes.clear();
  if (d->conn) PQfinish(d->conn);
  d->conn = nullptr;
  d->diferidas.clear();
  d->transaccionTerminada();
}

bool Conexion::ejecutar(const QString& sql, std::shared_ptr<ResultadoSQL>* salida) {
  d->error = ErrorBD{};
  d->actividad = true;
  if (salida) salida->reset();
  // A text that ends a unit of work part-way (INSERT ...; COMMIT) runs one
  // statement at a time, so each keeps its own guarantee.
  if (sql.contains(';')) {
    const QStringList partes = dividirSentencias(sql);
    if (partes.size() > 1 && std::any_of(partes.begin(), partes.end(),
                                         [](const QString& p) { return clasificar(p) != Clase::Comun; })) {
      for (const QString& p : partes)
        if (!ejecutar(p, salida)) return false;
      return true;
    }
  }
  if (!abierta()) {
    std::vector<PGresult*> v;
    return d->lote("", v);  // reports the lost connection
  }
  const Clase clase = clasificar(sql);
  // The end of the transaction, or of work undone, would take the cursors of
  // results still read in parts with it: their rows are read first.
  if ((clase == Clase::Commit || clase == Clase::Rollback || clase == Clase::RollbackA) && d->hayPorPartes())
    completarPorPartes();
  const QByteArray texto = sql.toUtf8();
  const QByteArray sp = kSavepoint;
  if (d->bloques > 0 && (clase == Clase::Savepoint || clase == Clase::Release || clase == Clase::RollbackA)) {
    if (auto r = d->savepointDelBloque(clase, sql, texto)) return *r;
  }
  int n = 0;
  QByteArray lote;
  switch (clase) {
    case Clase::Begin: {
      const QByteArray prefijo = d->prefijoTransaccion();
      return prefijo.isEmpty() || d->simple(Impl::nuevaTransaccion().constData());
    }
    case Clase::Commit:
    case Clase::Rollback:
      lote = d->encabezado(n, false) + texto + "; " + Impl::nuevaTransaccion();
      break;
    case Clase::Savepoint:
      // The named savepoint goes below a new implicit one.
      lote = d->encabezado(n, true) + "RELEASE SAVEPOINT " + sp + "; " + texto + "; SAVEPOINT " + sp;
      break;
    case Clase::Release:
    case Clase::RollbackA:
      // The named savepoint lies below the implicit one, which goes with it.
      lote = d->encabezado(n, true) + texto + "; SAVEPOINT " + sp;
      break;
    case Clase::Comun: {
      if (d->bloques > 0 && d->bloqueFallido) return d->rechazarEnBloque();
      // Inside a block the statement runs bare under the block's savepoint.
      const bool enBloque = d->bloques > 0;
      std::vector<PGresult*> v;
      const QByteArray cab = d->encabezado(n, true);
      if (!d->lote(cab + texto + (enBloque ? QByteArray("\n") : "\n; " + Impl::reinicio()), v)) {
        d->limpiar(v);
        d->deshacerSentencia();
        return false;
      }
      d->tomarSalida(v, std::size_t(n), enBloque ? v.size() : v.size() - 2, salida, crearResultado);
      return true;
    }
  }
  std::vector<PGresult*> v;
  const bool ok = d->lote(lote, v);
  d->limpiar(v);
  if (!ok) {
    d->deshacerSentencia();
    return false;
  }
  d->seguirSavepoints(clase, sql);
  if (clase == Clase::Commit || clase == Clase::Rollback) d->actividad = false;
  // A rollback to a savepoint set before the block takes the block's work
  // with it, as COMMIT and ROLLBACK end it: the block starts again here.
  if (clase == Clase::Commit || clase == Clase::Rollback || clase == Clase::RollbackA ||
      (clase == Clase::Release && d->bloques > 0))
    d->transaccionTerminada();
  return true;
}

bool Conexion::ejecutarConParametros(const QString& sql, const std::vector<Parametro>& parametros,
                                     std::shared_ptr<ResultadoSQL>* salida) {
  d->error = ErrorBD{};
  d->actividad = true;
  if (salida) salida->reset();
  if (!abierta()) {
    std::vector<PGresult*> v;
    return d->lote("", v);  // reports the lost connection
  }
  if (d->bloques > 0 && d->bloqueFallido) return d->rechazarEnBloque();
  int n = 0;
  const QByteArray inicio = d->encabezado(n, true);
  if (!inicio.isEmpty() && !d->simple(inicio.constData())) {
    d->deshacerSentencia();
    return false;
  }
  std::vector<QByteArray> datos;
  datos.reserve(parametros.size());
  std::vector<const char*> valores;
  for (const auto& p : parametros) {
    datos.push_back(p ? p->toUtf8() : QByteArray());
    valores.push_back(p ? datos.back().constData() : nullptr);
  }
  QByteArray texto = sql.toUtf8();
  PGresult* r = PQexecParams(d->conn, texto.constData(), int(valores.size()), nullptr, valores.data(),
                             nullptr, nullptr, 0);
  auto st = PQresultStatus(r);
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
    d->errorDeResultado(r);
    PQclear(r);
    d->deshacerSentencia();
    return false;
  }
  std::vector<PGresult*> v{r};
  d->tomarSalida(v, 0, 1, salida, crearResultado);
  return d->bloques > 0 || d->simple(Impl::reinicio().constData());
}

namespace {
// The end of a COPY: its last result, which says whether the server took it.
bool finDeCopia(PGconn* conn, PGresult*& final) {
  final = nullptr;
  bool ok = true;
  while (PGresult* r = PQgetResult(conn)) {
    if (PQresultStatus(r) != PGRES_COMMAND_OK) ok = false;
    if (final) PQclear(final);
    final = r;
  }
  return ok && final;
}
}  // namespace

bool Conexion::copiarDesdeCliente(const QString& copy, const QByteArray& datos) {
  return copiar(copy, &datos, nullptr);
}

bool Conexion::copiarHaciaCliente(const QString& copy, QByteArray& datos) {
  datos.clear();
  const bool ok = copiar(copy, nullptr, &datos);
  if (!ok) datos.clear();
  return ok;
}

bool Conexion::copiar(const QString& copy, const QByteArray* entrada, QByteArray* salida) {
  d->error = ErrorBD{};
  d->actividad = true;
  d->afectadas = 0;
  if (!abierta()) {
    std::vector<PGresult*> v;
    return d->lote("", v);
  }
  if (d->bloques > 0 && d->bloqueFallido) return d->rechazarEnBloque();
  int n = 0;
  const QByteArray inicio = d->encabezado(n, true);
  if (!inicio.isEmpty() && !d->simple(inicio.constData())) {
    d->deshacerSentencia();
    return false;
  }
  PGresult* r = PQexec(d->conn, copy.toUtf8().constData());
  const auto esperado = entrada ? PGRES_COPY_IN : PGRES_COPY_OUT;
  const auto estado = PQresultStatus(r);
  if (estado != esperado) {
    const bool eraError = estado == PGRES_FATAL_ERROR;
    if (eraError) {
      d->errorDeResultado(r);
    } else {
      d->error = ErrorBD{};
      d->error.sqlstate = QStringLiteral("42601");
      d->error.mensaje = QStringLiteral("La sentencia no es un COPY del sentido esperado");
      d->error.nativo = 900;
    }
    PQclear(r);
    // A statement of another kind ran to its end; a COPY of the other way
    // is still open and ends refused.
    if (!eraError) {
      if (estado == PGRES_COPY_IN) PQputCopyEnd(d->conn, "rechazado");
      char* buf = nullptr;
      if (estado == PGRES_COPY_OUT)
        while (PQgetCopyData(d->conn, &buf, 0) > 0) PQfreemem(buf);
      PGresult* fin = nullptr;
      finDeCopia(d->conn, fin);
      if (fin) PQclear(fin);
    }
    d->deshacerSentencia();
    return false;
  }
  PQclear(r);
  bool enviado = true;
  if (entrada) {
    // In pieces, so that a large file never needs a second copy in libpq.
    constexpr qsizetype kPieza = 1 << 16;
    for (qsizetype i = 0; enviado && i < entrada->size(); i += kPieza)
      enviado = PQputCopyData(d->conn, entrada->constData() + i, int(std::min(kPieza, entrada->size() - i))) == 1;
    enviado = PQputCopyEnd(d->conn, enviado ? nullptr : "interrumpido") == 1 && enviado;
  } else {
    char* buf = nullptr;
    int largo = 0;
    while ((largo = PQgetCopyData(d->conn, &buf, 0)) > 0) {
      salida->append(buf, largo);
      PQfreemem(buf);
    }
    enviado = largo == -1;
  }
  PGresult* fin = nullptr;
  const bool ok = finDeCopia(d->conn, fin) && enviado;
  if (!ok) {
    if (fin && PQresultStatus(fin) != PGRES_COMMAND_OK) {
      d->errorDeResultado(fin);
    } else {
      d->errorDeConexion();
      d->error.nativo = 3113;
    }
    if (fin) PQclear(fin);
    d->deshacerSentencia();
    return false;
  }
  const char* filas = PQcmdTuples(fin);
  d->afectadas = filas && *filas ? std::atoll(filas) : 0;
  PQclear(fin);
  return d->bloques > 0 || d->simple(Impl::reinicio().constData());
}

bool Conexion::ejecutarYConfirmar(const QStringList& sentencias, std::shared_ptr<ResultadoSQL>* salida) {
  if (d->hayPorPartes()) completarPorPartes();
  d->error = ErrorBD{};
  if (salida) salida->reset();
  if (d->bloques > 0 && d->bloqueFallido) return d->rechazarEnBloque();
  int n = 0;
  QByteArray texto = d->encabezado(n, true);
  for (const auto& s : sentencias) texto += s.toUtf8() + ";\n";
  texto += "COMMIT; " + Impl::nuevaTransaccion();
  std::vector<PGresult*> v;
  bool ok = d->lote(texto, v);
  if (!ok) {
    d->limpiar(v);
    d->actividad = true;
    d->deshacerSentencia();
    return false;
  }
  d->tomarSalida(v, std::size_t(n), v.size() - 3, salida, crearResultado);
  d->savepoints.clear();
  d->actividad = false;
  d->transaccionTerminada();
  return true;
}

bool Conexion::ejecutarSinTransaccion(const QString& sql) {
  if (d->hayPorPartes()) completarPorPartes();
  d->error = ErrorBD{};
  d->savepoints.clear();
  int n = 0;
  const QByteArray fin = d->encabezado(n, false) + "COMMIT";
  if (!d->simple(fin.constData())) return false;
  d->transaccionTerminada();
  const QByteArray texto = sql.toUtf8();
  const bool ok = d->simple(texto.constData());
  const ErrorBD e = d->error;
  d->simple(Impl::nuevaTransaccion().constData());
  d->error = e;
  return ok;
}

bool Conexion::actualizarOptimista(const QString& update, bool confirmar) {
  d->error = ErrorBD{};
  if (d->bloques > 0 && d->bloqueFallido) return d->rechazarEnBloque();
  d->actividad = true;
  std::vector<PGresult*> v;
  int n = 0;
  const QByteArray cab = d->encabezado(n, true);
  bool ok = d->lote(cab + update.toUtf8(), v);
  if (!ok) {
    d->limpiar(v);
    d->deshacerSentencia();
    return false;
  }
  d->tomarSalida(v, std::size_t(n), v.size(), nullptr, crearResultado);
  if (d->afectadas == 0) {
    d->error = ErrorBD{};
    d->error.sqlstate = "QA101";
    d->error.mensaje = QStringLiteral("Error: Registro Desactualizado.");
    d->error.nativo = kNativoRegistroDesactualizado;
    d->deshacerSentencia();
    return false;
  }
  if (confirmar) {
    if (d->hayPorPartes()) completarPorPartes();
    if (!d->simple(("COMMIT; " + Impl::nuevaTransaccion()).constData())) return false;
    d->savepoints.clear();
    d->actividad = false;
    d->transaccionTerminada();
    return true;
  }
  return d->bloques > 0 || d->simple(Impl::reinicio().constData());
}

void Conexion::diferir(const QString& sentencia) { d->diferidas.push_back(sentencia.toUtf8()); }

unsigned long long Conexion::tramo() const { return d->tramo; }

void Conexion::iniciarBloque() {
  // The block's savepoint is set where it begins: what was deferred or done
  // in an earlier block stays out of it.
  if (d->bloques++ == 0) d->renovar = d->renovar || !d->diferidas.empty();
}

void Conexion::terminarBloque() {
  if (d->bloques == 0 || --d->bloques > 0) return;
  d->renovar = !d->bloqueFallido;
  d->bloqueFallido = false;
  d->errorDelBloque = ErrorBD{};
  d->savepointsDelBloque.clear();
}

bool Conexion::bloqueFallido() const { return d->bloques > 0 && d->bloqueFallido; }

const ErrorBD& Conexion::ultimoError() const { return d->error; }
void Conexion::limpiarErrores() { d->error = ErrorBD{}; }
long long Conexion::filasAfectadas() const { return d->afectadas; }
int Conexion::pidServidor() const { return d->conn ? PQbackendPID(d->conn) : 0; }

QString Conexion::relojServidor(const char* formato) {
  if (!abierta() || PQtransactionStatus(d->conn) == PQTRANS_INERROR) return {};
  const char* valores[] = {formato};
  PGresult* r = PQexecParams(d->conn, "SELECT to_char(clock_timestamp(), $1)", 1, nullptr, valores, nullptr, nullptr, 0);
  QString t;
  if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) t = QString::fromUtf8(PQgetvalue(r, 0, 0));
  PQclear(r);
  return t;
}
QString Conexion::usuario() const { return d->usuario; }
void* Conexion::nativo() { return d->conn; }

void Conexion::reanudar() {
  if (!abierta()) return;
  d->diferidas.clear();
  d->transaccionTerminada();
  d->actividad = true;
  if (PQtransactionStatus(d->conn) == PQTRANS_IDLE)
    d->simple(Impl::nuevaTransaccion().constData());
  else
    d->simple((QByteArray("SAVEPOINT ") + kSavepoint).constData());
}

QString Conexion::escapar(const QString& texto) const {
  QString s = texto;
  return s.replace('\'', QStringLiteral("''"));
}

QString Conexion::verificadorClave(const QString& usuario, const QString& clave) {
  d->error = ErrorBD{};
  if (!abierta()) {
    d->error.sqlstate = QStringLiteral("08003");
    d->error.mensaje = QStringLiteral("la conexión no está abierta");
    d->error.nativo = errorNativoDeSqlstate(d->error.sqlstate, d->error.mensaje, {});
    return {};
  }
  QByteArray claro = clave.toUtf8();
  char* v = PQencryptPasswordConn(d->conn, claro.constData(), usuario.toUtf8().constData(), "scram-sha-256");
  // The clear text lives no longer than it must.
  std::fill(claro.begin(), claro.end(), '\0');
  if (!v) {
    d->errorDeConexion();
    return {};
  }
  QString r = QString::fromLatin1(v);
  PQfreemem(v);
  return r;
}

// ---- Results read in parts

struct ResultadoSQL::Lectura {
  Conexion* conexion;
  std::string nombre;
  int porParte;
};

bool Conexion::abrirPorPartes(const QString& sql, std::shared_ptr<ResultadoSQL>* salida, int primeras, int porParte) {
  return abrirPorPartes(sql, {}, salida, primeras, porParte);
}

bool Conexion::abrirPorPartes(const QString& sql, const std::vector<Parametro>& parametros,
                              std::shared_ptr<ResultadoSQL>* salida, int primeras, int porParte) {
  static const QRegularExpression consulta(QStringLiteral("^[\\s(]*(select|with|values)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  // A query that locks its rows locks them all at once, as it always has:
  // through a cursor it would lock each only when fetched.
  static const QRegularExpression bloquea(QStringLiteral("\\bfor\\s+(update|share|no\\s+key|key)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  if (!salida || d->bloques > 0 || primeras < 1 || porParte < 1 || !abierta() || !consulta.match(sql).hasMatch() ||
      bloquea.match(sql).hasMatch())
    return parametros.empty() ? ejecutar(sql, salida) : ejecutarConParametros(sql, parametros, salida);
  const std::string nombre = "qb_por_partes_" + std::to_string(++d->cursores);
  const QString cursor = QString::fromStdString(nombre);
  const QString declarar = QStringLiteral("DECLARE ") + cursor + QStringLiteral(" NO SCROLL CURSOR FOR ") + sql;
  const QString primerasFilas = QStringLiteral("FETCH ") + QString::number(primeras) + QStringLiteral(" FROM ") + cursor;
  if (parametros.empty()) {
    // One round trip: the cursor and its first rows.
    if (!ejecutar(declarar + QStringLiteral("\n; ") + primerasFilas, salida) || !*salida) return false;
  } else {
    if (!ejecutarConParametros(declarar, parametros)) return false;
    if (!ejecutar(primerasFilas, salida) || !*salida) {
      cerrarCursor(nombre);
      return false;
    }
  }
  ResultadoSQL& r = **salida;
  if (r.leidas_ < primeras) {
    cerrarCursor(nombre);
    return true;
  }
  r.lectura_ = std::make_unique<ResultadoSQL::Lectura>(ResultadoSQL::Lectura{this, nombre, porParte});
  d->porPartes.push_back(*salida);
  return true;
}

void Conexion::completarPorPartes() {
  std::vector<std::weak_ptr<ResultadoSQL>> lista;
  lista.swap(d->porPartes);
  for (auto& w : lista)
    if (auto r = w.lock())
      while (r->leerParte()) {
      }
}

void Conexion::cerrarCursor(const std::string& nombre) {
  const ErrorBD error = d->error;
  const long long afectadas = d->afectadas;
  ejecutar(QStringLiteral("CLOSE ") + QString::fromStdString(nombre));
  d->error = error;
  d->afectadas = afectadas;
}

bool ResultadoSQL::leerParte() const {
  if (!lectura_) return false;
  Conexion* c = lectura_->conexion;
  const int porParte = lectura_->porParte;
  const std::string nombre = lectura_->nombre;
  // A reader asking for rows never sees the connection's last error or
  // count of rows change.
  const ErrorBD error = c->d->error;
  const long long afectadas = c->d->afectadas;
  std::shared_ptr<ResultadoSQL> mas;
  const bool ok = c->ejecutar(QStringLiteral("FETCH ") + QString::number(porParte) + QStringLiteral(" FROM ") +
                                  QString::fromStdString(nombre),
                              &mas) &&
                  mas;
  c->d->error = error;
  c->d->afectadas = afectadas;
  const int n = ok ? mas->leidas_ : 0;
  if (n > 0) {
    inicios_.push_back(leidas_);
    partes_.push_back(mas->res_);
    mas->res_ = nullptr;
    leidas_ += n;
  }
  if (!ok || n < porParte) {
    lectura_.reset();
    if (ok) c->cerrarCursor(nombre);
  }
  return n > 0;
}

bool ResultadoSQL::hayFila(int f) const {
  if (f < 0) return false;
  const int u = real(f);
  while (u >= leidas_ && leerParte()) {
  }
  return u < leidas_;
}

int ResultadoSQL::real(int f) const {
  int u = f;
  for (int q : quitadas_) {
    if (q > u) break;
    ++u;
  }
  return u;
}

bool ResultadoSQL::quitarFila(int f) {
  if (!hayFila(f)) return false;
  const int u = real(f);
  quitadas_.insert(std::upper_bound(quitadas_.begin(), quitadas_.end(), u), u);
  return true;
}

int ResultadoSQL::filasLeidas() const { return leidas_ - int(quitadas_.size()); }
bool ResultadoSQL::completo() const { return !lectura_; }

// ---- ResultadoSQL

static ResultadoSQL* crearResultado(PGresult* r) { return ResultadoSQL::desdeNativo(r); }

#define RES static_cast<PGresult*>(res_)

ResultadoSQL::ResultadoSQL(void* res) : res_(res), leidas_(res ? PQntuples(static_cast<PGresult*>(res)) : 0) {}
ResultadoSQL::~ResultadoSQL() {
  if (lectura_ && lectura_->conexion) lectura_->conexion->cerrarCursor(lectura_->nombre);
  PQclear(RES);
  for (void* p : partes_) PQclear(static_cast<PGresult*>(p));
}
int ResultadoSQL::filas() const {
  while (leerParte()) {
  }
  return filasLeidas();
}
void* ResultadoSQL::parte(int f, int& enParte) const {
  if (!quitadas_.empty()) f = real(f);
  while (f >= leidas_ && leerParte()) {
  }
  if (partes_.empty() || f < inicios_.front()) {
    enParte = f;
    return res_;
  }
  const std::size_t i = std::size_t(std::upper_bound(inicios_.begin(), inicios_.end(), f) - inicios_.begin()) - 1;
  enParte = f - inicios_[i];
  return partes_[i];
}
int ResultadoSQL::columnas() const { return PQnfields(RES); }
QString ResultadoSQL::nombreColumna(int c) const { return QString::fromUtf8(PQfname(RES, c)); }
int ResultadoSQL::indiceColumna(const QString& nombre) const {
  const int n = columnas();
  for (int c = 0; c < n; ++c)
    if (nombre.compare(QLatin1String(PQfname(RES, c)), Qt::CaseInsensitive) == 0) return c;
  return -1;
}
unsigned ResultadoSQL::tipoPG(int c) const { return PQftype(RES, c); }
int ResultadoSQL::modificadorPG(int c) const { return PQfmod(RES, c); }
bool ResultadoSQL::esNulo(int f, int c) const {
  int g = 0;
  auto* r = static_cast<PGresult*>(parte(f, g));
  return PQgetisnull(r, g, c);
}
QString ResultadoSQL::texto(int f, int c) const {
  int g = 0;
  auto* r = static_cast<PGresult*>(parte(f, g));
  return QString::fromUtf8(PQgetvalue(r, g, c), PQgetlength(r, g, c));
}
const char* ResultadoSQL::crudo(int f, int c) const {
  int g = 0;
  auto* r = static_cast<PGresult*>(parte(f, g));
  return PQgetvalue(r, g, c);
}
int ResultadoSQL::longitud(int f, int c) const {
  int g = 0;
  auto* r = static_cast<PGresult*>(parte(f, g));
  return PQgetlength(r, g, c);
}
long long ResultadoSQL::filasAfectadas() const {
  const char* n = PQcmdTuples(RES);
  return n && *n ? std::atoll(n) : 0;
}

}  // namespace plataforma
