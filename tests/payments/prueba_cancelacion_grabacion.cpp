// Recording a new cancellation as a clerk does on the demo: its two
// numbers, the orders paid, the work rows and the backup gone, the entry
// and the payment registration made by the database, and the receipt
// printed; a failure of the registration undoes the save and leaves the
// numbering as it was; an order annulled after it was taken is not paid;
// two clerks get consecutive numbers.

#include "payments/GrabacionCancelacion.h"

#include "treasury/common/FrmImpRetiroComprob.h"
#include "treasury/refunds/TareasDevoluciones.h"
#include "treasury/refunds/frmAnulacionDeComprobante.h"

#include <QRadioButton>

namespace pruebas {
namespace {

// Each test commits: each gets a database of its own (one per suite).
class Grabacion : public GrabacionCancelacion {};
class GrabacionFallida : public GrabacionCancelacion {};
class GrabacionConcurrente : public GrabacionCancelacion {};
class GrabacionModificacion : public GrabacionCancelacion {};
class GrabacionChequeRepetido : public GrabacionCancelacion {};
class GrabacionOrdenAnulada : public GrabacionCancelacion {};
// This fixture also needs the refunds windows registered, because its test opens the annulment
// window from the cancellation.
class GrabacionTrasAnular : public GrabacionCancelacion {
 protected:
  void SetUp() override {
    GrabacionCancelacion::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // looked at here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    TareasDevoluciones::RegistrarVentanas();
  }
  void TearDown() override {
    // The registration is made through static calls and not held by the fixture, so it is taken
    // back by name. GoogleTest runs TearDown after a failed or skipped SetUp too, so this can be
    // reached with nothing registered.
    RegistroVentanas::Olvidar(QStringLiteral("frmAnulacionDeComprobante"));
    GrabacionCancelacion::TearDown();
  }
};

// A numbered message with its "@" filled in order.
QString conValores(QString texto, const QStringList& valores) {
  for (const QString& v : valores) {
    // Each value goes into the first "@" still left, so "@ Nº @" with "la cancelación" and "10"
    // becomes "la cancelación Nº 10". Values beyond the marks are dropped, marks beyond the values
    // stay, and a value that itself held an "@" would catch the next one.
    const int i = texto.indexOf(u'@');
    if (i >= 0) texto.replace(i, 1, v);
  }
  return texto;
}

// The window is checked first, just after the save, and the tables only once it has closed, so
// that what is read there is what was kept.
TEST_F(Grabacion, UnaCancelacionNuevaSeNumeraSeRegistraYSeImprimeSuRecibo) {
  // A backup row of the clerk's from earlier: the save throws it away.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_qmb_nros_comprob (usuario, ejercicio, cuenta, nro_comprob) "
                               "VALUES (1, 2026, '111250002', 51002349)"));
  // It lives outside the window's script because the text is filled in during the save and read
  // after the window has closed.
  QString recibo;
  abrir([&](frmCancelOrdenPago& v) {
    entrarProveedor108(v);
    ASSERT_EQ(filas(v.Grilla()), 4);
    ASSERT_EQ(filas(v.GrillaItems[0]), 2);
    // The apostrophe is there on purpose: the text has to reach the table unchanged, as the read
    // of egresos below confirms.
    v.txtObservaciones->setPlainText(QStringLiteral("Fletes de febrero, O'Brien y Cía."));
    // Register the payment with the save (458: yes); then "saved" (170).
    guion->respuestasMensaje = {plataforma::RespSi};
    // The capture has to be set before the key is pressed, since the receipt comes up within the
    // save.
    vistaATexto(&recibo);
    // This save goes through the keyboard, sent to whichever widget has the focus; the other tests
    // press the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // Comparing the whole list also fixes the order, question before confirmation, and rules out
    // any further message.
    EXPECT_EQ(guion->textos(), QStringList({conValores(mensaje(458), {QStringLiteral("registrar")}),
                                            conValores(mensaje(170), {QStringLiteral("la cancelación"), QStringLiteral("10")})}));
    EXPECT_EQ(v.EdicionActual(), 0);
    EXPECT_TRUE(v.Mtb[2]->isVisible());
    // The hidden 99999999 has given way to the final number, and the field is visible again.
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("10"));
    EXPECT_EQ(v.Mtb[1]->Text(), QStringLiteral("10"));
    EXPECT_EQ(codigoCombo(v.Cbo[6]), QStringLiteral("R"));
    EXPECT_EQ(filas(v.Grilla()), 4);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de ") + v.cl->pfsNomLogicoTabla);
    EXPECT_TRUE(v.boton(BotonEstandar::CmdAgregar)->isEnabled());
    EXPECT_TRUE(v.boton(BotonEstandar::CmdCerrar)->isEnabled());
  });

  // Committed: the domains advanced, the orders paid, the rows moved.
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("11"));
  // A domain holds the next number to give: this save used 10 and left 11. REPA moves by one
  // although there are two vouchers, because both carry the same receipt number.
  EXPECT_EQ(dominio("REPA\\2026"), QStringLiteral("11"));
  // Each item reads order, cancellation and state, so "11:10C" is order 11 paid by cancellation 10
  // and in state C.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(nro_op || ':' || nro_cance || estado_op, ',' ORDER BY nro_op) FROM "
                                   "owner_nalvo.orden_pago WHERE cod_prov=108")),
            QStringLiteral("11:10C,21:10C,22:10C,23:10C"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT cod_prov || '|' || tipo_cance || '|' || estado || '|' || observaciones FROM "
                                   "owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=10")),
            QStringLiteral("108|P|N|Fletes de febrero, O'Brien y Cía."));
  // The entry was kept under the provisional number until the save; a row still there would mean
  // it had been copied and not moved.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE nro_cance=99999999")), QStringLiteral("0"));
  // The flag after the colon tells whether the voucher has its accounting entry, which the yes to
  // the registration question should have produced for both.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(docu_tipo || docu_nro || ':' || (asiento IS NOT NULL), ',') FROM "
                                   "owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=10")),
            QStringLiteral("REPA10:true,REPA10:true"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE nro_cance=99999999")),
            QStringLiteral("0"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_cancelaciones WHERE usuario=1")), QStringLiteral("0"));
  // This covers the row inserted at the start as well: the save clears the clerk's backup rows,
  // not just those of the present entry.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_nros_comprob WHERE usuario=1")), QStringLiteral("0"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT nro_comprob FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cuenta='111250002'")),
            QStringLiteral("51002349"));
  // The states are joined into one text, so a plain "P" also proves that there is a single payment
  // row.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(estado, ',') FROM owner_nalvo.egresos_pagado WHERE ejercicio=2026 AND "
                                   "nro_cance=10")),
            QStringLiteral("P"));

  // The receipt: its number, the amount in figures and in words, the orders.
  const QString r = simple(recibo);
  EXPECT_TRUE(r.contains(QStringLiteral("RECIBO DE PAGO"))) << r.toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("Nº 10"))) << r.toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("$ 2.171.800,00"))) << r.toStdString();
  // The expected words go through simple() like the receipt, so that both sides are compared in
  // the same form.
  EXPECT_TRUE(r.contains(simple(enLetras(QStringLiteral("2171800.00"))))) << r.toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("En concepto del pago de las Ordenes de Pago N° 11, 21, 22, 23 del Ejercicio 2026, "
                                        "del Proveedor Transportes Rápido Sur S.A. (108)")))
      << r.toStdString();
}

// The save fails after it has already taken number 10, so there is something to undo: the number,
// the moved rows and the paid orders. The entry itself has to survive, because the clerk goes on
// from it.
TEST_F(GrabacionFallida, UnaFallaDelRegistroVuelveAlPuntoDeGuardadoConLaNumeracionIntacta) {
  // Retentions already under the number the save will take (a row left
  // by hand, past the keys): the registration of the cancellation refuses it.
  ejecutarAdmin(QStringLiteral("SET session_replication_role = replica"));
  // Cancellation 10 does not exist yet. In replica mode PostgreSQL does not fire the triggers
  // behind foreign keys, which lets the row in.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.retenciones (ejercicio, nro_cance, nro_op, codigo, importe, cuenta) "
                               "VALUES (2026, 10, 1, 3, 1.00, '211490003')"));
  // The setting lasts for the whole session, so it is put back before anything else runs on that
  // connection.
  ejecutarAdmin(QStringLiteral("RESET session_replication_role"));
  abrir([&](frmCancelOrdenPago& v) {
    entrarProveedor108(v);
    // Answering no leaves out the payment, so the failure that follows comes from recording the
    // cancellation itself.
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    const QStringList textos = guion->textos();
    // The three texts are the question, the database's error and the rollback notice. The size is
    // asserted because the next lines index into the list.
    ASSERT_EQ(textos.size(), 3) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos[1].contains(QStringLiteral("10"))) << textos[1].toStdString();
    EXPECT_EQ(textos[2], QStringLiteral("Rollback en Cancelacion"));
    // Still the entry, as it was before the save.
    EXPECT_EQ(v.EdicionActual(), 1);
    // After a failed save the button goes off, unlike the refusal for a busy lock row in the
    // concurrent test, which leaves it on.
    EXPECT_FALSE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("99999999"));
    // The row is back under the provisional number and none of the entry was lost: going back to
    // the savepoint undoes the save alone.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=99999999")),
              QStringLiteral("1"));
    // A null docu_nro shows that the receipt number was taken off the vouchers again.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                       "nro_cance=99999999 AND docu_nro IS NULL")),
              QStringLiteral("2"));
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.orden_pago WHERE cod_prov=108 AND nro_cance IS NULL")),
              QStringLiteral("4"));
    // The next number is still 10, so the failed attempt leaves no gap.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='CANC_OP\\2026'")),
              QStringLiteral("10"));
    EXPECT_EQ(enVentana(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='REPA\\2026'")),
              QStringLiteral("10"));
    // The savepoint released the lock row and the domains: another clerk may number.
    auto& otra = abrirOtra(QStringLiteral("PC2"));
    // The doubled backslash is one in the SQL: the domain is CANC_OP, a backslash and the year.
    // Both rows are tried with NOWAIT from another connection, so a lock kept by the failed save
    // would show at once.
    EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.secuencias WHERE dominio IN ('CANC_OP\\2026', "
                                             "'REPA\\2026') FOR UPDATE NOWAIT")))
        << otra.ultimoError().mensaje.toStdString();
    EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.semaforo WHERE codigo='QMB_CHEQUES' FOR UPDATE NOWAIT")));
    // The second connection now holds these locks itself and has to let go of them before the
    // window carries on.
    otra.ejecutar(QStringLiteral("ROLLBACK"));
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_EQ(v.EdicionActual(), 0);
  });
  // Read again after the cancel, since ending the entry must not move the numbering either.
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("10"));
  EXPECT_EQ(dominio("REPA\\2026"), QStringLiteral("10"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.orden_pago WHERE cod_prov=108 AND nro_cance IS NULL")),
            QStringLiteral("4"));
}

// The repeated cheque is caught inside the entry's own vouchers, before any number is taken.
TEST_F(GrabacionChequeRepetido, UnChequeRepetidoEnLaCancelacionNoDejaGrabar) {
  abrir([&](frmCancelOrdenPago& v) {
    entrarProveedor108(v);
    // Both vouchers of the entry pay by the same cheque of one account.
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("UPDATE owner_nalvo.comprobantes SET origen_tipo='CMP', origen_nro=777, banco='011', "
                       "sucursal='0220', cuenta_ban='9430815/8' WHERE ejercicio=2026 AND nro_cance=99999999")));
    // No answer is prepared: the check comes ahead of the question about registering the payment,
    // and the single message below confirms it.
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("El cheque Nro. 777 ya existe en los comprobantes.")});
    // Nothing numbered or moved: still the entry.
    EXPECT_EQ(v.EdicionActual(), 1);
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("99999999"));
    // Both vouchers stay in the entry, repeated cheque included, for the clerk to correct.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND "
                                       "nro_cance=99999999")),
              QStringLiteral("2"));
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("10"));
}

// The clerk's program died with orders 11 and 21 of supplier 108 taken and
// their cheque made; before the entry is rebuilt, order 21 is annulled
// (its lock went with the program). The save pays nothing.
TEST_F(GrabacionOrdenAnulada, UnaOrdenAnuladaDespuesDeTomadaNoSePaga) {
  resguardo(true);
  // Each row holds the user, the year, the order and the provisional number, the same shape a
  // running entry leaves.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_cancelaciones VALUES (1, 2026, 11, 99999999), "
                               "(1, 2026, 21, 99999999)"));
  // One cheque, 51002348 for 800500, stands for both orders; its bank, branch and account number
  // come from the view so that they agree with the account.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.tmp_qmb_comprobantes (ejercicio, nro_cance, nro_orden, tipo_ben, cod_ben, "
      "fecha_de_registro, fecha, cuenta, banco, sucursal, cuenta_ban, docu_tipo, origen_tipo, origen_nro, importe, "
      "estado, usuario) SELECT 2026, 99999999, nextval('owner_nalvo.nroorden_comprobantes'), 'C', 8, current_date, "
      "current_date, l.cuenta_hijo, l.cod_banco, l.num_sucursal, l.nro_cuenta, 'REPA', 'CM', 51002348, 800500, 1, 1 "
      "FROM owner_nalvo.vis_lup_cuentas l WHERE l.ejercicio=2026 AND l.cuenta_hijo='111250002'"));
  // The cheque number is also noted as in use by the clerk, for the same account and number as the
  // voucher above.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_qmb_nros_comprob VALUES (1, 2026, '111250002', 51002348)"));
  // The state changes while the work row for order 21 stays, so what the clerk took and what the
  // order now is no longer agree.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.orden_pago SET estado_op='A' WHERE ejercicio=2026 AND nro_op=21"));
  abrir([&](frmCancelOrdenPago& v) {
    guion->respuestasMensaje = {plataforma::RespSi};  // rebuild the entry (769)
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    // The rebuild brings back the annulled order too, so it is left to the save to notice its
    // state.
    ASSERT_EQ(filas(v.Grilla()), 2);
    ASSERT_EQ(filas(v.GrillaItems[0]), 1);
    guion->respuestasMensaje = {plataforma::RespNo};  // the payment not registered (458)
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    const QStringList textos = guion->textos();
    // Exactly one refusal is expected, since only order 21 has changed. The text is searched for
    // as a fragment, so the rest of the message is free to vary.
    EXPECT_TRUE(textos.filter(QStringLiteral("ya no se puede cancelar")).size() == 1)
        << "an order annulled after it was taken is refused by the save: " << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.value(textos.size() - 1), QStringLiteral("Rollback en Cancelacion"));
    EXPECT_EQ(v.EdicionActual(), 1);
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v.boton(BotonEstandar::CmdCancel));
  });
  // Without coalesce a null nro_cance would make the whole item null, and string_agg would skip
  // it. The result "11:-N" matters as much as "21:-A": the good order is not paid on its own when
  // the other is refused.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(nro_op || ':' || coalesce(nro_cance::text, '-') || estado_op, ',' "
                                   "ORDER BY nro_op) FROM owner_nalvo.orden_pago WHERE ejercicio=2026 AND nro_op IN (11, 21)")),
            QStringLiteral("11:-N,21:-A"))
      << "an annulled order is never paid";
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("10"));
  EXPECT_EQ(dominio("REPA\\2026"), QStringLiteral("10"));
}

// Clerk one enters first but is turned away by a busy lock row; clerk two then enters and saves
// before him. Numbers follow the order of saving, not of entering.
TEST_F(GrabacionConcurrente, DosCajerosQueGrabanALaVezTomanNumerosDistintosYSeguidos) {
  abrir([&](frmCancelOrdenPago& v) {
    entrarProveedor108(v);
    // Another workstation is saving a cheque-bearing document: the lock
    // row is busy, the save refuses at once and numbers nothing.
    auto& otra = abrirOtra(QStringLiteral("PC2"));
    // This takes the same row the save needs and keeps it until the ROLLBACK below.
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.semaforo WHERE codigo='QMB_CHEQUES' FOR UPDATE")));
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    // The refusal is the second message: the question about the payment is asked before the lock
    // row is tried.
    EXPECT_EQ(guion->textos().value(1), mensaje(59));
    EXPECT_EQ(v.EdicionActual(), 1);
    // The save stays available because nothing was changed; the clerk only has to try again.
    EXPECT_TRUE(v.boton(BotonEstandar::CmdGrabar)->isEnabled());
    // The row has to be free before the second clerk saves, or he would be refused in the same
    // way.
    otra.ejecutar(QStringLiteral("ROLLBACK"));

    // Meanwhile the second clerk records a cancellation of his own.
    comoOtroUsuario([&] {
      abrir([&](frmCancelOrdenPago& w) {
        entrar(w, QStringLiteral("110"));
        confirmar(w, QStringLiteral("110"), 10, {{"111210002", "CM", 40100312, "912450.00"}});
        guion->respuestasMensaje = {plataforma::RespNo};
        pulsar(w.boton(BotonEstandar::CmdGrabar));
        // He gets 10 although the first clerk's entry was open before his, and the first clerk's
        // refused attempt used nothing up.
        EXPECT_EQ(w.Mtb[2]->Text(), QStringLiteral("10")) << guion->textos().join(u'|').toStdString();
      }, 171, true);
    });
    // The second attempt asks the question again, so it needs an answer of its own.
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("11")) << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(v.Mtb[1]->Text(), QStringLiteral("11"));
  });
  // DISTINCT brings the several vouchers of a cancellation down to one line, and "10:110:10" reads
  // cancellation, supplier, receipt. Starting at 10 leaves out the demo's earlier cancellations,
  // and the upper bound keeps provisional numbers out.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(e.nro_cance || ':' || e.cod_prov || ':' || c.docu_nro, ',' ORDER BY "
                                   "e.nro_cance) FROM owner_nalvo.egresos e JOIN (SELECT DISTINCT nro_cance, docu_nro FROM "
                                   "owner_nalvo.comprobantes WHERE ejercicio=2026) c ON c.nro_cance=e.nro_cance WHERE "
                                   "e.ejercicio=2026 AND e.nro_cance BETWEEN 10 AND 299")),
            QStringLiteral("10:110:10,11:108:11"));
  // Two saves from 10 leave 12, so the refused attempt did not take a number from either domain.
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("12"));
  EXPECT_EQ(dominio("REPA\\2026"), QStringLiteral("12"));
}

// Cancellation 2 is already recorded, so the save has to keep its number and leave the domain
// alone.
TEST_F(GrabacionModificacion, UnaModificacionGuardaSusObservacionesYSusRetencionesSinNumerar) {
  abrir([&](frmCancelOrdenPago& v) {
    // Typing a number outside an entry brings up that cancellation.
    escribirYEnter(v.Mtb[2], QStringLiteral("2"));
    EXPECT_TRUE(v.ComprobanteModificable()) << "not being modified";
    pulsar(v.boton(BotonEstandar::CmdModificar));
    ASSERT_EQ(v.EdicionActual(), 2);
    // Registered, so its lines may not change any more.
    EXPECT_FALSE(v.ComprobanteModificable());
    EXPECT_EQ(guion->textos().value(0), mensaje(580));
    v.txtObservaciones->setPlainText(QStringLiteral("Certificado 3 - Bacheo. Revisada."));
    // The message about the registered payment is dropped here, so that the check after the save
    // sees only what the save itself says.
    guion->registros.clear();
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(v.EdicionActual(), 0);
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("2"));
    // Nothing asked but the print choice of a cancellation with assignees.
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
  });
  EXPECT_EQ(escalar(QStringLiteral("SELECT observaciones FROM owner_nalvo.egresos WHERE ejercicio=2026 AND nro_cance=2")),
            QStringLiteral("Certificado 3 - Bacheo. Revisada."));
  EXPECT_EQ(dominio("CANC_OP\\2026"), QStringLiteral("10"));
  // The retentions have to be there after the save, neither lost nor doubled.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.retenciones WHERE ejercicio=2026 AND nro_cance=2")),
            QStringLiteral("2"));
}

// Cancellation 4 modified: its manual cheque to garnishment 3 annulled and
// replaced in the annulment window. The annulled voucher stays listed but
// counts nowhere: the vouchers' total is the liquid total again, the save
// goes through, and the receipt and its annex leave it out.
TEST_F(GrabacionTrasAnular, UnComprobanteAnuladoNoCuentaAlGrabarNiEnElRecibo) {
  // The expected amounts are read from the orders before anything changes, so the test does not
  // hang on the demo's figures. The vouchers are held against the liquid total, the receipt's
  // words against the full one.
  const QString liquido = escalar(QStringLiteral("SELECT sum(importe_liquido) FROM owner_nalvo.orden_pago WHERE "
                                                 "ejercicio=2026 AND nro_cance=4"));
  const QString total = escalar(QStringLiteral("SELECT sum(importe_total) FROM owner_nalvo.orden_pago WHERE "
                                               "ejercicio=2026 AND nro_cance=4"));
  // This is the query and not its result: it runs once inside the window after the annulment and
  // once more after the save.
  const QString cheques = QStringLiteral("SELECT string_agg(estado || ':' || origen_nro, ',' ORDER BY nro_orden) FROM "
                                         "owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=4 AND origen_tipo='CM'");
  QString recibo, anexo;
  abrir([&](frmCancelOrdenPago& v) {
    escribirYEnter(v.Mtb[2], QStringLiteral("4"));
    pulsar(v.boton(BotonEstandar::CmdModificar));
    ASSERT_EQ(v.EdicionActual(), 2);
    ASSERT_EQ(filas(v.GrillaItems[0]), 3);
    // Starting at -1 lets the assert below tell "no manual cheque" apart from row 0.
    int cheque = -1;
    for (int i = 0; i < 3; ++i)
      if (celda(v.GrillaItems[0], i, 6).trimmed() == QStringLiteral("CM")) cheque = i;
    ASSERT_GE(cheque, 0);
    // The annulment works on the current row, so the cheque has to be selected before its button
    // is checked and pressed.
    v.GrillaItems[0]->selectRow(cheque);
    ASSERT_TRUE(v.cmdAnularItem0->isEnabled());
    // Modal scripts are queued and run when a dialog opens, in the order they were added. The cast
    // relies on that: the first dialog to come up has to be the annulment window.
    guion->guionesModales.push_back([this](QDialog& d) {
      auto& a = static_cast<frmAnulacionDeComprobante&>(d);
      a.show();
      a.activateWindow();
      // Activation comes through the window system and is not immediate, so the script waits for
      // it before pressing save.
      EXPECT_TRUE(QTest::qWaitFor([&a] { return QApplication::activeWindow() == &a; }));
      pulsar(a.boton(BotonEstandar::CmdGrabar));
      // The window closes itself when the annulment succeeds; if it is still visible, the messages
      // tell why.
      EXPECT_FALSE(a.isVisible()) << guion->textos().join(u'|').toStdString();
      return 0;
    });
    pulsar(v.cmdAnularItem0);
    // State 3 marks the annulled cheque 51002342, and its replacement 51002348 follows in state 1.
    EXPECT_EQ(enVentana(cheques), QStringLiteral("3:51002342,1:51002348"));
    EXPECT_EQ(filas(v.GrillaItems[0]), 4) << "the annulled voucher is still listed";
    // With four rows listed, a plain sum would count the cheque twice and exceed the liquid total.
    EXPECT_EQ(v.NbxTotal[4]->Value(), plataforma::Decimal::desdeTextoOCero(liquido));

    // No payment registration (458); the receipt and its annex.
    guion->registros.clear();
    guion->respuestasMensaje = {plataforma::RespNo};
    // This dialog belongs to the save: it asks what to print, and the second option gives the
    // receipt together with its annex.
    guion->guionesModales.push_back([](QDialog& d) {
      auto& e = static_cast<FrmImpRetiroComprob&>(d);
      e.Option2->setChecked(true);
      e.CmdAceptar->click();
      return 1;
    });
    // The two captures are filled in the order of printing, receipt first and annex second.
    vistaATexto(&recibo);
    vistaATexto(&anexo);
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(v.EdicionActual(), 0) << guion->textos().join(u'|').toStdString();
    EXPECT_FALSE(guion->textos().contains(mensaje(437))) << guion->textos().join(u'|').toStdString();
    EXPECT_EQ(v.NbxTotal[4]->Value(), plataforma::Decimal::desdeTextoOCero(liquido));
  });
  // The same pair read after the window has closed shows that the annulment and the replacement
  // were kept along with the save.
  EXPECT_EQ(escalar(cheques), QStringLiteral("3:51002342,1:51002348"));
  const QString r = simple(recibo);
  // The words give the orders' full total, not the liquid one that the vouchers add up to.
  EXPECT_TRUE(r.contains(simple(enLetras(total)))) << r.toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("51002348"))) << r.toStdString();
  // Looking for the new number and for the absence of the old one are both needed: a receipt
  // listing the two cheques would pass the first check alone.
  EXPECT_FALSE(r.contains(QStringLiteral("51002342"))) << r.toStdString();
  const QString a = simple(anexo);
  EXPECT_TRUE(a.contains(QStringLiteral("51002348"))) << a.toStdString();
  EXPECT_FALSE(a.contains(QStringLiteral("51002342"))) << a.toStdString();
}

}  // namespace
}  // namespace pruebas
