// Opening the income windows from their menu tasks and showing the demo's
// documents: header, descriptions, resource and clearing lines, totals,
// observations, and the modify and annul buttons by the document's state.

#include "income/VentanaIngreso.h"

#include "controls/numberBox.h"

namespace pruebas {
namespace {

using Carga = VentanaIngreso;

// The window as it opens, before any number is entered, and then after Enter on an empty number.
TEST_F(Carga, AbrirSinDocumento) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    EXPECT_EQ(v.Mtb[0]->Text(), QStringLiteral("2026"));
    EXPECT_EQ(codigo(v.Cbo[2]), QStringLiteral("DIN"));
    EXPECT_TRUE(v.Mtb[3]->isEnabled());
    // The box wraps an inner editor, and the focus may be reported on either.
    EXPECT_TRUE(v.Mtb[3]->hasFocus() || v.Mtb[3]->Texto()->hasFocus());
    EXPECT_FALSE(v.Ctb[6]->isEnabled()) << "section 1 closed while browsing";
    EXPECT_EQ(filas(v.Grilla()), 0);
    EXPECT_EQ(filas(v.GrillaClearing), 0);
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("0.00"));
    EXPECT_EQ(v.LblNbxClearing->text(), QStringLiteral("0.00"));
    EXPECT_EQ(v.lblLabels[77]->text(), QStringLiteral("Item 0 de 0"));
    EXPECT_EQ(v.lblLabels[17]->text(), QStringLiteral("Item 0 de 0"));
    // Only viewing is possible while browsing.
    for (QPushButton* b : {v.CmdAgregarItem[0], v.CmdAgregarItem[1], v.CmdModificarItem, v.CmdBorrarItem,
                           v.CmdCopiarItem, v.CmdDetalleItem, v.CmdAgregarItemClearing})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (BotonEstandar b : {BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar, BotonEstandar::CmdGrabar})
      EXPECT_FALSE(activo(v.boton(b)));
    // Adding needs no document, so it stays on while the buttons that act on one are off.
    EXPECT_TRUE(activo(v.boton(BotonEstandar::CmdAgregar)));
    EXPECT_EQ(titulos(v.Grilla()),
              (QStringList{"Concepto", "Partida", "Código", "Denominación", "Forma de Pago", "Importe"}));
    EXPECT_EQ(titulos(v.GrillaClearing),
              (QStringList{"Clearing", "Importe", "Estado", "Tipo de Origen", "Nro. de Origen"}));
    // Enter in the empty number box loads nothing and keeps the focus there.
    mostrar(v, QString());
    // An empty number is not treated as a missing document: the message check at the end would
    // catch a warning.
    EXPECT_TRUE(v.Mtb[3]->Texto()->hasFocus());
    EXPECT_EQ(filas(v.Grilla()), 0);
  });
  // Runs after the window is done, so it covers every step above; on failure the messages are
  // printed joined by bars.
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// DIN 1 has two resource lines, one clearing line and an observation, so one document exercises
// the whole display.
TEST_F(Carga, DINConLineasObservacionYTotales) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    mostrar(v, QStringLiteral("1"));
    // Not the number typed, which is 1: the line tests use this box's text to find the document's
    // clearing lines.
    EXPECT_EQ(v.Mtb[1]->Text(), QStringLiteral("2"));
    EXPECT_EQ(v.Mtb[7]->Text(), QStringLiteral("1110103000"));
    // Descriptions are looked up from codes: box 19 follows the jurisdiction in box 7, and box 20
    // the issuing unit in box 8.
    EXPECT_EQ(v.Mtb[19]->Text(), QStringLiteral("Secretaría de Hacienda y Finanzas"));
    EXPECT_EQ(v.Mtb[20]->Text(), QStringLiteral("Dirección General de Hacienda y Finanzas"));
    EXPECT_FALSE(v.Mtb[8]->isEnabled()) << "the issuing unit stays closed while browsing";
    EXPECT_EQ(v.Ctb[6]->TextCombo(), QStringLiteral("Tesorería Municipal - Palacio Municipal"));
    // codigo reads the code behind the entry, not its text: the list shows "Normal" for 'N'.
    EXPECT_EQ(codigo(v.Cbo[13]), QStringLiteral("N"));
    EXPECT_EQ(codigo(v.Cbo[16]), QString()) << "a document in force shows no state";
    EXPECT_EQ(v.Mtb[14]->Text(), QStringLiteral("Contribuyentes varios - Cementerio y Tránsito"));
    // ASSERT because the cells of row 0 are read next. It leaves only this lambda, so the message
    // check after the window still runs.
    ASSERT_EQ(filas(v.Grilla()), 2);
    EXPECT_EQ(celda(v.Grilla(), 0, 2), QStringLiteral("1210301"));
    EXPECT_FALSE(celda(v.Grilla(), 0, 3).isEmpty()) << "the budget resource's name";
    ASSERT_EQ(filas(v.GrillaClearing), 1);
    // Column numbers are not positions among the five headings that titulos lists: the state is
    // the third heading but column 7.
    EXPECT_EQ(celda(v.GrillaClearing, 0, 7), QStringLiteral("Confirmado"));
    EXPECT_EQ(celda(v.GrillaClearing, 0, 8), QStringLiteral("BD"));
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("48,250.75"));
    // Equal to the resource total above: one clearing line of 48,250.75 covers both resource
    // lines.
    EXPECT_EQ(v.LblNbxClearing->text(), QStringLiteral("48,250.75"));
    // The value is compared as a decimal, so its text has no thousands comma, unlike the labels.
    EXPECT_EQ(v.NbxTotal->Value(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("48250.75")));
    EXPECT_EQ(v.lblLabels[77]->text(), QStringLiteral("Item 1 de 2"));
    EXPECT_TRUE(v.MtbObs[18]->Text().startsWith(QStringLiteral("Derechos de inhumación")));
    EXPECT_TRUE(activo(v.CmdDetalleItem));
    EXPECT_FALSE(activo(v.CmdModificarItem)) << "lines change only while the document is edited";
    EXPECT_TRUE(activo(v.boton(BotonEstandar::CmdImprimir)));
    // Its clearing line lies in a confirmed deposit: it may be modified, not annulled.
    EXPECT_TRUE(activo(v.boton(BotonEstandar::CmdModificar)));
    EXPECT_FALSE(activo(v.boton(BotonEstandar::CmdBorrar)));
    // The arrows move through the lines of the tab shown.
    EXPECT_TRUE(activo(v.boton(BotonEstandar::CmdSiguiente)));
    v.boton(BotonEstandar::CmdUltimo)->click();
    EXPECT_EQ(v.lblLabels[77]->text(), QStringLiteral("Item 2 de 2"));
    EXPECT_EQ(v.Grilla()->currentIndex().row(), 1);
  });
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// The receipt window numbers its controls differently: the clearing counter is label 78 here and
// 17 in the DIN window, and the state list is 7 instead of 16.
TEST_F(Carga, REDOConLineasYClearing) {
  abrirREDO([&](frmIngresosRecaudacionClearing& v) {
    EXPECT_EQ(codigo(v.Cbo[2]), QStringLiteral("REDO"));
    // Two columns fewer than the DIN grid, which also lists "Concepto" and "Partida".
    EXPECT_EQ(titulos(v.Grilla()), (QStringList{"Código", "Denominación", "Forma de Pago", "Importe"}));
    mostrar(v, QStringLiteral("1000"));
    EXPECT_EQ(v.Mtb[12]->Text(), QStringLiteral("Secretaría de Hacienda y Finanzas"));
    ASSERT_EQ(filas(v.Grilla()), 2);
    ASSERT_EQ(filas(v.GrillaClearing), 2);
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("22,150.00"));
    EXPECT_EQ(v.LblNbxClearing->text(), QStringLiteral("22,150.00"));
    // Checked before the tab changes: the clearing lines already have a current one while the
    // other tab is shown.
    EXPECT_EQ(v.lblLabels[78]->text(), QStringLiteral("Item 1 de 2"));
    EXPECT_TRUE(v.MtbObs[14]->Text().isEmpty());
    // The clearing tab: the arrows now move through its lines.
    v.SSTab1()->setCurrentIndex(1);
    v.boton(BotonEstandar::CmdSiguiente)->click();
    EXPECT_EQ(v.lblLabels[78]->text(), QStringLiteral("Item 2 de 2"));

    // Shown over 1000 without reopening, so the state and the observation, both empty for a
    // document in force, must now fill in.
    mostrar(v, QStringLiteral("1003"));
    EXPECT_EQ(codigo(v.Cbo[7]), QStringLiteral("A"));
    EXPECT_EQ(v.MtbObs[14]->Text(), QStringLiteral("Anulado: recibo emitido por duplicado."));
    EXPECT_FALSE(activo(v.boton(BotonEstandar::CmdModificar)));
    EXPECT_FALSE(activo(v.boton(BotonEstandar::CmdBorrar)));
  });
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// Typing over a shown number, and then Enter on one that does not exist.
TEST_F(Carga, NumeroInexistenteYTeclaDeEdicion) {
  abrirREDO([&](frmIngresosRecaudacionClearing& v) {
    // 1003 suits this because it has a line, a state and an observation, so each box checked below
    // held something before the key.
    mostrar(v, QStringLiteral("1003"));
    ASSERT_EQ(filas(v.Grilla()), 1);
    // The first editing key empties what was shown; the number keeps its text,
    // and the observation box shows the observation of the number before the key.
    v.Mtb[3]->setFocus();
    // End puts the caret after the last digit, so the 9 is appended and gives 10039. Keys go to
    // the focused widget because the editor inside the box takes them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
    EXPECT_EQ(v.Mtb[3]->Text(), QStringLiteral("10039"));
    EXPECT_EQ(filas(v.Grilla()), 0);
    // The state 'A' of the annulled receipt is gone with its lines.
    EXPECT_EQ(codigo(v.Cbo[7]), QString());
    EXPECT_TRUE(v.Mtb[12]->Text().isEmpty());
    EXPECT_EQ(v.MtbObs[14]->Text(), QStringLiteral("Anulado: recibo emitido por duplicado."));
    // Enter looks up 10039, which is missing: one message, both buttons off, and the focus back in
    // the number box for another try.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(activo(v.boton(BotonEstandar::CmdModificar)));
    EXPECT_FALSE(activo(v.boton(BotonEstandar::CmdBorrar)));
    EXPECT_TRUE(v.Mtb[3]->Texto()->hasFocus());
  });
  // ASSERT guards the index on the next line. Exactly one message also means that the editing keys
  // raised none; only Enter did.
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("Ingresos por recaudación"))) << guion->textos()[0].toStdString();
}

}  // namespace
}  // namespace pruebas
