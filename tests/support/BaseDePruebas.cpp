#include "support/BaseDePruebas.h"

#include "support/EsperaProcesos.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace pruebas {

namespace {
std::unique_ptr<plataforma::Conexion> conectarAdmin(const QString& base) {
  auto c = std::make_unique<plataforma::Conexion>();
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  p.clave = qEnvironmentVariable("PGPASSWORD");
  p.aplicacion = QStringLiteral("pruebas");
  p.extra = QStringLiteral("dbname=") + base;
  if (!c->abrir(p)) return nullptr;
  return c;
}
}  // namespace

QString plantilla() { return qEnvironmentVariable("QB_PLANTILLA", QStringLiteral("qb_plantilla")); }

// Worked out once and kept for the whole run, so a server started later is not noticed. Without
// PGHOST or PGPORT no connection is tried.
bool hayServidor() {
  static const bool hay = [] {
    if (qEnvironmentVariableIsEmpty("PGHOST") && qEnvironmentVariableIsEmpty("PGPORT")) return false;
    return conectarAdmin(QStringLiteral("postgres")) != nullptr;
  }();
  return hay;
}

BaseTemporal::BaseTemporal(const QString& prefijo) {
  static std::atomic<int> contador{0};
  // Lower case matters: the unquoted name in CREATE DATABASE is folded by the server, while
  // connections use it exactly as written. The process id and the counter keep names apart between
  // processes and within one, as in volumen_4321_1.
  nombre_ = QStringLiteral("%1_%2_%3").arg(prefijo.toLower()).arg(getpid()).arg(++contador);
  anterior_ = qEnvironmentVariable("PGDATABASE");
  auto c = conectarAdmin(QStringLiteral("postgres"));
  if (!c) throw std::runtime_error("sin servidor PostgreSQL para las pruebas");
  if (!c->ejecutarSinTransaccion(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nombre_, plantilla())))
    throw std::runtime_error(("no se pudo crear la base de pruebas: " + c->ultimoError().mensaje).toStdString());
  // Changed only once the database exists. If the constructor throws, the destructor does not run,
  // so the variable must still hold its old value by then.
  qputenv("PGDATABASE", nombre_.toUtf8());
}

BaseTemporal::~BaseTemporal() {
  // The order matters: close our own connection, restore the variable, then drop from the postgres
  // database, since a session cannot drop the one it is in. FORCE ends sessions the test left
  // open.
  admin_.reset();
  if (anterior_.isEmpty())
    qunsetenv("PGDATABASE");
  else
    qputenv("PGDATABASE", anterior_.toUtf8());
  if (auto c = conectarAdmin(QStringLiteral("postgres")))
    c->ejecutarSinTransaccion(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombre_));
}

// Opened on first use and then shared, so callers also share its open transaction and its
// snapshot.
plataforma::Conexion& BaseTemporal::admin() {
  if (!admin_) admin_ = conectarAdmin(nombre_);
  return *admin_;
}

// Names no database, so it reaches this one through PGDATABASE. Returns null when the login fails.
std::unique_ptr<plataforma::Conexion> BaseTemporal::conectar(const QString& usuario, const QString& clave) {
  auto c = std::make_unique<plataforma::Conexion>();
  plataforma::ParametrosConexion p;
  p.usuario = usuario;
  p.clave = clave;
  p.aplicacion = QStringLiteral("pruebas");
  if (!c->abrir(p)) return nullptr;
  return c;
}

GuionInteraccion::GuionInteraccion() {
  auto g = std::make_unique<plataforma::InteraccionGuionada>();
  // The plain pointer is taken before ownership moves to the installed interaction. It serves to
  // read the script while this object lives, and the destructor puts the previous interaction
  // back.
  guion_ = g.get();
  anterior_ = plataforma::instalarInteraccion(std::move(g));
}

GuionInteraccion::~GuionInteraccion() { plataforma::instalarInteraccion(std::move(anterior_)); }

// Failures come back as marked text instead of an exception, so a failed comparison shows the
// cause. NULL is told apart from an empty string, and only the first field of the first row is
// read.
QString valorSQL(plataforma::Conexion& c, const QString& sql) {
  std::shared_ptr<plataforma::ResultadoSQL> r;
  if (!c.ejecutar(sql, &r)) return QStringLiteral("<error: %1>").arg(c.ultimoError().mensaje);
  if (!r || r->filas() == 0) return QStringLiteral("<sin filas>");
  return r->esNulo(0, 0) ? QStringLiteral("<null>") : r->texto(0, 0);
}

QString xidDeSesion(plataforma::Conexion& admin, int pid) {
  // Inside a transaction the server may keep serving the activity data it read first, so a
  // repeated call would see an old state. A session with no transaction id yet gives "-".
  admin.ejecutar(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
  return valorSQL(admin, QStringLiteral("SELECT coalesce(backend_xid::text, '-') FROM pg_stat_activity WHERE pid = %1")
                             .arg(pid));
}

// True when VACUUM could empty the table, which fails while some older snapshot may still see the
// deleted rows. Creation and deletion are committed apart, and VACUUM runs outside a transaction,
// as the server demands.
bool vacuumQuitaLoMuerto(plataforma::Conexion& admin) {
  const QString tabla = QStringLiteral("public.qb_filas_muertas");
  if (!admin.ejecutarYConfirmar({QStringLiteral("DROP TABLE IF EXISTS %1").arg(tabla),
                                 QStringLiteral("CREATE TABLE %1 AS SELECT generate_series(1, 10000) AS n").arg(tabla)}) ||
      !admin.ejecutarYConfirmar({QStringLiteral("DELETE FROM %1").arg(tabla)}) ||
      !admin.ejecutarSinTransaccion(QStringLiteral("VACUUM %1").arg(tabla)))
    return false;
  // Every row removed, the empty pages at the end go too.
  const QString paginas = valorSQL(admin, QStringLiteral("SELECT pg_relation_size('%1')").arg(tabla));
  admin.ejecutarYConfirmar({QStringLiteral("DROP TABLE %1").arg(tabla)});
  return paginas == QLatin1String("0");
}

// Also true when the work ends without blocking, so callers must look at terminado to tell the two
// apart.
bool esperarBloqueo(plataforma::Conexion& c, int pid, const std::atomic<bool>& terminado) {
  // pg_blocking_pids reads the lock table as it is, even inside a transaction.
  const QString sql = QStringLiteral("SELECT cardinality(pg_blocking_pids(%1)) > 0").arg(pid);
  return esperarQue([&] { return terminado || valorSQL(c, sql) == QLatin1String("t"); });
}

// Joins fields with "|" and rows with " / ", as in "1|a / 2|b". No rows give an empty string.
QString filasSQL(plataforma::Conexion& c, const QString& sql) {
  std::shared_ptr<plataforma::ResultadoSQL> r;
  if (!c.ejecutar(sql, &r) || !r) return QStringLiteral("<error>");
  QStringList salida;
  for (int f = 0; f < r->filas(); ++f) {
    QStringList campos;
    for (int i = 0; i < r->columnas(); ++i) campos << r->texto(f, i);
    salida << campos.join('|');
  }
  return salida.join(QStringLiteral(" / "));
}

// Runs paso here while a second thread waits for session pid to block, then commits on titular to
// release it. Meanwhile paso must not use titular, which belongs to that thread. Returns false if
// paso never blocked or the commit failed.
bool ConfirmarAlEsperar(plataforma::Conexion& titular, int pid, const std::function<void()>& paso) {
  std::atomic<bool> terminado{false};
  bool visto = false;
  std::thread vigia([&] {
    if (esperarBloqueo(titular, pid, terminado) && !terminado) visto = titular.ejecutar(QStringLiteral("COMMIT"));
  });
  paso();
  // Set before the join so that the watcher stops waiting if no block ever came. The join also
  // makes reading visto sound.
  terminado = true;
  vigia.join();
  return visto;
}

}  // namespace pruebas
