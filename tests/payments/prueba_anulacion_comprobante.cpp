// The annulment of one voucher of a recorded cancellation of the demo and
// the voucher that replaces it, as the cancellation window opens it:
// cancellation 4 of supplier 117 pays garnishment 6 with manual cheque
// 51002342 on account 111250002, assignee 6 and beneficiary 17 by transfer.
// Then a transfer and a transfer-order run of another clerk, one after the
// other and meeting on the voucher's lock.

#include "payments/EntradaCancelacion.h"

#include "controls/ItemCombo.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "startup/InvariantesTesoreria.h"
#include "support/BaseDePruebas.h"
#include "treasury/common/PagadoCancelacion.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/refunds/TareasDevoluciones.h"
#include "treasury/refunds/frmAnulacionDeComprobante.h"

#include <QDate>

namespace pruebas {
namespace {

class AnulacionComprobante : public EntradaCancelacion {
 protected:
  void SetUp() override {
    EntradaCancelacion::SetUp();
    if (IsSkipped()) return;
    TareasDevoluciones::RegistrarVentanas();
  }
  void TearDown() override {
    RegistroVentanas::Olvidar(QStringLiteral("frmAnulacionDeComprobante"));
    Glob_QMB::MaximoEfectivo = plataforma::Decimal();
    EntradaCancelacion::TearDown();
  }

  // A voucher of cancellation 4 by its origin type.
  static long long orden(const QString& origenTipo) {
    return propio(QStringLiteral("SELECT min(nro_orden) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                 "nro_cance=4 AND origen_tipo='") +
                  origenTipo + '\'')
        .toLongLong();
  }
  // A value as the clerk's own transaction sees it.
  static QString propio(const QString& sql) {
    const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(sql);
    return v.esNulo() ? QStringLiteral("<null>") : v.texto();
  }
  static QString vales() {
    return propio(QStringLiteral("SELECT string_agg(nro_orden || ':' || estado || ':' || origen_tipo || ':' || "
                                 "origen_nro || ':' || importe, ',' ORDER BY nro_orden) FROM owner_nalvo.comprobantes "
                                 "WHERE ejercicio=2026 AND nro_cance=4"));
  }

  // Cancellation 4 (or `cancelacion` of `proveedor`) shown in its window,
  // `usuario` working in the annulment window opened on voucher `nro` as
  // the window opens it, and `despues` once it has returned, in the
  // window's still open transaction.
  void anular(long long nro, const std::function<void(frmCancelOrdenPago&, frmAnulacionDeComprobante&)>& usuario,
              const std::function<void(frmCancelOrdenPago&)>& despues, const std::function<void()>& antes = {},
              long long cancelacion = 4, long long proveedor = 117) {
    abrir([&](frmCancelOrdenPago& v) {
      escribirYEnter(v.Mtb[2], QString::number(cancelacion));
      if (antes) antes();
      std::unique_ptr<QDialog> ventana(RegistroVentanas::Crear(QStringLiteral("frmAnulacionDeComprobante"), &v));
      ASSERT_TRUE(ventana);
      ASSERT_TRUE(ventana->setProperty("EstadoABMOriginal", 2));
      guion->guionesModales.push_back([&](QDialog& d) {
        auto& a = static_cast<frmAnulacionDeComprobante&>(d);
        a.show();
        a.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&a] { return QApplication::activeWindow() == &a; }));
        usuario(v, a);
        return 0;
      });
      // Called by name, as the cancellation windows do.
      ASSERT_TRUE(QMetaObject::invokeMethod(
          ventana.get(), "ProcesaItem", Qt::DirectConnection, Q_ARG(int, 2026), Q_ARG(qlonglong, cancelacion),
          Q_ARG(qlonglong, nro), Q_ARG(bool, true), Q_ARG(QStringList, v.aCuentasCheque),
          Q_ARG(QStringList, v.aNrosCheque), Q_ARG(int, v.iCantCuentasCheque), Q_ARG(QWidget*, &v),
          Q_ARG(qlonglong, proveedor), Q_ARG(qlonglong, cancelacion)));
      despues(v);
    });
  }
  QString ultimoMensaje() { return guion->textos().isEmpty() ? QString() : guion->textos().last(); }
  static void elegir(QComboBox* combo, const QString& codigo) {
    combo->setCurrentIndex(controles::indiceComboPorCodigo(*combo, codigo));
  }
};

TEST_F(AnulacionComprobante, AbreElChequeComoReemplazoYCancelarNoDejaNada) {
  const long long cheque = orden(QStringLiteral("CM"));
  const QString antes = vales();
  anular(cheque, [&](frmCancelOrdenPago&, frmAnulacionDeComprobante& a) {
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Anulación de Comprobantes"));
    EXPECT_EQ(a.CodigoCombo(4), QStringLiteral("E"));
    EXPECT_TRUE(a.Mtb[6]->isVisible());
    EXPECT_FALSE(a.Mtb[5]->isVisible());
    EXPECT_FALSE(a.TextfieldsDesc5->Text().isEmpty());
    EXPECT_EQ(a.Mtb[8]->Text(), QStringLiteral("111250002"));
    EXPECT_FALSE(a.TextfieldsDesc8->Text().isEmpty());
    EXPECT_EQ(a.CodigoCombo(12), QStringLiteral("CM"));
    EXPECT_TRUE(a.EsCheque());
    // A fresh cheque number, which a manual cheque lets the clerk retype.
    EXPECT_GT(a.Mtb[13]->Text().toLongLong(), 51002342);
    EXPECT_TRUE(a.Mtb[13]->isEnabled());
    EXPECT_EQ(a.Nbx17->Value(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("155000")));
    EXPECT_FALSE(a.Nbx17->isEnabled() && a.Nbx17->hasFocus());
    EXPECT_EQ(a.CodigoCombo(14), QStringLiteral("REPA"));
    EXPECT_EQ(a.Mtb[15]->Text(), QStringLiteral("4"));
    EXPECT_EQ(a.Dtb[3]->Value(), QDate::currentDate());
    for (int i : {0, 1, 2}) EXPECT_FALSE(a.Mtb[size_t(i)]->isVisible()) << i;
    EXPECT_FALSE(a.boton(BotonEstandar::CmdCerrar)->isEnabled());
    pulsar(a.boton(BotonEstandar::CmdCancel));
    EXPECT_FALSE(a.isVisible());
  }, [&](frmCancelOrdenPago&) {
    EXPECT_EQ(vales(), antes);
    EXPECT_EQ(propio(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                    "nro_cance=4 AND rechazo_banco_otb='R01'")),
              QStringLiteral("3"));
  }, [] {
    // What the caller did before opening the window stays after "Cancelar".
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral(
        "UPDATE owner_nalvo.comprobantes SET rechazo_banco_otb='R01' WHERE ejercicio=2026 AND nro_cance=4")));
  });
}

TEST_F(AnulacionComprobante, GrabarAnulaElChequeYLoReemplazaConElProximoNumero) {
  const long long cheque = orden(QStringLiteral("CM"));
  const QString asientoAntes = propio(QStringLiteral("SELECT asiento FROM owner_nalvo.comprobantes WHERE nro_orden=") +
                                      QString::number(cheque));
  QString numero;
  anular(cheque, [&](frmCancelOrdenPago&, frmAnulacionDeComprobante& a) {
    numero = a.Mtb[13]->Text();
    pulsar(a.boton(BotonEstandar::CmdGrabar));
    EXPECT_FALSE(a.isVisible()) << guion->textos().join('|').toStdString();
  }, [&](frmCancelOrdenPago& v) {
    // The old voucher annulled, the new one for the same amount and payee
    // with the next cheque number of the account and the receipt it had.
    EXPECT_EQ(propio(QStringLiteral("SELECT estado FROM owner_nalvo.comprobantes WHERE nro_orden=") +
                     QString::number(cheque)),
              QStringLiteral("3"));
    const QString nuevo = propio(QStringLiteral("SELECT max(nro_orden) FROM owner_nalvo.comprobantes WHERE "
                                                "ejercicio=2026 AND nro_cance=4"));
    EXPECT_GT(nuevo.toLongLong(), cheque);
    EXPECT_EQ(propio(QStringLiteral("SELECT concat_ws('|', estado, tipo_ben, cod_emb, cuenta, banco, origen_tipo, "
                                    "origen_nro, importe, docu_tipo, docu_nro, fecha_de_registro::date = current_date) "
                                    "FROM owner_nalvo.comprobantes WHERE nro_orden=") +
                     nuevo),
              QStringLiteral("1|E|6|111250002|285|CM|") + numero + QStringLiteral("|155000.00|REPA|4|t"));
    EXPECT_EQ(numero, QStringLiteral("51002348"));
    // Same paying account: nothing to move in the ledger, the old entry covers it.
    EXPECT_EQ(propio(QStringLiteral("SELECT asiento FROM owner_nalvo.comprobantes WHERE nro_orden=") + nuevo),
              asientoAntes);
    // The cheque number used reaches the cancellation's vectors.
    const int i = v.aCuentasCheque.indexOf(QStringLiteral("111250002"));
    ASSERT_GT(i, 0);
    EXPECT_EQ(v.aNrosCheque.value(i), numero);
    EXPECT_EQ(v.iCantCuentasCheque, i);
  });
}

TEST_F(AnulacionComprobante, UnaTransferenciaAOtraCuentaDejaSuAsiento) {
  // Beneficiary 17's transfer from 111210001 becomes a manual cheque of 111250002.
  const long long transferencia = propio(QStringLiteral("SELECT nro_orden FROM owner_nalvo.comprobantes WHERE "
                                                        "ejercicio=2026 AND nro_cance=4 AND tipo_ben='C'"))
                                      .toLongLong();
  anular(transferencia, [&](frmCancelOrdenPago&, frmAnulacionDeComprobante& a) {
    EXPECT_EQ(a.CodigoCombo(4), QStringLiteral("C"));
    EXPECT_TRUE(a.Mtb[5]->isEnabled());
    escribirYEnter(a.Mtb[8], QStringLiteral("111250002"));
    EXPECT_FALSE(a.TextfieldsDesc8->Text().isEmpty());
    elegir(a.Cbo[12], QStringLiteral("CM"));
    EXPECT_EQ(a.Mtb[13]->Text(), QStringLiteral("51002348"));
    pulsar(a.boton(BotonEstandar::CmdGrabar));
    EXPECT_FALSE(a.isVisible()) << guion->textos().join('|').toStdString();
  }, [&](frmCancelOrdenPago&) {
    const QString nuevo = propio(QStringLiteral("SELECT max(nro_orden) FROM owner_nalvo.comprobantes WHERE "
                                                "ejercicio=2026 AND nro_cance=4"));
    // Debit the old account, credit the new one, for the voucher's amount.
    EXPECT_EQ(propio(QStringLiteral("SELECT string_agg(r.cuenta || ':' || r.importe_debe || ':' || r.importe_haber, ',' "
                                    "ORDER BY r.asiento_reng) FROM owner_nalvo.asientos_reng r JOIN "
                                    "owner_nalvo.comprobantes c ON c.ejercicio = r.ejercicio AND c.asiento = r.asiento "
                                    "WHERE c.nro_orden=") +
                     nuevo),
              QStringLiteral("111210001:800000.00:0.00,111250002:0.00:800000.00"));
  }, [&] {
    // OB 6 is in transfer-order batch 3: the bank's rejection, as the
    // window records it when the clerk types its code.
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral(
        "UPDATE owner_nalvo.comprobantes SET rechazo_banco_otb='R02' WHERE nro_orden=") + QString::number(transferencia)));
  });
}

// The printed automatic cheque CA 20533920 of 111220001 (cancellation 326,
// supplier 114): its replacement is proposed what a new payment from that
// account is, its transfer, never another automatic cheque, which this
// program cannot print and so could neither annul nor register as paid.
// Any paying account typed afterwards proposes what it can carry to the end,
// and an automatic cheque chosen by hand is not saved.
TEST_F(AnulacionComprobante, ElChequeAutomaticoSeReemplazaPorLoQueElProgramaTermina) {
  const long long cheque = propio(QStringLiteral("SELECT nro_orden FROM owner_nalvo.comprobantes WHERE ejercicio=2026 "
                                                 "AND nro_cance=326 AND origen_tipo='CA' AND origen_nro=20533920"))
                               .toLongLong();
  ASSERT_GT(cheque, 0);
  QString numero;
  anular(cheque, [&](frmCancelOrdenPago&, frmAnulacionDeComprobante& a) {
    EXPECT_EQ(a.Mtb[8]->Text(), QStringLiteral("111220001"));
    EXPECT_EQ(a.CodigoCombo(12), QStringLiteral("OB"));
    EXPECT_FALSE(a.EsCheque());
    EXPECT_FALSE(a.Mtb[13]->Text().isEmpty());
    const struct {
      const char* cuenta;
      const char* origen;
    } cuentas[] = {
        {"111250002", "CM"},  // a manual account: its cheque, as before
        {"111220001", "OB"},  // the automatic account again: its transfer
    };
    for (const auto& c : cuentas) {
      SCOPED_TRACE(c.cuenta);
      escribirYEnter(a.Mtb[8], QString::fromLatin1(c.cuenta));
      EXPECT_EQ(a.CodigoCombo(12), QString::fromLatin1(c.origen));
      EXPECT_FALSE(a.Mtb[13]->Text().isEmpty());
    }
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    // The automatic cheque the account lists, chosen by hand: refused on
    // saving, the clerk told why; the transfer then saves.
    numero = a.Mtb[13]->Text();
    elegir(a.Cbo[12], QStringLiteral("CA"));
    ASSERT_EQ(a.CodigoCombo(12), QStringLiteral("CA"));
    pulsar(a.boton(BotonEstandar::CmdGrabar));
    EXPECT_TRUE(a.isVisible());
    EXPECT_TRUE(ultimoMensaje().contains(QStringLiteral("no emite cheques automáticos"))) << ultimoMensaje().toStdString();
    elegir(a.Cbo[12], QStringLiteral("OB"));
    numero = a.Mtb[13]->Text();
    pulsar(a.boton(BotonEstandar::CmdGrabar));
    EXPECT_FALSE(a.isVisible()) << guion->textos().join('|').toStdString();
  }, [&](frmCancelOrdenPago&) {
    EXPECT_EQ(propio(QStringLiteral("SELECT estado FROM owner_nalvo.comprobantes WHERE nro_orden=") +
                     QString::number(cheque)),
              QStringLiteral("3"));
    EXPECT_EQ(propio(QStringLiteral("SELECT concat_ws('|', estado, cuenta, origen_tipo, origen_nro, importe, "
                                    "cod_bce_item) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                    "nro_cance=326 AND nro_orden=(SELECT max(nro_orden) FROM "
                                    "owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=326)")),
              QStringLiteral("1|111220001|OB|") + numero + QStringLiteral("|213450.00|1"));
  }, {}, 326, 114);
}

// Each refusal leaves the window open, with nothing written.
TEST_F(AnulacionComprobante, LasReglasDelReemplazoLoRechazan) {
  struct Caso {
    const char* nombre;
    std::function<void(frmAnulacionDeComprobante&)> preparar;
    QString mensaje;
  };
  const std::vector<Caso> casos = {
      {"sin número de origen", [](frmAnulacionDeComprobante& a) { a.Mtb[13]->setText(QString()); },
       QStringLiteral("el número de origen")},
      {"transferencia sin cuenta activa del embargo",
       [](frmAnulacionDeComprobante& a) {
         ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
             QStringLiteral("UPDATE owner_nalvo.cuentas_embargos SET estado='N' WHERE cod_bce=6")));
         elegir(a.Cbo[12], QStringLiteral("OB"));
       },
       QStringLiteral("cuentas activas para el embargo seleccionado")},
      {"efectivo por caja sobre el máximo", [](frmAnulacionDeComprobante& a) { elegir(a.Cbo[12], QStringLiteral("PEF")); },
       QStringLiteral("un importe menor o igual a 0")},
      // The registration date moved back by the calendar to the year's last open day.
      {"fecha posterior al registro",
       [](frmAnulacionDeComprobante& a) {
         a.Dtb[3]->setValue(QDate::currentDate().addDays(-1));
         a.Dtb[16]->setValue(QDate::currentDate());
       },
       QStringLiteral("una fecha no mayor que la fecha de registro")},
      // The payment registered once the window was open: the save's own
      // check, which the window's early one cannot stand in for.
      {"pagado registrado con la ventana abierta",
       [](frmAnulacionDeComprobante&) {
         ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
             QStringLiteral("CALL owner_nalvo.agr_o_anul_registracion_pagado(2026, 4, 'T', 'P', '%1')")
                 .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))));
       },
       QStringLiteral("La cancelación 4 del ejercicio 2026 tiene el pagado registrado")},
  };
  const long long cheque = orden(QStringLiteral("CM"));
  const QString antes = vales();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    anular(cheque, [&](frmCancelOrdenPago&, frmAnulacionDeComprobante& a) {
      c.preparar(a);
      const qsizetype vistos = guion->textos().size();
      pulsar(a.boton(BotonEstandar::CmdGrabar));
      EXPECT_TRUE(a.isVisible());
      ASSERT_GT(guion->textos().size(), vistos);
      EXPECT_TRUE(guion->textos().last().contains(c.mensaje)) << guion->textos().last().toStdString();
      EXPECT_EQ(vales(), antes);
      pulsar(a.boton(BotonEstandar::CmdCancel));
    }, [](frmCancelOrdenPago&) { FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK")); });
  }
}

TEST_F(AnulacionComprobante, UnComprobanteQueOtroUsuarioTieneNoSeAnula) {
  const long long cheque = orden(QStringLiteral("CM"));
  auto& otra = abrirOtra(QStringLiteral("PC2"));
  ASSERT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.comprobantes WHERE nro_orden=") +
                            QString::number(cheque) + QStringLiteral(" FOR UPDATE")));
  const QString antes = vales();
  anular(cheque, [&](frmCancelOrdenPago&, frmAnulacionDeComprobante& a) {
    pulsar(a.boton(BotonEstandar::CmdGrabar));
    EXPECT_TRUE(a.isVisible());
    EXPECT_TRUE(ultimoMensaje().contains(QStringLiteral("modificado por otro usuario"))) << ultimoMensaje().toStdString();
    EXPECT_EQ(vales(), antes);
    pulsar(a.boton(BotonEstandar::CmdCancel));
  }, [](frmCancelOrdenPago&) {});
  otra.ejecutar(QStringLiteral("ROLLBACK"));
}

// Garnishment 6's cheque replaced by a transfer to its active account while
// another clerk annuls that account in the payees' bank-account window (its
// statements: the garnishment's row taken NOWAIT at "Modificar", the account
// annulled). Saved first, the replacement keeps the row from him until the
// cancellation ends, so his "Modificar" is refused at once. While he holds
// the row, the save waits for him and, once he commits, is refused with the
// window's message for a payee without an active account: the window stays
// open and nothing of the annulment is written.
TEST_F(AnulacionComprobante, ElReemplazoPorTransferenciaYLaAnulacionDeLaCuentaNoSeCruzan) {
  const long long cheque = orden(QStringLiteral("CM"));
  const QString activas = QStringLiteral(
      "SELECT string_agg(cod_bce_item::text, ',' ORDER BY cod_bce_item) FROM owner_nalvo.cuentas_embargos"
      " WHERE cod_bce=6 AND estado='A'");
  const QString items = escalar(activas);
  ASSERT_NE(items, QStringLiteral("<null>"));
  const QString tomarEmbargo =
      QStringLiteral("SELECT cod_emb FROM owner_nalvo.embargos WHERE cod_emb=6 FOR UPDATE NOWAIT");
  auto& otra = abrirOtra(QStringLiteral("PC-PAGADORES"));
  const QString antes = vales();
  for (const bool primeroLaCuenta : {false, true}) {
    SCOPED_TRACE(primeroLaCuenta ? "la cuenta se anula mientras se graba" : "el reemplazo se graba primero");
    anular(cheque, [&](frmCancelOrdenPago&, frmAnulacionDeComprobante& a) {
      elegir(a.Cbo[12], QStringLiteral("OB"));
      ASSERT_EQ(a.CodigoCombo(12), QStringLiteral("OB"));
      guion->registros.clear();
      if (primeroLaCuenta) {
        ASSERT_TRUE(otra.ejecutar(tomarEmbargo)) << otra.ultimoError().mensaje.toStdString();
        ASSERT_TRUE(otra.ejecutar(QStringLiteral(
            "UPDATE owner_nalvo.cuentas_embargos SET estado='N', fecha_anula=current_date WHERE cod_bce=6"
            " AND estado='A'")));
        ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("SET LOCAL lock_timeout = '60s'")));
        EXPECT_TRUE(ConfirmarAlEsperar(otra, ConexionPrincipal->pidServidor(),
                                       [&] { pulsar(a.boton(BotonEstandar::CmdGrabar)); }));
        otra.ejecutar(QStringLiteral("COMMIT"));
        EXPECT_TRUE(a.isVisible());
        EXPECT_TRUE(ultimoMensaje().contains(QStringLiteral("cuentas activas para el embargo seleccionado")))
            << guion->textos().join('|').toStdString();
        EXPECT_EQ(vales(), antes);
        pulsar(a.boton(BotonEstandar::CmdCancel));
      } else {
        pulsar(a.boton(BotonEstandar::CmdGrabar));
        ASSERT_FALSE(a.isVisible()) << guion->textos().join('|').toStdString();
        EXPECT_NE(vales(), antes);
        EXPECT_FALSE(otra.ejecutar(tomarEmbargo)) << "the bank-account window took the garnishment's row";
        otra.ejecutar(QStringLiteral("ROLLBACK"));
      }
    }, [](frmCancelOrdenPago&) { FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK")); });
    EXPECT_EQ(vales(), antes);
  }
  EXPECT_EQ(escalar(activas), QStringLiteral("<null>"));
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.cuentas_embargos SET estado='A', fecha_anula=NULL WHERE cod_bce=6"
                               " AND cod_bce_item IN (") +
                items + ')');
  EXPECT_EQ(escalar(activas), items);
}

// A transfer the bank may be paying is never annulled: cancellation 313 of
// supplier 122 pays OB 313 (voucher 28) from 111260001, in no batch yet.
// Each suite commits a transfer-order run of its own, so each has a
// database of its own.
class AnulacionEnLote : public AnulacionComprobante {
 protected:
  static constexpr long long kVoucher = 28;
  // The run of account 111260001 as the transfer-order window calls it,
  // on `c`; what it answered.
  static QString generarLote(plataforma::Conexion& c) {
    return valorSQL(c, QStringLiteral("CALL owner_nalvo.qmb_generar_otb_v2('2026', '10/03/2026', '11/03/2026',"
                                      " '111260001', '', 'N', 'OB_OB')"));
  }
  static QString estado(long long nro) {
    return escalar(QStringLiteral("SELECT estado || ':' || coalesce(nro_otb::text, '-') || ':' || (SELECT count(*)"
                                  " FROM owner_nalvo.comprobantes o WHERE o.ejercicio = c.ejercicio AND o.nro_cance ="
                                  " c.nro_cance) FROM owner_nalvo.comprobantes c WHERE nro_orden = %1")
                       .arg(nro));
  }
  static void librosComoElMayor() {
    invariantes::comprobarLibrosConElMayor(&AnulacionEnLote::escalar, 2026, 1);
    base->admin().ejecutar(QStringLiteral("ROLLBACK"));
  }
};

// The window asks for the bank's rejection only when it reads a batch (no
// lock); a run another clerk commits right after, before the annulment
// window opens and locks the voucher, is found by the save: refused with
// the batch's message, nothing written, no second payment.
TEST_F(AnulacionEnLote, UnaOrdenDeTransferenciaGeneradaAntesDeGrabarLaRechaza) {
  auto& otra = abrirOtra(QStringLiteral("PC2"));
  anular(kVoucher, [&](frmCancelOrdenPago&, frmAnulacionDeComprobante& a) {
    const qsizetype vistos = guion->textos().size();
    pulsar(a.boton(BotonEstandar::CmdGrabar));
    EXPECT_TRUE(a.isVisible());
    ASSERT_GT(guion->textos().size(), vistos);
    EXPECT_TRUE(ultimoMensaje().contains(QStringLiteral("El comprobante OB 313 está en la orden de transferencia 10")))
        << ultimoMensaje().toStdString();
    pulsar(a.boton(BotonEstandar::CmdCancel));
  }, [](frmCancelOrdenPago&) { FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK")); }, [&] {
    // The window's early check reads no batch and asks nothing.
    ASSERT_TRUE(PagadoCancelacion::RechazoBancarioRegistrado(nullptr, 2026, kVoucher, QStringLiteral("OB"),
                                                             QStringLiteral("313")));
    EXPECT_EQ(generarLote(otra), QStringLiteral("N"));
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("COMMIT")));
  }, 313, 122);
  EXPECT_EQ(estado(kVoucher), QStringLiteral("1:10:1"));
  librosComoElMayor();
}

// The same two sessions meeting on the voucher's lock, each way round: the
// annulment that waits for a run is refused once the run commits; a run
// that waits for an annulment leaves the annulled voucher out.
class AnulacionYLoteALaVez : public AnulacionEnLote {};

TEST_F(AnulacionYLoteALaVez, ElQueEsperaVeLoQueElOtroConfirmo) {
  auto& otra = abrirOtra(QStringLiteral("PC2"));
  ASSERT_TRUE(otra.ejecutar(QStringLiteral("SET lock_timeout = '60s'")));
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("SET lock_timeout = '60s'")));
  const int yo = valorSQL(*ConexionPrincipal, QStringLiteral("SELECT pg_backend_pid()")).toInt();
  const int el = valorSQL(otra, QStringLiteral("SELECT pg_backend_pid()")).toInt();
  const QString anular = QStringLiteral("CALL owner_nalvo.anular_comprobante(2026, %1, %2, '10/03/2026', '10/03/2026')");

  // The run first: the annulment waits, then is refused.
  EXPECT_EQ(generarLote(otra), QStringLiteral("N"));
  bool anulado = true;
  ASSERT_TRUE(pruebas::ConfirmarAlEsperar(otra, yo, [&] {
    anulado = ConexionPrincipal->ejecutar(anular.arg(313).arg(kVoucher));
  }));
  EXPECT_FALSE(anulado);
  EXPECT_TRUE(ConexionPrincipal->ultimoError().mensaje.contains(QStringLiteral("orden de transferencia 10")))
      << ConexionPrincipal->ultimoError().mensaje.toStdString();
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(estado(kVoucher), QStringLiteral("1:10:1"));
  librosComoElMayor();

  // The annulment first (OB 315 of cancellation 315, 111250001): the run
  // waits, and once the annulment commits finds nothing left to send.
  const long long ob315 = escalar(QStringLiteral("SELECT nro_orden FROM owner_nalvo.comprobantes WHERE ejercicio=2026"
                                                 " AND nro_cance=315")).toLongLong();
  ASSERT_TRUE(ConexionPrincipal->ejecutar(anular.arg(315).arg(ob315)))
      << ConexionPrincipal->ultimoError().mensaje.toStdString();
  QString lote;
  ASSERT_TRUE(pruebas::ConfirmarAlEsperar(*ConexionPrincipal, el, [&] {
    lote = valorSQL(otra, QStringLiteral("CALL owner_nalvo.qmb_generar_otb_v2('2026', '10/03/2026', '11/03/2026',"
                                         " '111250001', '', 'N', 'OB_BP')"));
  }));
  EXPECT_TRUE(lote.contains(QStringLiteral("No hay Ordenes Bancarias Pendientes"))) << lote.toStdString();
  otra.ejecutar(QStringLiteral("COMMIT"));
  // (The annulment alone, without the replacement and entry the window
  // adds, is all this step needs.)
  EXPECT_EQ(estado(ob315), QStringLiteral("3:-:1"));
}

// The cancellation's annulment meeting a run on its vouchers: it takes
// them before its checks, so it waits for the run and, once the run
// commits, is refused with the batch's message; nothing of it stands.
class AnulacionDeCancelacionYLote : public AnulacionEnLote {};

TEST_F(AnulacionDeCancelacionYLote, EsperaAlLoteYSeRechaza) {
  auto& otra = abrirOtra(QStringLiteral("PC2"));
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("SET lock_timeout = '60s'")));
  const int yo = valorSQL(*ConexionPrincipal, QStringLiteral("SELECT pg_backend_pid()")).toInt();
  EXPECT_EQ(generarLote(otra), QStringLiteral("N"));
  bool anulada = true;
  ASSERT_TRUE(pruebas::ConfirmarAlEsperar(otra, yo, [&] {
    anulada = ConexionPrincipal->ejecutar(
        QStringLiteral("CALL owner_nalvo.anula_cancelacion_op('10/03/2026', 2026, 122, 313, 'P')"));
  }));
  EXPECT_FALSE(anulada);
  EXPECT_TRUE(ConexionPrincipal->ultimoError().mensaje.contains(QStringLiteral("orden de transferencia 10")))
      << ConexionPrincipal->ultimoError().mensaje.toStdString();
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(estado(kVoucher), QStringLiteral("1:10:1"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos_anulaciones WHERE ejercicio = 2026"
                                   " AND nro_cance = 313")),
            QStringLiteral("0"));
}

}  // namespace
}  // namespace pruebas
