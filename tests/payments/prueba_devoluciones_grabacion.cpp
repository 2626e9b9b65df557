// The end of a devolution payment as a clerk works it on the demo: supplier
// 131's order 2 confirmed, its voucher completed and saved with the next
// numbers, its entry, its registered payment and its receipt (read back
// from the PDF); a save that fails in the database rolled back to its
// savepoint; the annulment of demo payment 8 refused for its date and then
// done; an unprinted automatic cheque of payment 9 blocking it; two clerks
// saving at the same time.

#include "payments/VentanaDevolucion.h"

#include "income/EntradaDin.h"
#include "treasury/income/TareasIngresos.h"

#include "controls/DateTimeBox.h"
#include "controls/numberBox.h"
#include "treasury/listings/frmFiltroEgresosCancelaciones.h"

#include <QApplication>
#include <QCheckBox>

namespace pruebas {
namespace {

// Each test commits: each gets a database of its own (one per suite).
class DevolucionGrabada : public VentanaDevolucion {};
// With the internal-debt income document's window.
class DevolucionConDin : public VentanaDevolucion {
 protected:
  void SetUp() override {
    VentanaDevolucion::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so it has to be tested
    // here or the income windows would be registered for a test that will not run.
    if (IsSkipped()) return;
    TareasIngresos::RegistrarVentanas();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a skipped SetUp, so these names may be forgotten without
    // having been registered. They go before the base teardown, the reverse of the order in SetUp.
    for (const char* v : {"frmDINCancelacionesClearing", "FrmIngresosRecaudacionItems", "frmIngresosRecClrItems"})
      RegistroVentanas::Olvidar(QString::fromLatin1(v));
    VentanaDevolucion::TearDown();
  }
};
class DevolucionRollback : public VentanaDevolucion {};
class DevolucionAnulada : public VentanaDevolucion {};
class DevolucionConChequeSinImprimir : public VentanaDevolucion {};
class DevolucionConcurrente : public VentanaDevolucion {};

// The next modal window is the date dialog: `fecha` accepted.
void fechaDeAnulacion(plataforma::InteraccionGuionada& guion, const QDate& fecha) {
  // The script runs later, when the dialog opens, so `fecha` is captured by value. Queue it right
  // before the click that asks for the date: the cast below takes whatever dialog comes next to be
  // the date one.
  guion.guionesModales.push_back([fecha](QDialog& d) {
    auto& f = static_cast<frmFechaDeRegistro&>(d);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Fecha de anulación de la cancelación"));
    f.show();
    f.Dtb->setValue(fecha);
    f.CmdAceptar->click();
    // Equals QDialog::Accepted.
    return 1;
  });
}

// The window's own state is checked first, inside the script; the tables, counters and receipt are
// read after the window has closed, so they show what the save left behind and not what the entry
// had pending.
TEST_F(DevolucionGrabada, NuevaSeGrabaConSusNumerosAsientoPagadoYRecibo) {
  QString recibo;
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    nuevaConfirmada131(v, 51002348, QStringLiteral("Devolución a D'Angelo"));
    // A failed ASSERT returns from this lambda alone; the checks after abrirDevol still run and
    // will fail too, so read the first failure.
    ASSERT_TRUE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
    // Empties the message log, so that value(0) below is the first message of the save and not one
    // left by the confirmation.
    guion->registros.clear();
    // Has to be queued before the save, which opens the receipt preview. The text goes to a string
    // declared outside the lambda, because it is examined once the window is gone.
    vistaATexto(&recibo);
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    // The counter held 10, the next free number; the save takes it for both the payment and its
    // receipt and leaves 11 in each counter, as checked below.
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("Se grabó la cancelación Nro. 10."))
        << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(v.Modo(), 0);
    EXPECT_EQ(v.Mtb2->Text(), QStringLiteral("10"));
    EXPECT_EQ(v.Mtb1->Text(), QStringLiteral("10"));
    EXPECT_TRUE(v.lblPagado->text().startsWith(QStringLiteral("Registrado"))) << v.lblPagado->text().toStdString();
    EXPECT_TRUE(v.boton(BotonEstandar::CmdAnular)->isEnabled());
  });
  // State and payment number are joined into one value: "C" and 10 give "C10". A NULL number would
  // make the whole concatenation NULL, so an order closed without its payment fails too.
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado_devol || nro_cance FROM owner_nalvo.orden_devol WHERE ejercicio=2026 "
                                   "AND nro_devol=2")),
            QStringLiteral("C10"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT tipo_cance || ' ' || observaciones FROM owner_nalvo.egresos WHERE "
                                   "ejercicio=2026 AND nro_cance=10")),
            QStringLiteral("D Devolución a D'Angelo"));
  // Reads as origin CM 51002348, document number 10, amount 12300.00 and an accounting entry
  // present. string_agg would add a comma for a second row, so the exact text also proves that
  // there is a single voucher.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(origen_tipo || origen_nro || ':' || docu_nro || ':' || importe || ':' "
                                   "|| (asiento IS NOT NULL), ',') FROM owner_nalvo.comprobantes WHERE ejercicio=2026 "
                                   "AND nro_cance=10")),
            QStringLiteral("CM51002348:10:12300.00:true"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE nro_cance=99999999")),
            QStringLiteral("0"));
  // A plain "P" means one registration row; registering the payment twice would give "P,P".
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(estado, ',') FROM owner_nalvo.egresos_pagado WHERE ejercicio=2026 "
                                   "AND nro_cance=10")),
            QStringLiteral("P"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_cancelaciones")), QStringLiteral("0"));
  // The counters hold the next number to give, hence 11 after payment 10. The doubled backslash is
  // C++ escaping for a single one in the key.
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("11"));
  EXPECT_EQ(dominio("REPA\\2026"), QStringLiteral("11"));
  // Unlike the counters, the account keeps the last cheque number used, so it equals the voucher's
  // number and not the one after it.
  EXPECT_EQ(escalar(QStringLiteral("SELECT nro_comprob FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND "
                                   "cuenta='111250002'")),
            QStringLiteral("51002348"));

  const QString r = simple(recibo);
  EXPECT_TRUE(r.contains(QStringLiteral("En concepto del pago de la Orden de Devolución de Recursos N° 2 del Ejercicio "
                                        "2026, del Proveedor Patricia Noemí Álvarez (131)")))
      << r.toStdString();
  // The receipt uses the local format, with a point for thousands and a comma for decimals, while
  // the database gives the same amount as 12300.00.
  EXPECT_TRUE(r.contains(QStringLiteral("$ 12.300,00"))) << r.toStdString();
  // The expected amount in words goes through the same simple() as the receipt text, so the two
  // are compared in the same form.
  EXPECT_TRUE(r.contains(simple(enLetras(QStringLiteral("12300.00"))))) << r.toStdString();
}

// Internal debt withheld at the confirmation: the voucher list's "DIN de
// Deuda Interna" opens the income document with the debt, the clerk enters
// and saves it, and the payment's save commits it with the payment, its
// internal-debt voucher carrying the document's number.
TEST_F(DevolucionConDin, ElDinDeLaDeudaInternaSeGrabaConElPago) {
  // Read before the window opens, because saving the income document moves the counter on. It
  // holds the next number, so this is the one the document must receive; the last check expects it
  // plus one.
  const QString din = dominio("QMB\\DIN\\2026");
  QString recibo;
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    // Withholding 2300 from the order's 12300 splits the payment into two vouchers, 2300 for the
    // debt and 10000 for the beneficiary.
    nuevaConDeudaInterna131(v, QStringLiteral("2300"));
    completarComprobantes(v, QStringLiteral("111250002"), 51002348);
    ASSERT_TRUE(v.cmdDIN0->isEnabled());
    guion->registros.clear();
    // Queued before cmdDIN0 is pressed, since that click opens the document. The captures by
    // reference hold because the script runs during the click, while this scope is still alive.
    guion->guionesModales.push_back(DialogoGuionado<frmDINCancelacionesClearing>(
        [&](frmDINCancelacionesClearing& d) {
          EXPECT_TRUE(d.cl->IsAgregando());
          // The document opens with the withheld amount already loaded. The resource line and the
          // clearing line entered below each carry that same 2300, the sums later read from their
          // tables.
          EXPECT_EQ(d.Nbx18->Value(), plataforma::Decimal(2300));
          entrada_din::cabecera(d);
          entrada_din::agregarRecurso(*guion, d, QStringLiteral("2300"));
          entrada_din::agregarClearing(*guion, d, QStringLiteral("2300"));
          pulsar(d.boton(BotonEstandar::CmdGrabar));
          // The document hides itself once it is saved. If it stays open, the logged messages
          // printed here tell why it was refused.
          EXPECT_FALSE(d.isVisible()) << guion->textos().join(u'|').toStdString();
        },
        AlTerminar::Cerrar));
    pulsar(v.cmdDIN0);
    // The payment window already shows the document's number, although the payment itself is not
    // saved yet.
    EXPECT_EQ(v.lblDin->text(), din);
    guion->registros.clear();
    vistaATexto(&recibo);
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("Se grabó la cancelación Nro. 10."))
        << guion->textos().join(u'|').toStdString();
  });
  // Without coalesce the voucher that has no document would give a NULL text, and string_agg would
  // drop it silently. The "-" keeps it in the list and proves that the number went to the debt
  // voucher alone.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(tipo_ben || ' ' || importe || ' ' || coalesce(din::text, '-'), "
                                   "', ' ORDER BY nro_orden) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                   "nro_cance=10")),
            QStringLiteral("D 2300.00 ") + din + QStringLiteral(", C 10000.00 -"));
  // Committed with the payment: the document, its lines and its number.
  const QString clave = QStringLiteral(" WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=") + din;
  EXPECT_EQ(escalar(QStringLiteral("SELECT tipo_de_ingreso FROM owner_nalvo.ingresos") + clave), QStringLiteral("D"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) || '|' || sum(importe) FROM owner_nalvo.recursos_percibidos") + clave),
            QStringLiteral("1|2300.00"));
  // Clearing rows point to the income row by its nro_orden and not by the document number, so the
  // join is needed to reach them from `din`.
  EXPECT_EQ(escalar(QStringLiteral("SELECT sum(c.importe) FROM owner_nalvo.qmb_clering_comp c JOIN owner_nalvo.ingresos i "
                                   "ON i.ejercicio=c.ejercicio AND i.nro_orden=c.docu_nro_ing WHERE i.ejercicio=2026 AND "
                                   "i.docu_tipo='DIN' AND i.docu_nro=") + din),
            QStringLiteral("2300.00"));
  EXPECT_EQ(dominio("QMB\\DIN\\2026"), QString::number(din.toLongLong() + 1));
}

// Two clerks save devolution payments at the same time: while another
// workstation holds the cheque lock the save refuses at once, numbering
// nothing; the second clerk's payment takes 10, the first one's 11, and each
// receipt shows its own payment.
TEST_F(DevolucionConcurrente, DosCajerosTomanNumerosDistintosYSeguidosYCadaReciboEsElSuyo) {
  // Supplier 130 has no payable order in the demo, and the second clerk cannot use 131, whose
  // order the first one holds locked. State N with a NULL payment number makes order 3 payable.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.orden_devol (ejercicio, nro_devol, fech_devol, importe_total, tipo_doc, nro_doc, "
      "nro_cance, cod_prov, estado_devol, confirmado, jurisdiccion, codigo_ue) VALUES (2026, 3, '2026-02-20', 7800.00, "
      "'RES', '99/2026', NULL, 130, 'N', 'S', '1110103000', '01')"));
  QString reciboPrimero, reciboSegundo;
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    nuevaConfirmada131(v, 51002348);
    auto& otra = abrirOtra(QStringLiteral("PC2"));
    // The row stays locked for as long as this session's transaction is open, that is, until the
    // ROLLBACK further down.
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.semaforo WHERE codigo='QMB_CHEQUES' FOR UPDATE")));
    guion->registros.clear();
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_TRUE(guion->textos().contains(mensaje(59))) << guion->textos().join(u'|').toStdString();
    // The refused entry stays in mode 1 with its data and its save button, which is what lets the
    // same window save again later in the test.
    EXPECT_EQ(v.Modo(), 1);
    EXPECT_TRUE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
    // The lock must be released before the second clerk saves, or that save would meet the same
    // refusal.
    otra.ejecutar(QStringLiteral("ROLLBACK"));

    comoOtroUsuario([&] {
      abrirDevol([&](FrmCancelOrdenDevol& w) {
        // Must be queued before the supplier is entered, as entering it opens the list of orders.
        seleccionDevol([](FrmSeleccionOrdenDevol& s) { EXPECT_TRUE(s.TomarOrden()); });
        nuevaConProveedor(w, QStringLiteral("130"));
        ASSERT_EQ(w.CantidadOrdenes(), 1);
        elegir(QStringLiteral("30"));
        pulsar(w.cmdConfirmarOrdenPago);
        ASSERT_EQ(w.CantidadComprobantes(), 1);
        // A cheque number different from the first clerk's, so that the final query can tell which
        // voucher belongs to which payment.
        completarComprobantes(w, QStringLiteral("111250002"), 51002349);
        vistaATexto(&reciboSegundo);
        pulsar(w.boton(BotonEstandar::CmdGrabar));
        // This clerk gets 10 although the first one's entry was opened and confirmed earlier: the
        // numbers are taken at the save, in the order in which the saves succeed.
        EXPECT_EQ(w.Mtb2->Text(), QStringLiteral("10")) << guion->textos().join(u'|').toStdString();
      }, 199, true);
    });
    // Queued now, once the second clerk's preview has been consumed, so that each receipt ends in
    // its own string.
    vistaATexto(&reciboPrimero);
    guion->registros.clear();
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(v.Mtb2->Text(), QStringLiteral("11")) << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(v.Mtb1->Text(), QStringLiteral("11"));
  });
  // Each item reads payment, supplier, document number, cheque. The range leaves out the demo's
  // payments 8, 9 and 324 as well as the provisional 99999999.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(e.nro_cance || ':' || e.cod_prov || ':' || c.docu_nro || ':' || "
                                   "c.origen_nro, ',' ORDER BY e.nro_cance) FROM owner_nalvo.egresos e JOIN "
                                   "owner_nalvo.comprobantes c ON c.ejercicio=e.ejercicio AND c.nro_cance=e.nro_cance "
                                   "WHERE e.ejercicio=2026 AND e.nro_cance BETWEEN 10 AND 299")),
            QStringLiteral("10:130:10:51002349,11:131:11:51002348"));
  // Two saves move the counter from 10 to 12; the attempt refused by the lock used up no number.
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("12"));
  EXPECT_EQ(dominio("REPA\\2026"), QStringLiteral("12"));
  const QString primero = simple(reciboPrimero), segundo = simple(reciboSegundo);
  EXPECT_TRUE(segundo.contains(QStringLiteral("Orden de Devolución de Recursos N° 3 del Ejercicio 2026, del Proveedor "
                                              "Miguel Ángel Sosa (130)")))
      << segundo.toStdString();
  EXPECT_TRUE(segundo.contains(QStringLiteral("$ 7.800,00"))) << segundo.toStdString();
  EXPECT_TRUE(primero.contains(QStringLiteral("Orden de Devolución de Recursos N° 2 del Ejercicio 2026, del Proveedor "
                                              "Patricia Noemí Álvarez (131)")))
      << primero.toStdString();
  EXPECT_TRUE(primero.contains(QStringLiteral("$ 12.300,00"))) << primero.toStdString();
  // The first clerk printed last, so a receipt that picked up the other session's payment would
  // show supplier 130 here.
  EXPECT_FALSE(primero.contains(QStringLiteral("(130)"))) << primero.toStdString();
}

// The database refuses the registration: back to the savepoint, nothing
// numbered, the entry still open and the clerk told.
TEST_F(DevolucionRollback, UnaRegistracionQueFallaVuelveAlPuntoDeGrabacion) {
  // Raising an exception makes PostgreSQL abort the statement that fired the trigger, and the
  // transaction accepts no further work until it goes back to a savepoint or ends.
  ejecutarAdmin(QStringLiteral(
      "CREATE FUNCTION owner_nalvo.prueba_falla() RETURNS trigger LANGUAGE plpgsql AS "
      "$$BEGIN RAISE EXCEPTION 'registro rechazado por la prueba'; END$$"));
  // Fires just for updates that set `registrada`, so the confirmation and the other writes of the
  // save go through and the failure comes at the registration.
  ejecutarAdmin(QStringLiteral("CREATE TRIGGER prueba_falla BEFORE UPDATE OF registrada ON owner_nalvo.egresos "
                               "FOR EACH ROW EXECUTE FUNCTION owner_nalvo.prueba_falla()"));
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    nuevaConfirmada131(v, 51002348);
    guion->registros.clear();
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_TRUE(guion->textos().contains(QStringLiteral("Rollback en Cancelacion")))
        << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(v.Modo(), 1);
    // The entry is still under its provisional number, so a later save would start again from the
    // same state.
    EXPECT_EQ(v.Cancelacion(), 99999999);
    EXPECT_TRUE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
    // Read inside the entry's own open transaction. "N-" is state N with a NULL payment number,
    // which coalesce turns into "-"; a leftover of the failed save would show as "C10".
    EXPECT_EQ(enVentana(QStringLiteral("SELECT estado_devol || coalesce(nro_cance::text, '-') FROM owner_nalvo.orden_devol "
                                       "WHERE ejercicio=2026 AND nro_devol=2")),
              QStringLiteral("N-"));
    // The savepoint comes after the confirmation, so going back to it undoes the save but keeps
    // the confirmed voucher.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE nro_cance=99999999")),
              QStringLiteral("1"));
    // Answers Yes to the question that the cancel asks before it discards the entry.
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("10"));
  EXPECT_EQ(dominio("REPA\\2026"), QStringLiteral("10"));
  // Looks for both numbers: 10, which the failed save would have taken, and the provisional one,
  // which the cancel must remove.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance IN "
                                   "(10, 99999999)")),
            QStringLiteral("0"));
}

// Demo payment 8: an annulment date before its last voucher registration
// is refused (169) and changes nothing; today annuls it, its order listed
// as annulled and payable again.
TEST_F(DevolucionAnulada, LaFechaAnteriorAlUltimoRegistroSeRechazaYLaValidaAnula) {
  // Sets the registration to tomorrow, relative to the current date, so that annulling today comes
  // too early on whatever day the test runs.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET fecha_de_registro = current_date + 1 "
                               "WHERE ejercicio=2026 AND nro_cance=8"));
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    escribirYEnter(v.Mtb2, QStringLiteral("8"));
    ASSERT_TRUE(v.boton(BotonEstandar::CmdBorrar)->isEnabled());
    guion->registros.clear();
    // The date is asked for before it is judged, so this script is needed even for the refused
    // attempt.
    fechaDeAnulacion(*guion, QDate::currentDate());
    pulsar(v.boton(BotonEstandar::CmdBorrar));
    // Message 169 is a template; its "@" is replaced by the reason for the refusal.
    EXPECT_EQ(guion->textos().value(0),
              mensaje(169).replace(u'@', QStringLiteral("una fecha mayor o igual que la del último registro")))
        << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(v.lblEstado->text(), QStringLiteral("Normal"));
  });
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=8")),
            QStringLiteral("N"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado_devol FROM owner_nalvo.orden_devol WHERE ejercicio=2026 AND nro_devol=1")),
            QStringLiteral("C"));

  // Moves the registration to a past date, which makes today valid. The payment is then loaded
  // again in a new window, so it is judged on the changed row.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET fecha_de_registro = DATE '2026-02-10' "
                               "WHERE ejercicio=2026 AND nro_cance=8"));
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    escribirYEnter(v.Mtb2, QStringLiteral("8"));
    fechaDeAnulacion(*guion, QDate::currentDate());
    pulsar(v.boton(BotonEstandar::CmdBorrar));
    EXPECT_EQ(v.lblEstado->text(), QStringLiteral("Anulada"));
    EXPECT_EQ(v.CantidadOrdenes(), 1) << "the order it paid, listed as annulled";
    EXPECT_FALSE(v.boton(BotonEstandar::CmdBorrar)->isEnabled());
  });
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=8")),
            QStringLiteral("A"));
  // The order's own link to the payment is cleared by the annulment, as the next check shows, so
  // this row is what still ties order 1 to payment 8.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(nro_op::text, ',') FROM owner_nalvo.egresos_anulaciones WHERE "
                                   "ejercicio=2026 AND nro_cance=8")),
            QStringLiteral("1"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado_devol || coalesce(nro_cance::text, '-') FROM owner_nalvo.orden_devol "
                                   "WHERE ejercicio=2026 AND nro_devol=1")),
            QStringLiteral("N-"));
  // DISTINCT reduces equal states to one, so a lone "4" means that no voucher of the payment was
  // left in another state, however many it has.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(DISTINCT estado::text, ',') FROM owner_nalvo.comprobantes WHERE "
                                   "ejercicio=2026 AND nro_cance=8")),
            QStringLiteral("4"));
}

// Payment 9 registered, paid by an automatic cheque not yet printed: its
// annulment is blocked (447) before anything is asked or written.
TEST_F(DevolucionConChequeSinImprimir, UnChequeAutomaticoSinImprimirBloqueaLaAnulacion) {
  // Turns the demo's voucher into an automatic cheque (CA) with no print mark, the condition that
  // blocks the annulment.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET origen_tipo='CA', marca_cha=NULL "
                               "WHERE ejercicio=2026 AND nro_cance=9"));
  abrirDevol(
      [&](FrmCancelOrdenDevol& v) {
        escribirYEnter(v.Mtb2, QStringLiteral("9"));
        guion->registros.clear();
        // No date script is queued here: the block has to come before the date dialog would open.
        pulsar(v.boton(BotonEstandar::CmdBorrar));
        EXPECT_EQ(guion->textos().value(0), mensaje(447).replace(u'@', QStringLiteral("Faltan imprimir comprobantes.")))
            << guion->textos().join(u'|').toStdString();
        EXPECT_EQ(v.lblEstado->text(), QStringLiteral("Normal"));
      },
      112);
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=9")),
            QStringLiteral("N"));
  // NOWAIT makes a lock left behind by the refused annulment show up as an immediate error instead
  // of a wait.
  auto& otra = abrirOtra(QStringLiteral("PC2"));
  EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=9 "
                                           "FOR UPDATE NOWAIT")))
      << otra.ultimoError().mensaje.toStdString();
}

}  // namespace
}  // namespace pruebas

namespace pruebas {
namespace {

// The helpers queue scripts for dialogs that are not open yet, so call them before the click or
// key that opens them, and in the order in which they will appear: first the filter, then the pick
// list.
class DevolucionNavegacion : public VentanaDevolucion {
 protected:
  // The next modal window is the cancellations' filter, titled `titulo`;
  // with a supplier it ticks the supplier row on that code, then accepts.
  void filtroDeCancelaciones(const QString& titulo, const QString& proveedor = {}) {
    guion->guionesModales.push_back([titulo, proveedor](QDialog& d) {
      auto& f = static_cast<frmFiltroEgresosCancelaciones&>(d);
      f.show();
      EXPECT_EQ(f.windowTitle(), titulo);
      EXPECT_TRUE(f.Check[frmFiltroEgresosCancelaciones::kFilaOrden]->isEnabled());
      if (!proveedor.isEmpty()) {
        // The same code in both ends of the range narrows the filter to that one supplier.
        f.Check[kFilaProveedor]->click();
        f.Desde(kFilaProveedor)->setValor(proveedor);
        f.Hasta(kFilaProveedor)->setValor(proveedor);
      }
      f.CmdAceptar_Click();
      // Hands back the result the filter itself set, so a filter that did not accept is not
      // reported as accepted.
      return f.result();
    });
  }
  // The next pick list: its cancellation numbers, in `numeros`, and the row
  // of `codigo` chosen with Enter.
  void elegirCancelacion(const QString& codigo, QStringList& numeros) {
    // `numeros` is held by reference and filled when the list opens, so it must outlive the click.
    // Numbers are appended to it, so clear it before using it again.
    guion->guionesModales.push_back([codigo, &numeros](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      v.show();
      QTableView* g = v.Grilla();
      for (int i = 0; g->model() && i < g->model()->rowCount(); ++i)
        numeros << g->model()->index(i, 0).data().toString().trimmed();
      // indexOf gives -1 when the number is not listed, and the check below then names the missing
      // one.
      const int fila = int(numeros.indexOf(codigo));
      EXPECT_GE(fila, 0) << codigo.toStdString();
      g->setFocus();
      g->setCurrentIndex(g->model()->index(fila, 0));
      QTest::keyClick(g, Qt::Key_Return);
      return 0;
    });
  }
  // F3 where the clerk is, in the active window.
  static void f3(FrmCancelOrdenDevol& v) {
    // focusWidget() answers for the active window, so this window is activated first. With no
    // focused widget, the key goes to the window itself.
    v.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : static_cast<QWidget*>(&v), Qt::Key_F3);
  }
  // One index serves Check, Desde and Hasta, which share the filter's row numbering.
  static constexpr int kFilaProveedor = 9;
};

// Browsing: the first, next and last payments of each variant; "Buscar"
// and F3 open the cancellations' filter of the variant's kind, then list
// the year's payments of that kind it selects.
TEST_F(DevolucionNavegacion, CadaVarianteRecorreSusPropiosPagos) {
  // Builds the expected list from the table itself, so it does not depend on how many payments the
  // demo holds. It is sorted by number, so the comparison also requires the pick list to come in
  // ascending order. `extra` repeats the condition that was set in the filter.
  const auto delTipo = [](const char* tipo, const QString& extra = {}) {
    return enLaEntrada(QStringLiteral("SELECT string_agg(nro_cance::text, ',' ORDER BY nro_cance) FROM "
                                      "owner_nalvo.egresos WHERE ejercicio=2026 AND tipo_cance='%1'%2")
                           .arg(QString::fromLatin1(tipo), extra));
  };
  QStringList lista;
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    pulsar(v.boton(BotonEstandar::CmdPrimero));
    EXPECT_EQ(v.Mtb2->Text(), QStringLiteral("8"));
    EXPECT_EQ(v.CantidadOrdenes(), 1);
    pulsar(v.boton(BotonEstandar::CmdSiguiente));
    EXPECT_EQ(v.Mtb2->Text(), QStringLiteral("8")) << "no other devolution payment";
    filtroDeCancelaciones(QString::fromUtf8("Filtro Cancelación de Ordenes de Devolución"), QStringLiteral("130"));
    elegirCancelacion(QStringLiteral("8"), lista);
    pulsar(v.boton(BotonEstandar::CmdBuscar));
    EXPECT_EQ(lista.join(u','), delTipo("D", QStringLiteral(" AND cod_prov=130")));
    EXPECT_EQ(v.Mtb2->Text(), QStringLiteral("8"));
    EXPECT_EQ(v.Mtb4->Text(), QStringLiteral("130"));
  });
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    pulsar(v.boton(BotonEstandar::CmdUltimo));
    EXPECT_EQ(v.Mtb2->Text(), QStringLiteral("9"));
    EXPECT_EQ(v.TotalOrdenes(), plataforma::Decimal(230000));
    lista.clear();
    filtroDeCancelaciones(QString::fromUtf8("Filtro Cancelación de Ordenes de Regularización"));
    elegirCancelacion(QStringLiteral("9"), lista);
    // Takes the same path as the search button, from the keyboard.
    f3(v);
    EXPECT_EQ(lista.join(u','), delTipo("R"));
    EXPECT_EQ(v.Mtb2->Text(), QStringLiteral("9"));
  }, 112);
  // The off-budget ones: the demo's payment 324 of supplier 125.
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    lista.clear();
    filtroDeCancelaciones(QString::fromUtf8("Filtro Cancelación de Ordenes de Regularización Extrapresupuestarias"));
    elegirCancelacion(QStringLiteral("324"), lista);
    pulsar(v.boton(BotonEstandar::CmdBuscar));
    EXPECT_EQ(lista.join(u','), delTipo("E"));
    EXPECT_EQ(v.Mtb2->Text(), QStringLiteral("324"));
    EXPECT_EQ(v.Mtb4->Text(), QStringLiteral("125"));
    EXPECT_EQ(v.TotalOrdenes(), plataforma::Decimal(38500));
  }, 119);
}

// Task 112 pays supplier 103's regularisation 2; a voucher made by hand
// and numbered with a manual cheque is deleted before the save: 642, then
// the offer to close the gap in its cheques (643).
TEST_F(DevolucionNavegacion, UnComprobanteBorradoEnLaEntradaOfreceRenumerar) {
  seleccionDevol([](FrmSeleccionOrdenDevol& s) {
    ASSERT_EQ(filas(s.Grilla), 1);
    EXPECT_EQ(celda(s.Grilla, 0, 0), QStringLiteral("2"));
    EXPECT_TRUE(s.TomarOrden());
  });
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    nuevaConProveedor(v, QStringLiteral("103"));
    ASSERT_EQ(v.CantidadOrdenes(), 1);
    EXPECT_EQ(v.TotalOrdenes(), plataforma::Decimal(84500));
    elegir(QStringLiteral("3"));
    pulsar(v.cmdConfirmarOrdenPago);
    ASSERT_EQ(v.CantidadComprobantes(), 1);
    completarComprobantes(v, QStringLiteral("111250002"), 51002348);
    // A voucher of an entry not yet saved can be deleted but not annulled.
    EXPECT_TRUE(v.CmdBorrarItem0->isEnabled());
    EXPECT_FALSE(v.cmdAnularItem0->isEnabled());
    guion->registros.clear();
    // The answers are used in order: Yes to the deletion, then No to the renumbering. With a
    // single voucher in the entry, the list ends empty.
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespNo};
    pulsar(v.CmdBorrarItem0);
    EXPECT_EQ(guion->textos().value(0), mensaje(642));
    EXPECT_EQ(guion->textos().value(1), QStringLiteral("¿Desea renumerar los comprobantes del tipo CM?"))
        << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(v.CantidadComprobantes(), 0);
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE nro_cance=99999999")),
              QStringLiteral("0"));
    // Replaces the earlier answers with the one that the cancel needs.
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  }, 112);
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE nro_cance=99999999")),
            QStringLiteral("0"));
}

// Internal debt withheld at the confirmation and no income document entered
// for it: the save is refused (169) and nothing is numbered.
TEST_F(DevolucionNavegacion, ConDeudaInternaSinDinNoSeGraba) {
  abrirDevol([&](FrmCancelOrdenDevol& v) {
    nuevaConDeudaInterna131(v, QStringLiteral("2300"));
    // The log is deliberately not cleared first, because 422 is shown during the confirmation that
    // the helper has just made.
    EXPECT_EQ(guion->textos().value(0), mensaje(422));
    // The split as stored: 12300 less the 2300 withheld leaves 10000 for the beneficiary.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT string_agg(tipo_ben || ' ' || importe, ', ' ORDER BY nro_orden) FROM "
                                       "owner_nalvo.comprobantes WHERE nro_cance=99999999")),
              QStringLiteral("D 2300.00, C 10000.00"));
    // The vouchers are completed so that the absent income document is what stops the save.
    completarComprobantes(v, QStringLiteral("111250002"), 51002348);
    guion->registros.clear();
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(guion->textos().value(0), mensaje(169).replace(u'@', QStringLiteral("el DIN correspondiente")))
        << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(v.Modo(), 1);
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
  // Still the first free number: the refusal came before any number was taken.
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("10"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE nro_cance=99999999")),
            QStringLiteral("0"));
}

}  // namespace
}  // namespace pruebas
