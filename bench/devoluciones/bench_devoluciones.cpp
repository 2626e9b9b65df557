// The devolution payment window on the large municipality (scripts/db
// --volumen N, default 100): its last supplier has 2,000 payable
// devolution orders and a stored devolution payment of 500 orders paid by
// 500 vouchers. Enter on the supplier (lock of its orders, the user's work
// rows and the list of the selection), taking one order, and loading the
// stored payment; each against the same statements sent through libpq on
// the window's own open connection. Targets: lock and list under 1 s, a
// take under 0.5 s, the load under 1 s, each within 2x of libpq. Then the
// save of a new payment of 200 of those orders paid by 200 vouchers
// (AltaCancelacion, the entry routines included) against the same
// statements and calls through libpq in one transaction: under 3 s and
// within 2x. Last, the stored payment's receipt printed to a PDF against
// the receipt of a payment-order cancellation of the same size (500 orders,
// 500 vouchers, added once): under 2 s and within 1.5x.
//
// Needs PG* variables pointing at a cluster whose template (QB_PLANTILLA,
// else PGDATABASE, else qb_plantilla) holds the schema and the demo, as a
// superuser; the first run makes qb_devoluciones_<N> from it (a few
// minutes), later runs find it. Every save measured is rolled back.
// Reports; never fails on time.
//   bench_devoluciones [N]     default 100

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "platform/informes/MotorInforme.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Globales.h"
#include "treasury/common/AltaCancelacion.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/common/ReciboCancelacion.h"
#include "treasury/payments/TareasPagos.h"
#include "treasury/refunds/FrmCancelOrdenDevol.h"
#include "treasury/refunds/FrmSeleccionOrdenDevol.h"
#include "treasury/refunds/TareasDevoluciones.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>

namespace {

// Read from the database: the supplier with most payable devolution
// orders, its beneficiary (the holder, same code) and its stored payment;
// the payment-order cancellation of the same size, made once.
long long kProveedor = 0;
// Both numbers stay 0 until preparar() fills them. The statement builders below read them at each
// call, so none may run before it.
long long kCancelacion = 0;
// Fixed, so that a later run finds this header by its number in preparar() and skips the inserts.
constexpr long long kCancelacionPago = 90000000;

// Finds the supplier first, then its payment, then adds the comparison cancellation, since each
// step reads what the one before found. False means missing volume data or a failed statement, and
// main then stops with exit code 1.
bool preparar() {
  // Same filter as ordenesAPagar(), here over every supplier. Text that is no number converts to
  // 0, which the check below takes as "not found".
  kProveedor = medicion::valor(QStringLiteral("SELECT cod_prov FROM owner_nalvo.orden_devol WHERE ejercicio=2026 AND "
                                              "estado_devol='N' AND confirmado='S' AND nro_cance IS NULL GROUP BY "
                                              "cod_prov ORDER BY count(*) DESC LIMIT 1"))
                   .toLongLong();
  // The highest number wins when the supplier has several payments in force. With none, max()
  // still returns a row, holding NULL.
  kCancelacion = medicion::valor(QStringLiteral("SELECT max(nro_cance) FROM owner_nalvo.egresos WHERE ejercicio=2026 AND "
                                                "tipo_cance='D' AND estado='N' AND cod_prov=%1")
                                     .arg(kProveedor))
                     .toLongLong();
  if (kProveedor == 0 || kCancelacion == 0) {
    medicion::fallo("la base no tiene el proveedor de devoluciones del municipio de volumen\n");
    return false;
  }
  // A payment-order cancellation of 500 orders by 500 transfers of supplier
  // 10002, shaped like the devolution payment, for its receipt.
  if (medicion::valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=%1")
                          .arg(kCancelacionPago))
          .toInt() == 0) {
    const QString c = QString::number(kCancelacionPago);
    // Header, orders, vouchers, COMMIT. The new orders take the numbers after the highest existing
    // one, and order g copies the amount of the devolution order numbered min + g - 1: if the
    // payment starts at 1000, g = 1 reads 1000 and g = 500 reads 1499. This needs the payment's
    // orders to be numbered without gaps, because the inner join drops any g with no match. The
    // vouchers are copies of the payment's own, so both receipts list the same accounts and
    // amounts.
    const QStringList pasos = {
        "INSERT INTO owner_nalvo.egresos (ejercicio, nro_cance, estado, cod_prov, tipo_cance) VALUES (2026, " + c +
            ", 'N', 10002, 'P')",
        "INSERT INTO owner_nalvo.orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, "
        "importe_liquido, importe_bonificacion, importe_deducciones, tipo_doc, nro_doc, estado_op, confirmado, "
        "jurisdiccion, codigo_ue) SELECT 2026, m.op + g, " + c + ", 10002, DATE '2026-09-15', o.importe_total, "
        "o.importe_total, 0, 0, 'DEC', g || '/2026', 'C', 'S', '1110103000', '01' FROM (SELECT max(nro_op) AS op "
        "FROM owner_nalvo.orden_pago WHERE ejercicio=2026) m, generate_series(1, 500) g JOIN owner_nalvo.orden_devol o "
        "ON o.ejercicio=2026 AND o.nro_cance=" + QString::number(kCancelacion) +
            " AND o.nro_devol=(SELECT min(nro_devol) FROM owner_nalvo.orden_devol WHERE ejercicio=2026 AND nro_cance=" +
            QString::number(kCancelacion) + ") + g - 1",
        "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, "
        "cuenta, banco, sucursal, cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, cod_bce_item, importe, "
        "estado, asiento) SELECT 2026, " + c + ", 'C', 10002, c.fecha_de_registro, c.fecha, c.cuenta, c.banco, "
        "c.sucursal, c.cuenta_ban, 'REPA', " + c + ", 'OB', 50000000 + c.origen_nro, c.cod_bce_item, c.importe, "
        "c.estado, c.asiento FROM owner_nalvo.comprobantes c WHERE c.ejercicio=2026 AND c.nro_cance=" +
            QString::number(kCancelacion),
        "COMMIT"};
    // The first failure returns before COMMIT is sent. Once committed, the rows are there for
    // later runs, whose count above is then no longer 0.
    for (const QString& s : pasos)
      if (!medicion::ejecutar(s)) return false;
  }
  // Runs whether or not the cancellation had to be added, and its result is the result of
  // preparar().
  return medicion::abrirHoyEnCalendario();
}

// The statements the window sends, sent through libpq on its connection.
double conLibpq(const QStringList& sentencias) {
  // The same session as the window, so row locks the program still holds do not make the NOWAIT
  // statements here fail.
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  // Converted to UTF-8 before the clock starts, so the time holds just the exchange with the
  // server.
  QList<QByteArray> textos;
  for (const QString& s : sentencias) textos << s.toUtf8();
  const double t = medicion::segundos([&] {
    // PQexec returns after the whole result has arrived, so transferring the rows counts in the
    // time, as it does for a window that fills a grid.
    for (const QByteArray& s : textos) PQclear(PQexec(pg, s.constData()));
  });
  // Sent after the clock has stopped. It lets go of the row locks and undoes the rebuilt work
  // rows, so the next measurement finds the tables as this one did.
  PQclear(PQexec(pg, "ROLLBACK"));
  return t;
}

// One condition for the count, the lock and the work rows, and for prepararEntrada(), so that they
// all choose the same orders. The supplier is already filled in: the text can be joined to others
// without a further arg().
QString ordenesAPagar() {
  return QStringLiteral("ejercicio=2026 AND cod_prov=%1 AND estado_devol='N' AND confirmado='S' AND nro_cance IS NULL")
      .arg(kProveedor);
}

// Enter on the supplier: its row checked, its orders locked, the work rows
// rebuilt and the selection's list.
QStringList sentenciasProveedor() {
  const QString p = QString::number(kProveedor), o = ordenesAPagar();
  // The order matters: the work rows of user 1 are deleted before they are inserted again, and the
  // final list reads them. NOWAIT makes a row locked by another session an immediate error instead
  // of a wait that would spoil the time. OFFSET 0 keeps PostgreSQL from merging the subquery into
  // the outer query, so the supplier filter is applied to the joined rows; removing it could
  // change the plan and the time measured.
  return {QStringLiteral("SELECT razon_social FROM owner_nalvo.proveedores WHERE cod_prov=") + p,
          QStringLiteral("SELECT count(1) FROM owner_nalvo.orden_devol WHERE ") + o,
          QStringLiteral("SELECT ejercicio, nro_cance FROM owner_nalvo.orden_devol WHERE ") + o +
              QStringLiteral(" FOR UPDATE NOWAIT"),
          QStringLiteral("DELETE FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1"),
          QStringLiteral("INSERT INTO owner_nalvo.tmp_cancelaciones (usuario, ejercicio, nro_op) SELECT 1, 2026, "
                         "nro_devol FROM owner_nalvo.orden_devol WHERE ") + o,
          QStringLiteral("SELECT 1 FROM owner_nalvo.proveedores WHERE cod_prov=%1 FOR UPDATE NOWAIT").arg(p),
          QStringLiteral("SELECT numero, importe_total, tipo_doc, nro_doc FROM (SELECT op.nro_devol AS numero, "
                         "op.importe_total, op.tipo_doc, op.nro_doc, op.cod_prov FROM owner_nalvo.tmp_cancelaciones t "
                         "JOIN owner_nalvo.orden_devol op ON op.ejercicio=t.ejercicio AND op.nro_devol=t.nro_op WHERE "
                         "t.usuario=1 AND t.ejercicio=2026 AND t.nro_cance IS NULL OFFSET 0) x WHERE x.cod_prov=%1 "
                         "ORDER BY 1").arg(p)};
}

// Loading the stored payment: header, receipt, payment state, DIN, orders
// and vouchers.
QStringList sentenciasCarga() {
  const QString n = QString::number(kCancelacion);
  // Shared by the queries on a single table. The header query joins two tables and writes its own
  // condition with aliases.
  const QString d = QStringLiteral(" WHERE ejercicio=2026 AND nro_cance=") + n;
  // The LEFT JOIN returns the header even if the supplier has no row. Of the payment states, just
  // the one with the highest nro_orden is read.
  return {QStringLiteral("SELECT e.estado, e.tipo_cance, e.cod_prov, e.observaciones, p.razon_social, p.tipo_prov FROM "
                         "owner_nalvo.egresos e LEFT JOIN owner_nalvo.proveedores p ON p.cod_prov=e.cod_prov WHERE "
                         "e.ejercicio=2026 AND e.nro_cance=") + n,
          QStringLiteral("SELECT estado, to_char(fecha,'DD/MM/YYYY') FROM owner_nalvo.egresos_pagado") + d +
              QStringLiteral(" ORDER BY nro_orden DESC LIMIT 1"),
          QStringLiteral("SELECT max(din) FROM owner_nalvo.comprobantes") + d,
          QStringLiteral("SELECT max(docu_nro) FROM owner_nalvo.comprobantes") + d + QStringLiteral(" AND docu_tipo='REPA'"),
          QStringLiteral("SELECT to_char(fech_devol,'DD/MM/YYYY'), nro_devol, importe_total, tipo_doc, nro_doc, ejercicio "
                         "FROM owner_nalvo.orden_devol") + d + QStringLiteral(" ORDER BY nro_devol"),
          QStringLiteral("SELECT to_char(fecha_de_registro,'DD/MM/YYYY'), tipo_ben, nro_ben, cuenta, origen_tipo, origen_nro, "
                         "to_char(fecha,'DD/MM/YYYY'), importe, estado, nro_orden FROM owner_nalvo.VisComprobantes") +
              d + QStringLiteral(" ORDER BY nro_orden")};
}

// What a confirmed entry of the supplier's first 200 payable orders leaves
// under the provisional number: the work rows taken, the provisional header
// and one transfer voucher per order for its amount to the holder.
bool prepararEntrada() {
  const QString p = QString::number(kProveedor);
  // The chain stops at the first failure. The work rows come before the vouchers because the
  // voucher insert joins them to find its orders. Ordering by nro_devol before LIMIT 200 gives
  // both sides the same orders in each round. A voucher's origin is 60000000 plus the order's
  // number, so order 1234 gives 60001234. There is one voucher per order as long as the view has a
  // single 2026 row for the account named; a second row would double them.
  return medicion::ejecutar(QStringLiteral("DELETE FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1")) &&
         medicion::ejecutar(QStringLiteral(
             "INSERT INTO owner_nalvo.tmp_cancelaciones (usuario, ejercicio, nro_op, nro_cance) SELECT 1, 2026, "
             "nro_devol, 99999999 FROM owner_nalvo.orden_devol WHERE ") + ordenesAPagar() +
                            QStringLiteral(" ORDER BY nro_devol LIMIT 200")) &&
         medicion::ejecutar(QStringLiteral("INSERT INTO owner_nalvo.egresos (ejercicio, nro_cance, estado, cod_prov, "
                                           "tipo_cance) VALUES (2026, 99999999, 'N', %1, 'D')").arg(p)) &&
         medicion::ejecutar(QStringLiteral(
             "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, "
             "cuenta, banco, sucursal, cuenta_ban, docu_tipo, origen_tipo, origen_nro, importe, estado) SELECT 2026, "
             "99999999, 'C', %1, current_date, current_date, l.cuenta_hijo, l.cod_banco, l.num_sucursal, l.nro_cuenta, "
             "'REPA', 'OB', 60000000 + o.nro_devol, o.importe_total, 1 FROM owner_nalvo.tmp_cancelaciones t JOIN "
             "owner_nalvo.orden_devol o ON o.ejercicio=t.ejercicio AND o.nro_devol=t.nro_op, owner_nalvo.vis_lup_cuentas l "
             "WHERE t.usuario=1 AND t.nro_cance=99999999 AND l.ejercicio=2026 AND l.cuenta_hijo='111290101'").arg(p));
}

// One round of the program's side: the entry is written inside a savepoint, only Grabar is timed,
// and all of it is undone. Grabar must not commit, since a commit would discard the savepoint and
// keep the payment.
double grabarConPrograma() {
  // The savepoint comes first so that the entry is undone together with the save. A failed
  // preparation gives 0 as the round's time.
  if (!medicion::ejecutar(QStringLiteral("SAVEPOINT bench_grabar")) || !prepararEntrada()) return 0;
  AltaCancelacion::Datos d;
  d.anio = 2026;
  d.anioDominio = 2026;
  // Must be the number prepararEntrada() writes, or the save would not find its header, vouchers
  // and taken orders.
  d.provisorio = 99999999;
  d.tipo = QStringLiteral("D");
  d.sufijo = QStringLiteral("Devol");
  // The order table, its number column and its state column, the same three that the libpq side
  // writes out in its UPDATE.
  d.ordenes = {QStringLiteral("owner_nalvo.orden_devol"), QStringLiteral("nro_devol"), QStringLiteral("estado_devol")};
  // Left empty: the prepared entry pays by transfer vouchers, with no cheques.
  Glob_QMB::VectoresCheque v;
  QString n;
  bool ok = false;
  const double t = medicion::segundos([&] { ok = AltaCancelacion::Grabar(d, v, {}, n); });
  if (!ok) std::fprintf(stderr, "la grabación falló\n");
  // Besides undoing the rows, going back to the savepoint makes the transaction usable again after
  // a failed statement, so the next round can run. The counters in secuencias go back too, and
  // each round therefore works with the same numbers.
  medicion::ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT bench_grabar"));
  return t;
}

// The yardstick for grabarConPrograma(): the same entry and savepoint, with the statements written
// out. A change in what the save sends has to be repeated here, or the ratio compares different
// work.
double grabarConLibpq() {
  if (!medicion::ejecutar(QStringLiteral("SAVEPOINT bench_grabar")) || !prepararEntrada()) return 0;
  // Both numbers are read before the clock starts because they are written into the statement
  // texts. The timed UPDATE valor=valor further down still locks the counter's row, without
  // changing it. The doubled backslash reaches SQL as one.
  const QString n = medicion::valor(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='CANC_OP\\2026'"));
  const QString r = medicion::valor(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='REPA\\2026'"));
  // Used as a subquery by the UPDATE of the orders and by the count that follows, so the DELETE of
  // the work rows has to stay after both.
  const QString tomadas = QStringLiteral("SELECT nro_op FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1 AND "
                                         "ejercicio=2026 AND nro_cance=99999999");
  // With the counter at 1501, the orders, the header copy and the vouchers all pass to 1501, and
  // the last statement leaves the counter at 1502. The count gives the taken orders that did not
  // get the number, 0 when all did. The new header is inserted before the vouchers move and the
  // provisional one deleted after, so the vouchers have a header at every step. The two calls come
  // once the payment is complete under its final number.
  const QStringList sentencias = {
      QStringLiteral("UPDATE owner_nalvo.secuencias SET valor=valor WHERE dominio='CANC_OP\\2026' RETURNING valor"),
      QStringLiteral("UPDATE owner_nalvo.orden_devol SET nro_cance=%1, estado_devol='C' WHERE ejercicio=2026 AND "
                     "nro_cance IS NULL AND estado_devol='N' AND nro_devol IN (%2)").arg(n, tomadas),
      QStringLiteral("SELECT count(1) FROM (%1) t WHERE NOT EXISTS (SELECT 1 FROM owner_nalvo.orden_devol o WHERE "
                     "o.ejercicio=2026 AND o.nro_devol=t.nro_op AND o.nro_cance=%2)").arg(tomadas, n),
      QStringLiteral("INSERT INTO owner_nalvo.egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance, "
                     "observaciones) SELECT ejercicio, %1, estado, fecha_anula, cod_prov, 'D', '' FROM "
                     "owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=99999999").arg(n),
      QStringLiteral("UPDATE owner_nalvo.comprobantes SET nro_cance=%1 WHERE ejercicio=2026 AND nro_cance=99999999").arg(n),
      QStringLiteral("DELETE FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=99999999"),
      QStringLiteral("UPDATE owner_nalvo.secuencias SET valor=valor WHERE dominio='REPA\\2026' RETURNING valor"),
      QStringLiteral("UPDATE owner_nalvo.comprobantes SET docu_nro=%1, docu_tipo='REPA' WHERE ejercicio=2026 AND "
                     "nro_cance=%2").arg(r, n),
      QStringLiteral("UPDATE owner_nalvo.secuencias SET valor=valor+1 WHERE dominio='REPA\\2026'"),
      QStringLiteral("CALL owner_nalvo.Agregar_Cancelacion(2026, %1, %2, 'D')").arg(n, r),
      QStringLiteral("CALL owner_nalvo.Qmb_RP_Asiento_Comprobantes(2026, %1, 1, 'Devol', 99999999)").arg(n),
      QStringLiteral("DELETE FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1"),
      QStringLiteral("UPDATE owner_nalvo.secuencias SET valor=valor+1 WHERE dominio='CANC_OP\\2026'")};
  // It has to be this connection: the prepared entry is not committed, and no other session could
  // see it.
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  QList<QByteArray> textos;
  for (const QString& sql : sentencias) textos << sql.toUtf8();
  bool ok = true;
  const double t = medicion::segundos([&] {
    for (const QByteArray& sql : textos) {
      PGresult* res = PQexec(pg, sql.constData());
      const ExecStatusType e = PQresultStatus(res);
      // Plain updates and inserts answer COMMAND_OK, while SELECT and UPDATE ... RETURNING answer
      // TUPLES_OK, so both count as success.
      if (e != PGRES_COMMAND_OK && e != PGRES_TUPLES_OK) ok = false;
      PQclear(res);
    }
  });
  if (!ok) std::fprintf(stderr, "la grabación por libpq falló: %s\n", PQerrorMessage(pg));
  medicion::ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT bench_grabar"));
  return t;
}

}  // namespace

// Any failure in the setup returns 1; from the first round on the result is 0, and times over
// their target show only in the printed lines.
int main(int argc, char** argv) {
  // Set before QApplication is built, which is when Qt chooses its platform plugin. A value
  // already in the environment is kept, so the windows can be watched on a real screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const QString base = QStringLiteral("qb_devoluciones_%1").arg(n);
  if (!medicion::baseDeVolumen(base, n)) return 1;
  // libpq takes the database name from this variable when the connection gives none, so it is set
  // before connecting.
  qputenv("PGDATABASE", base.toUtf8());
  // Installed before any window opens: from here on, messages and modal dialogs are answered by
  // the script and none waits for a user.
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::conectarPrincipal(QStringLiteral("bench_devoluciones")) || !preparar()) return 1;
  if (!medicion::conectarAuxiliares()) return 1;
  medicion::sesionDemo();
  RutaInstalacion = medicion::raizProyecto() + QStringLiteral("/reports");
  Glob_QMB::ImprimeAutorizacionPeso = false;
  Glob_QMB::ImprimeAutorizacionBonos = false;
  Glob_QMB::ResguardaCancelaciones = false;
  // The windows are registered before the first dispatch, which has to find the one it opens.
  TareasPagos::RegistrarVentanas();
  TareasDevoluciones::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  std::vector<double> listar, tomar, cargar, listarLibpq, cargarLibpq;
  int ofrecidas = 0;
  int filasCargadas = 0;
  for (int ronda = 0; ronda < medicion::kRondas; ++ronda) {
    // Declared outside both scripts because the first starts it and the second reads it. The
    // scripts hold it by reference, so both must run before the round ends.
    QElapsedTimer reloj;
    // Even rounds run the window first and odd rounds libpq first, so that neither side always
    // finds the caches warmed by the other.
    const bool libpqPrimero = ronda % 2 == 1;
    if (libpqPrimero) {
      listarLibpq.push_back(conLibpq(sentenciasProveedor()));
      cargarLibpq.push_back(conLibpq(sentenciasCarga()));
    }
    // Assigned, not appended, so each round starts with exactly one Yes whatever the last one left
    // unused.
    guion->respuestasMensaje = {plataforma::RespSi};
    // Scripts are taken in the order the dialogs open: this one gets the payment window, and the
    // next gets the selection, which opens inside AceptarProveedor() below. The casts are
    // unchecked, so swapping the two would treat one window as the other.
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<FrmCancelOrdenDevol&>(d);
      v.show();
      cargar.push_back(medicion::segundos([&] { v.LevantaMaestroLocal(2026, kCancelacion, false, false); }));
      // Orders and vouchers together: 500 and 500 give the 1000 printed in the report.
      filasCargadas = v.CantidadOrdenes() + v.CantidadComprobantes();
      v.boton(BotonEstandar::CmdAgregar)->click();
      v.Mtb4->setText(QString::number(kProveedor));
      // Started after the supplier is typed, so the time covers the Enter alone: checks, locks,
      // work rows and the list.
      reloj.start();
      v.AceptarProveedor();
      // The add is given up after the measurement, so nothing entered here is saved.
      v.boton(BotonEstandar::CmdCancel)->click();
      v.close();
      return 0;
    });
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& s = static_cast<FrmSeleccionOrdenDevol&>(d);
      s.show();
      // Read once the selection is shown, which ends the interval begun in the payment window's
      // script; nanoseconds become seconds.
      listar.push_back(reloj.nsecsElapsed() / 1e9);
      // Counted before an order is taken, so it is the full number offered. A grid with no model
      // counts as 0.
      ofrecidas = s.Grilla->model() ? s.Grilla->model()->rowCount() : 0;
      tomar.push_back(medicion::segundos([&] { s.TomarOrden(); }));
      return 0;
    });
    Despachador::Despachar(199);
    if (!libpqPrimero) {
      listarLibpq.push_back(conLibpq(sentenciasProveedor()));
      cargarLibpq.push_back(conLibpq(sentenciasCarga()));
    }
  }
  // Ends whatever transaction the rounds left open, so the saves start without its locks or work
  // rows.
  medicion::ejecutar(QStringLiteral("ROLLBACK"));
  // The first function gives the programa times and the second the vara times, the divisor in the
  // ratios.
  const medicion::Rondas grabar = medicion::alternar(grabarConPrograma, grabarConLibpq);
  medicion::ejecutar(QStringLiteral("ROLLBACK"));

  // The receipts, each read to a PDF from its preview.
  QTemporaryDir dir;
  int paginas[2] = {0, 0};
  // Gathers the receipt's data before the clock starts, then times the printing. lado chooses
  // where the page count goes: 0 for devolutions, 1 for payment orders.
  auto recibo = [&](long long cancelacion, const char* titulo, int lado) {
    ReciboCancelacion::Datos d;
    d.anio = 2026;
    d.numero = cancelacion;
    // For the cancellation made in preparar() this gives 90000000, because its vouchers carry the
    // cancellation's own number as docu_nro.
    d.repa = medicion::valor(QStringLiteral("SELECT max(docu_nro) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 "
                                            "AND nro_cance=%1").arg(cancelacion)).toLongLong();
    d.proveedor = medicion::valor(QStringLiteral("SELECT cod_prov FROM owner_nalvo.egresos WHERE ejercicio=2026 AND "
                                                 "nro_cance=%1").arg(cancelacion)).toLongLong();
    d.nombreProveedor = medicion::valor(QStringLiteral("SELECT razon_social FROM owner_nalvo.proveedores WHERE "
                                                       "cod_prov=%1").arg(d.proveedor));
    // True of both: the stored payment was chosen with state N and the added one inserted with it.
    d.estado = QStringLiteral("N");
    d.importe = plataforma::Decimal::desdeTextoOCero(medicion::valor(
        QStringLiteral("SELECT sum(importe) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=%1")
            .arg(cancelacion)));
    d.titulo = QString::fromUtf8(titulo);
    // Runs while Imprimir has the preview open, so writing the PDF counts in the time. Rejecting
    // the preview is what lets Imprimir return. The pages are read before that, while the report
    // is still active.
    guion->guionesModales.push_back([&, lado](QDialog& vista) {
      Func_NalvoImpresion::RptActivo().exportarPdf(dir.filePath(QStringLiteral("recibo.pdf")));
      paginas[lado] = Func_NalvoImpresion::RptActivo().cantidadPaginas();
      vista.reject();
      return 0;
    });
    return medicion::segundos([&] { ReciboCancelacion::Imprimir(nullptr, nullptr, d); });
  };
  const medicion::Rondas recibos = medicion::alternar(
      [&] { return recibo(kCancelacion, "Cancelación de Orden de Devolución de Recursos", 0); },
      [&] { return recibo(kCancelacionPago, "Cancelación de Ordenes de Pago", 1); });
  medicion::ejecutar(QStringLiteral("ROLLBACK"));

  // Divides round by round rather than total by total, so a slow moment of the machine touches one
  // ratio only: 0.6 s against 0.4 s gives 1.5, within a limit of 2.0. Stops at the shorter list.
  auto relaciones = [](const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(a[i] / b[i]);
    return r;
  };
  std::printf("pago de devoluciones (proveedor %lld con %d órdenes a pagar; pago de %d órdenes y comprobantes):\n",
              kProveedor, ofrecidas, filasCargadas);
  medicion::imprimirTiempos("bloquear y listar (objetivo < 1000 ms)", listar);
  medicion::imprimirTiempos("  libpq, mismas sentencias", listarLibpq);
  medicion::imprimirRelacion("bloquear y listar / libpq", relaciones(listar, listarLibpq), 2.0);
  // Has no libpq counterpart, so it is held to its absolute target alone.
  medicion::imprimirTiempos("tomar una orden (objetivo < 500 ms)", tomar);
  medicion::imprimirTiempos("cargar 500 órdenes y 500 comprobantes (< 1000 ms)", cargar);
  medicion::imprimirTiempos("  libpq, mismas consultas", cargarLibpq);
  medicion::imprimirRelacion("cargar / libpq", relaciones(cargar, cargarLibpq), 2.0);
  medicion::imprimirTiempos("grabar 200 órdenes y 200 comprobantes (< 3000 ms)", grabar.programa);
  medicion::imprimirTiempos("  libpq, mismas sentencias y llamadas", grabar.vara);
  medicion::imprimirRelacion("grabar / libpq", grabar.relaciones(), 2.0);
  std::printf("recibo del pago de devoluciones (%d páginas) y de una cancelación de órdenes de pago del mismo tamaño "
              "(%d páginas):\n", paginas[0], paginas[1]);
  medicion::imprimirTiempos("imprimir el recibo a PDF (objetivo < 2000 ms)", recibos.programa);
  medicion::imprimirTiempos("  el de la cancelación de órdenes de pago", recibos.vara);
  medicion::imprimirRelacion("recibo de devoluciones / de órdenes de pago", recibos.relaciones(), 1.5);
  // Prints the messages the windows raised during the run, where an unexpected one would show. The
  // question about giving up the add is left out, as cancelling it is part of every round.
  for (const QString& t : guion->textos())
    if (!t.startsWith(QStringLiteral("¿Cancela el alta?"))) std::printf("mensaje: %s\n", qPrintable(t));
  // Closed here, while the QApplication still exists; left to the end of the program, these
  // globals would outlive it.
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
