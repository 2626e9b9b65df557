// Guarantee deposits on the large municipality (N = 100: 50,000 deposits,
// 150,000 state-history rows): the deposit lookup's pick list with each
// deposit's latest state, read whole through the program's recordset,
// against a plain DISTINCT ON over the history through libpq on the same
// open connection (target: within 2x and under 1 s); and a new deposit of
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
  const QByteArray distinctOn =
      "SELECT DISTINCT ON (e.nro_rec, e.nro_res) p.nro_rec, p.nro_res, p.cod_prov, p.detalle, p.valor_pesos,"
      " m.descripcion, e.estado_gar FROM owner_nalvo.qmb_dep_garantias_estados e"
      " JOIN owner_nalvo.qmb_depositos_garantias p ON p.nro_rec = e.nro_rec AND p.nro_res = e.nro_res"
      " JOIN owner_nalvo.monedas m ON m.codigo = p.moneda ORDER BY e.nro_rec, e.nro_res, e.renglon DESC";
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
        const double t = medicion::sql(pg, distinctOn);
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

  std::printf("Depósitos en garantía: %s depósitos, %s filas de historia; la lista trae %d\n",
              qPrintable(valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_depositos_garantias"))),
              qPrintable(valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_dep_garantias_estados"))), filas);
  medicion::imprimirTiempos("lista de selección con el último estado (< 1 s)", seleccion.programa);
  medicion::imprimirTiempos("DISTINCT ON por libpq", seleccion.vara);
  medicion::imprimirRelacion("lista / DISTINCT ON", seleccion.relaciones(), 2.0);
  medicion::imprimirTiempos("grabar un depósito con su asiento (< 300 ms)", grabar.programa);
  medicion::imprimirTiempos("las mismas sentencias por libpq", grabar.vara);
  medicion::imprimirRelacion("grabar / libpq", grabar.relaciones(), 2.0);
  return 0;
}
