// The large municipality of scripts/db --volumen N: the generator's load
// time against COPY of the same rows into the same tables, and the three
// lookups that grow with it — the duplicate-cheque check of the working
// year, the statement lines of one account over the year, the payable
// orders of one supplier (lock and work list) — with the schema's indexes
// and with the indexes of their tables dropped. Target: each lookup under
// 300 ms at N = 100.
//
// Needs PG* variables pointing at a cluster as a superuser, and a template
// database loaded by scripts/db --demo (QB_PLANTILLA, default
// qb_plantilla). Creates two databases from it and drops them at the end;
// --conservar keeps the generated one (qb_volumen_N) for other benchmarks,
// and --consultas measures only the lookups on that kept database. At the
// top size it loads for minutes. Reports; never fails on time.
//   bench_volumen [N] [--conservar | --consultas]     N default 100

#include "Procesos.h"
#include "platform/Conexion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using plataforma::Conexion;
using plataforma::ResultadoSQL;

// The tables the generator writes (secuencias and the last cheque numbers
// are updates of demo rows, so they are left out of the copy).
const QStringList kTablas = {
    "suc_bancarias", "lup_cuentas", "proveedores", "beneficiarios", "cuentas_beneficiarios", "jurisdicciones",
    "estruc_prog", "dependencias", "orden_pago", "orden_pago_deduc", "egresos", "egresos_anulaciones",
    "retenciones", "comprobantes", "formulario_otb", "egresos_pagado", "asientos", "asientos_reng",
    "qmb_resumenes_bancarios", "qmb_resumenes_bancarios_mov"};

QString raiz() { return qEnvironmentVariable("QB_RAIZ", QStringLiteral(QB_RAIZ_FUENTES)); }

// Runs a program with PGDATABASE set to `base`, feeding it `entrada`.
using medicion::correr;

bool psql(const QString& base, const QString& guion) {
  return correr(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-1", "-f", "-"}, base, guion);
}

std::unique_ptr<Conexion> conectar(const QString& base) {
  auto c = std::make_unique<Conexion>();
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", "postgres");
  p.clave = qEnvironmentVariable("PGPASSWORD");
  p.aplicacion = QStringLiteral("bench_volumen");
  p.extra = QStringLiteral("dbname=") + base;
  if (!c->abrir(p)) {
    medicion::fallo("sin conexión a %s: %s\n", qPrintable(base), qPrintable(c->ultimoError().mensaje));
    return nullptr;
  }
  return c;
}

QString valor(Conexion& c, const QString& sql) {
  std::shared_ptr<ResultadoSQL> r;
  if (!c.ejecutar(sql, &r) || !r || r->filas() == 0) {
    medicion::fallo("falló: %s\n%s\n", qPrintable(c.ultimoError().mensaje), qPrintable(sql.left(300)));
    return {};
  }
  return r->texto(0, 0);
}

bool ejecutar(Conexion& c, const QString& sql) {
  if (c.ejecutar(sql)) return true;
  medicion::fallo("falló: %s\n%s\n", qPrintable(c.ultimoError().mensaje), qPrintable(sql.left(300)));
  return false;
}

bool crearBase(Conexion& postgres, const QString& nombre) {
  postgres.ejecutarSinTransaccion(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombre));
  const QString plantilla = qEnvironmentVariable("QB_PLANTILLA", QStringLiteral("qb_plantilla"));
  if (postgres.ejecutarSinTransaccion(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nombre, plantilla)))
    return true;
  medicion::fallo("no se pudo crear %s: %s\n", qPrintable(nombre), qPrintable(postgres.ultimoError().mensaje));
  return false;
}

// The duplicate-cheque check as the program builds it, for the working year.
const QString kChequeDuplicado = QStringLiteral(
    " SELECT banco,sucursal,cuenta_ban,origen_nro  FROM "
    "    (SELECT banco,sucursal,cuenta_ban,origen_tipo,origen_nro      FROM owner_nalvo.COMPROBANTES"
    "     WHERE NOT origen_tipo IS NULL        AND NOT origen_nro IS NULL        AND estado <> 3"
    "        AND estado <> 4        AND ejercicio = 2026"
    "     UNION ALL      SELECT banco,sucursal,cuenta_ban,origen_tipo,origen_nro      FROM owner_nalvo.COMPROBANTES_REIM"
    "     WHERE NOT origen_tipo IS NULL        AND NOT origen_nro IS NULL        AND ejercicio = 2026"
    "     UNION ALL      SELECT banco,sucursal,cuenta_ban,origen_tipo,origen_nro      FROM owner_nalvo.COMPROBANTES_TRAN"
    "     WHERE ejercicio = 2026) x"
    " WHERE NOT origen_tipo IS NULL    AND NOT origen_nro IS NULL "
    " GROUP BY banco,sucursal,cuenta_ban,origen_tipo,origen_nro "
    " HAVING (substr(origen_tipo,1,2)='CM' or substr(origen_tipo,1,2)='CA')     AND COUNT(1) > 1 ");

// The statement lines grid of the reconciliation window for one bank
// account and the whole year, every mark shown.
QString lineasDeCuenta(const QString& cuentaBan) {
  return QStringLiteral(
             " SELECT reng.orden, reng.fecha, reng.numero,    reng.comprob_tipo, reng.comprob_nro,"
             " descr.Descripcion as descr_movimiento,"
             "    CAST(NULLIF(reng.debito, 0) AS NUMERIC(15,2)) AS debito ,"
             "    CAST(NULLIF(reng.credito, 0) AS NUMERIC(15,2)) AS credito, "
             "    CASE reng.estado WHEN 'M' THEN 'C.Man' WHEN 'A' THEN 'C.Aut' END AS descr_estado, "
             "    reng.origen_tipo, reng.origen_nro, reng.estado AS conciliado,"
             " (reng.origen_tipo || Reng.origen_nro || CASE WHEN reng.credito = 0 THEN reng.debito"
             " ELSE reng.credito END) AS clave,    reng.fecha_concilia "
             " FROM owner_nalvo.QMB_RESUMENES_BANCARIOS crb, owner_nalvo.QMB_RESUMENES_BANCARIOS_MOV reng,"
             " owner_nalvo.QMB_TIPO_MOVIMIENTOS_CONC descr "
             " WHERE crb.numero = reng.numero   AND reng.cod_mov = descr.codigo"
             "   AND     date_trunc('day', reng.fecha)>='2026-01-01' AND date_trunc('day', reng.fecha)<='2026-12-31'"
             " AND crb.cuenta_ban='%1' order by reng.numero, reng.orden")
      .arg(cuentaBan);
}

// Entering the supplier of a cancellation: lock its payable orders and
// refill the user's work list with them.
QStringList ordenesDeProveedor(const QString& proveedor) {
  const QString condicion =
      QStringLiteral("Ejercicio=2026 AND Cod_Prov=%1 AND estado_op='N' AND confirmado='S'").arg(proveedor);
  return {QStringLiteral("SELECT Ejercicio,Nro_cance FROM owner_nalvo.orden_pago WHERE ") + condicion +
              QStringLiteral(" FOR UPDATE NOWAIT"),
          QStringLiteral(" DELETE FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1"),
          QStringLiteral(" INSERT INTO owner_nalvo.tmp_cancelaciones (usuario,ejercicio,nro_op)  SELECT 1,2026,nro_op "
                         " FROM owner_nalvo.orden_pago WHERE ") +
              condicion + QStringLiteral(" and importe_liquido>=0")};
}

struct Consulta {
  QString nombre;
  QStringList tablas;  // whose indexes are dropped for the second measure
  QStringList sentencias;
  long filas = 0;
};

struct Medida {
  double ms = -1;   // elapsed
  double cpu = -1;  // the server process's processor time, when it runs on this machine
};

// Processor time (user + system) of a process of this machine, in ms; -1
// when it cannot be read. On a busy machine the elapsed time of a query
// grows with the other work; this does not.
double cpuDe(const QString& pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (pid.isEmpty() || !f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray linea = f.readAll();
  const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
  if (campos.size() < 13) return -1;
  return (campos.at(11).toDouble() + campos.at(12).toDouble()) * 1000.0 / sysconf(_SC_CLK_TCK);
}

// Median of `veces` runs, each rolled back to a savepoint.
Medida mediana(Conexion& c, Consulta& q, int veces) {
  const QString servidor = valor(c, QStringLiteral("SELECT pg_backend_pid()"));
  std::vector<double> tiempos, cpus;
  for (int i = 0; i < veces; ++i) {
    ejecutar(c, QStringLiteral("SAVEPOINT bench_consulta"));
    const double cpu0 = cpuDe(servidor);
    QElapsedTimer reloj;
    reloj.start();
    for (qsizetype k = 0; k < q.sentencias.size(); ++k) {
      std::shared_ptr<ResultadoSQL> r;
      if (!c.ejecutar(q.sentencias.at(k), &r)) {
        medicion::fallo("falló: %s\n%s\n", qPrintable(c.ultimoError().mensaje),
                     qPrintable(q.sentencias.at(k).left(300)));
        return {};
      }
      if (k == 0 && r) q.filas = r->filas();
    }
    tiempos.push_back(reloj.nsecsElapsed() / 1e6);
    cpus.push_back(cpuDe(servidor) - cpu0);
    ejecutar(c, QStringLiteral("ROLLBACK TO SAVEPOINT bench_consulta"));
  }
  std::sort(tiempos.begin(), tiempos.end());
  std::sort(cpus.begin(), cpus.end());
  return {tiempos[tiempos.size() / 2], cpuDe(servidor) < 0 ? -1 : cpus[cpus.size() / 2]};
}

// The same lookup after dropping, inside a savepoint, every index of its
// tables that backs no key.
Medida sinIndices(Conexion& c, Consulta& q, int veces) {
  QStringList tablas;
  for (const QString& t : q.tablas) tablas << QStringLiteral("'owner_nalvo.%1'::regclass").arg(t);
  const QString drops = valor(
      c, QStringLiteral("SELECT coalesce(string_agg(format('DROP INDEX owner_nalvo.%I', i.relname), '; '), '')"
                        " FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid WHERE x.indrelid IN (%1)"
                        " AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid)")
             .arg(tablas.join(',')));
  ejecutar(c, QStringLiteral("SAVEPOINT bench_sin_indices"));
  Medida t;
  if (drops.isEmpty() || ejecutar(c, drops)) t = mediana(c, q, veces);
  ejecutar(c, QStringLiteral("ROLLBACK TO SAVEPOINT bench_sin_indices"));
  return t;
}

// Generates the municipality in `generada` and copies the same rows into
// `copiada`, both made from the template, and reports both times.
bool cargar(Conexion& postgres, int n, const QString& generada, const QString& copiada, const QString& deLaCarga) {
  QTemporaryDir carpeta;
  if (!carpeta.isValid() || !crearBase(postgres, generada) || !crearBase(postgres, copiada)) return false;
  std::printf("generando el municipio de volumen %d...\n", n);
  std::fflush(stdout);
  QElapsedTimer reloj;
  reloj.start();
  if (!correr(raiz() + QStringLiteral("/scripts/db"), {QStringLiteral("--volumen"), QString::number(n)}, generada))
    return false;
  const double generador = reloj.nsecsElapsed() / 1e9;

  // The rows the generator's transaction wrote, copied out and into the
  // second database in one transaction with the same triggers off.
  QString salida, entrada = QStringLiteral("SET session_replication_role = replica;\n");
  for (const QString& t : kTablas) {
    const QString archivo = carpeta.filePath(t + QStringLiteral(".copy"));
    salida += QStringLiteral("\\copy (SELECT * FROM owner_nalvo.%1 WHERE %2) TO '%3'\n").arg(t, deLaCarga, archivo);
    entrada += QStringLiteral("\\copy owner_nalvo.%1 FROM '%2'\n").arg(t, archivo);
  }
  if (!psql(generada, salida)) return false;
  reloj.restart();
  if (!psql(copiada, entrada)) return false;
  const double copia = reloj.nsecsElapsed() / 1e9;

  std::printf("  generador (scripts/db --volumen) : %8.1f s\n", generador);
  std::printf("  COPY de las mismas filas         : %8.1f s   (relación %.2fx)\n", copia, generador / copia);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int n = 100;
  bool conservar = false, soloConsultas = false;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QStringLiteral("--conservar"))
      conservar = true;
    else if (a == QStringLiteral("--consultas"))
      soloConsultas = conservar = true;
    else
      n = a.toInt();
  }
  if (n < 1 || n > 100) {
    medicion::fallo("uso: bench_volumen [N de 1 a 100] [--conservar | --consultas]\n");
    return 2;
  }
  auto postgres = conectar(QStringLiteral("postgres"));
  if (!postgres) return 1;
  const QString generada = QStringLiteral("qb_volumen_%1").arg(n);
  const QString copiada = QStringLiteral("qb_volumen_%1_copia").arg(n);
  const QString deLaCarga = QStringLiteral(
      "xmin::text = (SELECT (transaccion::text::numeric % 4294967296)::text FROM public.qb_volumen)");
  if (!soloConsultas && !cargar(*postgres, n, generada, copiada, deLaCarga)) return 1;

  auto c = conectar(generada);
  if (!c) return 1;
  QStringList conteos;
  for (const QString& t : kTablas)
    conteos << QStringLiteral("(SELECT count(*) FROM owner_nalvo.%1 WHERE %2)").arg(t, deLaCarga);
  const QString filas = valor(*c, QStringLiteral("SELECT ") + conteos.join(QStringLiteral(" + ")));
  const QString comprobantes = valor(*c, QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio = 2026"));
  const QString cuentaBan = valor(
      *c, QStringLiteral("SELECT nro_cuenta FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta = '111290101'"));

  std::vector<Consulta> consultas = {
      {QStringLiteral("cheque duplicado del ejercicio"), {"comprobantes", "comprobantes_reim", "comprobantes_tran"},
       {kChequeDuplicado}},
      {QStringLiteral("renglones de resumen de una cuenta"), {"qmb_resumenes_bancarios", "qmb_resumenes_bancarios_mov"},
       {lineasDeCuenta(cuentaBan)}},
      {QStringLiteral("órdenes a pagar de un proveedor"), {"orden_pago", "tmp_cancelaciones"},
       ordenesDeProveedor(QStringLiteral("10001"))},
  };
  std::printf("Municipio de volumen N=%d: %s filas generadas, %s comprobantes en 2026\n", n, qPrintable(filas),
              qPrintable(comprobantes));
  std::printf("Consultas, ms (mediana de 7; sin índices, de 3; entre paréntesis el procesador del servidor)\n");
  std::printf("  %-36s %21s %21s %7s\n", "", "con índices", "sin índices", "filas");
  for (Consulta& q : consultas) {
    const Medida con = mediana(*c, q, 7);
    const Medida sin = sinIndices(*c, q, 3);
    std::printf("  %-36s %9.1f (%9.1f) %9.1f (%9.1f) %7ld  %s\n", qPrintable(q.nombre), con.ms, con.cpu, sin.ms,
                sin.cpu, q.filas, con.ms >= 0 && con.ms < 300 ? "cumple (< 300 ms)" : "NO CUMPLE (< 300 ms)");
  }
  double carga[1] = {0};
  if (getloadavg(carga, 1) == 1) std::printf("  (carga media de la máquina: %.1f)\n", carga[0]);
  ejecutar(*c, QStringLiteral("ROLLBACK"));
  c.reset();

  postgres->ejecutarSinTransaccion(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(copiada));
  if (conservar)
    std::printf("la base %s queda para otras mediciones\n", qPrintable(generada));
  else
    postgres->ejecutarSinTransaccion(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(generada));
  return 0;
}
