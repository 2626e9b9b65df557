// The costs of a deposit of collected income that grow with the data, each
// against the same work done the plainest way on the same open connection:
//  1. opening the picker on a clearing code with 10,000 pending lines among
//     100,000 pending lines of the year (the lock, the list's first
//     screenful through a cursor with the count and total of its lines)
//     against the same lines locked and fetched with the list's columns
//     (one SELECT ... FOR UPDATE of the list's statement) and one SUM; also
//     against the issue's first yardstick (the lines' own rows locked, no
//     list) and with every row of the list read; target within 2x, under
//     1 s;
//  2. taking 200 lines one by one in the picker (each take, the row out of
//     the list and its amount out of the total, the deposit's totals read
//     again); target under 300 ms each;
//  3. "Todo" over those 10,000 lines against one plain UPDATE; target within
//     2x, under 2 s;
//  4. confirming a deposit of 5,000 items, entry included, against the
//     set-based UPDATEs of items, deposit and reimbursement orders; target
//     within 3x, under 5 s.
//  5. the deposit lookup (the filter's existence check, then the list of
//     the year's deposits up to its first rows) against the plain EXISTS
//     and the list's first screenful through a cursor, and the count of
//     task 198's listing against the plain COUNT; target within 2x, under
//     2 s each.
// The deposits of vouchers, on the volume's pending transfer and retention
// vouchers and 50,000 transfer vouchers and 1,000 retention documents of
// 20 lines of their own:
//  6. opening the picker of a transfer deposit (lock every pending voucher,
//     list and total those of the clearing's currency) against one SELECT
//     ... FOR UPDATE NOWAIT and one SUM; target within 2x, under 1 s;
//  7. taking 200 of the 20,000 retention vouchers one by one in the picker
//     (each take, the row out of the list and its amount out of the total,
//     the deposit's total read again); target under 300 ms each;
//  8. confirming a deposit of 1,000 retention vouchers, entry and documents'
//     states included, against the set-based UPDATEs of vouchers, deposit
//     and documents; target within 3x, under 3 s.
// Rounds of 1-3 and 6 are rolled back; each confirmation round works on a
// deposit of its own, and the deposits confirmed are undone at the end.
//
// On the large municipality (scripts/db --volumen N, default 100: 100,000
// pending clearing lines, 10,000 of "24", and 50,000 deposits of 1,000,000
// items). Needs PG* variables pointing at a cluster whose template
// (QB_PLANTILLA, else PGDATABASE, else qb_plantilla) holds the schema and
// the demo, as a superuser; the first run makes qb_depositos_<N> from it (a
// few minutes), later runs find it.
//   bench_depositos [N]     default 100

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/income/DepositosComprobantes.h"
#include "treasury/income/DepositosIngreso.h"
#include "treasury/income/GrabacionDepositos.h"
#include "treasury/income/FrmFiltroListadoDepositos.h"
#include "treasury/income/TareasIngresos.h"
#include "treasury/income/frmOrigenes_de_IngresoClearing.h"
#include "treasury/income/frmOrigenes_IngresoItems.h"
#include "treasury/income/frmRetencionesItems.h"
#include "access/Despachador.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/frmSeleccion.h"
#include "startup/Func_NalvoGeneral.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/common/frmFiltroDepositos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <libpq-fe.h>
#include <cstdio>

namespace {

namespace D = DepositosIngreso;

// The deposit "Todo" fills: BD 700000 of clearing "24", to confirm.
const char* kDatos = R"(
INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen,
                                             banco, sucursal, cuenta_ban, fecha, clearing)
VALUES (2026, 'BD', 700000, '2026-03-02', '111210001', 'A', '011', '0220', '9430815/8', '2026-03-02', '24')
ON CONFLICT DO NOTHING;
COMMIT;
)";

// The confirmation rounds' deposits (BD 710000 on, BD 730000 on for
// vouchers) undone: their items pending again, their entries and the
// deposits gone.
const char* kDeshacerConfirmados = R"(
UPDATE owner_nalvo.qmb_clering_comp SET estado = 'N', origen_tipo = NULL, origen_nro = NULL
 WHERE ejercicio = 2026 AND origen_tipo = 'BD' AND origen_nro >= 710000;
UPDATE owner_nalvo.comprobantes_reim SET estado = 'N', origen_tipo_dep = NULL, origen_nro_dep = NULL
 WHERE ejercicio = 2026 AND origen_tipo_dep = 'BD' AND origen_nro_dep >= 730000;
UPDATE owner_nalvo.reim_quimbalda SET estado = 'N' WHERE ejercicio = 2026 AND docu_nro > 100000 AND estado = 'D';
DELETE FROM owner_nalvo.asientos_reng WHERE ejercicio = 2026 AND tipo_ref = 'BD' AND nro_ref ~ '^7[13][0-9]{4}$';
DELETE FROM owner_nalvo.asientos a WHERE a.ejercicio = 2026 AND NOT EXISTS (SELECT 1 FROM owner_nalvo.asientos_reng r
  WHERE r.ejercicio = a.ejercicio AND r.asiento = a.asiento);
DELETE FROM owner_nalvo.origenes_de_ingreso WHERE ejercicio = 2026 AND origen_tipo = 'BD' AND origen_nro >= 710000
   AND origen_nro <> 720000;
COMMIT;
)";

// One statement through libpq on the main connection, every row read.
double plano(const QString& sql) {
  const double s = medicion::sql(static_cast<PGconn*>(ConexionPrincipal->nativo()), sql.toUtf8());
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  ConexionPrincipal->reanudar();
  return s;
}

const D::ClaveDeposito kDeposito{2026, "BD", 700000};

// 50,000 pending transfer vouchers; 1,000 retention documents with 20
// lines and their pending vouchers; the deposit BD 720000 the takes go to.
const char* kDatosComprobantes = R"(
INSERT INTO owner_nalvo.comprobantes_tran (ejercicio, fecha_de_registro, docu_tipo, docu_nro, cuenta, banco, sucursal,
                                           cuenta_ban, importe, fecha, origen_tipo, origen_nro, estado)
SELECT 2026, '2026-03-02', 'TRAN', 900000 + g, '111210001', '011', '0220', '9430815/8', 10 + g % 900 + 0.25,
       '2026-03-02', 'OB', 900000 + g, 'N'
  FROM generate_series(1, 50000) g;
INSERT INTO owner_nalvo.reim_quimbalda (ejercicio, docu_tipo, docu_nro, fecha_de_registro, fecha_desde, fecha_hasta,
                                        estado)
SELECT 2026, 'REIM', 100000 + d, '2026-03-02', '2026-03-01', '2026-03-01', 'N' FROM generate_series(1, 1000) d;
INSERT INTO owner_nalvo.reim_composicion (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, importe)
SELECT 2026, 'REIM', 100000 + d, 1 + l % 8, '111210001', 100000 + d * 100 + l, 50 + (d * l) % 700 + 0.5
  FROM generate_series(1, 1000) d, generate_series(1, 20) l;
INSERT INTO owner_nalvo.comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, fecha_de_registro,
                                           banco, sucursal, cuenta_ban, origen_tipo, origen_nro, fecha, estado)
SELECT 2026, 'REIM', 100000 + d, 1 + l % 8, '111210001', 100000 + d * 100 + l, '2026-03-02', '011', '0220',
       '9430815/8', 'OB', 100000 + d * 100 + l, '2026-03-02', 'N'
  FROM generate_series(1, 1000) d, generate_series(1, 20) l;
INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen,
                                             banco, sucursal, cuenta_ban, fecha, clearing)
VALUES (2026, 'BD', 720000, '2026-03-02', '111210001', 'A', '011', '0220', '9430815/8', NULL, '24');
ANALYZE owner_nalvo.comprobantes_tran;
ANALYZE owner_nalvo.comprobantes_reim;
ANALYZE owner_nalvo.reim_composicion;
COMMIT;
)";

namespace C = DepositosComprobantes;
const D::ClaveDeposito kDepositoComprobantes{2026, "BD", 720000};

C::Filtro FiltroPesos() {
  C::Filtro f;
  f.ejercicio = 2026;
  f.clearing = QStringLiteral("24");
  return f;
}

double AbrirSelectorComprobantes() {
  return medicion::segundos([] {
    C::BloquearPendientes(C::Clase::Transferencias);
    plataforma::Recordset rs;
    C::CargarPendientes(C::Clase::Transferencias, FiltroPesos(), rs);
    C::TotalPendientes(C::Clase::Transferencias, FiltroPesos());
    rs.MoveLast();
  });
}

double AbrirSelectorComprobantesPlano() {
  return medicion::segundos([] {
    ConexionPrincipal->ejecutar(QStringLiteral(
        "SELECT * FROM owner_nalvo.comprobantes_tran WHERE origen_tipo_dep IS NULL AND origen_nro_dep IS NULL AND "
        "estado = 'N' FOR UPDATE NOWAIT"));
    ConexionPrincipal->ejecutar(QStringLiteral(
        "SELECT sum(importe) FROM owner_nalvo.comprobantes_tran WHERE ejercicio = 2026 AND origen_tipo_dep IS NULL "
        "AND origen_nro_dep IS NULL AND estado = 'N'"));
  });
}

// A retention deposit of 1,000 pending vouchers, committed.
D::ClaveDeposito DepositoDeMilRetenciones(int ronda, bool programa) {
  const D::ClaveDeposito c{2026, "BD", 730000 + ronda * 2 + (programa ? 0 : 1)};
  ConexionPrincipal->ejecutar(
      QStringLiteral("INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, "
                     "cuenta, estado_origen, banco, sucursal, cuenta_ban, fecha, clearing) VALUES (2026, 'BD', %1, "
                     "'2026-03-02', '111210001', 'A', '011', '0220', '9430815/8', NULL, '24');"
                     "UPDATE owner_nalvo.comprobantes_reim SET origen_tipo_dep = 'BD', origen_nro_dep = %1, "
                     "estado = 'A' WHERE (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, origen_tipo, origen_nro, "
                     "orden) IN (SELECT ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, origen_tipo, origen_nro, "
                     "orden FROM owner_nalvo.comprobantes_reim WHERE docu_nro > 100000 AND estado = 'N' ORDER BY "
                     "docu_nro, orden LIMIT 1000); COMMIT;")
          .arg(c.nro));
  ConexionPrincipal->reanudar();
  return c;
}

double ConfirmarRetenciones(int ronda) {
  const D::ClaveDeposito c = DepositoDeMilRetenciones(ronda, true);
  return medicion::segundos([&] {
    if (D::ConfirmarDeposito(c, QDate(2026, 3, 2), QStringLiteral("Boleta de Depósito"), {},
                             C::Tipo(C::Clase::Retenciones))
            .asiento.isEmpty())
      std::fprintf(stderr, "la confirmación de retenciones falló\n");
  });
}

double ConfirmarRetencionesPlano(int ronda) {
  const D::ClaveDeposito c = DepositoDeMilRetenciones(ronda, false);
  return medicion::segundos([&] {
    ConexionPrincipal->ejecutar(
        QStringLiteral(
            "UPDATE owner_nalvo.comprobantes_reim SET estado = 'C' WHERE ejercicio = 2026 AND origen_tipo_dep = 'BD' "
            "AND origen_nro_dep = %1;"
            "UPDATE owner_nalvo.origenes_de_ingreso SET estado_origen = 'C', fecha = '2026-03-02' WHERE "
            "ejercicio = 2026 AND origen_tipo = 'BD' AND origen_nro = %1;"
            "UPDATE owner_nalvo.reim_quimbalda d SET estado = CASE WHEN EXISTS (SELECT 1 FROM "
            "owner_nalvo.comprobantes_reim c WHERE c.ejercicio = d.ejercicio AND c.docu_tipo = d.docu_tipo AND "
            "c.docu_nro = d.docu_nro AND c.estado IN ('N', 'A')) THEN 'N' ELSE 'D' END WHERE (d.ejercicio, "
            "d.docu_tipo, d.docu_nro) IN (SELECT ejercicio, docu_tipo, docu_nro FROM owner_nalvo.comprobantes_reim "
            "WHERE ejercicio = 2026 AND origen_tipo_dep = 'BD' AND origen_nro_dep = %1); COMMIT;")
            .arg(c.nro));
    ConexionPrincipal->reanudar();
  });
}

// The picker opened as its window opens it: the lock with the count and
// total of the lines listed, then the list's first screenful; `todo`: and
// every other row of the list read.
double AbrirPicker(bool todo) {
  return medicion::segundos([todo] {
    D::Resumen resumen;
    if (!D::BloquearPendientes(2026, QStringLiteral("24"))) medicion::fallo("sin bloqueo\n");
    plataforma::Recordset rs;
    if (!D::AbrirPendientes(rs, 2026, QStringLiteral("24"), resumen) || resumen.cantidad < 10000)
      medicion::fallo("la lista no contó sus líneas\n");
    if (todo) rs.MoveLast();
  });
}

// The same work the plainest way: the lines the picker lists, locked and
// fetched with the list's columns in its order, and their SUM.
double AbrirPlanoJusto() {
  return medicion::segundos([] {
    ConexionPrincipal->ejecutar(QStringLiteral(
        "SELECT ING.boca_recauda, ING.docu_tipo, ING.docu_nro, ING.fecha_de_registro, tcc.importe, c.descripcion, "
        "tcc.docu_nro_ing, tcc.nro_orden_cle, tcc.clering FROM owner_nalvo.ingresos ING JOIN "
        "owner_nalvo.qmb_clering_comp tcc ON ING.ejercicio = tcc.ejercicio AND ING.nro_orden = tcc.docu_nro_ing "
        "JOIN owner_nalvo.clearing c ON tcc.clering = c.codigo WHERE ING.ejercicio = 2026 AND (ING.estado IS NULL "
        "OR ING.estado = 'N') AND (ING.tipo_de_ingreso IN ('N', 'D') OR ING.docu_tipo IN ('ORGP', 'ORGE')) AND "
        "tcc.clering = '24' AND tcc.estado = 'N' ORDER BY ING.fecha_de_registro, ING.boca_recauda, "
        "tcc.docu_nro_ing, tcc.nro_orden_cle FOR UPDATE OF tcc NOWAIT"));
    ConexionPrincipal->ejecutar(QStringLiteral(
        "SELECT sum(importe) FROM owner_nalvo.qmb_clering_comp WHERE ejercicio = 2026 AND clering = '24' AND "
        "estado = 'N'"));
  });
}

// `n` items taken one by one in an open picker, each timed with the
// deposit's totals read again (what its window shows next).
// The times are filled while `selector` runs, by the script pushed here.
void TomasEnSelector(plataforma::InteraccionGuionada& guion, int n, std::vector<double>& tomas,
                     const std::function<void()>& totalesDeposito) {
  guion.guionesModales.push_back([&tomas, n, totalesDeposito](QDialog& d) {
    auto& v = static_cast<frmOrigenes_IngresoItems&>(d);
    v.show();
    QApplication::processEvents();
    const QString antes = v.LblNbx->text();
    for (int i = 0; i < n && v.isVisible(); ++i)
      tomas.push_back(medicion::segundos([&] {
        v.CmdGrabar_Click();
        totalesDeposito();
        QApplication::processEvents();
      }));
    if (v.LblNbx->text() == antes) medicion::fallo("el total no cambió\n");
    return 0;
  });
}

double AbrirPlano() {
  return medicion::segundos([] {
    ConexionPrincipal->ejecutar(QStringLiteral(
        "SELECT * FROM owner_nalvo.qmb_clering_comp WHERE ejercicio = 2026 AND clering = '24' AND estado = 'N' "
        "FOR UPDATE NOWAIT"));
    ConexionPrincipal->ejecutar(QStringLiteral(
        "SELECT sum(importe) FROM owner_nalvo.qmb_clering_comp WHERE ejercicio = 2026 AND clering = '24' AND "
        "estado = 'N'"));
  });
}

double TomarTodo() {
  return medicion::segundos([] { D::TomarTodo(kDeposito, QStringLiteral("24")); });
}

double TomarTodoPlano() {
  return medicion::segundos([] {
    ConexionPrincipal->ejecutar(QStringLiteral(
        "UPDATE owner_nalvo.qmb_clering_comp SET origen_tipo = 'BD', origen_nro = 700000, estado = 'A' "
        "WHERE ejercicio = 2026 AND clering = '24' AND estado = 'N'"));
  });
}

template <class F>
double yDeshacer(F f) {
  const double s = f();
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  ConexionPrincipal->reanudar();
  return s;
}

// A deposit of 5,000 items of "EF." ready to confirm, committed.
D::ClaveDeposito DepositoDeCincoMil(int ronda, bool programa) {
  const D::ClaveDeposito c{2026, "BD", 710000 + ronda * 2 + (programa ? 0 : 1)};
  ConexionPrincipal->ejecutar(
      QStringLiteral("INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, "
                     "cuenta, estado_origen, banco, sucursal, cuenta_ban, fecha, clearing) VALUES (2026, 'BD', %1, "
                     "'2026-03-02', '111210001', 'A', '011', '0220', '9430815/8', '2026-03-02', 'EF.');"
                     "UPDATE owner_nalvo.qmb_clering_comp SET origen_tipo = 'BD', origen_nro = %1, estado = 'A' "
                     "WHERE (ejercicio, docu_nro_ing, clering, nro_orden_cle) IN (SELECT ejercicio, docu_nro_ing, "
                     "clering, nro_orden_cle FROM owner_nalvo.qmb_clering_comp WHERE ejercicio = 2026 AND "
                     "clering = 'EF.' AND estado = 'N' LIMIT 5000); COMMIT;")
          .arg(c.nro));
  ConexionPrincipal->reanudar();
  return c;
}

double Confirmar(int ronda) {
  const D::ClaveDeposito c = DepositoDeCincoMil(ronda, true);
  const double s = medicion::segundos([&] {
    if (D::ConfirmarDeposito(c, QDate(2026, 3, 2), QStringLiteral("Boleta de Depósito")).asiento.isEmpty())
      std::fprintf(stderr, "la confirmación falló\n");
  });
  return s;
}

double ConfirmarPlano(int ronda) {
  const D::ClaveDeposito c = DepositoDeCincoMil(ronda, false);
  return medicion::segundos([&] {
    ConexionPrincipal->ejecutar(
        QStringLiteral(
            "UPDATE owner_nalvo.qmb_clering_comp SET estado = 'C' WHERE ejercicio = 2026 AND origen_tipo = 'BD' AND "
            "origen_nro = %1;"
            "UPDATE owner_nalvo.origenes_de_ingreso SET estado_origen = 'C', fecha = '2026-03-02' WHERE "
            "ejercicio = 2026 AND origen_tipo = 'BD' AND origen_nro = %1;"
            "UPDATE owner_nalvo.orden_reint r SET estado_reint = 'D' FROM owner_nalvo.qmb_clering_comp l JOIN "
            "owner_nalvo.ingresos i ON i.ejercicio = l.ejercicio AND i.nro_orden = l.docu_nro_ing WHERE "
            "l.ejercicio = 2026 AND l.origen_tipo = 'BD' AND l.origen_nro = %1 AND r.ejercicio = l.ejercicio AND "
            "r.nro_reint = i.docu_nro; COMMIT;")
            .arg(c.nro));
    ConexionPrincipal->reanudar();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const QString base = QStringLiteral("qb_depositos_%1").arg(n);
  if (!medicion::baseDeVolumen(base, n)) return 1;
  qputenv("PGDATABASE", base.toUtf8());
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::conectarPrincipal(QStringLiteral("Quimbalda|bench|depositos|0")) || !medicion::conectarAuxiliares())
    return 1;
  medicion::sesionDemo();
  if (!ConexionPrincipal->ejecutar(QString::fromUtf8(kDatos))) {
    medicion::fallo("datos: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return 1;
  }
  ConexionPrincipal->reanudar();
  // The vouchers' data, once per database.
  if (medicion::valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes_tran WHERE ejercicio = 2026 AND "
                                     "docu_nro > 900000")) == QLatin1String("0")) {
    if (!ConexionPrincipal->ejecutar(QString::fromUtf8(kDatosComprobantes))) {
      medicion::fallo("datos de comprobantes: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
      return 1;
    }
    ConexionPrincipal->reanudar();
  }
  if (!medicion::abrirHoyEnCalendario()) return 1;
  TareasIngresos::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  std::printf("Depósitos de ingresos: %s líneas pendientes, %s del clearing \"24\"; %s depósitos\n",
              qPrintable(medicion::valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_clering_comp WHERE "
                                                        "ejercicio=2026 AND estado='N'"))),
              qPrintable(medicion::valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_clering_comp WHERE "
                                                        "ejercicio=2026 AND estado='N' AND clering='24'"))),
              qPrintable(medicion::valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso WHERE "
                                                        "ejercicio=2026"))));
  auto abrir = [] { return yDeshacer([] { return AbrirPicker(false); }); };
  medicion::Rondas r = medicion::alternar(abrir, [] { return yDeshacer(AbrirPlanoJusto); });
  medicion::imprimirTiempos("abrir el selector: bloqueo, primera pantalla con cuenta y total (objetivo < 1000 ms)",
                            r.programa);
  medicion::imprimirTiempos("  las mismas líneas bloqueadas y leídas con las columnas de la lista, y SUM",
                            r.vara);
  medicion::imprimirRelacion("abrir el selector / SELECT de la lista FOR UPDATE + SUM", r.relaciones(), 2.0);
  r = medicion::alternar(abrir, [] { return yDeshacer(AbrirPlano); });
  medicion::imprimirRelacion("abrir el selector / SELECT * de las líneas FOR UPDATE + SUM (sin la lista)",
                             r.relaciones(), 2.0);
  r = medicion::alternar([] { return yDeshacer([] { return AbrirPicker(true); }); },
                         [] { return yDeshacer(AbrirPlanoJusto); });
  medicion::imprimirTiempos("abrir el selector y leer toda la lista", r.programa);
  medicion::imprimirRelacion("toda la lista / SELECT de la lista FOR UPDATE + SUM", r.relaciones(), 2.0);
  std::fflush(stdout);

  // 200 lines taken one by one in the picker.
  std::vector<double> tomas;
  {
    frmOrigenes_IngresoItems selector;
    TomasEnSelector(*guion, 200, tomas, [] { D::TotalesDeposito(kDeposito); });
    selector.ProcesaItem(2026, kDeposito.tipo, kDeposito.nro, QStringLiteral("24"));
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    ConexionPrincipal->reanudar();
  }
  if (tomas.size() != 200) medicion::fallo("se tomaron %zu líneas\n", tomas.size());
  medicion::imprimirTiempos("tomar una línea de 200 (objetivo < 300 ms)", tomas);
  std::fflush(stdout);

  r = medicion::alternar([] { return yDeshacer(TomarTodo); }, [] { return yDeshacer(TomarTodoPlano); });
  medicion::imprimirTiempos("\"Todo\" sobre 10.000 líneas (objetivo < 2000 ms)", r.programa);
  medicion::imprimirRelacion("\"Todo\" / UPDATE", r.relaciones(), 2.0);
  std::fflush(stdout);

  int ronda = 0, rondaPlana = 0;
  r = medicion::alternar([&] { return Confirmar(ronda++); }, [&] { return ConfirmarPlano(rondaPlana++); }, 5);
  medicion::imprimirTiempos("confirmar 5.000 ítems (objetivo < 5000 ms)", r.programa);
  medicion::imprimirRelacion("confirmar / UPDATE de ítems, depósito y órdenes", r.relaciones(), 3.0);
  std::fflush(stdout);

  // The deposit lookup from the deposit window: the filter accepted on the
  // working year (its existence check), then the list of the year's
  // deposits.
  int filasLista = 0;
  QElapsedTimer reloj;
  auto buscar = [&] {
    double t = 0;
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmOrigenes_de_IngresoClearing&>(d);
      v.show();
      v.cl->pfControlConsultar = v.Mtb[2];
      guion->guionesModales.push_back([&](QDialog& f) {
        reloj.start();
        static_cast<VentanaFiltro&>(f).CmdAceptar_Click();
        return 1;
      });
      guion->guionesModales.push_back([&](QDialog& l) {
        auto& lista = static_cast<frmSeleccion&>(l);
        lista.show();
        QApplication::processEvents();
        t = reloj.nsecsElapsed() / 1e9;
        filasLista = lista.Grilla()->model() ? lista.Grilla()->model()->rowCount() : 0;
        return 0;
      });
      v.CmdConsultar_Click();
      v.close();
      return 0;
    });
    Despachador::Despachar(165);
    return t;
  };
  // The plainest way over the lookup's view: whether the year has income
  // deposits, and the first screenful of the list the window reads while
  // browsing (only deposits holding items), through a cursor as the list
  // reads it.
  const QString condicion = QStringLiteral("V.Ejercicio=2026");
  const QString existe = QStringLiteral("SELECT EXISTS (SELECT 1 FROM owner_nalvo.qmb_vis_depositos_busqueda V "
                                        "WHERE operacion = 'I' AND ") + condicion + QStringLiteral(")");
  const QString consultaLista = QStringLiteral(
      "SELECT OI.fecha,A.descripcion,OI.Origen_Nro,OI.Cuenta,CASE OI.Estado_Origen WHEN 'A' THEN 'A confirmar' "
      "WHEN 'C' THEN 'Confirmado' END Estado_Origen,OI.Origen_Tipo FROM owner_nalvo.qmb_vis_depositos_busqueda V,"
      "owner_nalvo.Origenes_de_Ingreso OI, owner_nalvo.Tipo_de_origenes T, owner_nalvo.ASIEN_TIPO_REF A WHERE "
      "OI.origen_tipo = T.codigo AND T.codigo = A.codigo AND T.ingreso = 'S' AND OI.origen_tipo = A.codigo AND "
      "oi.ejercicio = v.ejercicio AND oi.origen_tipo = V.origen_tipo AND oi.origen_nro = v.origen_nro AND EXISTS "
      "(SELECT 1 FROM owner_nalvo.qmb_clering_comp RP WHERE OI.ejercicio = RP.ejercicio AND OI.origen_tipo = "
      "RP.origen_tipo AND OI.origen_nro = RP.origen_nro) AND ") + condicion +
      QStringLiteral(" ORDER BY origen_tipo, origen_nro");
  buscar();
  if (filasLista == 0) medicion::fallo("la búsqueda no mostró la lista\n");
  const auto primeraPantalla = [&] {
    const double t = medicion::primeraPantalla(static_cast<PGconn*>(ConexionPrincipal->nativo()), consultaLista.toUtf8());
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    ConexionPrincipal->reanudar();
    return t;
  };
  r = medicion::alternar(buscar, [&] { return plano(existe) + primeraPantalla(); });
  std::printf("búsqueda de depósitos: %d filas en la lista al verse\n", filasLista);
  medicion::imprimirTiempos("búsqueda de depósitos: comprobación y primeras filas (objetivo < 2000 ms)", r.programa);
  medicion::imprimirTiempos("EXISTS y primera pantalla (cursor, 100 filas)", r.vara);
  medicion::imprimirRelacion("búsqueda / EXISTS y primera pantalla", r.relaciones(), 2.0);
  std::fflush(stdout);

  // Task 198's count over the whole year, as the listing's filter leaves it.
  QString vista, filtro;
  {
    FrmFiltroListadoDepositos f;
    f.show();
    f.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
    vista = f.sNomTablaPrincipal;
    filtro = f.sSQLWhereFiltroConsulta;
  }
  const QString consulta198 =
      QStringLiteral("SELECT count(1) FROM (SELECT * FROM ") + vista + QStringLiteral(" WHERE ") + filtro +
      QStringLiteral(") q");
  r = medicion::alternar(
      [&] { return medicion::segundos([&] { Func_NalvoGeneral::ObtenerValorSQL(consulta198); }); },
      [&] { return plano(QStringLiteral("SELECT count(*) FROM ") + vista + QStringLiteral(" WHERE ") + filtro); });
  medicion::imprimirTiempos("cuenta del listado de depósitos (objetivo < 2000 ms)", r.programa);
  medicion::imprimirRelacion("cuenta del listado / COUNT", r.relaciones(), 2.0);
  std::fflush(stdout);

  std::printf("Depósitos de comprobantes: %s transferencias y %s retenciones pendientes\n",
              qPrintable(medicion::valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes_tran WHERE "
                                                        "ejercicio=2026 AND estado='N' AND origen_nro_dep IS NULL"))),
              qPrintable(medicion::valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes_reim WHERE "
                                                        "ejercicio=2026 AND estado='N' AND origen_nro_dep IS NULL"))));
  r = medicion::alternar([] { return yDeshacer(AbrirSelectorComprobantes); },
                         [] { return yDeshacer(AbrirSelectorComprobantesPlano); });
  medicion::imprimirTiempos("abrir el selector de transferencias (objetivo < 1000 ms)", r.programa);
  medicion::imprimirRelacion("abrir el selector / SELECT FOR UPDATE + SUM", r.relaciones(), 2.0);
  std::fflush(stdout);

  // 200 retention vouchers taken one by one in the picker.
  tomas.clear();
  {
    frmRetencionesItems selector;
    selector.Preparar(C::Clase::Retenciones, QStringLiteral("1"), false);
    TomasEnSelector(*guion, 200, tomas, [] { C::TotalItems(C::Clase::Retenciones, kDepositoComprobantes); });
    selector.ProcesaItem(2026, kDepositoComprobantes.tipo, kDepositoComprobantes.nro, QStringLiteral("24"));
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    ConexionPrincipal->reanudar();
  }
  if (tomas.size() != 200) medicion::fallo("se tomaron %zu comprobantes\n", tomas.size());
  medicion::imprimirTiempos("tomar un comprobante de 200 (objetivo < 300 ms)", tomas);
  std::fflush(stdout);

  ronda = rondaPlana = 0;
  r = medicion::alternar([&] { return ConfirmarRetenciones(ronda++); },
                         [&] { return ConfirmarRetencionesPlano(rondaPlana++); }, 5);
  medicion::imprimirTiempos("confirmar 1.000 retenciones (objetivo < 3000 ms)", r.programa);
  medicion::imprimirRelacion("confirmar / UPDATE de comprobantes, depósito y documentos", r.relaciones(), 3.0);
  std::fflush(stdout);

  if (!ConexionPrincipal->ejecutar(QString::fromUtf8(kDeshacerConfirmados)))
    medicion::fallo("deshacer: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
  ConexionPrincipal->reanudar();

  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
