// Opening the payment voucher editor with 5,000 bank branches: from the
// cancellation window's call until the window is shown and active, to view
// a stored voucher and to modify one of the entry. Target: 300 ms.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo
// (and, for the large municipality, --volumen N), as a superuser. The
// first run adds the branches that are missing to reach 5,000 (later runs
// find them). Reports; never fails on time.

#include "ConexionBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "forms/ClaseForm.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/payments/TareasPagos.h"
#include "treasury/payments/frmCancelOrdenPago.h"
#include "treasury/payments/frmComprOrdenPagoItems.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kSucursales = 5000;

using medicion::ejecutar;
using medicion::valor;

// Branches of the demo's banks up to 5,000, once per database; today open.
bool preparar() {
  const int hay = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.suc_bancarias")).toInt();
  if (hay < kSucursales &&
      (!ejecutar(QStringLiteral("INSERT INTO owner_nalvo.suc_bancarias (cod_banco, num_sucursal, nom_sucursal) "
                                "SELECT b.cod_banco, 'B' || lpad(g::text, 4, '0'), 'Sucursal ' || g FROM "
                                "generate_series(1, %1) g, LATERAL (SELECT codigo AS cod_banco FROM owner_nalvo.ent_bancarias "
                                "ORDER BY codigo OFFSET g % (SELECT count(*) FROM owner_nalvo.ent_bancarias) "
                                "LIMIT 1) b ON CONFLICT DO NOTHING")
                     .arg(kSucursales - hay)) ||
       !ejecutar(QStringLiteral("COMMIT"))))
    return false;
  return medicion::abrirHoyEnCalendario();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::conectarPrograma(QStringLiteral("bench_comprobantes")) || !preparar()) return 1;
  medicion::sesionDemo();
  Glob_QMB::ResguardaCancelaciones = false;
  TareasPagos::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  // A stored voucher with its account and cheque, to view.
  const QStringList guardado =
      valor(QStringLiteral("SELECT nro_cance || '|' || nro_orden FROM owner_nalvo.comprobantes WHERE ejercicio=2026 "
                           "AND cuenta IS NOT NULL AND origen_nro IS NOT NULL ORDER BY nro_orden LIMIT 1"))
          .split('|');
  const int sucursales = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.suc_bancarias")).toInt();
  std::vector<double> ver, modificar;
  for (int ronda = 0; ronda < medicion::kRondas; ++ronda) {
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmCancelOrdenPago&>(d);
      v.show();
      v.boton(BotonEstandar::CmdAgregar)->click();
      // The entry's voucher, as the confirmation leaves it.
      ejecutar(QStringLiteral("INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance) "
                              "VALUES (2026,99999999,'N',108,'P')"));
      const QString orden = valor(QStringLiteral(
          "INSERT INTO owner_nalvo.comprobantes (ejercicio,nro_cance,tipo_ben,cod_ben,fecha_de_registro,fecha,cuenta,"
          "origen_tipo,origen_nro,importe,estado) VALUES (2026,99999999,'C',8,current_date,current_date,'111250002',"
          "'CM',51002348,1000,1) RETURNING nro_orden"));
      auto abrir = [&](long long cancelacion, long long nro, bool editable, int estado) {
        frmComprOrdenPagoItems e(&v);
        e.EstadoABMOriginal = estado;
        QElapsedTimer reloj;
        double abierto = 0;
        guion->guionesModales.push_back([&](QDialog& w) {
          w.show();
          QApplication::processEvents();
          abierto = reloj.nsecsElapsed() / 1e9;
          if (auto* c = static_cast<frmComprOrdenPagoItems&>(w).boton(BotonEstandar::CmdCancel); c && editable) c->click();
          w.hide();
          return 0;
        });
        reloj.start();
        e.ProcesaItem(2026, cancelacion, nro, editable, v.aCuentasCheque, v.aNrosCheque, v.iCantCuentasCheque, &v, 108);
        return abierto;
      };
      ver.push_back(abrir(guardado.value(0).toLongLong(), guardado.value(1).toLongLong(), false, 0));
      modificar.push_back(abrir(99999999, orden.toLongLong(), true, 2));
      v.boton(BotonEstandar::CmdCancel)->click();
      v.close();
      return 0;
    });
    guion->respuestasMensaje = {plataforma::RespSi};
    Despachador::Despachar(171);
  }
  std::printf("editor de comprobantes de pago (%d sucursales bancarias):\n", sucursales);
  medicion::imprimirTiempos("abrir para ver un comprobante guardado (objetivo < 300 ms)", ver);
  medicion::imprimirTiempos("abrir para modificar un comprobante de la entrada (objetivo < 300 ms)", modificar);
  for (const QString& t : guion->textos())
    if (!t.startsWith(QStringLiteral("¿Cancela el alta?"))) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
