// The payment-order cancellation window on a supplier with 2,000 payable
// orders: Enter on the supplier (lock of its orders, the user's work rows
// and the list of the selection window), taking one order, and reloading a
// stored cancellation of 200 orders paid by 200 vouchers. Targets: 1 s,
// 200 ms and 500 ms.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser. The first run adds the orders and the cancellation (later
// runs find them); every entry measured is cancelled, which rolls it back.
// Reports; never fails on time.

#include "ConexionBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/payments/TareasPagos.h"
#include "treasury/payments/frmCancelOrdenPago.h"
#include "treasury/payments/frmSeleccionMultipleOrdenPago.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <cstdio>

namespace {

constexpr int kProveedor = 108;
const QString kCancelacion = QStringLiteral("800000");

bool ejecutar(const QString& sql) {
  if (ConexionPrincipal->ejecutar(sql)) return true;
  medicion::fallo("falló: %s\n%s\n", qPrintable(ConexionPrincipal->ultimoError().mensaje), qPrintable(sql.left(300)));
  return false;
}

QString valor(const QString& sql) {
  plataforma::Recordset rs;
  if (!rs.abrir(*ConexionPrincipal, sql) || rs.Eof()) return {};
  return rs.campo(0).texto();
}

// 2,000 payable orders of the supplier and a cancellation of 200 orders
// paid by 200 vouchers (receipt 800000), once per database.
bool preparar() {
  if (valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND nro_op > 600000"))
          .toInt() == 0) {
    const QString p = QString::number(kProveedor);
    const QStringList pasos = {
        "INSERT INTO owner_nalvo.orden_pago (ejercicio, nro_op, cod_prov, fech_op, importe_total, importe_liquido, "
        "tipo_doc, nro_doc, estado_op, confirmado) SELECT 2026, 600000 + g, " + p +
            ", DATE '2026-03-01' + g % 200, 1000 + g, 1000 + g, 'RES', g || '/2026', 'N', 'S' FROM generate_series(1, 2000) g",
        "INSERT INTO owner_nalvo.egresos (ejercicio, nro_cance, estado, cod_prov, tipo_cance) VALUES (2026, " + kCancelacion +
            ", 'N', " + p + ", 'P')",
        "INSERT INTO owner_nalvo.orden_pago (ejercicio, nro_op, nro_cance, cod_prov, fech_op, importe_total, importe_liquido, "
        "tipo_doc, nro_doc, estado_op, confirmado) SELECT 2026, 610000 + g, " + kCancelacion + ", " + p +
            ", DATE '2026-03-01', 500, 500, 'RES', g || '/2026', 'C', 'S' FROM generate_series(1, 200) g",
        "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, "
        "docu_tipo, docu_nro, origen_tipo, origen_nro, importe, estado) SELECT 2026, " + kCancelacion +
            ", 'C', (SELECT min(cod_ben) FROM owner_nalvo.beneficiarios WHERE cod_prov=" + p +
            "), DATE '2026-03-02', DATE '2026-03-02', '111210001', 'REPA', " + kCancelacion +
            ", 'OB', 700000 + g, 500, 1 FROM generate_series(1, 200) g",
        "COMMIT"};
    for (const QString& s : pasos)
      if (!ejecutar(s)) return false;
  }
  // Today open for the entry.
  return medicion::abrirHoyEnCalendario();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::conectarPrincipal(QStringLiteral("bench_pagos")) || !preparar()) return 1;
  // The window's three connections, as the program opens them.
  if (!medicion::conectarAuxiliares()) return 1;
  medicion::sesionDemo();
  // Every take without a commit of its own, so that each round's cancel
  // leaves the database as it found it.
  Glob_QMB::ResguardaCancelaciones = false;
  TareasPagos::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  std::vector<double> listar, tomar, recargar;
  int ofrecidas = 0;
  int filasRecargadas = 0;
  for (int ronda = 0; ronda < medicion::kRondas; ++ronda) {
    QElapsedTimer reloj;
    guion->respuestasMensaje = {plataforma::RespSi};
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmCancelOrdenPago&>(d);
      v.show();
      // A stored cancellation of 200 orders and 200 vouchers, loaded again.
      v.Mtb[2]->setText(kCancelacion);
      recargar.push_back(medicion::segundos([&] {
        QString anio = QStringLiteral("2026");
        QString numero = kCancelacion;
        v.LevantaMaestroLocal(anio, numero, false, true, false);
      }));
      filasRecargadas = v.Grilla()->model()->rowCount();
      v.boton(BotonEstandar::CmdAgregar)->click();
      v.Mtb[4]->setText(QString::number(kProveedor));
      reloj.start();
      v.AceptarProveedor();
      v.boton(BotonEstandar::CmdCancel)->click();
      v.close();
      return 0;
    });
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& s = static_cast<frmSeleccionMultipleOrdenPago&>(d);
      listar.push_back(reloj.nsecsElapsed() / 1e9);
      ofrecidas = s.Grilla()->model()->rowCount();
      tomar.push_back(medicion::segundos([&] { s.boton(BotonEstandar::CmdGrabar)->click(); }));
      return 0;
    });
    Despachador::Despachar(171);
  }
  std::printf("cancelación de órdenes de pago (proveedor %d con %d órdenes a pagar; cancelación de %d órdenes):\n",
              kProveedor, ofrecidas, filasRecargadas);
  medicion::imprimirTiempos("bloquear y listar (objetivo < 1000 ms)", listar);
  medicion::imprimirTiempos("tomar una orden (objetivo < 200 ms)", tomar);
  medicion::imprimirTiempos("recargar 200 órdenes y 200 comprobantes (< 500 ms)", recargar);
  // Each round's cancel asks message 9; anything else is worth reading.
  for (const QString& t : guion->textos())
    if (!t.startsWith(QStringLiteral("¿Cancela el alta?"))) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
