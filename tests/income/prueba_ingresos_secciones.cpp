// The header worked section by section while a document is added, the
// descriptions looked up as the user types, the kind-of-income list by
// edit state, the key filters, and closing refused while editing.

#include "income/VentanaIngreso.h"

#include "forms/Func_NalvoGeneral.h"

namespace pruebas {
namespace {

using Secciones = VentanaIngreso;

// Whether the control (or the box inside it) has the focus.
bool conFoco(QWidget* w) {
  QWidget* f = QApplication::focusWidget();
  return f && (f == w || w->isAncestorOf(f));
}

TEST_F(Secciones, DINAbreLasSeccionesEnOrden) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    empezarAlta(v);
    EXPECT_FALSE(v.Mtb[3]->isVisible()) << "the placeholder stands over the number while adding";
    EXPECT_TRUE(v.MtbTapa->isVisible());
    EXPECT_FALSE(v.MtbTapa->isEnabled());
    EXPECT_TRUE(conFoco(v.Dtb[4]));
    for (QWidget* w : {static_cast<QWidget*>(v.Ctb[6]), static_cast<QWidget*>(v.Mtb[7]),
                       static_cast<QWidget*>(v.Mtb[8]), static_cast<QWidget*>(v.Cbo[9]),
                       static_cast<QWidget*>(v.Mtb[10])})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(v.Cbo[13]->isEnabled());
    EXPECT_EQ(items(v.Cbo[13]), (QStringList{"Normal", "Regularizador"}));

    // Enter with no kind chosen does nothing.
    v.Cbo[13]->setFocus();
    QTest::keyClick(v.Cbo[13], Qt::Key_Return);
    EXPECT_TRUE(v.Cbo[13]->isEnabled());
    EXPECT_FALSE(v.Ctb[6]->isEnabled());

    // A normal document: the collection point and jurisdiction come next.
    v.Cbo[13]->setCurrentIndex(0);
    QTest::keyClick(v.Cbo[13], Qt::Key_Return);
    EXPECT_FALSE(v.Cbo[13]->isEnabled());
    EXPECT_TRUE(v.Ctb[6]->isEnabled());
    EXPECT_TRUE(v.Mtb[7]->isEnabled());
    EXPECT_TRUE(conFoco(v.Ctb[6]));
    EXPECT_TRUE(activo(v.CmdAgregarItem[0]));
    EXPECT_TRUE(activo(v.CmdAgregarItem[1]));
    EXPECT_TRUE(activo(v.CmdAgregarItemClearing));

    // The issuing unit opens, with the focus, once the jurisdiction is found.
    v.Mtb[7]->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("111010300"));
    EXPECT_TRUE(v.Mtb[19]->Text().isEmpty());
    EXPECT_FALSE(v.Mtb[8]->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    EXPECT_EQ(v.Mtb[7]->Text(), QStringLiteral("1110103000"));
    EXPECT_EQ(v.Mtb[19]->Text(), QStringLiteral("Secretaría de Hacienda y Finanzas"));
    EXPECT_TRUE(v.Mtb[8]->isEnabled());
    EXPECT_TRUE(conFoco(v.Mtb[8]));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0101"));
    EXPECT_EQ(v.Mtb[20]->Text(), QStringLiteral("Departamento de Administración"));
    // A further change of the jurisdiction that is not found closes it again.
    v.Mtb[7]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_TRUE(v.Mtb[19]->Text().isEmpty());
    EXPECT_TRUE(v.Mtb[20]->Text().isEmpty());
    EXPECT_FALSE(v.Mtb[8]->isEnabled());
    // Enter on a jurisdiction not found leaves the focus where it is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(conFoco(v.Mtb[7]));
    terminarAlta(v);
  });
}

TEST_F(Secciones, DINRegularizadorPideElDocumentoARegularizar) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    empezarAlta(v);
    v.Cbo[13]->setFocus();
    v.Cbo[13]->setCurrentIndex(1);
    QTest::keyClick(v.Cbo[13], Qt::Key_Return);
    EXPECT_TRUE(v.Cbo[9]->isEnabled());
    EXPECT_TRUE(v.Mtb[10]->isEnabled());
    EXPECT_FALSE(v.Cbo[11]->isEnabled());
    EXPECT_FALSE(v.Mtb[12]->isEnabled());
    EXPECT_TRUE(conFoco(v.Cbo[9]));
    EXPECT_FALSE(v.Ctb[6]->isEnabled()) << "the collection point comes after the document to regularise";
    // Its first lines come by copying: no adding, and never clearing lines.
    EXPECT_FALSE(activo(v.CmdAgregarItem[0]));
    EXPECT_FALSE(activo(v.CmdAgregarItem[1]));
    EXPECT_FALSE(activo(v.CmdAgregarItemClearing));
    terminarAlta(v);
  });
}

TEST_F(Secciones, REDOPideElNumeroDeTapa) {
  abrirREDO([&](frmIngresosRecaudacionClearing& v) {
    empezarAlta(v);
    EXPECT_TRUE(v.MtbTapa->isVisible());
    EXPECT_TRUE(conFoco(v.MtbTapa));
    EXPECT_EQ(v.textoPanel(1), QStringLiteral("Ingrese Nº"));
    EXPECT_EQ(v.Mtb[3]->Text(), QStringLiteral("-1")) << "the provisional number: minus the user's code";
    EXPECT_FALSE(v.Mtb[3]->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(v.Dtb[4]), static_cast<QWidget*>(v.Ctb[5]),
                       static_cast<QWidget*>(v.Mtb[6])})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Only digits reach the cover box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2a0-07"));
    EXPECT_EQ(v.MtbTapa->Text(), QStringLiteral("2007"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    for (QWidget* w : {static_cast<QWidget*>(v.Dtb[4]), static_cast<QWidget*>(v.Ctb[5]),
                       static_cast<QWidget*>(v.Mtb[6])})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(conFoco(v.Dtb[4]));
    EXPECT_TRUE(v.textoPanel(1).isEmpty());
    EXPECT_TRUE(activo(v.CmdAgregarItem[0]));
    EXPECT_TRUE(activo(v.CmdImportarItem));
    EXPECT_TRUE(activo(v.CmdAgregarItemClearing));
    EXPECT_TRUE(v.MtbObs[14]->isEnabled());
    // The jurisdiction's description follows every keystroke.
    v.Mtb[6]->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1110104000"));
    EXPECT_EQ(v.Mtb[12]->Text(), QStringLiteral("Secretaría de Obras y Servicios Públicos"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_TRUE(v.Mtb[12]->Text().isEmpty());
    // Closing the window by its frame is refused while adding.
    v.close();
    EXPECT_TRUE(v.isVisible());
    terminarAlta(v);
  });
}

TEST_F(Secciones, DeudaInternaSoloAlConsultar) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    mostrar(v, QStringLiteral("3"));
    EXPECT_EQ(v.Cbo[13]->currentText(), QStringLiteral("Deuda interna"));
    for (int vez = 0; vez < 3; ++vez) {
      empezarAlta(v);
      EXPECT_EQ(items(v.Cbo[13]), (QStringList{"Normal", "Regularizador"})) << vez;
      terminarAlta(v);
      EXPECT_EQ(items(v.Cbo[13]), (QStringList{"Normal", "Regularizador", "Deuda interna"})) << vez;
    }
  });
}

TEST_F(Secciones, FiltrosDeTeclas) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    empezarAlta(v);
    v.Cbo[13]->setFocus();
    v.Cbo[13]->setCurrentIndex(0);
    QTest::keyClick(v.Cbo[13], Qt::Key_Return);
    v.Mtb[7]->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11a10-10 3000x"));
    EXPECT_EQ(v.Mtb[7]->Text(), QStringLiteral("1110103000")) << "digits only";
    v.Mtb[7]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
    EXPECT_EQ(v.Mtb[7]->Text(), QStringLiteral("1110103000")) << "at most 10";
    // The issuing unit takes capitals (small letters are raised), signs and digits.
    escribir(v.Mtb[8], QStringLiteral("ab-1'"));
    EXPECT_EQ(v.Mtb[8]->Text(), QStringLiteral("AB-1"));
    terminarAlta(v);
  });
}

}  // namespace
}  // namespace pruebas
