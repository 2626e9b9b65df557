// Finding and showing stored cancellations of the demo: by number and by
// receipt (REPA) number, an annulled one, the payment state and the notice
// of a number that belongs to another kind of cancellation.

#include "payments/VentanaCancelacion.h"

#include "forms/FyG_NalvoTimer.h"

#include <QList>
#include <QTimer>

namespace pruebas {
namespace {

using Carga = VentanaCancelacion;

// Loads cancellation 1 by its number, moves to 2, then returns to 1 through the receipt box, so
// both lookups must fill the same window with the same data.
TEST_F(Carga, PorNumeroYPorRecibo) {
  // The expected voucher count is read from the database. It must exceed 1, because with a single
  // voucher the two-row check on the order grid would pass even if the orders were repeated once
  // per voucher.
  const QString vouchers = escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=1"));
  ASSERT_GT(vouchers.toInt(), 1) << "the demo's cancellation 1 is paid by several vouchers";
  abrir([&](frmCancelOrdenPago& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Cancelación de Ordenes de Pago"));
    escribirYEnter(v.Mtb[2], QStringLiteral("1"));
    // One row per order, whatever the number of vouchers.
    ASSERT_EQ(filas(v.Grilla()), 2);
    EXPECT_EQ(celda(v.Grilla(), 0, 7), QStringLiteral("1"));
    EXPECT_EQ(celda(v.Grilla(), 1, 7), QStringLiteral("2"));
    EXPECT_EQ(v.Mtb[4]->Text(), QStringLiteral("101"));
    EXPECT_FALSE(v.TextfieldsDesc4->Text().isEmpty());
    EXPECT_EQ(v.Mtb[1]->Text(), QStringLiteral("1"));
    EXPECT_EQ(codigoCombo(v.Cbo[3]), QStringLiteral("N"));
    EXPECT_EQ(codigoCombo(v.Cbo[6]), QStringLiteral("R"));
    EXPECT_EQ(fecha(v.Dtb[12]), QStringLiteral("12/01/2026"));
    // Totals are compared as Decimal values, so the way the box formats the amount does not
    // matter.
    EXPECT_EQ(v.NbxTotal[7]->Value(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("3630000")));
    EXPECT_EQ(v.NbxTotal[10]->Value(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("108900")));
    EXPECT_EQ(filas(v.GrillaItems[0]), vouchers.toInt());
    EXPECT_EQ(filas(v.GrillaItems[1]), 2);
    EXPECT_TRUE(v.txtObservaciones->toPlainText().startsWith(QStringLiteral("Certificados 1 y 2")));
    EXPECT_TRUE(v.boton(BotonEstandar::CmdModificar)->isEnabled());
    EXPECT_TRUE(v.boton(BotonEstandar::CmdImprimir)->isEnabled());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdRegistrar)->isEnabled()) << "already registered";

    // The same cancellation by its receipt number, after another one.
    escribirYEnter(v.Mtb[2], QStringLiteral("2"));
    // Shows that the window really moved to the other cancellation; otherwise the 101 expected
    // after the receipt lookup could be left over from the first load.
    EXPECT_EQ(v.Mtb[4]->Text(), QStringLiteral("102"));
    escribirYEnter(v.Mtb[1], QStringLiteral("1"));
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("1"));
    EXPECT_EQ(filas(v.Grilla()), 2);
    EXPECT_EQ(v.Mtb[4]->Text(), QStringLiteral("101"));
  });
  // Checked after the window's script has run, so a notice raised by any of the three lookups
  // fails the test and is printed.
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// "Modificar" on a cancellation another clerk holds: message 59, and the
// window is as it was before the attempt ("try again in a moment" needs
// nothing typed again). Then, in the modification, No to the question of
// cancelling it, and the inactivity timer ticking: the title keeps naming
// the modification.
TEST_F(Carga, ModificarOcupadaDejaLaVentanaComoEstaba) {
  abrir([&](frmCancelOrdenPago& v) {
    escribirYEnter(v.Mtb[2], QStringLiteral("1"));
    const QString titulo = v.windowTitle();
    auto pulsar = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
    // The order matters: antes is filled in this order and compared by index, and antes.first()
    // has to be CmdModificar.
    const BotonEstandar botones[] = {BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar, BotonEstandar::CmdConsultar,
                                     BotonEstandar::CmdAgregar,   BotonEstandar::CmdImprimir, BotonEstandar::CmdCerrar};
    QList<bool> antes;
    for (BotonEstandar b : botones) antes << v.boton(b)->isEnabled();
    // A click on a disabled button does nothing, so without this the later failure would not point
    // to the real cause.
    ASSERT_TRUE(antes.first());
    plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-2"));
    // The second connection locks the rows of cancellation 1 as another clerk's edit would. Plain
    // reads still pass, but a competing row lock for update conflicts until that transaction ends.
    ASSERT_TRUE(otra.ejecutar(QStringLiteral(
        "SELECT 1 FROM owner_nalvo.orden_pago WHERE ejercicio = 2026 AND nro_cance = 1 FOR NO KEY UPDATE")));
    pulsar(v.boton(BotonEstandar::CmdModificar));
    // The whole list is compared, so loading the cancellation must have raised no message and the
    // refused attempt exactly one.
    EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
    EXPECT_EQ(v.EdicionActual(), 0);
    EXPECT_EQ(v.windowTitle(), titulo);
    for (int i = 0; i < antes.size(); ++i)
      EXPECT_EQ(v.boton(botones[i])->isEnabled(), antes[i]) << v.boton(botones[i])->objectName().toStdString();
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("1"));
    // Ending the transaction releases the row locks; the second attempt below depends on it.
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("ROLLBACK")));

    // Tried again once the other clerk let it go.
    pulsar(v.boton(BotonEstandar::CmdModificar));
    ASSERT_EQ(v.EdicionActual(), 2);
    const QString modificando = v.windowTitle();
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_EQ(guion->textos().last(), mensaje(10));
    ASSERT_EQ(v.EdicionActual(), 2);
    QTimer* timer = v.TimerModif();
    ASSERT_TRUE(timer);
    // MinutosTimerABM is shared beyond this window, so its value is saved and put back right after
    // the one call that needs 3.
    const int minutos = MinutosTimerABM;
    MinutosTimerABM = 3;
    // Called directly instead of waiting for the timer to fire: one call takes the count from 0 to
    // 1.
    FyG_NalvoTimer::ControlTiempoTranscurrido(*timer, v);
    MinutosTimerABM = minutos;
    EXPECT_EQ(FyG_NalvoTimer::Cuenta(*timer), 1);
    EXPECT_EQ(v.windowTitle(), modificando);
    // Yes to the same question leaves the modification, so the script ends with EdicionActual back
    // at 0.
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_EQ(v.EdicionActual(), 0);
  });
}

TEST_F(Carga, AnuladaMuestraSusOrdenesAnteriores) {
  // max gives a single value even with several REPA vouchers, and coalesce turns a missing one
  // into an empty text.
  const QString recibo = escalar(QStringLiteral(
      "SELECT coalesce(max(docu_nro)::text, '') FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=5 "
      "AND docu_tipo='REPA'"));
  abrir([&](frmCancelOrdenPago& v) {
    escribirYEnter(v.Mtb[2], QStringLiteral("5"));
    ASSERT_EQ(filas(v.Grilla()), 1);
    EXPECT_EQ(v.Mtb[1]->Text(), recibo);
    EXPECT_EQ(celda(v.Grilla(), 0, 7), QStringLiteral("6"));
    EXPECT_TRUE(v.CancelacionAnulada());
    EXPECT_EQ(codigoCombo(v.Cbo[3]), QStringLiteral("A"));
    EXPECT_EQ(fecha(v.Dtb[11]), QStringLiteral("28/01/2026"));
    EXPECT_EQ(v.NbxTotal[7]->Value(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("420000")));
    // Of the buttons checked here, an annulled cancellation leaves only printing enabled.
    EXPECT_FALSE(v.boton(BotonEstandar::CmdModificar)->isEnabled());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdBorrar)->isEnabled());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdRegistrar)->isEnabled());
    EXPECT_FALSE(v.boton(BotonEstandar::CmdAnular)->isEnabled());
    EXPECT_TRUE(v.boton(BotonEstandar::CmdImprimir)->isEnabled());
  });
}

TEST_F(Carga, NumeroDeOtroTipoODesconocido) {
  // 8 and 7 exist under other kinds and 999 does not exist, so the notices must tell a wrong kind
  // from an unknown number.
  const struct {
    const char* numero;
    QString aviso;
  } casos[] = {
      {"8", QStringLiteral("El número corresponde a otro tipo de orden: Orden de Devolución.")},
      {"7", QStringLiteral("El número corresponde a otro tipo de orden: Deudas de Ejercicios Anteriores.")},
      {"999", QStringLiteral("La cancelación Nro. 999 no existe para el ejercicio 2026.")},
  };
  abrir([&](frmCancelOrdenPago& v) {
    // The cases share one window, so each number is typed after whatever the previous refusal left
    // behind.
    for (const auto& c : casos) {
      escribirYEnter(v.Mtb[2], QString::fromUtf8(c.numero));
      EXPECT_EQ(filas(v.Grilla()), 0) << c.numero;
      EXPECT_FALSE(v.boton(BotonEstandar::CmdModificar)->isEnabled()) << c.numero;
      // Messages accumulate across the cases, so the newest is compared. With an empty list the
      // index is -1 and value() returns an empty text, which fails the comparison without reading
      // out of range.
      EXPECT_EQ(guion->textos().value(guion->textos().size() - 1), c.aviso) << c.numero;
    }
  });
}

// The same form opened with 113 handles the other kind: number 7, refused in the payment-order
// window, loads here, and number 1 is refused.
TEST_F(Carga, DeudaDeEjerciciosAnteriores) {
  abrir(
      [&](frmCancelOrdenPago& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Cancelación de Deudas de Ejercicios Anteriores"));
        escribirYEnter(v.Mtb[2], QStringLiteral("7"));
        ASSERT_EQ(filas(v.Grilla()), 1);
        EXPECT_EQ(v.Mtb[4]->Text(), QStringLiteral("110"));
        EXPECT_TRUE(v.NbxTotal[9]->Value().esCero());
        EXPECT_EQ(v.NbxTotal[7]->Value(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("780000")));
        // Registered, then the registration annulled: the last row's date.
        EXPECT_EQ(codigoCombo(v.Cbo[6]), QStringLiteral("A"));
        EXPECT_EQ(fecha(v.Dtb[12]), QStringLiteral("09/02/2026"));
        // Here it is the registration that is annulled, not the cancellation, so registering is
        // offered again while annulling is not.
        EXPECT_TRUE(v.boton(BotonEstandar::CmdRegistrar)->isEnabled());
        EXPECT_FALSE(v.boton(BotonEstandar::CmdAnular)->isEnabled());
        // A payment-order number is not a debt of this window.
        escribirYEnter(v.Mtb[2], QStringLiteral("1"));
        EXPECT_EQ(filas(v.Grilla()), 0);
      },
      113);
  // The first message must be the refusal of number 1, which also proves that loading number 7
  // raised none.
  EXPECT_EQ(guion->textos().value(0), QStringLiteral("El número corresponde a otro tipo de orden: Orden de Pago."));
}

}  // namespace
}  // namespace pruebas
