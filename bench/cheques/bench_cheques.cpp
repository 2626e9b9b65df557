// The duplicate-cheque check every recording, annulment or deletion of
// cheque-bearing vouchers runs first (ChequeDuplicado), over a year of
// 1,000,000 payment vouchers and 200,000 each of retention and transfer
// vouchers, against the same statement sent by plain libpq on the same
// connection; and the two number checks of a transfer save
// (ChequeUsadoEnCuenta over every year, OrigenUsado over the year); then
// the check a cancellation's save runs (ChequeDuplicadoEnCancelacion: only
// the cheques of a cancellation of 200 cheque vouchers, each looked up
// through the indexes), against the whole-year check. Targets:
// the check under 300 ms; the save's check a few milliseconds, whatever the
// size of the year.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser. On the large municipality (scripts/db --volumen 100) it
// takes its vouchers; otherwise the first run writes a year of them
// (nine in ten transfers, one in ten cheques numbered per account, one in
// fifty annulled), and either way the retention and transfer vouchers
// (set-based, once per database). Reports; never fails on time.

#include "ConexionBench.h"
#include "Medicion.h"
#include "SentenciasCheques.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Globales.h"
#include "treasury/common/ChequesDuplicados.h"

#include <QCoreApplication>
#include <libpq-fe.h>

namespace {

QString valor(const QString& sql) {
  plataforma::Recordset rs;
  if (!rs.abrir(*ConexionPrincipal, sql) || rs.Eof()) return {};
  return rs.campo(0).texto();
}

bool ejecutar(const QStringList& pasos) {
  for (const QString& s : pasos)
    if (!ConexionPrincipal->ejecutar(s)) {
      medicion::fallo("falló: %s\n%s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje),
                   qPrintable(s.left(300)));
      return false;
    }
  return true;
}

const QString kCuentas = QStringLiteral(
    "CREATE TEMP TABLE bench_cuentas AS SELECT row_number() OVER (ORDER BY cuenta) - 1 AS i, cuenta, cod_banco,"
    " num_sucursal, nro_cuenta FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cta_banco='S'"
    " AND cta_fisica='S' AND totalizadora='N' AND cod_banco IS NOT NULL");
const QString kCuenta = QStringLiteral(
    " JOIN bench_cuentas c ON c.i = g % (SELECT count(*) FROM bench_cuentas)");

// Payment vouchers of 2026 up to `cantidad`, under the demo's first
// cancellation (the check reads no other column).
QStringList pagos(long cantidad) {
  return {QStringLiteral(
              "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cuenta, banco, sucursal,"
              " cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, importe, estado)"
              " SELECT 2026, 1, 'C', c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, 'REPA', 1000000 + g / 2,"
              " CASE WHEN g % 10 = 0 THEN 'CM' ELSE 'OB' END, 70000000 + g, 1000, CASE WHEN g % 50 = 0 THEN 4 ELSE 1 END"
              " FROM generate_series(1, %1) g") .arg(cantidad) + kCuenta};
}

QStringList retencionesYTransferencias(long cantidad) {
  const QString n = QString::number(cantidad);
  return {QStringLiteral(
              "INSERT INTO owner_nalvo.comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden,"
              " fecha_de_registro, banco, sucursal, cuenta_ban, origen_tipo, origen_nro, fecha, estado)"
              " SELECT 2026, 'REIM', 5000000 + g / 4, 1, c.cuenta, g, DATE '2026-01-01' + g % 300, c.cod_banco,"
              " c.num_sucursal, c.nro_cuenta, CASE WHEN g % 10 = 0 THEN 'CM' ELSE 'OB' END, 80000000 + g,"
              " DATE '2026-01-01' + g % 300, 'N' FROM generate_series(1, ") + n + ") g" + kCuenta,
          QStringLiteral(
              "INSERT INTO owner_nalvo.comprobantes_tran (ejercicio, fecha_de_registro, docu_nro, cuenta, banco,"
              " sucursal, cuenta_ban, importe, fecha, origen_tipo, origen_nro, estado)"
              " SELECT 2026, DATE '2026-01-01' + g % 300, 8000000 + g, c.cuenta, c.cod_banco, c.num_sucursal,"
              " c.nro_cuenta, 1000, DATE '2026-01-01' + g % 300, CASE WHEN g % 10 = 0 THEN 'CM' ELSE 'OB' END,"
              " 90000000 + g, 'N' FROM generate_series(1, ") + n + ") g" + kCuenta};
}

bool preparar(long cantidadPagos, long cantidadOtros) {
  const bool volumen = valor("SELECT 1 FROM public.qb_volumen WHERE n = 100") == "1";
  const long hay = valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026").toLong();
  const bool faltanOtros = valor("SELECT count(*) FROM owner_nalvo.comprobantes_tran WHERE docu_nro > 8000000").toLong() == 0;
  QStringList pasos = {kCuentas};
  if (!volumen && hay < cantidadPagos) pasos << pagos(cantidadPagos - hay);
  if (faltanOtros) pasos << retencionesYTransferencias(cantidadOtros);
  if (pasos.size() == 1) return ejecutar(pasos);
  std::printf("escribiendo los comprobantes del ejercicio...\n");
  std::fflush(stdout);
  // Rows written set-based with the tables' triggers off (the vouchers
  // reference no cancellation the check would read).
  pasos.insert(1, QStringLiteral("SET session_replication_role = replica"));
  pasos << QStringLiteral("SET session_replication_role = origin") << QStringLiteral("COMMIT");
  bool ok = false;
  const double s = medicion::segundos([&] {
    ok = ejecutar(pasos);
    // Vacuumed as autovacuum would leave them (the large municipality's
    // generator does the same): the index-only scans need the visibility map.
    auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
    PQclear(PQexec(pg, "COMMIT"));
    for (const char* t : {"comprobantes", "comprobantes_reim", "comprobantes_tran"})
      PQclear(PQexec(pg, (QByteArray("VACUUM ANALYZE owner_nalvo.") + t).constData()));
    ConexionPrincipal->reanudar();
  });
  if (ok) std::printf("  escritos en %.1f s\n", s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  auto* mensajes = guion.get();
  plataforma::instalarInteraccion(std::move(guion));
  if (!medicion::conectarPrincipal(QStringLiteral("bench_cheques"))) return 1;
  if (!preparar(1000000, 200000)) return 1;
  EjercicioActual = 2026;
  ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"));

  // The statement the check sends, taken from the program's own trace of it.
  const QString sql = QString::fromLatin1(medicion::kChequeDuplicado);
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const QByteArray texto = sql.toUtf8();
  QString hallado;
  const medicion::Rondas rondas = medicion::alternar(
      [&] { return medicion::segundos([&] { hallado = Glob_QMB::ChequeDuplicado().value_or("<falló>"); }); },
      [&] {
        const double t = medicion::segundos([&] { PQclear(PQexec(pg, texto.constData())); });
        ConexionPrincipal->reanudar();
        return t;
      });
  const QString cuenta = valor("SELECT cod_banco || '|' || num_sucursal || '|' || nro_cuenta FROM bench_cuentas WHERE i = 0");
  const QStringList c = cuenta.split('|');
  std::vector<double> usado, origen;
  for (int i = 0; i < medicion::kRondas; ++i) {
    usado.push_back(medicion::segundos([&] { Glob_QMB::ChequeUsadoEnCuenta(c.value(0), c.value(1), c.value(2), "CM", "123"); }));
    origen.push_back(medicion::segundos([&] { Glob_QMB::OrigenUsado(c.value(0), c.value(1), c.value(2), "OB", "123"); }));
  }

  // A cancellation of 200 cheque vouchers over the year's accounts, written
  // inside a savepoint that is undone at the end.
  ejecutar({QStringLiteral("SAVEPOINT bench_cancelacion"), QStringLiteral("SET session_replication_role = replica"),
            QStringLiteral("INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cuenta, banco, sucursal,"
                           " cuenta_ban, docu_tipo, origen_tipo, origen_nro, importe, estado)"
                           " SELECT 2026, 99999999, 'C', c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, 'REPA',"
                           " 'CM', 60000000 + g, 1000, 1 FROM generate_series(1, 200) g") + kCuenta,
            QStringLiteral("SET session_replication_role = origin")});
  QString enCancelacion;
  const medicion::Rondas porCancelacion = medicion::alternar(
      [&] {
        return medicion::segundos(
            [&] { enCancelacion = Glob_QMB::ChequeDuplicadoEnCancelacion(2026, 99999999).value_or("<falló>"); });
      },
      [&] { return medicion::segundos([&] { Glob_QMB::ChequeDuplicado(); }); });
  ejecutar({QStringLiteral("ROLLBACK TO SAVEPOINT bench_cancelacion")});
  for (const QString& m : mensajes->textos()) std::fprintf(stderr, "mensaje: %s\n", qPrintable(m));

  std::printf("Cheque duplicado en el ejercicio: %s comprobantes de pago (%s cheques vigentes), %s de retenciones,"
              " %s de transferencias; duplicado hallado: \"%s\"\n",
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026")),
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND"
                               " substr(origen_tipo,1,2) IN ('CM','CA') AND estado NOT IN (3,4)")),
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026")),
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes_tran WHERE ejercicio=2026")),
              qPrintable(hallado));
  medicion::imprimirTiempos("ChequeDuplicado (objetivo < 300 ms)", rondas.programa);
  medicion::imprimirTiempos("la misma sentencia por libpq", rondas.vara);
  medicion::imprimirRelacion("ChequeDuplicado / libpq", rondas.relaciones(), 1.2);
  medicion::imprimirTiempos("ChequeUsadoEnCuenta (todos los ejercicios)", usado);
  medicion::imprimirTiempos("OrigenUsado (el ejercicio)", origen);
  std::printf("Cheque duplicado al grabar una cancelación de 200 cheques: hallado \"%s\"\n", qPrintable(enCancelacion));
  medicion::imprimirTiempos("ChequeDuplicadoEnCancelacion", porCancelacion.programa);
  medicion::imprimirTiempos("ChequeDuplicado, todo el ejercicio", porCancelacion.vara);
  return 0;
}
