// Twenty pgbench sessions read (the select-only script) while one
// workstation saves 200 vouchers at a time, back to back: how much the
// saves slow the readers. The vouchers go to tables of the shape of the
// accounting entries (header and two lines each), created here: a save
// locks the family's lock row, and for each voucher takes its number, writes
// the header and the lines and advances the number, then commits. Readers
// alone are the yardstick; the same saves with a savepoint per statement
// (more than 64 subtransactions in one transaction) and sent by plain libpq
// without savepoints are shown beside them. Rounds rotate the order of the
// four runs. Needs PG* variables pointing, as a superuser, at a database
// loaded by scripts/db; it creates and drops pgbench's tables there.

#include "ConexionBench.h"
#include "Medicion.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <iterator>
#include <libpq-fe.h>
#include <optional>

namespace {

constexpr int kLectores = 20;
constexpr int kComprobantes = 200;
constexpr int kSegundos = 5;
constexpr int kRondas = 5;

const QString kDominio = QStringLiteral("BENCH_COMPROBANTES\\");

void ejecutar(const QString& sql) {
  if (!FyG_Nalvo::EjecutarSQL(sql)) medicion::fallo("falló: %s\n", qPrintable(sql));
}

QString escalar(const QString& sql) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  return rs.abierto() && !rs.Eof() ? rs.campo(0).texto() : QString();
}

QString cabecera(const QString& numero) {
  return QStringLiteral("INSERT INTO owner_nalvo.bench_comprobantes (ejercicio, asiento, fech_asien, encabezado, "
                        "est_asien, tipo_asien) VALUES (2026, %1, '15/06/2026', 'Pago de la orden %1', 'C', 'A')")
      .arg(numero);
}

QString renglon(const QString& numero, int r) {
  return QStringLiteral("INSERT INTO owner_nalvo.bench_comprobantes_reng (ejercicio, asiento, asiento_reng, cuenta, "
                        "importe_debe, importe_haber, tipo_ref, nro_ref) VALUES (2026, %1, %2, '1.1.2.%2', %3, %4, "
                        "'OP', '%1')")
      .arg(numero)
      .arg(r)
      .arg(r == 1 ? QStringLiteral("1234.56") : QStringLiteral("0"))
      .arg(r == 1 ? QStringLiteral("0") : QStringLiteral("1234.56"));
}

// One save of the program: the family's lock row, then number, header,
// lines and increment per voucher, all or none, then COMMIT.
bool grabarPrograma(bool enBloque) {
  using namespace Func_NalvoSecuencias;
  ejecutar(QStringLiteral("SAVEPOINT GRABAR_COMPROBANTES"));
  std::optional<FyG_Nalvo::BloqueSQL> bloque;
  if (enBloque) bloque.emplace();
  bool ok = !Func_NalvoOracle::BloquearTabla(QStringLiteral("OWNER_NALVO.SEMAFORO"), QStringLiteral("codigo"),
                                             QStringLiteral("codigo='QMB_CHEQUES'"), true);
  for (int i = 0; ok && i < kComprobantes; ++i) {
    const QString n = ObtenerSecuencia(kDominio, ModoLectura::ParaActualizarConEspera, AltaDominio{1, "Medición"});
    ok = EsNumeroValido(n) && FyG_Nalvo::EjecutarSQL(cabecera(n)) && FyG_Nalvo::EjecutarSQL(renglon(n, 1)) &&
         FyG_Nalvo::EjecutarSQL(renglon(n, 2)) && IncrementarSecuencia(kDominio);
  }
  bloque.reset();
  if (!ok) {
    ejecutar(QStringLiteral("ROLLBACK TO GRABAR_COMPROBANTES"));
    return false;
  }
  return FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"));
}

// The same save by plain libpq on the same connection, one round trip per
// statement as the program sends them, without savepoints.
bool grabarLibpq() {
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  auto correr = [&](const QString& sql, QString* valor = nullptr) {
    PGresult* r = PQexec(pg, sql.toUtf8().constData());
    const bool bien = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (valor && bien && PQntuples(r) == 1) *valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return bien;
  };
  const QString dominio = QStringLiteral("WHERE dominio = '") + kDominio + '\'';
  bool ok = correr(QStringLiteral("COMMIT; BEGIN")) &&
            correr(QStringLiteral("SELECT codigo FROM owner_nalvo.semaforo WHERE codigo='QMB_CHEQUES' FOR UPDATE NOWAIT"));
  for (int i = 0; ok && i < kComprobantes; ++i) {
    QString n;
    ok = correr(QStringLiteral("UPDATE owner_nalvo.secuencias SET valor = valor ") + dominio + " RETURNING valor", &n) &&
         correr(cabecera(n)) && correr(renglon(n, 1)) && correr(renglon(n, 2)) &&
         correr(QStringLiteral("UPDATE owner_nalvo.secuencias SET valor = valor + 1 ") + dominio);
  }
  ok = ok && correr(QStringLiteral("COMMIT"));
  ConexionPrincipal->reanudar();
  return ok;
}

// The readers' transactions per second for kSegundos, while `grabar` runs
// back to back (nothing when empty); `grabaciones` counts the saves.
double lectores(const std::function<bool()>& grabar, int* grabaciones) {
  QProcess p;
  p.start(QStringLiteral("pgbench"), {"-n", "-S", "-c", QString::number(kLectores), "-j", "4", "-T",
                                      QString::number(kSegundos)});
  p.waitForStarted();
  int n = 0;
  while (!p.waitForFinished(grabar ? 0 : 100)) {
    if (grabar && grabar()) ++n;
    if (p.state() == QProcess::NotRunning) break;
  }
  p.waitForFinished(-1);
  if (grabaciones) *grabaciones += n;
  const QString salida = QString::fromUtf8(p.readAllStandardOutput());
  const auto m = QRegularExpression(QStringLiteral("tps = ([0-9.]+) \\(without initial connection time\\)")).match(salida);
  if (!m.hasMatch()) {
    medicion::fallo("pgbench: %s%s\n", qPrintable(salida), p.readAllStandardError().constData());
    return -1;
  }
  return m.captured(1).toDouble();
}

// Transaction ids that the rows of the last save took (one per writing subtransaction).
QString subtransaccionesDeUnaGrabacion(const std::function<bool()>& grabar) {
  ejecutar(QStringLiteral("TRUNCATE owner_nalvo.bench_comprobantes_reng, owner_nalvo.bench_comprobantes"));
  ejecutar(QStringLiteral("COMMIT"));
  grabar();
  return escalar(QStringLiteral("SELECT count(DISTINCT x) FROM (SELECT xmin::text AS x FROM owner_nalvo.bench_comprobantes "
                                "UNION ALL SELECT xmin::text FROM owner_nalvo.bench_comprobantes_reng) AS t"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());
  if (!medicion::conectarPrincipal(QStringLiteral("bench_subtransacciones"))) return 1;
  QProcess inicial;
  inicial.start(QStringLiteral("pgbench"), {"-i", "-q", "-s", "10"});
  inicial.waitForFinished(-1);
  if (inicial.exitCode() != 0) {
    medicion::fallo("pgbench -i: %s\n", inicial.readAllStandardError().constData());
    return 1;
  }
  for (const char* t : {"bench_comprobantes_reng", "bench_comprobantes"})
    ejecutar(QStringLiteral("DROP TABLE IF EXISTS owner_nalvo.") + t);
  ejecutar(QStringLiteral("CREATE TABLE owner_nalvo.bench_comprobantes (LIKE owner_nalvo.asientos INCLUDING ALL)"));
  ejecutar(QStringLiteral("CREATE TABLE owner_nalvo.bench_comprobantes_reng (LIKE owner_nalvo.asientos_reng INCLUDING ALL, "
                          "FOREIGN KEY (ejercicio, asiento) REFERENCES owner_nalvo.bench_comprobantes)"));
  ejecutar(QStringLiteral("COMMIT"));
  medicion::sinDisparadores("DELETE FROM owner_nalvo.secuencias WHERE dominio = '" + kDominio + "'");

  const std::function<bool()> enBloque = [] { return grabarPrograma(true); };
  const std::function<bool()> porSentencia = [] { return grabarPrograma(false); };
  const std::function<bool()> libpq = grabarLibpq;
  const QString xidsBloque = subtransaccionesDeUnaGrabacion(enBloque);
  const QString xidsSentencia = subtransaccionesDeUnaGrabacion(porSentencia);

  struct Corrida {
    const char* nombre;
    std::function<bool()> grabar;
    std::vector<double> tps;
    int grabaciones = 0;
  };
  Corrida corridas[] = {{"lectores solos", {}, {}},
                        {"con grabaciones del programa (bloque)", enBloque, {}},
                        {"con grabaciones, savepoint por sentencia", porSentencia, {}},
                        {"con grabaciones por libpq sin savepoints", libpq, {}}};
  const int n = int(std::size(corridas));
  for (int ronda = 0; ronda < kRondas; ++ronda)
    for (int k = 0; k < n; ++k) {
      Corrida& c = corridas[(ronda + k) % n];
      c.tps.push_back(lectores(c.grabar, &c.grabaciones));
    }

  ejecutar(QStringLiteral("DROP TABLE owner_nalvo.bench_comprobantes_reng, owner_nalvo.bench_comprobantes"));
  ejecutar(QStringLiteral("COMMIT"));
  medicion::sinDisparadores("DELETE FROM owner_nalvo.secuencias WHERE dominio = '" + kDominio + "'");
  QProcess fin;
  fin.start(QStringLiteral("pgbench"), {"-i", "-I", "d"});
  fin.waitForFinished(-1);

  std::printf("%d lectores pgbench (solo SELECT) durante %d s, mientras un puesto graba %d comprobantes por vez\n",
              kLectores, kSegundos, kComprobantes);
  std::printf("  ids de transacción de una grabación: %s en bloque, %s con un savepoint por sentencia\n",
              qPrintable(xidsBloque), qPrintable(xidsSentencia));
  for (const Corrida& c : corridas) {
    const medicion::Resumen r = medicion::resumir(c.tps);
    std::printf("  %-44s: %.0f / %.0f / %.0f tps de lectura", c.nombre, r.minimo, r.mediana, r.maximo);
    if (c.grabar) std::printf(", %.2f grabaciones/s", c.grabaciones / double(kRondas * kSegundos));
    std::printf("\n");
  }
  for (int k = 1; k < n; ++k) {
    std::vector<double> relacion;
    for (int r = 0; r < kRondas; ++r) relacion.push_back(corridas[0].tps[r] / corridas[k].tps[r]);
    medicion::imprimirRelacion((QStringLiteral("lectores solos / ") + corridas[k].nombre).toUtf8().constData(),
                               relacion, 1.1);
  }
  return 0;
}
