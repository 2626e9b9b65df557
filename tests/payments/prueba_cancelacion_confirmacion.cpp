// The confirmation of a new cancellation and its lines, as a clerk works
// them on the demo: supplier 117 (garnishment 3 owing 1,200,000.00,
// assignment 3 owing 2,800,000.00) with its payable orders 101 and 102
// (liquid 5,343,000.00; order 101 withholds gross income tax), and the
// internal supplier 900 with order 103.

#include "payments/EntradaCancelacion.h"

#include "forms/frmSeleccion.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "controls/ItemCombo.h"
#include "treasury/payments/frmComprOrdenPagoItems.h"
#include "treasury/payments/frmImporteDeudaInterna.h"
#include "treasury/payments/frmOrdenPagoDeduc.h"
#include "treasury/income/TareasIngresos.h"
#include "treasury/income/frmDINCancelacionesClearing.h"
#include "support/DialogoGuionado.h"

#include <QTabWidget>
#include <algorithm>

namespace pruebas {
namespace {

class Confirmacion : public EntradaCancelacion {
 protected:
  void TearDown() override {
    if (base) ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.beneficiarios SET situacion='H' WHERE cod_ben=17"));
    EntradaCancelacion::TearDown();
  }

  // What the entry's own transaction sees (the vouchers are not committed).
  static QString enLaEntrada(const QString& sql) {
    return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("<nada>"))).texto();
  }
  // The vouchers of the entry: kind and amount, in the order they were made.
  static QString comprobantes() {
    return enLaEntrada(QStringLiteral("SELECT coalesce(string_agg(tipo_ben || ' ' || importe, ', ' ORDER BY nro_orden), '') "
                                      "FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=99999999"));
  }

  // The next pick list shown: the row of `codigo` is chosen with Enter,
  // after `antes` ran.
  void elegir(const QString& codigo, std::function<void()> antes = {}) {
    guion->guionesModales.push_back([codigo, antes](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      v.show();
      QApplication::setActiveWindow(&v);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      if (antes) antes();
      QTableView* g = v.Grilla();
      int fila = -1;
      for (int i = 0; g->model() && i < g->model()->rowCount(); ++i)
        if (g->model()->index(i, 0).data().toString().trimmed() == codigo) fila = i;
      EXPECT_GE(fila, 0) << codigo.toStdString();
      g->setFocus();
      g->setCurrentIndex(g->model()->index(fila, 0));
      QTest::keyClick(g, Qt::Key_Return);
      return 0;
    });
  }
  // The amount of internal debt typed in its dialog, which offers `saldo`;
  // a first amount above the balance is refused there.
  void deudaInterna(const plataforma::Decimal& saldo, const QString& importe, const QString& excesivo = {}) {
    guion->guionesModales.push_back([saldo, importe, excesivo](QDialog& d) {
      auto& v = static_cast<frmImporteDeudaInterna&>(d);
      v.show();
      EXPECT_EQ(v.nbxImporte[0]->Value(), saldo);
      EXPECT_FALSE(v.nbxImporte[0]->isEnabled());
      for (const QString& texto : {excesivo, importe}) {
        if (texto.isEmpty()) continue;
        v.nbxImporte[1]->setText(texto);
        pulsar(v.CmdAceptar);
      }
      EXPECT_TRUE(v.AceptoForm);
      return v.result();
    });
  }
  // The selection takes both orders of supplier 117.
  void tomarAmbas() {
    seleccion([](frmSeleccionMultipleOrdenPago& s) {
      tomar(s);
      tomar(s);
    });
  }
  // "Confirmar" without internal debt, the remainder to the holder (17).
  void confirmarAlTitular(frmCancelOrdenPago& v) {
    guion->respuestasMensaje = {plataforma::RespNo};
    elegir(QStringLiteral("17"));
    pulsar(v.cmdConfirmarOrdenPago);
  }
  // Supplier 117 entered and both its orders taken.
  void tomarOrdenes117(frmCancelOrdenPago& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    escribirYEnter(v.Mtb[4], QStringLiteral("117"));
    ASSERT_EQ(filas(v.Grilla()), 2);
  }
  // What garnishment 3 and assignment 3 of supplier 117 are still owed.
  static plataforma::Decimal embargo3() {
    return plataforma::Decimal::desdeTextoOCero(
        escalar(QStringLiteral("SELECT impo_embargado - impo_cancelado FROM owner_nalvo.embargos WHERE cod_emb=3")));
  }
  static plataforma::Decimal cesion3() {
    return plataforma::Decimal::desdeTextoOCero(
        escalar(QStringLiteral("SELECT impo_cedido - impo_cancelado FROM owner_nalvo.cesionarios WHERE cod_ces=3")));
  }
  void cancelarEntrada(frmCancelOrdenPago& v) {
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_EQ(v.EdicionActual(), 0);
  }
};

const plataforma::Decimal kLiquido117 = plataforma::Decimal::desdeTextoOCero(QStringLiteral("5343000"));

TEST_F(Confirmacion, EmbargoCesionYRestoSumanElLiquido) {
  tomarAmbas();
  abrir([&](frmCancelOrdenPago& v) {
    tomarOrdenes117(v);
    guion->respuestasMensaje = {plataforma::RespNo};  // no internal debt
    elegir(QStringLiteral("17"));
    pulsar(v.cmdConfirmarOrdenPago);
    EXPECT_EQ(comprobantes(), QStringLiteral("E 1200000.00, R 2800000.00, C 1343000.00"));
    EXPECT_EQ(guion->textos().value(0), mensaje(422));
    EXPECT_EQ(filas(v.GrillaItems[0]), 3);
    EXPECT_EQ(v.NbxTotal[4]->Value(), kLiquido117);
    EXPECT_EQ(v.NbxTotal[8]->Value(), kLiquido117);
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT cod_prov||' '||tipo_cance FROM owner_nalvo.egresos "
                                         "WHERE ejercicio=2026 AND nro_cance=99999999")),
              QStringLiteral("117 P"));
    // The orders are fixed; the vouchers of a supplier that is not internal
    // come only from the routines.
    EXPECT_FALSE(v.cmdConfirmarOrdenPago->isEnabled());
    EXPECT_FALSE(v.cmdAgregarOrdenPago->isEnabled());
    EXPECT_FALSE(v.Mtb[4]->isEnabled());
    EXPECT_FALSE(v.Grilla()->isEnabled());
    EXPECT_FALSE(v.CmdAgregarItem0->isEnabled());
    EXPECT_FALSE(v.CmdBorrarItem0->isEnabled());
    EXPECT_TRUE(v.CmdModificarItem[0]->isEnabled());
    EXPECT_TRUE(v.CmdModificarItem[1]->isEnabled());
    EXPECT_EQ(filas(v.GrillaItems[1]), 1) << "order 101's deduction";
    cancelarEntrada(v);
  });
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE nro_cance=99999999")),
            QStringLiteral("0"));
}

// Orders whose deductions take their whole amount: the holder gets a
// voucher of 0 under the special case, and nothing else is made.
TEST_F(Confirmacion, OrdenesSinLiquidoPaganCeroAlTitular) {
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.orden_pago SET importe_liquido=0, importe_deducciones=importe_total "
                               "WHERE ejercicio=2026 AND nro_op IN (101, 102)"));
  tomarAmbas();
  abrir([&](frmCancelOrdenPago& v) {
    tomarOrdenes117(v);
    elegir(QStringLiteral("17"));
    pulsar(v.cmdConfirmarOrdenPago);
    EXPECT_TRUE(v.bCasoEspecialOP);
    EXPECT_EQ(comprobantes(), QStringLiteral("C 0.00"));
    EXPECT_EQ(guion->textos().size(), 0) << "no internal debt is offered for nothing";
    EXPECT_FALSE(v.cmdConfirmarOrdenPago->isEnabled());
    cancelarEntrada(v);
  });
  // The demo's amounts back.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.orden_pago SET importe_deducciones=57000, importe_liquido=1843000 "
                               "WHERE ejercicio=2026 AND nro_op=101"));
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.orden_pago SET importe_deducciones=0, importe_liquido=3500000 "
                               "WHERE ejercicio=2026 AND nro_op=102"));
}

// The chain stops at the payment to the holder (disabled meanwhile by
// another user); confirming again, without the internal debt this time,
// leaves one voucher of each kind and no stale backup copy.
TEST_F(Confirmacion, ConfirmarDeNuevoTrasUnaFallaNoDuplica) {
  resguardo(true);
  tomarAmbas();
  abrir([&](frmCancelOrdenPago& v) {
    tomarOrdenes117(v);
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespAceptar, plataforma::RespAceptar};
    const plataforma::Decimal saldo = kLiquido117 - embargo3();
    deudaInterna(saldo, QStringLiteral("343000"), (saldo + plataforma::Decimal::desdeTextoOCero("0.01")).aTexto(2));
    elegir(QStringLiteral("900"));
    elegir(QStringLiteral("50"));
    elegir(QStringLiteral("17"), [] {
      ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.beneficiarios SET situacion='B' WHERE cod_ben=17"));
    });
    pulsar(v.cmdConfirmarOrdenPago);
    EXPECT_EQ(guion->textos().value(1), mensaje(425));
    EXPECT_EQ(comprobantes(), QStringLiteral("E 1200000.00, D 343000.00, R 2800000.00"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(tipo_ben || ' ' || importe, ', ') FROM "
                                     "owner_nalvo.tmp_qmb_comprobantes WHERE usuario=1")),
              QStringLiteral("D 343000.00"));
    EXPECT_TRUE(v.cmdConfirmarOrdenPago->isEnabled()) << "the orders stay open";
    EXPECT_EQ(filas(v.GrillaItems[0]), 3) << "the lists show what the routines left";

    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.beneficiarios SET situacion='H' WHERE cod_ben=17"));
    confirmarAlTitular(v);
    EXPECT_EQ(comprobantes(), QStringLiteral("E 1200000.00, R 2800000.00, C 1343000.00"));
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE ejercicio=2026 AND "
                                         "nro_cance=99999999")),
              QStringLiteral("1"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_comprobantes WHERE usuario=1")),
              QStringLiteral("0"));
    EXPECT_FALSE(v.cmdConfirmarOrdenPago->isEnabled());
    EXPECT_EQ(v.NbxTotal[4]->Value(), kLiquido117);
    cancelarEntrada(v);
  });
}

// The internal debt offered is what the garnishment leaves of the liquid
// total; what is withheld leaves the assignee and the holder their share,
// and the vouchers add up to the liquid total.
TEST_F(Confirmacion, LaDeudaInternaSeOfreceTrasElEmbargoYLaCesionCobra) {
  const plataforma::Decimal embargo = embargo3();
  const plataforma::Decimal saldo = kLiquido117 - embargo;
  const plataforma::Decimal deuda(1000000);
  const plataforma::Decimal cesion = std::min(cesion3(), saldo - deuda);
  tomarAmbas();
  abrir([&](frmCancelOrdenPago& v) {
    tomarOrdenes117(v);
    // 422: withhold internal debt; 425: the first amount is above the balance.
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespAceptar};
    deudaInterna(saldo, deuda.aTexto(2), (saldo + plataforma::Decimal::desdeTextoOCero("0.01")).aTexto(2));
    elegir(QStringLiteral("900"));
    elegir(QStringLiteral("50"));
    elegir(QStringLiteral("17"));
    pulsar(v.cmdConfirmarOrdenPago);
    EXPECT_EQ(guion->textos().value(1), mensaje(425));
    EXPECT_EQ(comprobantes(), QStringLiteral("E %1, D %2, R %3, C %4")
                                  .arg(embargo.aTexto(2), deuda.aTexto(2), cesion.aTexto(2),
                                       (saldo - deuda - cesion).aTexto(2)));
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                         "nro_cance=99999999")),
              kLiquido117.aTexto(2));
    EXPECT_EQ(v.NbxTotal[4]->Value(), kLiquido117);
    EXPECT_FALSE(v.cmdConfirmarOrdenPago->isEnabled());
    EXPECT_TRUE(v.cmdDIN0->isEnabled());
    cancelarEntrada(v);
  });
}

// The DIN button of a confirmation that withheld 500.00 of internal debt:
// the internal-debt income document opens to be added with that debt;
// given up there, the cancellation keeps no DIN and its own work.
TEST_F(Confirmacion, ElDINDeLaDeudaInternaSeAbreConSuImporte) {
  TareasIngresos::RegistrarVentanas();
  const plataforma::Decimal saldo = kLiquido117 - embargo3();
  const plataforma::Decimal deuda(500);
  tomarAmbas();
  abrir([&](frmCancelOrdenPago& v) {
    tomarOrdenes117(v);
    guion->respuestasMensaje = {plataforma::RespSi};
    deudaInterna(saldo, deuda.aTexto(2));
    elegir(QStringLiteral("900"));
    elegir(QStringLiteral("50"));
    elegir(QStringLiteral("17"));
    pulsar(v.cmdConfirmarOrdenPago);
    ASSERT_TRUE(v.cmdDIN0->isEnabled()) << guion->textos().join('|').toStdString();
    const QString vouchers = comprobantes();
    bool abierta = false;
    guion->guionesModales.push_back(DialogoGuionado<frmDINCancelacionesClearing>(
        [&](frmDINCancelacionesClearing& d) {
          abierta = true;
          EXPECT_EQ(d.Nbx18->Value(), deuda);
          EXPECT_TRUE(d.cl->IsAgregando());
          EXPECT_TRUE(d.boton(BotonEstandar::CmdGrabar)->isVisible());
          guion->respuestasMensaje = {plataforma::RespSi};
          pulsar(d.boton(BotonEstandar::CmdCancel));
          EXPECT_FALSE(d.isVisible());
        },
        AlTerminar::Cerrar));
    pulsar(v.cmdDIN0);
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(v.NroDin().isNull());
    EXPECT_EQ(comprobantes(), vouchers);
    cancelarEntrada(v);
  });
  RegistroVentanas::Olvidar(QStringLiteral("frmDINCancelacionesClearing"));
}

// A garnishment voucher paid by transfer to the garnishment's account: the
// tax number checked is that of the beneficiary it is withheld from (17).
TEST_F(Confirmacion, UnEmbargoSePagaPorTransferencia) {
  tomarAmbas();
  abrir([&](frmCancelOrdenPago& v) {
    tomarOrdenes117(v);
    confirmarAlTitular(v);
    ASSERT_EQ(celda(v.GrillaItems[0], 0, 1).trimmed(), QStringLiteral("Emb"));
    v.GrillaItems[0]->selectRow(0);
    guion->registros.clear();
    guion->guionesModales.push_back([this](QDialog& d) {
      auto& w = static_cast<frmComprOrdenPagoItems&>(d);
      w.show();
      w.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
      EXPECT_EQ(w.CodigoCombo(4), QStringLiteral("E"));
      escribirYEnter(w.Mtb[8], QStringLiteral("111250002"));
      w.Cbo[12]->setCurrentIndex(controles::indiceComboPorCodigo(*w.Cbo[12], QStringLiteral("OB")));
      EXPECT_EQ(w.CodigoCombo(12), QStringLiteral("OB"));
      pulsar(w.boton(BotonEstandar::CmdGrabar));
      EXPECT_FALSE(w.isVisible()) << guion->textos().join('|').toStdString();
      return 0;
    });
    pulsar(v.CmdModificarItem[0]);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(enLaEntrada(QStringLiteral(
                  "SELECT concat_ws('|', c.cod_emb, c.cod_ben, c.cuenta, c.origen_tipo, c.cod_bce_item = x.cod_bce_item) "
                  "FROM owner_nalvo.comprobantes c JOIN owner_nalvo.cuentas_embargos x ON x.cod_bce = c.cod_emb "
                  "AND x.estado = 'A' WHERE c.ejercicio=2026 AND c.nro_cance=99999999 AND c.tipo_ben='E'")),
              QStringLiteral("3|17|111250002|OB|t"));
    cancelarEntrada(v);
  });
}

// The internal supplier gets only the internal-debt step and enters its
// vouchers itself; a cheque removed from the middle closes its gap.
TEST_F(Confirmacion, ProveedorInternoBorraUnChequeYRenumera) {
  seleccion([](frmSeleccionMultipleOrdenPago& s) { tomar(s); });
  abrir([&](frmCancelOrdenPago& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    escribirYEnter(v.Mtb[4], QStringLiteral("900"));
    ASSERT_EQ(filas(v.Grilla()), 1);
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.cmdConfirmarOrdenPago);
    EXPECT_EQ(comprobantes(), QString());
    EXPECT_FALSE(v.cmdConfirmarOrdenPago->isEnabled());
    EXPECT_TRUE(v.CmdAgregarItem0->isEnabled());
    EXPECT_TRUE(v.cmdImportarCheq0->isEnabled());

    // Three manual cheques of Cobranzas Electrónicas, as the voucher editor leaves them.
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, nro_orden, tipo_ben, cod_ben, "
                       "fecha_de_registro, fecha, cuenta, docu_tipo, origen_tipo, origen_nro, importe, estado) "
                       "SELECT 2026, 99999999, nextval('owner_nalvo.nroorden_comprobantes'), 'C', 50, current_date, "
                       "current_date, '111250002', 'REPA', 'CM', n, 425000, 1 FROM generate_series(51002345, 51002347) n")));
    QString anio = QStringLiteral("2026");
    QString numero = QStringLiteral("99999999");
    v.LevantaDetallesLocal(anio, numero, 0);
    ASSERT_EQ(filas(v.GrillaItems[0]), 3);
    v.GrillaItems[0]->selectRow(1);
    ASSERT_TRUE(v.CmdBorrarItem0->isEnabled());

    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.CmdBorrarItem0);
    EXPECT_EQ(filas(v.GrillaItems[0]), 3) << "not confirmed: nothing deleted";

    v.GrillaItems[0]->selectRow(1);
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespSi};  // delete, renumber
    pulsar(v.CmdBorrarItem0);
    EXPECT_EQ(guion->textos().value(guion->textos().size() - 2), mensaje(642));
    EXPECT_EQ(filas(v.GrillaItems[0]), 2);
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT string_agg(origen_nro::text, ',' ORDER BY origen_nro) FROM "
                                         "owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=99999999")),
              QStringLiteral("51002345,51002346"));
    EXPECT_EQ(v.NbxTotal[4]->Value(), plataforma::Decimal(850000));
    cancelarEntrada(v);
  });
}

// "Agregar" on the vouchers of an internal supplier: the editor adds the
// voucher, and the next one is offered the account and receipt just used.
TEST_F(Confirmacion, ProveedorInternoAgregaSusComprobantes) {
  seleccion([](frmSeleccionMultipleOrdenPago& s) { tomar(s); });
  abrir([&](frmCancelOrdenPago& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    escribirYEnter(v.Mtb[4], QStringLiteral("900"));
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.cmdConfirmarOrdenPago);
    ASSERT_TRUE(v.CmdAgregarItem0->isEnabled());
    QString cuentaOfrecida = QStringLiteral("<sin abrir>");
    auto agregar = [&](const QString& importe) {
      guion->guionesModales.push_back([&, importe](QDialog& d) {
        auto& w = static_cast<frmComprOrdenPagoItems&>(d);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
        EXPECT_TRUE(w.cl->IsAgregando());
        cuentaOfrecida = w.Mtb[8]->Text();
        escribirYEnter(w.Mtb[5], QStringLiteral("50"));
        escribirYEnter(w.Mtb[8], QStringLiteral("111250002"));
        const int cm = controles::indiceComboPorCodigo(*w.Cbo[12], QStringLiteral("CM"));
        if (w.Cbo[12]->currentIndex() == cm) w.Cbo[12]->setCurrentIndex(cm == 0 ? 1 : 0);
        w.Cbo[12]->setCurrentIndex(cm);
        w.Nbx17->setValue(*plataforma::Decimal::desdeTexto(importe));
        pulsar(w.boton(BotonEstandar::CmdGrabar));
        EXPECT_FALSE(w.isVisible()) << guion->textos().join('|').toStdString();
        return 0;
      });
      pulsar(v.CmdAgregarItem0);
    };
    agregar(QStringLiteral("1000000"));
    EXPECT_EQ(cuentaOfrecida, QString()) << "the first voucher is offered no account";
    EXPECT_EQ(filas(v.GrillaItems[0]), 1);
    EXPECT_EQ(v.CuentaInternaSugerida().toString(), QStringLiteral("111250002"));
    EXPECT_GT(v.DocuNroSugerido(), 0);
    agregar(QStringLiteral("275400"));
    EXPECT_EQ(cuentaOfrecida, QStringLiteral("111250002"));
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT string_agg(origen_tipo || origen_nro || ':' || importe, ',' ORDER BY "
                                         "origen_nro) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                         "nro_cance=99999999")),
              QStringLiteral("CM51002348:1000000.00,CM51002349:275400.00"));
    EXPECT_EQ(v.NbxTotal[4]->Value(), v.NbxTotal[8]->Value());
    cancelarEntrada(v);
  });
}

// The checks the recording runs: totals compared as amounts, vouchers and
// deductions complete, and only this year's cancellation of that number.
TEST_F(Confirmacion, ComprobacionesAntesDeGrabar) {
  seleccion([](frmSeleccionMultipleOrdenPago& s) { tomar(s); });
  abrir([&](frmCancelOrdenPago& v) {
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    escribirYEnter(v.Mtb[4], QStringLiteral("900"));
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.cmdConfirmarOrdenPago);
    auto sql = [](const QString& texto) { ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(texto)) << texto.toStdString(); };
    // Order 103 paid by one complete cheque, and an incomplete voucher under
    // the same number in 2025.
    sql(QStringLiteral("INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, "
                       "fecha, cuenta, docu_tipo, origen_tipo, origen_nro, importe) VALUES (2026, 99999999, 'C', 50, "
                       "current_date, current_date, '111250002', 'REPA', 'CM', 51002345, 1275400.00)"));
    sql(QStringLiteral("INSERT INTO owner_nalvo.egresos (ejercicio, nro_cance, estado, cod_prov, tipo_cance) "
                       "VALUES (2025, 99999999, 'N', 900, 'P')"));
    sql(QStringLiteral("INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, importe) "
                       "VALUES (2025, 99999999, 'C', 50, 10)"));
    QString anio = QStringLiteral("2026");
    QString numero = QStringLiteral("99999999");
    v.LevantaDetallesLocal(anio, numero, 0);
    const auto antes = guion->textos().size();
    EXPECT_TRUE(v.VerificarDatosCancelacion(true));
    EXPECT_TRUE(v.VerificarComprobantesCompletos()) << "another year's voucher is another cancellation";
    EXPECT_EQ(guion->textos().size(), antes);

    const struct {
      const char* cambio;
      bool totales;  // which check refuses
      QString mensaje;
    } casos[] = {
        {"UPDATE owner_nalvo.comprobantes SET importe=1275400.01 WHERE ejercicio=2026 AND nro_cance=99999999", true,
         mensaje(437)},
        {"UPDATE owner_nalvo.comprobantes SET origen_nro=NULL WHERE ejercicio=2026 AND nro_cance=99999999", false,
         mensaje(169).replace('@', QStringLiteral("todos los datos de los comprobantes"))},
    };
    for (const auto& c : casos) {
      sql(QStringLiteral("SAVEPOINT caso"));
      sql(QString::fromUtf8(c.cambio));
      v.LevantaDetallesLocal(anio, numero, 0);
      guion->respuestasMensaje = {plataforma::RespAceptar};
      EXPECT_EQ(c.totales ? v.VerificarDatosCancelacion(true) : v.VerificarComprobantesCompletos(), false) << c.cambio;
      EXPECT_EQ(guion->textos().last(), c.mensaje) << c.cambio;
      sql(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
    cancelarEntrada(v);
  });
}

// The vouchers completed in the voucher editor: a cheque moved to another
// account leaves a gap that the cheques after it close, and the deductions
// take the account of the cancellation's last voucher.
TEST_F(Confirmacion, CambioDeCuentaRenumeraYDeduccionesSiguenAlUltimo) {
  tomarAmbas();
  abrir([&](frmCancelOrdenPago& v) {
    tomarOrdenes117(v);
    confirmarAlTitular(v);
    ASSERT_EQ(filas(v.GrillaItems[0]), 3);
    // The voucher in row `fila` paid from `cuenta` by manual cheque.
    auto completar = [&](int fila, const QString& cuenta) {
      v.GrillaItems[0]->selectRow(fila);
      guion->guionesModales.push_back([this, cuenta](QDialog& d) {
        auto& w = static_cast<frmComprOrdenPagoItems&>(d);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
        EXPECT_TRUE(w.cl->IsModificando());
        escribirYEnter(w.Mtb[8], cuenta);
        // The type chosen again when the list already stands on it.
        const int cm = controles::indiceComboPorCodigo(*w.Cbo[12], QStringLiteral("CM"));
        if (w.Cbo[12]->currentIndex() == cm) w.Cbo[12]->setCurrentIndex(cm == 0 ? 1 : 0);
        w.Cbo[12]->setCurrentIndex(cm);
        EXPECT_FALSE(w.Mtb[13]->Text().isEmpty()) << "the next cheque is proposed";
        pulsar(w.boton(BotonEstandar::CmdGrabar));
        EXPECT_FALSE(w.isVisible()) << guion->textos().join('|').toStdString();
        return 0;
      });
      pulsar(v.CmdModificarItem[0]);
    };
    const QString cheques = QStringLiteral(
        "SELECT string_agg(tipo_ben || ' ' || cuenta || ' ' || origen_nro, ', ' ORDER BY nro_orden) FROM "
        "owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=99999999 AND origen_nro IS NOT NULL");
    const QString deduccion =
        QStringLiteral("SELECT coalesce(cuenta, '<null>') FROM owner_nalvo.orden_pago_deduc WHERE ejercicio=2026 AND nro_op=101");
    completar(0, QStringLiteral("111250002"));
    EXPECT_EQ(enLaEntrada(deduccion), QStringLiteral("<null>")) << "the last voucher has no account yet";
    completar(2, QStringLiteral("111250002"));
    EXPECT_EQ(enLaEntrada(cheques), QStringLiteral("E 111250002 51002348, C 111250002 51002349"));
    EXPECT_EQ(enLaEntrada(deduccion), QStringLiteral("111250002"));
    EXPECT_EQ(celda(v.GrillaItems[1], 0, 9).trimmed(), QStringLiteral("111250002"));

    guion->respuestasMensaje = {plataforma::RespSi};  // renumber the manual cheques
    const QString siguiente = enLaEntrada(QStringLiteral(
        "SELECT nro_comprob + 1 FROM owner_nalvo.vis_lup_cuentas WHERE ejercicio=2026 AND cuenta_hijo='111210002'"));
    completar(0, QStringLiteral("111210002"));
    EXPECT_EQ(enLaEntrada(cheques), QStringLiteral("E 111210002 ") + siguiente + QStringLiteral(", C 111250002 51002348"));
    EXPECT_EQ(v.aNrosCheque.value(v.aCuentasCheque.indexOf(QStringLiteral("111250002"))), QStringLiteral("51002348"));
    EXPECT_EQ(enLaEntrada(deduccion), QStringLiteral("111250002")) << "still the last voucher's";
    cancelarEntrada(v);
  });
}

TEST_F(Confirmacion, CuentaDeLaDeduccionSeCambiaEnSuEditor) {
  tomarAmbas();
  abrir([&](frmCancelOrdenPago& v) {
    tomarOrdenes117(v);
    confirmarAlTitular(v);
    v.SSTab1()->setCurrentIndex(1);
    ASSERT_EQ(filas(v.GrillaItems[1]), 1);

    guion->guionesModales.push_back([&](QDialog& d) {
      auto& e = static_cast<frmOrdenPagoDeduc&>(d);
      e.show();
      QApplication::setActiveWindow(&e);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
      EXPECT_EQ(e.Mtb[1]->Text(), QStringLiteral("101"));
      EXPECT_FALSE(e.boton(BotonEstandar::CmdCerrar)->isEnabled());
      EXPECT_FALSE(e.TextfieldsDesc2->Text().isEmpty()) << "the deduction's name";
      // An account that does not exist leaves no name, and cannot be saved.
      guion->respuestasMensaje = {plataforma::RespNo};  // not saved on leaving the last box
      escribirYEnter(e.Mtb[5], QStringLiteral("999999999"));
      EXPECT_EQ(e.TextfieldsDesc5->Text(), QString());
      EXPECT_EQ(guion->textos().last(), mensaje(340));
      guion->respuestasMensaje = {plataforma::RespAceptar};
      pulsar(e.boton(BotonEstandar::CmdGrabar));
      EXPECT_TRUE(e.isVisible());
      EXPECT_EQ(guion->textos().last(), mensaje(169).replace('@', QStringLiteral("una cuenta válida")));
      // A bank account: its name shows and Enter past it saves.
      guion->respuestasMensaje = {plataforma::RespSi};
      escribirYEnter(e.Mtb[5], QStringLiteral("111250002"));
      EXPECT_EQ(e.TextfieldsDesc5->Text().isEmpty(), false);
      EXPECT_FALSE(e.isVisible());
      return 0;
    });
    pulsar(v.CmdModificarItem[1]);
    EXPECT_EQ(enLaEntrada(QStringLiteral("SELECT cuenta FROM owner_nalvo.orden_pago_deduc WHERE ejercicio=2026 AND nro_op=101")),
              QStringLiteral("111250002"));
    EXPECT_EQ(celda(v.GrillaItems[1], 0, 9).trimmed(), QStringLiteral("111250002"));
    cancelarEntrada(v);
  });
  EXPECT_EQ(escalar(QStringLiteral("SELECT cuenta FROM owner_nalvo.orden_pago_deduc WHERE ejercicio=2026 AND nro_op=101")),
            QStringLiteral("211490003"))
      << "undone with the entry";
}

}  // namespace
}  // namespace pruebas
