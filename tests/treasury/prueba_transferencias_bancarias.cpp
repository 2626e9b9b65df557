// Transfer vouchers (menu task 177) as a clerk records them: a voucher to a
// beneficiary of an internal provider paid by a manual cheque of a demo
// account, saved with its numbering and its two-line entry, called up by
// its number, printed and annulled with the reversing entry; the entries
// refused without writing anything; and a second clerk holding the account
// or reconciling the voucher meanwhile.

#include "treasury/BasePagadores.h"

#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "support/DialogoGuionado.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/transfers/TareasTransferencias.h"
#include "treasury/transfers/frmTransfBancarias.h"

#include <QComboBox>

namespace {

using pruebas::B;
using pruebas::BasePagadores;

// The fingerprint query and the row lock in the second-clerk test spell this account out as a
// literal, so changing it here means changing it there too.
constexpr const char* kCuenta = "111220002";  // manual cheques, bank 330

// The windows are modal, so nothing can be driven from outside while one is open. Each test
// therefore queues its steps in guion first and then triggers the action that opens the dialog;
// answers to questions are set the same way, just before the click that asks them.
class TransferenciasBancarias : public BasePagadores {
 protected:
  void SetUp() override {
    BasePagadores::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before the database is queried.
    if (IsSkipped() || HasFatalFailure()) return;
    CodUsuario = escalar(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='DEMO'")).toInt();
    TareasTransferencias::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
  }

  // Task 177 from the menu; the clerk works in the window.
  void abrir(std::function<void(frmTransfBancarias&)> usuario) {
    // Set from inside the script, so a task that opens no window, or a different dialog, fails the
    // test instead of passing with none of the clerk's checks run.
    bool abierta = false;
    guion->guionesModales.push_back([&abierta, usuario](QDialog& d) {
      auto* v = qobject_cast<frmTransfBancarias*>(&d);
      EXPECT_TRUE(v) << d.objectName().toStdString();
      // ASSERT macros need a function returning void and this script returns int, hence the EXPECT
      // followed by a manual return.
      if (!v) return 0;
      abierta = true;
      v->show();
      // Runs the event loop briefly so the window is up before the clerk types; the later Return
      // keys go to QApplication::focusWidget(), which is null while the application has no focused
      // widget.
      QTest::qWait(20);
      usuario(*v);
      if (v->isVisible() && v->boton(B::CmdCerrar)->isEnabled()) QTest::mouseClick(v->boton(B::CmdCerrar), Qt::LeftButton);
      return 0;
    });
    // The task code is given twice, as text in this global and as a number to the dispatcher, and
    // both must name the same task.
    CodFormularioActual = QStringLiteral("177");
    Despachador::Despachar(177);
    EXPECT_TRUE(abierta) << guion->textos().join('|').toStdString();
  }
  // A new voucher filled as the clerk fills it, up to the amount.
  static void entrada(frmTransfBancarias& v, const QString& cuenta, const QString& tipo, const QString& importe) {
    // A failed ASSERT in this helper only leaves the helper: the calling script carries on with a
    // half-filled voucher, so later failures may just be consequences of the first.
    QTest::mouseClick(v.boton(B::CmdAgregar), Qt::LeftButton);
    ASSERT_TRUE(v.cl->IsAgregando());
    pruebas::Teclear(v.Mtb[4], QStringLiteral("50"));
    // A description appearing beside the code shows that beneficiary 50 was found, not merely
    // typed.
    EXPECT_FALSE(v.TextfieldsDesc4->Text().isEmpty());
    pruebas::Teclear(v.Mtb[5], cuenta);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The type is chosen after the account because the cheque number suggested in Mtb[12] belongs
    // to the account. The check that follows matters, since the choice may not stand when no
    // number can be handed out.
    v.Cbo[11]->setCurrentIndex(controles::indiceComboPorCodigo(*v.Cbo[11], tipo));
    ASSERT_EQ(v.codigoCombo(11), tipo);
    v.Nbx9->setValue(plataforma::Decimal::desdeTextoOCero(importe));
  }
  // The value is the last number used, so callers add one to predict the next. A name written
  // "TRAN\\2026" in C++ reaches the database with a single backslash.
  static QString dominio(const char* d) {
    return escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='%1'").arg(QString::fromLatin1(d)));
  }
  static QString ultimoCheque() {
    return escalar(QStringLiteral("SELECT nro_comprob FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cuenta='") +
                   QString::fromLatin1(kCuenta) + "'");
  }
  // What the save and the annulment write: vouchers, entries, numbering.
  static QString huella() {
    // Two vouchers in states N and D, six entries, counters 40, 7 and 12 and last cheque 815 would
    // give "2/ND|6|40,7,12|815". The explicit orderings keep the text stable between calls. In SQL
    // a null in any part makes the whole concatenation null, so the tables and counters must have
    // rows for the comparison to mean anything.
    return escalar(QStringLiteral(
        "SELECT (SELECT count(*) || '/' || string_agg(estado, '' ORDER BY docu_nro) FROM owner_nalvo.comprobantes_tran)"
        " || '|' || (SELECT count(*) FROM owner_nalvo.asientos) || '|' || (SELECT string_agg(valor::text, ',' ORDER BY"
        " dominio) FROM owner_nalvo.secuencias WHERE dominio IN ('TRAN\\2026','ASIENTO_LUP\\2026','OB\\2026'))"
        " || '|' || (SELECT nro_comprob FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cuenta='111220002')"));
  }
  bool vio(int codigo) {
    // Only the first 25 characters before the '@' are compared, so a message still matches if its
    // later text differs. Every message gathered so far counts, which is why tests clear
    // guion->registros between stages.
    const QString inicio = mensaje(codigo).section('@', 0, 0).left(25);
    const QStringList t = guion->textos();
    return std::any_of(t.begin(), t.end(), [&](const QString& x) { return x.startsWith(inicio); });
  }
  // The next report shown in the preview, as pdftotext reads it.
  void guardarVista(QString* texto) {
    // Must be called before the click that prints, and the string it points to must outlive the
    // preview. A failed export leaves a visible marker in the text, so the content checks fail
    // with a readable reason.
    guion->guionesModales.push_back([this, texto](QDialog&) {
      const QString ruta = instalacion.filePath(QStringLiteral("transferencia.pdf"));
      *texto = Func_NalvoImpresion::RptActivo().exportarPdf(ruta) ? pruebas::textoPdf(ruta) : QStringLiteral("<sin pdf>");
      return 0;
    });
  }
};

TEST_F(TransferenciasBancarias, SeGrabaConChequeSeVuelveALlamarSeImprimeYSeAnula) {
  // Both numbers are read before the window opens, because saving moves the counters on.
  const long long siguiente = dominio("TRAN\\2026").toLongLong() + 1;
  const long long cheque = ultimoCheque().toLongLong() + 1;
  QString impreso;
  abrir([&](frmTransfBancarias& v) {
    entrada(v, QString::fromLatin1(kCuenta), QStringLiteral("CM"), QStringLiteral("1234.56"));
    EXPECT_EQ(v.Mtb[3]->Text(), QString::number(siguiente));
    EXPECT_EQ(v.Mtb[12]->Text(), QString::number(cheque));
    EXPECT_EQ(v.Ctb[6]->Text(), QStringLiteral("330"));
    QTest::mouseClick(v.boton(B::CmdGrabar), Qt::LeftButton);
    EXPECT_TRUE(vio(414)) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    // Called up again by its number.
    pruebas::Teclear(v.Mtb[3], QStringLiteral("1"));
    // Typing another number empties the fields, so the account seen after the next lookup was
    // loaded again and is not left over from the save.
    EXPECT_TRUE(v.Mtb[5]->Text().isEmpty());
    pruebas::Teclear(v.Mtb[3], QString::number(siguiente));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(v.Mtb[5]->Text(), QString::fromLatin1(kCuenta));
    EXPECT_EQ(v.Mtb[12]->Text(), QString::number(cheque));
    guardarVista(&impreso);
    QTest::mouseClick(v.boton(B::CmdImprimir), Qt::LeftButton);
    guion->respuestasMensaje = {plataforma::RespSi};  // 489: annul it
    QTest::mouseClick(v.boton(B::CmdBorrar), Qt::LeftButton);
    EXPECT_FALSE(v.boton(B::CmdBorrar)->isEnabled());
  });
  const QString nro = QString::number(siguiente);
  // The voucher is already annulled here: annulment gives back neither the voucher number nor the
  // cheque number.
  EXPECT_EQ(dominio("TRAN\\2026"), nro);
  EXPECT_EQ(ultimoCheque(), QString::number(cheque));
  // State D marks the annulled voucher, whose amount and cheque stay on record. concat_ws skips
  // nulls, so a missing column would shorten the text and fail the comparison.
  EXPECT_EQ(escalar("SELECT concat_ws('|', estado, origen_tipo, origen_nro, importe, cod_ben, banco) FROM "
                    "owner_nalvo.comprobantes_tran WHERE ejercicio=2026 AND docu_nro=" + nro),
            QStringLiteral("D|CM|%1|1234.56|50|330").arg(cheque));
  // The registration entry and its reversal, each of two balanced lines.
  EXPECT_EQ(escalar("SELECT string_agg(r.tipo_ref || ':' || r.cuenta || ':' || r.importe_debe || ':' || r.importe_haber,"
                    " ',' ORDER BY r.asiento, r.asiento_reng) FROM owner_nalvo.asientos_reng r WHERE r.ejercicio=2026"
                    " AND r.asiento IN (SELECT asiento FROM owner_nalvo.asientos_reng WHERE (tipo_ref='TRAN' OR"
                    " tipo_ref='ATRAN') AND nro_ref='" + nro + "')"),
            QStringLiteral("TRAN:111100000:1234.56:0.00,CM:111220002:0.00:1234.56,"
                           "CM:111220002:1234.56:0.00,ATRAN:111100000:0.00:1234.56"));
  EXPECT_TRUE(impreso.contains(QString::fromUtf8("Transferencia Nº %1/2026").arg(siguiente))) << impreso.toStdString();
  // The printed amount uses a point for thousands and a comma for decimals, unlike the 1234.56
  // stored.
  EXPECT_TRUE(impreso.contains(QStringLiteral("1.234,56"))) << impreso.toStdString();
  EXPECT_TRUE(impreso.contains(QStringLiteral("CM Nº %1").arg(cheque))) << impreso.toStdString();
}

TEST_F(TransferenciasBancarias, UnaEntradaInvalidaNoEscribeNada) {
  const QString antes = huella();
  const QString usado = escalar("SELECT origen_nro FROM owner_nalvo.comprobantes WHERE origen_tipo='CM' AND "
                                "cuenta='111250002' ORDER BY origen_nro LIMIT 1");
  // An empty number in a case means "keep the suggestion", so without a used cheque the third case
  // would quietly test something else.
  ASSERT_FALSE(usado.isEmpty());
  struct Caso {
    const char* cuenta;
    const char* importe;
    QString numero;  // typed over the suggestion; empty keeps it
    QString visto;   // the start of the message the clerk sees
    QString sugerido;
  };
  // If the used cheque were 70, the third case would type 70, have the save refused and then find
  // 71 offered in its place.
  const Caso casos[] = {
      {kCuenta, "0", {}, mensaje(169).section('@', 0, 0), {}},
      {kCuenta, "-10", {}, mensaje(169).section('@', 0, 0), {}},
      {"111250002", "50", usado, QStringLiteral("El número de comprobante ya se encuentra cargado"),
       QString::number(usado.toLongLong() + 1)},
  };
  for (const Caso& c : casos) {
    guion->registros.clear();
    abrir([&](frmTransfBancarias& v) {
      entrada(v, QString::fromLatin1(c.cuenta), QStringLiteral("CM"), QString::fromLatin1(c.importe));
      // Typed after the type is chosen, since that is when the window fills in its own suggestion.
      if (!c.numero.isEmpty()) pruebas::Teclear(v.Mtb[12], c.numero);
      QTest::mouseClick(v.boton(B::CmdGrabar), Qt::LeftButton);
      // A refused save leaves the entry open, so the script has to cancel it, answering yes,
      // before the window can be closed.
      EXPECT_TRUE(v.cl->IsAgregando());
      if (!c.sugerido.isEmpty()) {
        EXPECT_EQ(v.Mtb[12]->Text(), c.sugerido);
      }
      guion->respuestasMensaje = {plataforma::RespSi};
      QTest::mouseClick(v.boton(B::CmdCancel), Qt::LeftButton);
    });
    const QStringList t = guion->textos();
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const QString& x) { return x.startsWith(c.visto); }))
        << c.importe << ": " << t.join('|').toStdString();
    EXPECT_EQ(huella(), antes) << c.importe;
  }

  // Today closed in the accounting calendar: no entry starts.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.lup_calendario SET estado='D' WHERE ejercicio=2026"
                               " AND fech_calenda=current_date"));
  guion->registros.clear();
  abrir([&](frmTransfBancarias& v) {
    QTest::mouseClick(v.boton(B::CmdAgregar), Qt::LeftButton);
    // The window never enters entry mode, so there is nothing to cancel here.
    EXPECT_TRUE(v.cl->IsBuscando());
  });
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.lup_calendario SET estado='H' WHERE ejercicio=2026"
                               " AND fech_calenda=current_date"));
  EXPECT_TRUE(vio(203)) << guion->textos().join('|').toStdString();
  EXPECT_EQ(huella(), antes);
}

TEST_F(TransferenciasBancarias, OtroUsuarioConLaCuentaOLaNumeracionDetieneLaEntrada) {
  const QString antes = huella();
  // Row locks last until this connection rolls back, so each ROLLBACK below marks the moment the
  // other clerk lets go.
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-TESO2"));
  // Another clerk numbering the account's cheques: no cheque number is
  // handed out here meanwhile (502 at once, never a wait).
  ASSERT_TRUE(otra.ejecutar(QStringLiteral(
      "SELECT 1 FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cuenta='111220002' FOR UPDATE NOWAIT")));
  abrir([&](frmTransfBancarias& v) {
    QTest::mouseClick(v.boton(B::CmdAgregar), Qt::LeftButton);
    pruebas::Teclear(v.Mtb[5], QString::fromLatin1(kCuenta));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    v.Cbo[11]->setCurrentIndex(controles::indiceComboPorCodigo(*v.Cbo[11], QStringLiteral("CM")));
    // Either outcome is accepted: the type stays with no number, or the choice of type is undone.
    EXPECT_TRUE(v.Mtb[12]->Text().isEmpty() || v.codigoCombo(11) != QLatin1String("CM"));
    EXPECT_FALSE(v.EsChequeDeCuenta);
    guion->respuestasMensaje = {plataforma::RespSi};
    QTest::mouseClick(v.boton(B::CmdCancel), Qt::LeftButton);
  });
  // Released before the next stage, which needs a cheque number from this same row.
  otra.ejecutar(QStringLiteral("ROLLBACK"));
  EXPECT_TRUE(vio(502)) << guion->textos().join('|').toStdString();

  // Another clerk saving a cheque elsewhere holds the numbering: this save
  // is refused at once (59) and nothing of it stays.
  guion->registros.clear();
  abrir([&](frmTransfBancarias& v) {
    entrada(v, QString::fromLatin1(kCuenta), QStringLiteral("CM"), QStringLiteral("10"));
    // Taken only once the entry is filled, so the refusal comes from the save and not from an
    // earlier step.
    ASSERT_TRUE(otra.ejecutar(
        QStringLiteral("SELECT 1 FROM owner_nalvo.semaforo WHERE codigo='QMB_CHEQUES' FOR UPDATE NOWAIT")));
    QTest::mouseClick(v.boton(B::CmdGrabar), Qt::LeftButton);
    otra.ejecutar(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(v.cl->IsAgregando());
    guion->respuestasMensaje = {plataforma::RespSi};
    QTest::mouseClick(v.boton(B::CmdCancel), Qt::LeftButton);
  });
  EXPECT_TRUE(vio(59)) << guion->textos().join('|').toStdString();
  EXPECT_EQ(huella(), antes);

  // Another clerk saved the number this entry was offered: the next is
  // offered and the save goes through with it.
  abrir([&](frmTransfBancarias& v) {
    entrada(v, QStringLiteral("111230001"), QStringLiteral("OB"), QStringLiteral("10"));
    const long long ofrecido = v.Mtb[3]->Text().toLongLong();
    // If 13 was offered, this stores voucher 13 and moves the counter to 13. The first save then
    // only changes the number shown to 14 and stays in entry; the second one writes it.
    ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.comprobantes_tran (ejercicio, fecha_de_registro, docu_nro,"
                                 " cod_ben, cuenta, importe, fecha, origen_tipo, origen_nro) VALUES (2026, current_date,"
                                 " %1, 51, '111230001', 5, current_date, 'OB', 999); UPDATE owner_nalvo.secuencias SET"
                                 " valor=%1 WHERE dominio='TRAN\\2026'")
                      .arg(ofrecido));
    QTest::mouseClick(v.boton(B::CmdGrabar), Qt::LeftButton);
    EXPECT_EQ(v.Mtb[3]->Text(), QString::number(ofrecido + 1));
    QTest::mouseClick(v.boton(B::CmdGrabar), Qt::LeftButton);
    EXPECT_TRUE(v.cl->IsBuscando());
  });
  EXPECT_TRUE(guion->textos().join('|').contains(QStringLiteral("ya fue usado"))) << guion->textos().join('|').toStdString();
  // The earlier stages saved nothing, so this message can only come from the second save.
  EXPECT_TRUE(vio(414));
}

TEST_F(TransferenciasBancarias, NoSeAnulaLoConciliadoYElNoConservaLosNumeros) {
  abrir([&](frmTransfBancarias& v) {
    pruebas::Teclear(v.Mtb[3], QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Voucher 3 must start out annullable, or the refusal below would prove nothing about the
    // reconciliation.
    ASSERT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    // Reconciled by another clerk after the window showed it.
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes_tran SET conciliado='M', fecha_concilia='2026-02-10'"
                                 " WHERE ejercicio=2026 AND docu_nro=3"));
    guion->respuestasMensaje = {plataforma::RespSi};
    QTest::mouseClick(v.boton(B::CmdBorrar), Qt::LeftButton);
    // The database refuses it with the reason (447).
    EXPECT_TRUE(guion->textos().join('|').contains(QStringLiteral("está CONCILIADO."))) << guion->textos().join('|').toStdString();

    // "No" to the cancel question keeps the entry and the cheque numbers it was handed.
    entrada(v, QString::fromLatin1(kCuenta), QStringLiteral("CM"), QStringLiteral("10"));
    const QString cheque = v.Mtb[12]->Text();
    guion->respuestasMensaje = {plataforma::RespNo};
    QTest::mouseClick(v.boton(B::CmdCancel), Qt::LeftButton);
    EXPECT_TRUE(v.cl->IsAgregando());
    // The count of held cheque numbers stays at one after "No" and drops to zero only when the
    // cancel is confirmed.
    EXPECT_EQ(v.vectoresCheque.iCant, 1);
    EXPECT_EQ(v.Mtb[12]->Text(), cheque);
    guion->respuestasMensaje = {plataforma::RespSi};
    QTest::mouseClick(v.boton(B::CmdCancel), Qt::LeftButton);
    EXPECT_EQ(v.vectoresCheque.iCant, 0);
  });
  // N is unchanged, where a completed annulment would have left D.
  EXPECT_EQ(escalar("SELECT estado FROM owner_nalvo.comprobantes_tran WHERE ejercicio=2026 AND docu_nro=3"),
            QStringLiteral("N"));
}

}  // namespace
