// The payment voucher editor inside a cancellation being entered: a voucher
// viewed, modified (the amount no longer paid becomes a remainder voucher)
// and added (its cheque number follows the account's counter).

#include "payments/VentanaComprobante.h"

namespace pruebas {
namespace {

using Comprobante = VentanaComprobante;

// Takes a stored voucher from the database and opens it for viewing. The editor must show its data
// with the fields disabled and the Save, Cancel and Query buttons hidden, which leaves Close as
// the way out.
TEST_F(Comprobante, VerUnComprobanteGuardado) {
  // In SQL, joining a NULL with || makes the whole text NULL, so the filter on cuenta keeps the
  // row readable. The filter on origen_nro picks a voucher whose number box can be expected to
  // have text. The ORDER BY makes the choice repeatable.
  const QString fila = escalar(QStringLiteral(
      "SELECT nro_cance || '|' || nro_orden || '|' || cuenta FROM owner_nalvo.comprobantes WHERE ejercicio=2026 "
      "AND cuenta IS NOT NULL AND origen_nro IS NOT NULL ORDER BY nro_orden LIMIT 1"));
  const QStringList partes = fila.split('|');
  // With no matching row the empty text splits into a single part. Stopping here keeps partes[1]
  // and partes[2] from being read out of range.
  ASSERT_EQ(partes.size(), 3) << fila.toStdString();
  abrir([&](frmCancelOrdenPago& v) {
    frmComprOrdenPagoItems e(&v);
    Apertura a;
    a.cancelacion = partes[0].toLongLong();
    a.orden = partes[1].toLongLong();
    a.editable = false;
    // The checks live in a callback. If the editor never ran it, they would be skipped in silence
    // and the test would pass, so the flag is checked afterwards.
    bool visto = false;
    editar(v, e, a, [&](frmComprOrdenPagoItems& w) {
      visto = true;
      EXPECT_EQ(w.windowTitle(), QStringLiteral("Detalle de Comprobantes"));
      EXPECT_EQ(w.Mtb[8]->Text(), partes[2]);
      EXPECT_FALSE(w.TextfieldsDesc8->Text().isEmpty());
      EXPECT_FALSE(w.Mtb[13]->Text().isEmpty());
      EXPECT_FALSE(w.RecDatos->isEnabled());
      EXPECT_FALSE(w.boton(BotonEstandar::CmdGrabar)->isVisible());
      EXPECT_FALSE(w.boton(BotonEstandar::CmdCancel)->isVisible());
      EXPECT_FALSE(w.boton(BotonEstandar::CmdConsultar)->isVisible());
      EXPECT_TRUE(w.boton(BotonEstandar::CmdCerrar)->isEnabled());
      pulsar(w.boton(BotonEstandar::CmdCerrar));
      EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(visto);
  });
}

// Inserts a voucher of 1000, opens it for modification, tries 1200 and then 600 in the same
// window, and reads back both the changed row and the one created for the difference.
TEST_F(Comprobante, ModificarConComprobanteDeResto) {
  enCancelacion(108, [&](frmCancelOrdenPago& v) {
    // The number returned does two jobs: it tells the editor which voucher to open, and later it
    // separates the edited row (nro_orden equal) from the remainder (nro_orden different).
    const long long orden = comprobante(
        QStringLiteral("tipo_ben,cod_ben,fecha_de_registro,fecha,cuenta,banco,sucursal,cuenta_ban,origen_tipo,origen_nro,"
                       "importe,estado"),
        QStringLiteral("'C',8,current_date,current_date,'111250002','285','0310','2521428/6','CM',51002348,1000,1"));
    ASSERT_GT(orden, 0);
    frmComprOrdenPagoItems e(&v);
    Apertura a;
    // State 2 opens the editor to modify, as IsModificando confirms below; the tests that add a
    // voucher use state 1.
    a.estado = 2;
    a.orden = orden;
    a.proveedor = 108;
    a.cuenta = QStringLiteral("111250002");
    // Must match the origen_nro inserted above, since it stands for the cheque number the voucher
    // had before the edit.
    a.origenAnterior = 51002348;
    editar(v, e, a, [&](frmComprOrdenPagoItems& w) {
      EXPECT_EQ(w.CodigoCombo(12), QStringLiteral("CM"));
      EXPECT_EQ(w.Mtb[13]->Text(), QStringLiteral("51002348"));
      EXPECT_EQ(w.TextfieldsDesc5->Text(), QStringLiteral("Transportes Rápido Sur S.A."));
      EXPECT_TRUE(w.cl->IsModificando());
      // Raising it is refused for a supplier that is not internal.
      w.Nbx17->setValue(plataforma::Decimal(1200));
      // The refused save must leave the window open and usable, because the next attempt types 600
      // over the 1200 without opening it again.
      grabar(w);
      EXPECT_TRUE(w.isVisible());
      EXPECT_TRUE(ultimoMensaje().contains(QStringLiteral("un importe menor que el original"))) << ultimoMensaje().toStdString();
      w.Nbx17->setValue(plataforma::Decimal(600));
      grabar(w);
      EXPECT_FALSE(w.isVisible()) << guion->textos().join('|').toStdString();
    });
    // These values are read after the window has closed, so the editor object has to outlive it
    // and keep the last selection.
    EXPECT_EQ(e.OrigenTipoSeleccionado, QStringLiteral("CM"));
    EXPECT_EQ(e.CuentaInterna.toString(), QStringLiteral("111250002"));
    const QString anio = QStringLiteral(" FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=99999999");
    EXPECT_EQ(propio(QStringLiteral("SELECT importe") + anio + QStringLiteral(" AND nro_orden=") + QString::number(orden)),
              QStringLiteral("600.00"));
    // The 400 no longer paid: same payee and dates, nothing of the account.
    EXPECT_EQ(propio(QStringLiteral("SELECT tipo_ben || cod_ben || '|' || importe || '|' || estado || '|' || "
                                    "(fecha_de_registro = current_date AND fecha = current_date) || '|' || "
                                    "coalesce(cuenta, '-') || coalesce(origen_tipo, '-')") +
                     anio + QStringLiteral(" AND nro_orden<>") + QString::number(orden)),
              QStringLiteral("C8|400.00|1|true|--"));
  });
}

// Adds two vouchers, each through a new editor, within one cancellation. The second number must
// follow the first, 51002348 and then 51002349, so the numbering cannot depend on anything held by
// a single editor.
TEST_F(Comprobante, AgregarSigueElContadorDeLaCuenta) {
  resguardo(true);
  enCancelacion(900, [&](frmCancelOrdenPago& v) {
    auto agregar = [&](const QString& importe) {
      frmComprOrdenPagoItems e(&v);
      Apertura a;
      a.estado = 1;
      a.proveedor = 900;
      // Entry 1 is the first one used in these lists, so a size of 1 or less means no cheque
      // account yet and a null value is passed. A later call passes the last account used.
      a.cuenta = v.aCuentasCheque.size() > 1 ? QVariant(v.aCuentasCheque.last()) : QVariant();
      QString numero;
      editar(v, e, a, [&](frmComprOrdenPagoItems& w) {
        EXPECT_TRUE(w.cl->IsAgregando());
        // Payee, account and origin are entered in this order: the account brings its bank and
        // account number, and choosing CM afterwards brings the cheque number.
        escribirYEnter(w.Mtb[5], QStringLiteral("50"));
        EXPECT_EQ(w.TextfieldsDesc5->Text(), QStringLiteral("Municipalidad de Villa Serena - Sueldos"));
        escribirYEnter(w.Mtb[8], QStringLiteral("111250002"));
        EXPECT_EQ(w.Ctb[9]->Text(), QStringLiteral("285"));
        EXPECT_EQ(w.Mtb[11]->Text(), QStringLiteral("2521428/6"));
        elegirOrigen(w, QStringLiteral("CM"));
        // The proposed number is copied before saving, so it can be compared with the one the
        // editor reports once closed.
        numero = w.Mtb[13]->Text();
        w.Nbx17->setValue(*plataforma::Decimal::desdeTexto(importe));
        grabar(w);
        EXPECT_FALSE(w.isVisible()) << guion->textos().join('|').toStdString();
      });
      EXPECT_EQ(e.OrigenNroSeleccionado, numero);
      EXPECT_GT(e.iDocuNro, 0);
      return numero;
    };
    // The account's last cheque is 51002347: the next ones follow it.
    EXPECT_EQ(agregar(QStringLiteral("2500.50")), QStringLiteral("51002348"));
    // This counts accounts, not cheques. Entry 1 of the number list holds the last cheque given
    // for that account.
    EXPECT_EQ(v.iCantCuentasCheque, 1);
    EXPECT_EQ(v.aNrosCheque.value(1), QStringLiteral("51002348"));
    EXPECT_EQ(agregar(QStringLiteral("100")), QStringLiteral("51002349"));
    // Sorting by origen_nro fixes the order of the joined text. Each item reads type and number,
    // amount, payee: CM51002348:2500.50:50 is the first voucher.
    EXPECT_EQ(propio(QStringLiteral("SELECT string_agg(origen_tipo || origen_nro || ':' || importe || ':' || cod_ben, ',' "
                                    "ORDER BY origen_nro) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                    "nro_cance=99999999")),
              QStringLiteral("CM51002348:2500.50:50,CM51002349:100.00:50"));
  });
  // The backup, committed apart, holds both vouchers and the account's last cheque.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(usuario || ':' || origen_nro, ',' ORDER BY origen_nro) FROM "
                                   "owner_nalvo.tmp_qmb_comprobantes")),
            QStringLiteral("1:51002348,1:51002349"));
  // The counter kept for the account is the number of the second voucher, not the first.
  EXPECT_EQ(escalar(QStringLiteral("SELECT cuenta || ':' || nro_comprob FROM owner_nalvo.tmp_qmb_nros_comprob")),
            QStringLiteral("111250002:51002349"));
}

// A new voucher proposes what this program can carry to the end from the
// account typed: a manual account its cheque, the automatic-cheque account
// 111220001 its transfer (an automatic cheque is never printed here, so it
// could be neither annulled nor registered as paid), though it lists it.
TEST_F(Comprobante, CadaCuentaProponeLoQueElProgramaTermina) {
  enCancelacion(900, [&](frmCancelOrdenPago& v) {
    frmComprOrdenPagoItems e(&v);
    Apertura a;
    a.estado = 1;
    a.proveedor = 900;
    editar(v, e, a, [&](frmComprOrdenPagoItems& w) {
      escribirYEnter(w.Mtb[5], QStringLiteral("50"));
      const struct {
        const char* cuenta;
        const char* propuesto;
      } casos[] = {{"111250002", "CM"}, {"111220001", "OB"}, {"111210001", "CM"}};
      // One window goes through all the accounts, so each proposal has to replace the one before:
      // CM, then OB, then CM again.
      for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta);
        escribirYEnter(w.Mtb[8], QString::fromLatin1(c.cuenta));
        EXPECT_EQ(w.CodigoCombo(12), QString::fromLatin1(c.propuesto));
        EXPECT_FALSE(w.Mtb[13]->Text().isEmpty());
      }
      // The loop ended on 111210001, so the automatic-cheque account is typed again to get its own
      // list of origin types.
      escribirYEnter(w.Mtb[8], QStringLiteral("111220001"));
      EXPECT_GE(controles::indiceComboPorCodigo(*w.Cbo[12], QStringLiteral("CA")), 0);
      EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
      // Chosen by hand, it is not saved, and the clerk is told why.
      w.Cbo[12]->setCurrentIndex(controles::indiceComboPorCodigo(*w.Cbo[12], QStringLiteral("CA")));
      // Stops unless CA is really selected; otherwise the refusal checked below could come from
      // some other origin type.
      ASSERT_EQ(w.CodigoCombo(12), QStringLiteral("CA"));
      w.Nbx17->setValue(plataforma::Decimal(100));
      pulsar(w.boton(BotonEstandar::CmdGrabar));
      EXPECT_TRUE(w.isVisible());
      ASSERT_FALSE(guion->textos().isEmpty());
      EXPECT_TRUE(guion->textos().last().contains(QStringLiteral("no emite cheques automáticos")))
          << guion->textos().join('|').toStdString();
      // The Yes is set before the click because the question is answered while the click is still
      // being handled.
      guion->respuestasMensaje = {plataforma::RespSi};
      pulsar(w.boton(BotonEstandar::CmdCancel));
    });
  });
}

// Reaches the editor through the buttons of the cancellation's own list, where the other tests
// open it directly.
TEST_F(Comprobante, DesdeLasLineasDeLaCancelacion) {
  enCancelacion(108, [&](frmCancelOrdenPago& v) {
    ASSERT_GT(comprobante(QStringLiteral("tipo_ben,cod_ben,fecha_de_registro,fecha,cuenta,banco,sucursal,cuenta_ban,"
                                         "origen_tipo,origen_nro,importe,estado"),
                          QStringLiteral("'C',8,current_date,current_date,'111250002','285','0310','2521428/6','CM',"
                                         "51002348,1000,1")),
              0);
    QString anio = QStringLiteral("2026");
    QString numero = QString::number(kProvisoria);
    {
      // The supplier the clerk entered.
      QSignalBlocker silencio(v.Mtb[4]);
      // Signals are blocked for this assignment only, so the box gets its text without setting off
      // the handlers connected to its signals.
      v.Mtb[4]->setText(QStringLiteral("108"));
    }
    // The lines are loaded before the buttons are refreshed, so that Modify and Detail are enabled
    // for a list that already has its voucher.
    v.LevantaDetallesLocal(anio, numero, 0);
    v.HabilitarBotonesItems();
    ASSERT_EQ(filas(v.GrillaItems[0]), 1);
    // "Modificar": the editor opens on the line's voucher.
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& w = static_cast<frmComprOrdenPagoItems&>(d);
      w.show();
      EXPECT_TRUE(w.cl->IsModificando());
      EXPECT_EQ(w.Mtb[13]->Text(), QStringLiteral("51002348"));
      // 750 of the 1000 leaves 250 unpaid, which accounts for the second line counted in the list
      // afterwards.
      w.Nbx17->setValue(plataforma::Decimal(750));
      grabar(w);
      EXPECT_FALSE(w.isVisible()) << guion->textos().join('|').toStdString();
      return 0;
    });
    ASSERT_TRUE(v.CmdModificarItem[0]->isEnabled());
    pulsar(v.CmdModificarItem[0]);
    // The list shows the voucher and the remainder it left.
    EXPECT_EQ(filas(v.GrillaItems[0]), 2);
    // "Detalle": the same voucher, only shown.
    bool visto = false;
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& w = static_cast<frmComprOrdenPagoItems&>(d);
      w.show();
      visto = true;
      EXPECT_FALSE(w.RecDatos->isEnabled());
      EXPECT_FALSE(w.boton(BotonEstandar::CmdGrabar)->isVisible());
      pulsar(w.boton(BotonEstandar::CmdCerrar));
      return 0;
    });
    ASSERT_TRUE(v.CmdDetalleItem0->isEnabled());
    pulsar(v.CmdDetalleItem0);
    // Proves that the Detail button opened the dialog, since the checks in its script run only
    // then.
    EXPECT_TRUE(visto);
  });
}

}  // namespace
}  // namespace pruebas
