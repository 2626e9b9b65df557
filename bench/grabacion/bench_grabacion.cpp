// Recording a new payment-order cancellation of 200 orders paid by 200
// vouchers through the window (numbering, the orders and the vouchers
// moved, the registration and the accounting entry of the database, the
// commit, the reload and the receipt's preview), and printing its receipt
// again to a PDF, on the large municipality (1,000,000 vouchers a year at
// N = 100). Targets: under 3 s and under 2 s.
//
// Needs PG* variables pointing at a cluster whose template (QB_PLANTILLA,
// else PGDATABASE, else qb_plantilla) holds the schema and the demo, as a
// superuser. The first run makes the database qb_grabacion_<N> from the
// template and generates the municipality in it (scripts/db --volumen N, a
// few minutes at 100); later runs find it. Every round records a new
// cancellation of the next supplier with 200 payable orders (10001 on).
// Reports; never fails on time.
//   bench_grabacion [N]     default 100

#include "ConexionBench.h"
#include "Medicion.h"
#include "BaseVolumen.h"
#include "access/Despachador.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "platform/Entorno.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "platform/informes/MotorInforme.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/payments/TareasPagos.h"
#include "treasury/payments/frmCancelOrdenPago.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>

namespace {

QString valor(const QString& sql) {
  plataforma::Recordset rs;
  if (!rs.abrir(*ConexionPrincipal, sql) || rs.Eof()) return {};
  return rs.campo(0).texto();
}

bool ejecutar(const QString& sql) {
  if (FyG_Nalvo::EjecutarSQL(sql, false)) return true;
  medicion::fallo("falló: %s\n%s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje), qPrintable(sql.left(300)));
  return false;
}

// The first supplier after `proveedor` with 200 payable orders; 0 if none.
long long siguienteProveedor(long long proveedor) {
  return valor(QStringLiteral("SELECT min(cod_prov) FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND "
                              "cod_prov > %1 AND estado_op='N' AND nro_cance IS NULL AND confirmado='S' "
                              "GROUP BY cod_prov HAVING count(*) >= 200 ORDER BY 1 LIMIT 1")
                   .arg(proveedor))
      .toLongLong();
}

// What the confirmation leaves for supplier `proveedor` under the
// provisional number `p`: its first 200 payable orders taken, the header,
// and one transfer voucher per order paying its liquid amount to the holder.
bool dejarEntrada(const QString& p, long long proveedor) {
  const QString prov = QString::number(proveedor);
  return ejecutar(QStringLiteral("INSERT INTO owner_nalvo.tmp_cancelaciones (usuario, ejercicio, nro_op, nro_cance) "
                                 "SELECT 1, 2026, nro_op, %1 FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND "
                                 "cod_prov=%2 AND estado_op='N' AND nro_cance IS NULL AND confirmado='S' "
                                 "ORDER BY nro_op LIMIT 200").arg(p, prov)) &&
         ejecutar(QStringLiteral("INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance) "
                                 "VALUES (2026,%1,'N',%2,'P')").arg(p, prov)) &&
         ejecutar(QStringLiteral(
                      "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, "
                      "fecha, cuenta, banco, sucursal, cuenta_ban, docu_tipo, origen_tipo, origen_nro, importe, estado) "
                      "SELECT 2026, %1, 'C', %2, current_date, current_date, l.cuenta_hijo, l.cod_banco, l.num_sucursal, "
                      "l.nro_cuenta, 'REPA', 'OB', 9000000 + %2 * 1000 + row_number() OVER (ORDER BY o.nro_op), "
                      "o.importe_liquido, 1 FROM owner_nalvo.orden_pago o JOIN owner_nalvo.tmp_cancelaciones t ON "
                      "t.usuario=1 AND t.ejercicio=o.ejercicio AND t.nro_op=o.nro_op AND t.nro_cance=%1 "
                      "JOIN owner_nalvo.vis_lup_cuentas l ON l.ejercicio=2026 AND l.cuenta_hijo='111290101' "
                      "WHERE o.ejercicio=2026").arg(p, prov));
}

bool entrada(frmCancelOrdenPago& v, long long proveedor) {
  const QString p = v.Mtb[2]->Text();
  v.Mtb[4]->setText(QString::number(proveedor));
  const bool ok = dejarEntrada(p, proveedor);
  QString anio = QStringLiteral("2026");
  QString numero = p;
  v.LevantaMaestroLocal(anio, numero, false, false, false);
  return ok;
}

// The yardstick: the same entry recorded by the plainest SQL on the same
// connection: both numbers taken (a domain holds the next number to give), the orders, header and vouchers moved
// under the new number, the registration and the entry of the database,
// the indexed check of the cancellation's cheques, the commit (the entry
// itself is left untimed, as on the window's side).
double plana(long long proveedor) {
  const QString p = QStringLiteral("99999999");
  if (!dejarEntrada(p, proveedor)) return 0;
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const auto sql = [&](const QString& texto) -> QString {
    PGresult* r = PQexec(pg, texto.toUtf8().constData());
    const auto st = PQresultStatus(r);
    QString v;
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) medicion::fallo("vara: %s\n", PQerrorMessage(pg));
    else if (st == PGRES_TUPLES_OK && PQntuples(r) > 0) v = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
  };
  const double s = medicion::segundos([&] {
    const QString n = sql(QStringLiteral("UPDATE owner_nalvo.secuencias SET valor=valor+1 WHERE dominio='CANC_OP\\2026' "
                                         "RETURNING valor - 1"));
    const QString r = sql(QStringLiteral("UPDATE owner_nalvo.secuencias SET valor=valor+1 WHERE dominio='REPA\\2026' "
                                         "RETURNING valor - 1"));
    sql(QStringLiteral(
            "UPDATE owner_nalvo.orden_pago SET nro_cance=%1, estado_op='C' WHERE ejercicio=2026 AND nro_cance IS NULL "
            "AND estado_op='N' AND nro_op IN (SELECT nro_op FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1 AND "
            "ejercicio=2026 AND nro_cance=%3);"
            "INSERT INTO owner_nalvo.egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance) "
            "SELECT ejercicio, %1, estado, fecha_anula, cod_prov, tipo_cance FROM owner_nalvo.egresos "
            "WHERE ejercicio=2026 AND nro_cance=%3;"
            "UPDATE owner_nalvo.comprobantes SET nro_cance=%1, docu_nro=%2, docu_tipo='REPA' WHERE ejercicio=2026 "
            "AND nro_cance=%3;"
            "DELETE FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=%3;"
            "CALL owner_nalvo.Agregar_Cancelacion(2026, %1, %2, 'P');"
            "CALL owner_nalvo.Qmb_RP_Asiento_Comprobantes(2026, %1, 1, '', %3);"
            "DELETE FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1;"
            "SELECT p.origen_nro FROM owner_nalvo.comprobantes p WHERE p.ejercicio=2026 AND p.nro_cance=%1 "
            "AND p.origen_nro IS NOT NULL AND p.estado<>3 AND p.estado<>4 AND substr(p.origen_tipo,1,2) IN ('CM','CA') "
            "AND (SELECT count(1) FROM owner_nalvo.comprobantes c WHERE c.ejercicio=2026 AND c.banco=p.banco "
            "AND c.sucursal=p.sucursal AND c.cuenta_ban=p.cuenta_ban AND c.origen_tipo=p.origen_tipo "
            "AND c.origen_nro=p.origen_nro AND (substr(c.origen_tipo,1,2)='CM' OR substr(c.origen_tipo,1,2)='CA') "
            "AND c.estado<>3 AND c.estado<>4) > 1 LIMIT 1;"
            "COMMIT")
            .arg(n, r, p));
  });
  ConexionPrincipal->reanudar();
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  plataforma::conservarMemoriaLiberada();  // as the program starts
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const QString base = QStringLiteral("qb_grabacion_%1").arg(n);
  if (!medicion::baseDeVolumen(base, n)) return 1;
  qputenv("PGDATABASE", base.toUtf8());
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  // The window's three connections, as the program opens them.
  if (!medicion::conectarPrincipal(QStringLiteral("bench_grabacion")) || !medicion::conectarAuxiliares()) return 1;
  medicion::sesionDemo();
  RutaInstalacion = medicion::raizProyecto() + QStringLiteral("/reports");
  Glob_QMB::ResguardaCancelaciones = false;
  Glob_QMB::ImprimeAutorizacionPeso = false;
  Glob_QMB::ImprimeAutorizacionBonos = false;
  if (!medicion::abrirHoyEnCalendario()) return 1;
  std::printf("comprobantes del ejercicio: %s\n",
              qPrintable(valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026"))));
  TareasPagos::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  std::vector<double> grabar, imprimir, vara;
  long long proveedor = 10000;
  int ordenes = 0, comprobantes = 0, paginas = 0;
  QTemporaryDir dir;
  for (int ronda = 0; ronda < medicion::kRondas; ++ronda) {
    // The next supplier with 200 payable orders.
    proveedor = siguienteProveedor(proveedor);
    if (proveedor == 0) {
      medicion::fallo("no quedan proveedores con 200 órdenes a pagar\n");
      break;
    }
    // The yardstick on the supplier after, before the window in odd rounds
    // and after it in even ones.
    const long long siguiente =
        siguienteProveedor(proveedor);
    if (siguiente == 0) {
      medicion::fallo("no quedan proveedores con 200 órdenes a pagar\n");
      break;
    }
    if (ronda % 2 == 1) vara.push_back(plana(siguiente));
    QElapsedTimer reloj;
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmCancelOrdenPago&>(d);
      v.show();
      v.boton(BotonEstandar::CmdAgregar)->click();
      if (!entrada(v, proveedor)) return 0;
      ordenes = v.Grilla()->model()->rowCount();
      comprobantes = v.GrillaItems[0]->model()->rowCount();
      // The save ends in the receipt's preview.
      guion->guionesModales.push_back([&](QDialog& vista) {
        grabar.push_back(reloj.nsecsElapsed() / 1e9);
        vista.reject();
        return 0;
      });
      guion->respuestasMensaje = {plataforma::RespAceptar};
      reloj.start();
      v.boton(BotonEstandar::CmdGrabar)->click();
      // The receipt again, to a PDF.
      guion->guionesModales.push_back([&](QDialog& vista) {
        Func_NalvoImpresion::RptActivo().exportarPdf(dir.filePath(QStringLiteral("recibo.pdf")));
        imprimir.push_back(reloj.nsecsElapsed() / 1e9);
        paginas = Func_NalvoImpresion::RptActivo().cantidadPaginas();
        vista.reject();
        return 0;
      });
      reloj.start();
      v.boton(BotonEstandar::CmdImprimir)->click();
      v.close();
      return 0;
    });
    Despachador::Despachar(171);
    if (ronda % 2 == 0) vara.push_back(plana(siguiente));
    proveedor = siguiente;
  }
  std::printf("grabación de una cancelación de %d órdenes y %d comprobantes; recibo de %d páginas:\n", ordenes,
              comprobantes, paginas);
  medicion::imprimirTiempos("grabar, con rutinas y la vista del recibo (objetivo < 3000 ms)", grabar);
  medicion::imprimirTiempos("imprimir el recibo a PDF (objetivo < 2000 ms)", imprimir);
  medicion::imprimirTiempos("vara: el mismo registro en SQL llano, con el control de cheques por índice", vara);
  {
    medicion::Rondas r;
    r.programa = grabar;
    r.vara = vara;
    medicion::imprimirRelacion("grabar / SQL llano", r.relaciones(), 2.0);
  }
  for (const QString& t : guion->textos())
    if (!t.contains(QStringLiteral("cancelación"))) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
