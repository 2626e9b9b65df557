// The password box: what it does differently from the validated text box.

#include "Ventana.h"
#include "controls/MyPasswordChar.h"

#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>

using controles::MyPasswordChar;
using pruebas::procesarEventos;

namespace {

// Puts the password box between two neighbours, types into its inner editor and counts its Change
// signals.
class CajaDeClave : public ::testing::Test {
 protected:
  pruebas::Ventana<MyPasswordChar> v;
  // The reference is bound from v, so v has to be declared first: members are initialised in order
  // of declaration.
  MyPasswordChar& caja = *v.control;
  QLineEdit* interno() { return static_cast<QLineEdit*>(caja.Texto()); }
  int cambios = 0;

  void SetUp() override {
    QObject::connect(&caja, &MyPasswordChar::Change, [this] { ++cambios; });
  }
  void teclear(const QString& texto) {
    // The key is sent as a char, so this helper suits ASCII text only. Pending events are
    // processed afterwards so that a focus change is in effect when the test looks.
    for (QChar c : texto) QTest::keyClick(interno(), char(c.unicode()));
    procesarEventos();
  }
};

TEST_F(CajaDeClave, MuestraElCaracterDeClave) {
  caja.setText("secreto");
  EXPECT_EQ(interno()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(interno()->displayText(), QString(7, '*'));
  caja.setPasswordChar("##");
  EXPECT_EQ(caja.PasswordChar(), "*") << "two characters are ignored";
  caja.setPasswordChar("#");
  EXPECT_EQ(interno()->displayText(), QString(7, '#'));
  // An empty character turns the masking off and shows the text as it is, while two characters
  // leave the previous setting in place.
  caja.setPasswordChar("");
  EXPECT_EQ(interno()->displayText(), "secreto");
  EXPECT_EQ(MyPasswordChar::kKeysValidosDefecto.size(), 108);
}

TEST_F(CajaDeClave, SinMayusculasAutomaticasNiEnter) {
  caja.setKeysValidos("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  teclear("aB");
  EXPECT_EQ(caja.Text(), "B") << "a small letter is dropped, not raised";
  QTest::keyClick(interno(), Qt::Key_Return);
  procesarEventos();
  EXPECT_EQ(caja.Text(), "B");
  EXPECT_EQ(v.foco(), interno()) << "Enter moves on only at the last allowed position";
}

TEST_F(CajaDeClave, AvanzaSinInicioAlUltimoCaracter) {
  v.siguiente->setText("xyz");
  // With mode 1 and a limit of 4, the fourth character fills the box and sends the focus on.
  caja.setTypeMyTextBox(1);
  caja.setMaxLength(4);
  teclear("1234");
  EXPECT_EQ(caja.Text(), "1234");
  EXPECT_EQ(v.foco(), v.siguiente);
  EXPECT_TRUE(v.siguiente->hasSelectedText()) << "no Home after the Tab: the whole text stays selected";

  caja.setFocus();
  procesarEventos();
  // The selection covers the four characters, so replacing it would fit within the limit; the key
  // is refused all the same because the box is full.
  interno()->selectAll();
  teclear("9");
  EXPECT_EQ(caja.Text(), "1234") << "typing over a selection of a full box is dropped";
}

TEST_F(CajaDeClave, RetrocesoAlInicioVuelveAlAnterior) {
  caja.setTypeMyTextBox(3);
  caja.setText("ab");
  // With the caret at 0 there is nothing to erase, so in mode 3 Backspace moves to the previous
  // control.
  interno()->setCursorPosition(0);
  QTest::keyClick(interno(), Qt::Key_Backspace);
  procesarEventos();
  EXPECT_EQ(v.foco(), v.anterior);
}

TEST_F(CajaDeClave, EdicionRechazadaAvisaDosVeces) {
  caja.setKeysValidos("0123456789");
  caja.setText("12");
  cambios = 0;
  QGuiApplication::clipboard()->setText("x");
  interno()->paste();
  EXPECT_EQ(caja.Text(), "12");
  // One refused paste gives two Change signals here, against a single one in the corresponding
  // test of the text box.
  EXPECT_EQ(cambios, 2);

  // A key set narrowed under a stored text does not loop for ever.
  caja.setKeysValidos("0123456789");
  caja.setText("12");
  caja.setKeysValidos("9");
  cambios = 0;
  // The stored "12" is itself outside the new key set, so going back to it does not give valid
  // text either. A count of 2 shows that the undo is not repeated.
  interno()->insert("3");
  EXPECT_EQ(cambios, 2);
}

TEST_F(CajaDeClave, ColoresSoloAlAplicarElEstado) {
  // The Active group is named so that the colours read do not depend on the window being active or
  // the box enabled.
  auto texto = [&] { return interno()->palette().color(QPalette::Active, QPalette::Text); };
  auto fondo = [&] { return interno()->palette().color(QPalette::Active, QPalette::Base); };
  caja.setForeColor(QColor(0, 0, 200));
  caja.setBackColor(QColor(200, 0, 0));
  EXPECT_EQ(texto(), QColor(0, 0, 0));
  // New colours wait until the enabled state is applied, so the box is switched off and on again;
  // only the text colour then shows.
  caja.setEnabled(false);
  caja.setEnabled(true);
  EXPECT_EQ(texto(), QColor(0, 0, 200));
  EXPECT_EQ(fondo(), QColor(255, 255, 255)) << "the background never shows";
}

TEST_F(CajaDeClave, MascaraPorPosiciones) {
  caja.setMask("  -  ");
  caja.setText("12-34");
  // The dash is at index 2. Backspace from 3 skips it, blanks index 1 and leaves the caret there;
  // the 9 typed at 2 lands on index 3, over the 3.
  interno()->setCursorPosition(3);  // after the fixed dash
  QTest::keyClick(interno(), Qt::Key_Backspace);
  EXPECT_EQ(caja.Text(), "1 -34") << "the dash is stepped over";
  EXPECT_EQ(interno()->cursorPosition(), 1);
  interno()->setCursorPosition(2);  // before the dash
  teclear("9");
  EXPECT_EQ(caja.Text(), "1 -94") << "a key on a fixed position goes one further";
  interno()->setCursorPosition(0);
  QTest::keyClick(interno(), Qt::Key_Backspace);
  EXPECT_EQ(caja.Text(), "1 -94");
}

TEST_F(CajaDeClave, SeleccionarTodoAlRecibirElFoco) {
  caja.setText("clave");
  caja.setSelStart(0);
  caja.setSelLength(caja.Text().size());
  EXPECT_EQ(interno()->selectedText(), "clave");
}

TEST_F(CajaDeClave, MascaraDeSalidaNuncaCompletaLaCajaVacia) {
  // Tab leaves the box with an output mask set and no text, and the zeros are not filled in.
  caja.setMaskSalida("0000");
  QTest::keyClick(interno(), Qt::Key_Tab);
  procesarEventos();
  EXPECT_EQ(caja.Text(), "");
}

}  // namespace
