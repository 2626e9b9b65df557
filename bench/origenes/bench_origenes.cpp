// The highest origin number of a type (MaxNroOrigen) and the look-ups the
// renumbering after removing a voucher falls back on, over ten years of the
// large municipality: the year's highest of a type, an account's last
// cheque, the year's highest extraction, the highest of one series in one
// cancellation, and the whole renumbering of a transfer removed from a
// cancellation of 200 transfers. Target: under 20 ms each.
//
// Each is timed as the program runs it (its own layers, on the main
// connection) against the plainest way of doing the same on the same kind of
// connection: for MaxNroOrigen the four tables' highest numbers in one
// statement (one round trip, its figure compared with the program's), the
// same texts through libpq for the rest.
//
// Needs PG* variables pointing at a cluster as a superuser and the template
// database loaded by scripts/db --demo (QB_PLANTILLA, default qb_plantilla).
// Makes qb_origenes_N from it, generates the municipality (scripts/db
// --volumen N) and copies its working year's vouchers, transfers, retention
// vouchers, deposits and chart into the nine years before, once; the
// database is kept for the next run with --conservar, dropped otherwise.
//   bench_origenes [N] [--conservar]     N default 10 (100,000 vouchers a year)

#include "ConexionBench.h"
#include "Medicion.h"
#include "Procesos.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/RenumeracionComprobantes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using plataforma::Conexion;

QString raiz() { return qEnvironmentVariable("QB_RAIZ", QStringLiteral(QB_RAIZ_FUENTES)); }

using medicion::correr;

// The nine years before the generated one, copied from it: the key of a
// voucher is renumbered, everything else keeps its value. Foreign keys and
// the '' triggers are off, as in the generator.
const char* kCopiarAnios = R"(
SET session_replication_role = replica;
DO $$
DECLARE
  t text;
  y int;
BEGIN
  FOR y IN 2017..2025 LOOP
    FOREACH t IN ARRAY ARRAY['lup_cuentas', 'egresos', 'comprobantes', 'comprobantes_reim', 'comprobantes_tran',
                             'origenes_de_ingreso'] LOOP
      EXECUTE format('CREATE TEMP TABLE copia ON COMMIT DROP AS SELECT * FROM owner_nalvo.%I WHERE ejercicio = 2026', t);
      EXECUTE format('UPDATE copia SET ejercicio = %s', y);
      IF t = 'comprobantes' THEN
        UPDATE copia SET nro_orden = nextval('owner_nalvo.nroorden_comprobantes');
      END IF;
      -- A year that already has rows of the table (the demo's 2025 bank accounts) keeps them.
      EXECUTE format('INSERT INTO owner_nalvo.%I SELECT * FROM copia WHERE NOT EXISTS '
                     '(SELECT 1 FROM owner_nalvo.%I x WHERE x.ejercicio = %s)', t, t, y);
      DROP TABLE copia;
    END LOOP;
  END LOOP;
END $$;
CREATE TABLE public.qb_origenes_anios (desde int, hasta int);
INSERT INTO public.qb_origenes_anios VALUES (2017, 2026);
)";

bool prepararBase(Conexion& postgres, const QString& base, int n) {
  std::shared_ptr<plataforma::ResultadoSQL> r;
  postgres.ejecutar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(base), &r);
  if (r && r->filas() > 0) {
    auto c = std::make_unique<Conexion>();
    plataforma::ParametrosConexion p;
    p.usuario = qEnvironmentVariable("PGUSER", "postgres");
    p.extra = QStringLiteral("dbname=") + base;
    std::shared_ptr<plataforma::ResultadoSQL> hecho;
    if (c->abrir(p) && c->ejecutar(QStringLiteral("SELECT 1 FROM public.qb_origenes_anios"), &hecho) && hecho &&
        hecho->filas() > 0)
      return true;
    c.reset();
    postgres.ejecutarSinTransaccion(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(base));
  }
  // The template: QB_PLANTILLA, or the database scripts/medir loaded.
  const QString plantilla =
      qEnvironmentVariable("QB_PLANTILLA", qEnvironmentVariable("PGDATABASE", QStringLiteral("qb_plantilla")));
  if (!postgres.ejecutarSinTransaccion(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(base, plantilla))) {
    medicion::fallo("no se pudo crear %s: %s\n", qPrintable(base), qPrintable(postgres.ultimoError().mensaje));
    return false;
  }
  std::printf("generando el municipio de volumen %d y nueve años más...\n", n);
  std::fflush(stdout);
  bool ok = false;
  const double s = medicion::segundos([&] {
    ok = correr(raiz() + QStringLiteral("/scripts/db"), {QStringLiteral("--volumen"), QString::number(n)}, base) &&
         correr(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-1", "-f", "-"}, base,
                QString::fromUtf8(kCopiarAnios)) &&
         correr(QStringLiteral("psql"), {"-X", "-q", "-c", "VACUUM ANALYZE"}, base);
  });
  if (!ok) return false;
  std::printf("  preparada en %.1f s\n", s);
  return true;
}

// One query through libpq on the main connection, its rows read.
void libpq(const QString& sql) {
  std::shared_ptr<plataforma::ResultadoSQL> r;
  if (!ConexionPrincipal->ejecutar(sql, &r))
    medicion::fallo("falló: %s\n%s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje), qPrintable(sql));
}

constexpr int kVeces = 20;

// Times `veces` runs of each side per round and prints milliseconds per run
// and the ratio.
void medir(const char* nombre, const std::function<void()>& programa, const std::function<void()>& vara) {
  const auto lado = [](const std::function<void()>& f) {
    return [f] { return medicion::segundos([&] { for (int i = 0; i < kVeces; ++i) f(); }) / kVeces; };
  };
  const medicion::Rondas r = medicion::alternar(lado(programa), lado(vara));
  medicion::exigirCifras(nombre, r.relaciones());
  const medicion::Resumen p = medicion::resumir(r.programa), v = medicion::resumir(r.vara),
                          x = medicion::resumir(r.relaciones());
  std::printf("%-44s programa %7.2f ms (%.2f-%.2f)  libpq %7.2f ms  relación %.2fx (%.2f-%.2f)%s\n", nombre,
              p.mediana * 1e3, p.minimo * 1e3, p.maximo * 1e3, v.mediana * 1e3, x.mediana, x.minimo, x.maximo,
              p.mediana * 1e3 < 20 ? "" : "  ** sobre 20 ms");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int n = 10;
  bool conservar = false;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QStringLiteral("--conservar"))
      conservar = true;
    else
      n = a.toInt();
  }
  if (n < 1 || n > 100) {
    medicion::fallo("uso: bench_origenes [N de 1 a 100] [--conservar]\n");
    return 2;
  }
  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());
  const QString base = QStringLiteral("qb_origenes_%1").arg(n);
  {
    // Databases are made from the cluster's maintenance database, so the template has no session.
    Conexion postgres;
    plataforma::ParametrosConexion p;
    p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    p.extra = QStringLiteral("dbname=postgres");
    if (!postgres.abrir(p)) {
      medicion::fallo("sin conexión: %s\n", qPrintable(postgres.ultimoError().mensaje));
      return 1;
    }
    if (!prepararBase(postgres, base, n)) return 1;
  }
  qputenv("PGDATABASE", base.toUtf8());
  if (!medicion::conectarPrincipal(QStringLiteral("bench_origenes"))) return 1;
  {
    auto aux = std::make_unique<Conexion>();
    plataforma::ParametrosConexion p;
    p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    if (!aux->abrir(p)) return 1;
    ConexionAuxiliar = std::move(aux);
  }
  EjercicioActual = 2026;
  CodUsuario = 1;
  TimeoutSQL = 1000;
  const auto v = [](const QString& sql) { return Func_NalvoGeneral::ObtenerValorSQL(sql).texto(); };
  std::printf("%s comprobantes en %s ejercicios; %s del ejercicio 2026\n",
              qPrintable(v("SELECT count(*) FROM owner_nalvo.comprobantes")),
              qPrintable(v("SELECT count(DISTINCT ejercicio) FROM owner_nalvo.comprobantes")),
              qPrintable(v("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio = 2026")));
  // The cancellation with most transfers, and one of its middle numbers.
  const QString cance = v("SELECT nro_cance FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND origen_tipo='OB' "
                          "GROUP BY nro_cance ORDER BY count(*) DESC, nro_cance LIMIT 1");
  const QString medio = v("SELECT percentile_disc(0.5) WITHIN GROUP (ORDER BY origen_nro) FROM owner_nalvo.comprobantes "
                          "WHERE ejercicio=2026 AND nro_cance=" + cance + " AND origen_tipo='OB'");
  const QString cuenta = v("SELECT cuenta FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=" + cance +
                           " AND origen_tipo='OB' AND origen_nro=" + medio + " LIMIT 1");
  std::printf("cancelación %s: %s transferencias\n\n", qPrintable(cance),
              qPrintable(v("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=" + cance)));

  for (const char* tipo : {"OB", "CM", "BD"}) {
    QStringList partes;
    for (const char* t : {"comprobantes", "comprobantes_reim", "comprobantes_tran", "origenes_de_ingreso"})
      partes << QStringLiteral("(SELECT max(origen_nro) FROM owner_nalvo.%1 WHERE ejercicio=2026 AND origen_tipo='%2')")
                    .arg(QString::fromLatin1(t), QString::fromLatin1(tipo));
    const QString mayor = QStringLiteral("SELECT coalesce(greatest(") + partes.join(QStringLiteral(", ")) +
                          QStringLiteral("), 0)");
    const std::optional<long long> leido = Glob_QMB::MaxNroOrigen(QString::fromLatin1(tipo));
    const QString delPrograma = leido ? QString::number(*leido) : QString();
    if (v(mayor) != delPrograma)
      medicion::fallo("MaxNroOrigen %s: el programa da %s, la vara %s\n", tipo, qPrintable(delPrograma),
                      qPrintable(v(mayor)));
    medir(qPrintable(QStringLiteral("MaxNroOrigen %1").arg(QString::fromLatin1(tipo))),
          [&] { Glob_QMB::MaxNroOrigen(QString::fromLatin1(tipo)); }, [&] { libpq(mayor); });
  }
  // The renumbering's look-ups, as it sends them.
  const QStringList consultas[] = {
      {"cheques: último de la cuenta",
       "SELECT coalesce(nro_comprob,0)   FROM owner_nalvo.vis_lup_cuentas WHERE Ejercicio = 2026 AND cuenta_hijo='" +
           cuenta + "'"},
      {"extracciones: la mayor del ejercicio",
       "SELECT coalesce(max(origen_nro),0) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND origen_tipo='EB'"},
      {"la mayor de la serie en la cancelación",
       " SELECT MAX(origen_nro) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=" + cance +
           " AND origen_tipo='OB'"},
  };
  for (const QStringList& c : consultas)
    medir(qPrintable(c[0]), [&] { Func_NalvoGeneral::ObtenerValorSQL(c[1]); }, [&] { libpq(c[1]); });

  // The whole renumbering of a transfer removed from the largest cancellation,
  // undone after each run.
  const QString bajar = " SET origen_nro=origen_nro-1  WHERE ejercicio=2026 AND nro_cance=" + cance +
                        " AND origen_tipo='OB' AND origen_nro > " + medio;
  Glob_QMB::VectoresCheque vectores;
  medir("renumerar tras quitar una transferencia",
        [&] {
          Glob_QMB::RenumerarTrasQuitarComprobante(cuenta, QStringLiteral("OB"), medio.toLongLong(), cance.toLongLong(),
                                                   vectores, QStringLiteral("comprobantes"), QStringLiteral("nro_cance"));
          ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
        },
        [&] {
          libpq(" UPDATE owner_nalvo.comprobantes" + bajar);
          libpq(" UPDATE owner_nalvo.TMP_QMB_COMPROBANTES" + bajar + " AND usuario=1");
          libpq(" SELECT MAX(origen_nro) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=" + cance +
                " AND origen_tipo='OB'");
          libpq(" UPDATE owner_nalvo.secuencias SET valor = greatest(valor, 1) WHERE dominio = 'OB\\2026'");
          ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
        });

  ConexionAuxiliar.reset();
  ConexionPrincipal.reset();
  if (!conservar) {
    Conexion postgres;
    plataforma::ParametrosConexion p;
    p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    p.extra = QStringLiteral("dbname=postgres");
    if (postgres.abrir(p)) postgres.ejecutarSinTransaccion(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(base));
  }
  return medicion::erroresDeLaCorrida() ? 1 : 0;
}
