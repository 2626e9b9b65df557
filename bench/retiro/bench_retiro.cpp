// The withdrawal of cheque vouchers at the counter (task 176) over about
// 100,000 cheque vouchers among 1,000,000: the window opened on a month's
// filter (its emptiness test and its list), one withdrawal round trip (the
// item window's update and the list read again), and "Modificar" locking
// the 10,000 vouchers a broad filter lists. Each against the same
// statements sent through libpq on the same open connection.
// Targets: within 2x, the list and the round trip under 1 s, the lock under 2 s.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser. On the large municipality (scripts/db --volumen 100) it
// takes its vouchers; otherwise the first run writes 1,000,000 vouchers of
// 2026, one in ten a cheque, registered over the year, half of those
// withdrawn (set-based, once per database). Reports; never fails on time.

#include "ConexionBench.h"
#include "Medicion.h"
#include "SeguridadLibre.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/refunds/TareasDevoluciones.h"
#include "treasury/refunds/frmRetiroComprob.h"

#include <QApplication>
#include <QTableView>
#include <libpq-fe.h>

namespace {

QString valor(const QString& sql) {
  plataforma::Recordset rs;
  if (!rs.abrir(*ConexionPrincipal, sql) || rs.Eof()) return {};
  return rs.campo(0).texto();
}

bool preparar() {
  if (valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE origen_tipo IN ('CM','CA')").toLong() >= 90000)
    return true;
  std::printf("escribiendo 1.000.000 de comprobantes de pago...\n");
  std::fflush(stdout);
  const QStringList pasos = {
      QStringLiteral("SET session_replication_role = replica"),
      QStringLiteral(
          "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cuenta, banco, sucursal, cuenta_ban,"
          " docu_tipo, docu_nro, origen_tipo, origen_nro, importe, estado, fecha, fecha_de_registro, fecha_de_retiro)"
          " SELECT 2026, 1, 'C', '111210002', '011', '0220', '4746093/9', 'REPA', 3000000 + g / 2,"
          " CASE WHEN g % 20 = 0 THEN 'CA' WHEN g % 10 = 0 THEN 'CM' ELSE 'OB' END, 60000000 + g, 1000, 1,"
          " DATE '2026-01-01' + g % 360, DATE '2026-01-01' + g % 360,"
          " CASE WHEN g % 20 = 10 THEN DATE '2026-01-03' + g % 360 END"
          " FROM generate_series(1, 1000000) g"),
      QStringLiteral("SET session_replication_role = origin"),
      QStringLiteral("COMMIT")};
  for (const QString& s : pasos)
    if (!ConexionPrincipal->ejecutar(s)) {
      std::fprintf(stderr, "falló: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
      return false;
    }
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  PQclear(PQexec(pg, "COMMIT"));
  PQclear(PQexec(pg, "VACUUM ANALYZE owner_nalvo.comprobantes"));
  ConexionPrincipal->reanudar();
  return true;
}

// libpq on the program's own connection: the statement, then the ROLLBACK
// that leaves it as the program found it.
double libpq(const QStringList& sentencias) {
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const double t = medicion::segundos([&] {
    for (const QString& s : sentencias) PQclear(PQexec(pg, s.toUtf8().constData()));
  });
  PQclear(PQexec(pg, "ROLLBACK"));
  ConexionPrincipal->reanudar();
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  auto* mensajes = guion.get();
  if (!medicion::conectarPrograma(QStringLiteral("bench_retiro"))) return 1;
  if (!preparar()) return 1;
  instalarSeguridadTareas(std::make_unique<medicion::SeguridadLibre>());
  TareasDevoluciones::RegistrarVentanas();
  EjercicioActual = 2026;
  ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"));

  const QString vista = QStringLiteral("OWNER_NALVO.QMB_VIS_RETIROCOMPROB");
  const QString campos = QStringLiteral(
      "Origen_Tipo,Origen_Nro,Origen,Importe,Fecha,Fecha_De_Registro,Fecha_De_Retiro,Cuenta,Banco,CodSuc,DescSuc,"
      "Cuenta_Ban,Docu_Tipo,Docu_Nro,Documento,Nro_Orden,Ejercicio");
  // A month of unwithdrawn cheques, as the filter writes it.
  const QString mes = QStringLiteral(
      " WHERE (origen_tipo='CM' OR origen_tipo='CA') AND ( fecha_de_retiro is null ) AND (Fecha_de_registro >="
      " to_timestamp('01/03/2026 00:00:00','DD/MM/YYYY HH24:MI:SS') AND Fecha_de_registro <="
      " to_timestamp('31/03/2026 23:59:59','DD/MM/YYYY HH24:MI:SS'))");
  // A broad filter: the first 10,000 cheques by registration.
  const QString hasta = valor(
      "SELECT to_char(fecha_de_registro, 'DD/MM/YYYY') FROM owner_nalvo.comprobantes WHERE origen_tipo IN ('CM','CA')"
      " ORDER BY fecha_de_registro OFFSET 9999 LIMIT 1");
  const QString amplio = QStringLiteral(" WHERE (origen_tipo='CM' OR origen_tipo='CA') AND (Fecha_de_registro <="
                                        " to_timestamp('%1 00:00:00','DD/MM/YYYY HH24:MI:SS'))")
                             .arg(hasta);
  const QString orden = QStringLiteral(" ORDER BY Fecha_De_Registro, Fecha ");
  const QString lista = QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + vista;

  medicion::Rondas apertura, retiro, bloqueo;
  int filasMes = 0, filasAmplio = 0;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmRetiroComprob&>(d);
    v.show();
    // The filter the window opens with is given up (no script answers it).
    QApplication::processEvents();
    const QString nroOrden = valor("SELECT min(nro_orden) FROM " + vista + mes);
    apertura = medicion::alternar(
        [&] {
          v.sFiltroActual = mes;
          const double t = medicion::segundos([&] { v.LevantaMaestroLocal(0, false, false); });
          filasMes = v.items()->pfrecPrincipal() ? v.items()->pfrecPrincipal()->RecordCount() : 0;
          return t;
        },
        [&] { return libpq({"SELECT 1 FROM " + vista + " LIMIT 1", lista + mes + orden}); });
    retiro = medicion::alternar(
        [&] {
          const double t = medicion::segundos([&] {
            FyG_Nalvo::EjecutarSQL("UPDATE OWNER_NALVO.COMPROBANTES SET Fecha_De_Retiro='02/04/2026' WHERE Nro_Orden=" +
                                   nroOrden);
            v.LevantaMaestroLocal(0, false, false);
          });
          FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
          return t;
        },
        [&] {
          return libpq({"UPDATE OWNER_NALVO.COMPROBANTES SET Fecha_De_Retiro='02/04/2026' WHERE Nro_Orden=" + nroOrden,
                        "SELECT 1 FROM " + vista + " LIMIT 1", lista + mes + orden});
        });
    v.sFiltroActual = amplio;
    v.LevantaDetallesLocal(amplio);
    filasAmplio = v.items()->pfrecPrincipal() ? v.items()->pfrecPrincipal()->RecordCount() : 0;
    bloqueo = medicion::alternar(
        [&] {
          const double t = medicion::segundos([&] {
            Bloqueos::ConAviso(
                Bloqueos::ComprobantesDePago(v.ComprobantesListados(), Bloqueos::Modo::SinEspera, false));
          });
          FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
          return t;
        },
        [&] {
          return libpq({"SELECT Fecha_de_Retiro, Ejercicio, Nro_Orden FROM OWNER_NALVO.Comprobantes" + amplio +
                        " FOR UPDATE NOWAIT"});
        });
    v.close();
    return 0;
  });
  plataforma::instalarInteraccion(std::move(guion));
  auto cl = std::make_unique<ClaseForm>();
  cl->Version = 2;
  cl->pfsNomFisicoTabla = vista;
  cl->pfsNomLogicoTabla = QStringLiteral("Retiro de Comprobantes");
  cl->pfbFormMaestroDetalle = true;
  cl->EjecutarABM(new frmRetiroComprob, QStringLiteral("RETIRO_COMPROB"), false);
  Func_NalvoGeneral::LiberarClaseForm(cl);
  for (const QString& m : mensajes->textos()) std::fprintf(stderr, "mensaje: %s\n", qPrintable(m));

  std::printf("Retiro de comprobantes: %s comprobantes de pago, %s cheques; %d listados por el mes, %d por el filtro amplio\n",
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes")),
              qPrintable(valor("SELECT count(*) FROM owner_nalvo.comprobantes WHERE origen_tipo IN ('CM','CA')")),
              filasMes, filasAmplio);
  medicion::imprimirTiempos("apertura con el filtro de un mes (< 1 s)", apertura.programa);
  medicion::imprimirTiempos("la misma consulta por libpq", apertura.vara);
  medicion::imprimirRelacion("apertura / libpq", apertura.relaciones(), 2.0);
  medicion::imprimirTiempos("un retiro: update y relectura (< 1 s)", retiro.programa);
  medicion::imprimirTiempos("lo mismo por libpq", retiro.vara);
  medicion::imprimirRelacion("retiro / libpq", retiro.relaciones(), 2.0);
  medicion::imprimirTiempos("Modificar: bloqueo de lo listado (< 2 s)", bloqueo.programa);
  medicion::imprimirTiempos("SELECT ... FOR UPDATE del filtro por libpq", bloqueo.vara);
  medicion::imprimirRelacion("bloqueo / libpq", bloqueo.relaciones(), 2.0);
  return 0;
}
