// Guarantee deposits on the large municipality (N = 100: 50,000 deposits,
// 150,000 state-history rows): the deposit lookup's pick list with each
// deposit's latest state, read whole through the program's recordset,
// against the same rows by one statement through libpq on the same open
// connection (each deposit's latest history row looked up by its key; both
// results compared in the run; a window over the history, slower, shown for
// reference) (target: within 2x and under 1 s); and a new deposit of
// a guarantee type that makes an entry saved as the window saves it
// (numbers NOWAIT, insert, entry, domains, first state, COMMIT) against the
// same statements through libpq (target: under 300 ms).
//
// bench_garantias [N]: makes (once) and uses the database qb_garantias_N.
// Reports; never fails on time.

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "lookups/ConsultaDepositosGarantia.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/cashplan/DepositosGarantia.h"

#include <QApplication>
#include <libpq-fe.h>
#include <vector>

namespace {

QString valor(const QString& sql) {
  plataforma::Recordset rs;
  if (!rs.abrir(*ConexionPrincipal, sql) || rs.Eof()) return {};
  return rs.campo(0).texto();
}

const char* kInsertar =
    "INSERT INTO owner_nalvo.qmb_depositos_garantias (nro_rec, nro_res, nro_expe, cod_prov, fecha_alta, detalle,"
    " tipo_garan, compa, nro_garan, moneda, estado, fecha_estado, valor, valor_pesos, cant_rec, cant_dev, fech_venc,"
    " caracter_gar) VALUES (%1, %2, '0999/2026', 10001, CURRENT_DATE, 'Fondo de reparo - medición', 3, 1,"
    " 'PC-1', 1, 'NO', CURRENT_DATE, 1500.00, 1500.00, 0, 0, CURRENT_DATE + 180, 3)";

// One PQexec, its first value.
QString libpqValor(PGconn* pg, const QByteArray& sql) {
  PGresult* r = PQexec(pg, sql.constData());
  const ExecStatusType e = PQresultStatus(r);
  if (e != PGRES_TUPLES_OK && e != PGRES_COMMAND_OK) medicion::fallo("libpq: %s\n", PQerrorMessage(pg));
  const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
  PQclear(r);
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const QString base = QStringLiteral("qb_garantias_%1").arg(n);
  if (!medicion::baseDeVolumen(base, n)) return 1;
  qputenv("PGDATABASE", base.toUtf8());
  medicion::instalarGuion();
  if (!medicion::conectarPrograma(QStringLiteral("bench_garantias"))) return 1;
  medicion::sesionDemo();
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());

  // The pick list of an accepted filter with nothing ticked: every deposit.
  const QString lista = Func_NalvoInvocaciones::ConsultaDepositosGarantia(QString()) +
                        QStringLiteral(" ORDER BY P.NRO_REC, P.NRO_RES");
  // The plainest fast form of the same rows: each deposit's latest history
  // row looked up by the history's key (deposit, line), read backwards.
  const QString ultimoEstado = QStringLiteral(
      "SELECT p.nro_rec, p.nro_res, p.cod_prov, p.detalle, p.valor_pesos, m.descripcion,"
      " CASE z.estado_gar WHEN 'NO' THEN 'Normal' WHEN 'AN' THEN 'Anulado' WHEN 'AU' THEN 'Autorizado'"
      " WHEN 'DE' THEN 'Devuelto' END AS estado"
      " FROM owner_nalvo.qmb_depositos_garantias p JOIN owner_nalvo.monedas m ON m.codigo = p.moneda"
      " CROSS JOIN LATERAL (SELECT e.estado_gar FROM owner_nalvo.qmb_dep_garantias_estados e"
      " WHERE e.nro_rec = p.nro_rec AND e.nro_res = p.nro_res ORDER BY e.renglon DESC LIMIT 1) z"
      " ORDER BY p.nro_rec, p.nro_res");
  // The same rows by a window over the whole history, numbered from each
  // deposit's latest row: measured slower than the look-ups (it reads and
  // numbers every history row), shown for reference.
  const QString porVentana = QStringLiteral(
      "SELECT p.nro_rec, p.nro_res, p.cod_prov, p.detalle, p.valor_pesos, m.descripcion,"
      " CASE e.estado_gar WHEN 'NO' THEN 'Normal' WHEN 'AN' THEN 'Anulado' WHEN 'AU' THEN 'Autorizado'"
      " WHEN 'DE' THEN 'Devuelto' END AS estado"
      " FROM owner_nalvo.qmb_depositos_garantias p JOIN owner_nalvo.monedas m ON m.codigo = p.moneda"
      " JOIN (SELECT nro_rec, nro_res, estado_gar, row_number() OVER (PARTITION BY nro_rec, nro_res"
      " ORDER BY renglon DESC) AS orden FROM owner_nalvo.qmb_dep_garantias_estados) e"
      " ON e.nro_rec = p.nro_rec AND e.nro_res = p.nro_res AND e.orden = 1 ORDER BY p.nro_rec, p.nro_res");
  medicion::mismasFilas("lista de depósitos", lista, ultimoEstado);
  medicion::mismasFilas("lista de depósitos por una ventana", lista, porVentana);
  const QByteArray vara = ultimoEstado.toUtf8();
  int filas = 0;
  const medicion::Rondas seleccion = medicion::alternar(
      [&] {
        return medicion::segundos([&] {
          plataforma::Recordset rs;
          FyG_Nalvo::CargarRecordset(rs, lista);
          filas = rs.RecordCount();
        });
      },
      [&] {
        const double t = medicion::sql(pg, vara);
        ConexionPrincipal->reanudar();
        return t;
      });

  // A save, kept: each round adds a deposit and an entry.
  const medicion::Rondas grabar = medicion::alternar(
      [&] {
        return medicion::segundos([&] {
          const auto clave = DepositosGarantia::NumerosNuevos();
          if (!clave) {
            medicion::fallo("sin números de depósito\n");
            return;
          }
          const bool ok =
              FyG_Nalvo::EjecutarSQL(QString::fromLatin1(kInsertar).arg(clave->recibo).arg(clave->resguardo)) &&
              DepositosGarantia::RegistrarAlta(*clave, QStringLiteral("3"), QStringLiteral("1500.00"), 2026) &&
              FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"));
          if (!ok) medicion::fallo("la grabación del depósito falló\n");
        });
      },
      [&] {
        const double t = medicion::segundos([&] {
          const QString rec = libpqValor(
              pg, "SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'NRO_REC' FOR UPDATE NOWAIT");
          const QString res = libpqValor(
              pg, "SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'NRO_RES' FOR UPDATE NOWAIT");
          libpqValor(pg, QString::fromLatin1(kInsertar).arg(rec, res).toUtf8());
          const QString asiento = libpqValor(
              pg, "SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'ASIENTO_LUP\\2026' FOR UPDATE NOWAIT");
          libpqValor(pg, QStringLiteral("CALL owner_nalvo.QMB_GENERAR_ASIENT_DEPOSITOS(2026, %1, 1, 1500.00,"
                                        " ' Nro recibo : %2', %2)")
                             .arg(asiento, rec)
                             .toUtf8());
          libpqValor(pg, "UPDATE owner_nalvo.secuencias SET valor = valor + 1"
                         " WHERE dominio IN ('ASIENTO_LUP\\2026', 'NRO_REC', 'NRO_RES')");
          libpqValor(pg, QStringLiteral("CALL owner_nalvo.QMB_AGREGAR_ESTADO_DEP_GAR(%1, %2, 'NO')").arg(res, rec).toUtf8());
          libpqValor(pg, "COMMIT");
        });
        ConexionPrincipal->reanudar();
        return t;
      });

  std::vector<double> ventana;
  for (int i = 0; i < 3; ++i) {
    ventana.push_back(medicion::sql(pg, porVentana.toUtf8()));
    ConexionPrincipal->reanudar();
  }

  std::printf("Depósitos en garantía: %s depósitos, %s filas de historia; la lista trae %d\n",
              qPrintable(valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_depositos_garantias"))),
              qPrintable(valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_dep_garantias_estados"))), filas);
  medicion::imprimirTiempos("lista de selección con el último estado (< 1 s)", seleccion.programa);
  medicion::imprimirTiempos("último estado por su clave, por libpq", seleccion.vara);
  medicion::imprimirRelacion("lista / libpq", seleccion.relaciones(), 2.0);
  medicion::imprimirTiempos("  (referencia: por una ventana sobre la historia)", ventana);
  medicion::imprimirTiempos("grabar un depósito con su asiento (< 300 ms)", grabar.programa);
  medicion::imprimirTiempos("las mismas sentencias por libpq", grabar.vara);
  medicion::imprimirRelacion("grabar / libpq", grabar.relaciones(), 2.0);
  return 0;
}
