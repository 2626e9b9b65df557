// The costs of a deposit of collected income that grow with the data, each
// against the same work done the plainest way on the same open connection:
//  1. opening the picker on a clearing code with 10,000 pending lines among
//     100,000 pending lines of the year (lock, list, total) against one
//     SELECT ... FOR UPDATE and one SUM; target within 2x, under 1 s;
//  2. taking 200 lines one by one (each take, the list and total read
//     again); target under 300 ms each;
//  3. "Todo" over those 10,000 lines against one plain UPDATE; target within
//     2x, under 2 s;
//  4. confirming a deposit of 5,000 items, entry included, against the
//     set-based UPDATEs of items, deposit and reimbursement orders; target
//     within 3x, under 5 s.
// The deposits of vouchers, on 50,000 pending transfer vouchers and 20,000
// pending retention vouchers (1,000 retention documents of 20 lines):
//  5. opening the picker of a transfer deposit (lock every pending voucher,
//     list and total those of the clearing's currency) against one SELECT
//     ... FOR UPDATE NOWAIT and one SUM; target within 2x, under 1 s;
//  6. taking 200 of the 20,000 retention vouchers one by one (each take,
//     the list, its total and the deposit's total read again); target under
//     300 ms each;
//  7. confirming a deposit of 1,000 retention vouchers, entry and documents'
//     states included, against the set-based UPDATEs of vouchers, deposit
//     and documents; target within 3x, under 3 s.
// Rounds of 1-3 and 5 are rolled back; each confirmation round works on a
// deposit of its own.
//
// Needs PG* variables pointing at a cluster as a superuser and a database
// loaded by scripts/db --demo (QB_PLANTILLA, else PGDATABASE, as
// scripts/medir sets it), from which it makes qb_bench_depositos and drops
// it at the end.
//   bench_depositos

#include "ConexionBench.h"
#include "Medicion.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/income/DepositosComprobantes.h"
#include "treasury/income/DepositosIngreso.h"
#include "treasury/income/GrabacionDepositos.h"

#include <QApplication>
#include <cstdio>

namespace {

const char* kBase = "qb_bench_depositos";
namespace D = DepositosIngreso;

// 1,000 ordinary income documents of 2026 with 100 pending clearing lines
// each: 100,000 lines, 10,000 of them of "24".
const char* kDatos = R"(
INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro,
                                  boca_recauda, jurisdiccion, tipo_de_ingreso)
SELECT 2026, 800000 + g, 'DIN', 800000 + g, '2026-03-02', '2026-03-02', 1, '1110103000', 'N'
  FROM generate_series(1, 1000) g;
INSERT INTO owner_nalvo.qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado)
SELECT 2026, 800000 + d, l, CASE WHEN l % 10 = 0 THEN '24' ELSE 'EF.' END, 10 + (d * l) % 900 + 0.5, 'N'
  FROM generate_series(1, 1000) d, generate_series(1, 100) l;
INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen,
                                             banco, sucursal, cuenta_ban, fecha, clearing)
VALUES (2026, 'BD', 700000, '2026-03-02', '111210001', 'A', '011', '0220', '9430815/8', '2026-03-02', '24');
ANALYZE owner_nalvo.qmb_clering_comp;
COMMIT;
)";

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

double AbrirPicker() {
  return medicion::segundos([] {
    D::BloquearPendientes(2026, QStringLiteral("24"));
    plataforma::Recordset rs;
    D::CargarPendientes(rs, 2026, QStringLiteral("24"));
    D::TotalPendientes(2026, QStringLiteral("24"));
    rs.MoveLast();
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
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::instalarInteraccion(std::make_unique<plataforma::InteraccionGuionada>());
  const QString plantilla =
      qEnvironmentVariable("QB_PLANTILLA", qEnvironmentVariable("PGDATABASE", QStringLiteral("qb_plantilla")));
  {
    plataforma::Conexion postgres;
    plataforma::ParametrosConexion p;
    p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    p.extra = QStringLiteral("dbname=postgres");
    if (!postgres.abrir(p)) {
      std::fprintf(stderr, "sin servidor: %s\n", qPrintable(postgres.ultimoError().mensaje));
      return 1;
    }
    postgres.ejecutarSinTransaccion(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(QLatin1String(kBase)));
    if (!postgres.ejecutarSinTransaccion(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(QLatin1String(kBase), plantilla))) {
      std::fprintf(stderr, "no se pudo copiar %s: %s\n", qPrintable(plantilla), qPrintable(postgres.ultimoError().mensaje));
      return 1;
    }
  }
  qputenv("PGDATABASE", kBase);
  if (!medicion::conectarPrincipal(QStringLiteral("Quimbalda|bench|depositos|0"))) return 1;
  EjercicioActual = 2026;
  CodUsuario = 1;
  if (!ConexionPrincipal->ejecutar(QString::fromUtf8(kDatos))) {
    std::fprintf(stderr, "datos: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return 1;
  }
  ConexionPrincipal->reanudar();
  if (!ConexionPrincipal->ejecutar(QString::fromUtf8(kDatosComprobantes))) {
    std::fprintf(stderr, "datos de comprobantes: %s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje));
    return 1;
  }
  ConexionPrincipal->reanudar();

  std::printf("Depósitos de ingresos: 100.000 líneas pendientes, 10.000 del clearing \"24\"\n");
  medicion::Rondas r = medicion::alternar([] { return yDeshacer(AbrirPicker); }, [] { return yDeshacer(AbrirPlano); });
  medicion::imprimirTiempos("abrir el selector (objetivo < 1000 ms)", r.programa);
  medicion::imprimirRelacion("abrir el selector / SELECT FOR UPDATE + SUM", r.relaciones(), 2.0);
  std::fflush(stdout);

  // 200 lines taken one by one, each followed by the list and total again.
  std::vector<double> tomas;
  {
    plataforma::Recordset rs;
    D::BloquearPendientes(2026, QStringLiteral("24"));
    D::CargarPendientes(rs, 2026, QStringLiteral("24"));
    for (int i = 0; i < 200 && !rs.Eof(); ++i, rs.MoveNext()) {
      const long long doc = rs.campo(QStringLiteral("docu_nro_ing")).entero();
      const long long lin = rs.campo(QStringLiteral("nro_orden_cle")).entero();
      tomas.push_back(medicion::segundos([&] {
        D::TomarLinea(kDeposito, QStringLiteral("24"), doc, lin);
        plataforma::Recordset lista;
        D::CargarPendientes(lista, 2026, QStringLiteral("24"));
        D::TotalPendientes(2026, QStringLiteral("24"));
        D::TotalesDeposito(kDeposito);
      }));
    }
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    ConexionPrincipal->reanudar();
  }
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

  std::printf("Depósitos de comprobantes: 50.000 transferencias y 20.000 retenciones pendientes\n");
  r = medicion::alternar([] { return yDeshacer(AbrirSelectorComprobantes); },
                         [] { return yDeshacer(AbrirSelectorComprobantesPlano); });
  medicion::imprimirTiempos("abrir el selector de transferencias (objetivo < 1000 ms)", r.programa);
  medicion::imprimirRelacion("abrir el selector / SELECT FOR UPDATE + SUM", r.relaciones(), 2.0);
  std::fflush(stdout);

  // 200 retention vouchers taken one by one, each followed by the list and totals.
  tomas.clear();
  {
    plataforma::Recordset rs;
    C::BloquearPendientes(C::Clase::Retenciones);
    C::CargarPendientes(C::Clase::Retenciones, FiltroPesos(), rs);
    for (int i = 0; i < 200 && !rs.Eof(); ++i, rs.MoveNext()) {
      const C::Comprobante v = C::ComprobanteDe(rs);
      tomas.push_back(medicion::segundos([&] {
        C::Tomar(C::Clase::Retenciones, kDepositoComprobantes, v);
        plataforma::Recordset lista;
        C::CargarPendientes(C::Clase::Retenciones, FiltroPesos(), lista);
        C::TotalPendientes(C::Clase::Retenciones, FiltroPesos());
        C::TotalItems(C::Clase::Retenciones, kDepositoComprobantes);
      }));
    }
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    ConexionPrincipal->reanudar();
  }
  medicion::imprimirTiempos("tomar un comprobante de 200 (objetivo < 300 ms)", tomas);
  std::fflush(stdout);

  ronda = rondaPlana = 0;
  r = medicion::alternar([&] { return ConfirmarRetenciones(ronda++); },
                         [&] { return ConfirmarRetencionesPlano(rondaPlana++); }, 5);
  medicion::imprimirTiempos("confirmar 1.000 retenciones (objetivo < 3000 ms)", r.programa);
  medicion::imprimirRelacion("confirmar / UPDATE de comprobantes, depósito y documentos", r.relaciones(), 3.0);
  std::fflush(stdout);

  ConexionPrincipal.reset();
  plataforma::Conexion postgres;
  plataforma::ParametrosConexion p;
  p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
  p.extra = QStringLiteral("dbname=postgres");
  if (postgres.abrir(p))
    postgres.ejecutarSinTransaccion(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(QLatin1String(kBase)));
  return 0;
}
