// The validated text box driven as a user drives it: keys, focus, paste.

#include "Ventana.h"
#include "controls/CodigosTecla.h"
#include "controls/MyTextBox.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using controles::MyTextBox;
using pruebas::procesarEventos;

namespace {

// The slashes are at indexes 2 and 5, and the other eight positions are editable.
const QString kMascaraFecha = QStringLiteral("  /  /    ");
const QString kMayusculas = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");

// Puts the text box between two neighbours and records its key and change signals in order. Tests
// type through the inner editor, so each key takes the same path as a user's: KeyDown, KeyPress,
// the change of text, KeyUp. Both typing helpers process pending events before returning, since
// moving the focus on can take effect after the key itself.
class CajaDeTexto : public ::testing::Test {
 protected:
  pruebas::Ventana<MyTextBox> v;
  MyTextBox& caja = *v.control;
  // The unchecked cast holds for a one-line box; a multi-line box has a QPlainTextEdit inside and
  // must not be reached through this.
  QLineEdit* interno() { return static_cast<QLineEdit*>(caja.Texto()); }
  QStringList eventos;
  int cambios = 0;

  void SetUp() override {
    QObject::connect(&caja, &MyTextBox::KeyDown, [this](int& k, int) { eventos << QString("KeyDown %1").arg(k); });
    QObject::connect(&caja, &MyTextBox::KeyPress, [this](int& k) { eventos << QString("KeyPress %1").arg(k); });
    QObject::connect(&caja, &MyTextBox::KeyUp, [this](int& k, int) { eventos << QString("KeyUp %1").arg(k); });
    QObject::connect(&caja, &MyTextBox::Change, [this] {
      eventos << "Change";
      ++cambios;
    });
  }
  void teclear(const QString& texto) {
    for (QChar c : texto) {
      // QTest's char overload covers ASCII only, so letters such as ñ are sent as an unknown key
      // that carries the text.
      if (c.unicode() < 128) QTest::keyClick(interno(), char(c.unicode()));
      else QTest::sendKeyEvent(QTest::Click, interno(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    procesarEventos();
  }
  void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(interno(), k, m);
    procesarEventos();
  }
};

TEST_F(CajaDeTexto, ElTextoAsignadoSoloSeAceptaValido) {
  struct Caso {
    QString keys;
    int maxLength;
    QString texto;
    bool aceptado;
  };
  const Caso casos[] = {
      {MyTextBox::kKeysValidosDefecto, 0, "Peña Álvarez 12/B", true},
      {MyTextBox::kKeysValidosDefecto, 0, "O'Higgins", false},  // no apostrophe
      {MyTextBox::kKeysValidosDefecto, 0, "dice \"sí\"", false},
      {MyTextBox::kKeysValidosDefecto, 0, QString(500, 'x'), true},  // 0 is no limit
      {"0123456789", 5, "12345", true},
      {"0123456789", 5, "123456", false},
      {"0123456789", 0, "12.5", false},
  };
  for (const auto& c : casos) {
    // The limit and key set are opened up first, since "previo" has six letters and would be
    // refused under the digits-only rows or their limit of 5. Narrowing the rules afterwards
    // leaves the stored text alone, so a refused text must leave "previo" both in the box and in
    // the editor.
    caja.setMaxLength(0);
    caja.setKeysValidos(MyTextBox::kKeysValidosDefecto);
    caja.setText("previo");
    caja.setKeysValidos(c.keys);
    caja.setMaxLength(c.maxLength);
    EXPECT_EQ(caja.setText(c.texto), c.aceptado) << c.texto.toStdString();
    const QString esperado = c.aceptado ? c.texto : QString("previo");
    EXPECT_EQ(caja.Text(), esperado);
    EXPECT_EQ(interno()->text(), esperado);
  }
}

TEST_F(CajaDeTexto, LaMascaraSobrescribeElTextoAsignado) {
  caja.setMask(kMascaraFecha);
  EXPECT_EQ(caja.Text(), kMascaraFecha);
  // The text is laid over the mask by position: 1 and 2 go to indexes 0 and 1, the 0 falls under
  // the slash at 2 and is lost, and the 5 goes to index 3.
  caja.setText("1205");
  EXPECT_EQ(caja.Text(), "12/5 /    ");
  cambios = 0;
  caja.setText("");
  EXPECT_EQ(caja.Text(), kMascaraFecha);
  EXPECT_EQ(cambios, 0) << "an empty box that takes on its bare mask has not changed";

  // Without a mask, emptying the box is a change like another: one signal for "abc" and one for
  // the empty text.
  MyTextBox sinMascara;
  int c2 = 0;
  QObject::connect(&sinMascara, &MyTextBox::Change, [&] { ++c2; });
  sinMascara.setText("abc");
  sinMascara.setText("");
  EXPECT_EQ(sinMascara.Text(), "");
  EXPECT_EQ(c2, 2);
}

TEST_F(CajaDeTexto, MinusculaPasaAMayusculaSoloSiNoSeAcepta) {
  struct Caso {
    QString keys, tecleado, esperado;
  };
  const Caso casos[] = {
      {kMayusculas, "abc", "ABC"},
      {kMayusculas, "ñ", ""},                   // only a to z are raised
      {kMayusculas, "a1b", "AB"},
      {MyTextBox::kKeysValidosDefecto, "abc", "abc"},
      {MyTextBox::kKeysValidosDefecto, "ñá", "ñá"},
      {MyTextBox::kKeysValidosDefecto, "a'b~c", "abc"},  // refused keys are dropped
  };
  for (const auto& c : casos) {
    // The box is emptied before the key set changes, so nothing typed for the previous row is left
    // in it.
    caja.setText("");
    caja.setKeysValidos(c.keys);
    teclear(c.tecleado);
    EXPECT_EQ(caja.Text(), c.esperado) << c.tecleado.toStdString();
  }
}

TEST_F(CajaDeTexto, EventosEnSuOrdenYTeclaRechazadaSinEvento) {
  teclear("x");
  // KeyDown and KeyUp carry the code of the key, 88 for X, while KeyPress carries the character,
  // 120 for x. Change arrives before KeyUp.
  EXPECT_EQ(eventos, QStringList({"KeyDown 88", "KeyPress 120", "Change", "KeyUp 88"}));
  eventos.clear();
  teclear("'");
  EXPECT_EQ(eventos, QStringList({"KeyDown 0", "KeyUp 0"})) << "no KeyPress for a refused key";
  EXPECT_EQ(caja.Text(), "x");
}

TEST_F(CajaDeTexto, ElAnfitrionCambiaODescartaLaTecla) {
  auto conexion = QObject::connect(&caja, &MyTextBox::KeyPress, [](int& k) {
    // The handler receives the key by reference: writing 0 drops it and writing another character
    // types that instead, so "a1b" becomes "aZ".
    if (k == '1') k = 0;
    else if (k == 'b') k = 'Z';
  });
  teclear("a1b");
  EXPECT_EQ(caja.Text(), "aZ");
  // The first handler is removed so that the next part tests KeyDown alone.
  QObject::disconnect(conexion);
  QObject::connect(&caja, &MyTextBox::KeyDown, [](int& k, int) {
    if (k == controles::kTeclaSuprimir) k = 0;
  });
  // At position 0 Delete would remove the "a"; the text stays whole because the handler sets the
  // key to 0.
  interno()->setCursorPosition(0);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(caja.Text(), "aZ");
}

TEST_F(CajaDeTexto, AvanzaSoloAlEscribirElUltimoCaracterPermitido) {
  v.siguiente->setText("xyz");
  caja.setTypeMyTextBox(1);
  caja.setMaxLength(5);
  // Four characters of five leave the focus where it is; the fifth moves it.
  teclear("1234");
  EXPECT_EQ(v.foco(), interno());
  teclear("5");
  EXPECT_EQ(caja.Text(), "12345");
  EXPECT_EQ(v.foco(), v.siguiente);
  EXPECT_EQ(v.siguiente->cursorPosition(), 0) << "Home follows the Tab";
  EXPECT_FALSE(v.siguiente->hasSelectedText());
}

TEST_F(CajaDeTexto, CajaLlenaConElCursorAntesDelUltimoDescartaYAvanza) {
  caja.setTypeMyTextBox(2);
  caja.setMaxLength(5);
  caja.setText("12345");
  // The box is full and the caret is before the last character, so the 9 neither replaces the 5
  // nor is inserted, yet the focus moves on as if the box had just been filled.
  interno()->setCursorPosition(4);
  teclear("9");
  EXPECT_EQ(caja.Text(), "12345");
  EXPECT_EQ(v.foco(), v.siguiente);
}

TEST_F(CajaDeTexto, FlechasYRetrocesoSegunElModo) {
  struct Caso {
    int modo, maxLength;
    QString texto;
    int cursor;
    Qt::Key tecla;
    const char* destino;  // "anterior", "siguiente" or "caja"
  };
  // Mode 0 never moves the focus in these rows. Mode 1 goes forward, with Right at the end of a
  // full box or with Enter, but stays put on Left at the start. Modes 2 and 3 go back from the
  // start with Left, and with Backspace, which works even without a MaxLength.
  const Caso casos[] = {
      {1, 5, "12345", 5, Qt::Key_Right, "siguiente"},
      {1, 5, "12345", 0, Qt::Key_Left, "caja"},
      {2, 5, "123", 0, Qt::Key_Left, "anterior"},
      {3, 5, "123", 0, Qt::Key_Left, "anterior"},
      {3, 5, "123", 0, Qt::Key_Backspace, "anterior"},
      {2, 0, "123", 0, Qt::Key_Backspace, "anterior"},
      {2, 0, "123", 0, Qt::Key_Left, "caja"},     // arrows need a MaxLength
      {0, 5, "12345", 5, Qt::Key_Right, "caja"},
      {0, 5, "12", 2, Qt::Key_Return, "caja"},
      {1, 0, "12", 2, Qt::Key_Return, "siguiente"},
  };
  for (const auto& c : casos) {
    // The previous row may have moved the focus to a neighbour, so it is brought back first.
    caja.setFocus();
    procesarEventos();
    caja.setTypeMyTextBox(c.modo);
    // The limit is lifted while the text is assigned and set again afterwards, so that the limit
    // left by the previous row cannot refuse it.
    caja.setMaxLength(0);
    caja.setText(c.texto);
    caja.setMaxLength(c.maxLength);
    interno()->setCursorPosition(c.cursor);
    // The three letters give End a position to reach: caret at 3 and no selection, where arriving
    // by Tab alone would leave the text selected.
    v.anterior->setText("abc");
    tecla(c.tecla);
    QWidget* esperado = QString(c.destino) == "anterior" ? static_cast<QWidget*>(v.anterior)
                        : QString(c.destino) == "siguiente" ? static_cast<QWidget*>(v.siguiente)
                                                            : interno();
    EXPECT_EQ(v.foco(), esperado) << "modo " << c.modo << " tecla " << c.tecla;
    if (esperado == v.anterior) {
      EXPECT_EQ(v.anterior->cursorPosition(), 3) << "End follows the Shift+Tab";
      EXPECT_FALSE(v.anterior->hasSelectedText());
    }
    EXPECT_EQ(caja.Text(), c.texto) << "Enter never reaches a one-line box";
  }
}

TEST_F(CajaDeTexto, Separador) {
  caja.setKeysValidos("0123456789");
  // The dash moves the focus although it is not a valid key, which shows that the separator is
  // looked at apart from the key set.
  caja.setSeparador("-");
  teclear("12-");
  EXPECT_EQ(caja.Text(), "12") << "a separator outside the key set is not typed";
  EXPECT_EQ(v.foco(), v.siguiente);

  caja.setFocus();
  procesarEventos();
  // The full stop has to be in the key set for the second half, where the separator is both typed
  // and obeyed.
  caja.setKeysValidos(MyTextBox::kKeysValidosDefecto);
  caja.setSeparador(".");
  caja.setText("");
  teclear("a.");
  EXPECT_EQ(caja.Text(), "a.") << "one in the key set is typed as well";
  EXPECT_EQ(v.foco(), v.siguiente);
}

TEST_F(CajaDeTexto, EscribirSobreLaMascara) {
  caja.setKeysValidos("0123456789");
  caja.setMaxLength(10);
  caja.setMask(kMascaraFecha);
  interno()->setCursorPosition(0);
  // Unlike an assigned text, typed digits are not lost under a slash: the third key, 0, meets the
  // slash at 2 and goes to 3, and the fifth, 2, meets the one at 5 and goes to 6. The caret ends
  // at 10.
  teclear("12052024");
  EXPECT_EQ(caja.Text(), "12/05/2024") << "keys typed on a fixed position land on the next editable one";
  EXPECT_EQ(interno()->cursorPosition(), 10);

  teclear("7");
  EXPECT_EQ(caja.Text(), "12/05/2024") << "no editable position follows";

  // Backspace skips the slash at 2 and blanks the 2 at index 1. The position is kept as a blank,
  // so the rest of the date does not shift.
  interno()->setCursorPosition(3);  // just after the first slash
  tecla(Qt::Key_Backspace);
  EXPECT_EQ(caja.Text(), "1 /05/2024") << "Backspace blanks the previous editable character";
  EXPECT_EQ(interno()->cursorPosition(), 1);

  interno()->setCursorPosition(0);
  tecla(Qt::Key_Backspace);
  EXPECT_EQ(caja.Text(), "1 /05/2024") << "nothing before the caret";

  interno()->setCursorPosition(3);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(caja.Text(), "1 /05/2024") << "Delete does nothing in a masked box";

  // Two characters from index 3 are selected, the "05"; replacing them with one key would shorten
  // the text and move the second slash.
  interno()->setSelection(3, 2);
  teclear("9");
  EXPECT_EQ(caja.Text(), "1 /05/2024") << "no typing over a selection of several characters";
}

TEST_F(CajaDeTexto, PegarTextoInvalidoSeDeshaceYAvisaElCambio) {
  caja.setKeysValidos("0123456789");
  caja.setText("12");
  QGuiApplication::clipboard()->setText("3a4");
  eventos.clear();
  cambios = 0;
  // The caret goes to the end with no selection, so the paste would give "123a4". The whole paste
  // is undone, not just its invalid letter.
  interno()->end(false);
  interno()->paste();
  EXPECT_EQ(caja.Text(), "12");
  EXPECT_EQ(interno()->text(), "12");
  EXPECT_EQ(cambios, 1);

  QGuiApplication::clipboard()->setText("34");
  interno()->paste();
  EXPECT_EQ(caja.Text(), "1234");

  // A paste into a masked box is overwritten by the mask.
  caja.setMask(kMascaraFecha);
  caja.setText("");
  // The bare mask is selected so that the paste replaces it completely. The pasted text is then
  // laid over the mask by position and loses its 0 under the slash, as an assigned text does.
  interno()->selectAll();
  QGuiApplication::clipboard()->setText("1205");
  interno()->paste();
  EXPECT_EQ(caja.Text(), "12/5 /    ");
}

TEST_F(CajaDeTexto, MascaraDeSalidaAlSalir) {
  caja.setMaskSalida("00000000");
  // The output mask is applied on leaving: "12" keeps its two characters and takes the mask's last
  // six.
  teclear("12");
  tecla(Qt::Key_Tab);
  EXPECT_EQ(caja.Text(), "12000000");

  caja.setFocus();
  procesarEventos();
  caja.setText("");
  tecla(Qt::Key_Tab);
  EXPECT_EQ(caja.Text(), "") << "an empty box is left alone";

  // With this set, the empty box takes the whole output mask on leaving, where just before it was
  // left alone.
  caja.setAplicaMaskSiempre(true);
  caja.setFocus();
  procesarEventos();
  tecla(Qt::Key_Tab);
  EXPECT_EQ(caja.Text(), "00000000");

  // Brought in by the output mask, a character the box does not take is undone.
  MyTextBox numerica;
  numerica.setKeysValidos("0123456789");
  // The mask would give "12------", but dashes are outside the key set, so the box goes back to
  // "12". AplicarMascaraSalida is called directly because this box is never shown or focused.
  numerica.setMaskSalida("--------");
  numerica.setText("12");
  numerica.AplicarMascaraSalida();
  EXPECT_EQ(numerica.Text(), "12");
}

TEST_F(CajaDeTexto, MultiLineaAceptaEnter) {
  caja.setMultiLine(true);
  EXPECT_TRUE(caja.setText("uno\ndos"));
  EXPECT_EQ(caja.Text(), "uno\ndos");
  // The inner editor is fetched after switching to multi-line, since its type differs from that of
  // the one-line box; a pointer kept from before the switch must not be used here.
  auto* multi = qobject_cast<QPlainTextEdit*>(caja.Texto());
  ASSERT_NE(multi, nullptr);
  multi->setFocus();
  multi->moveCursor(QTextCursor::End);
  QTest::keyClick(multi, Qt::Key_Return);
  QTest::keyClicks(multi, "tres");
  EXPECT_EQ(caja.Text(), "uno\ndos\ntres");

  // Back to one line, the same text that was accepted above is refused for its line end.
  caja.setMultiLine(false);
  EXPECT_FALSE(caja.setText("uno\ndos")) << "a one-line box refuses line ends";
}

TEST_F(CajaDeTexto, ColoresSegunEstado) {
  auto fondo = [&] { return interno()->palette().color(QPalette::Base); };
  EXPECT_EQ(fondo(), QColor(255, 255, 255));
  caja.setEnabled(false);
  EXPECT_EQ(fondo(), QColor(224, 224, 224));
  // The box itself takes the grey as well as its inner editor, so no white border is left around
  // it.
  EXPECT_EQ(caja.palette().color(QPalette::Window), QColor(224, 224, 224));
  caja.setEnabled(true);
  EXPECT_EQ(fondo(), QColor(255, 255, 255));
  // Read-only gives the same grey as disabled, although the box is still enabled.
  caja.setSoloLectura(true);
  EXPECT_EQ(fondo(), QColor(224, 224, 224));
  EXPECT_TRUE(interno()->isReadOnly());
}

// A name longer than a box the clerk cannot type in is cut with an
// ellipsis: the box paints the pixels a plain line edit of its size and
// colours paints for the name's start and "…", the whole name in its tip.
TEST(MyTextBoxNombreLargo, SeCortaConPuntosSuspensivosYSeLeeEnteroEnSuAyuda) {
  const QString nombre = QStringLiteral("Cta. Cte. Coparticipación Provincial");
  // A read-only box and a disabled one are drawn with different states, so both are compared.
  for (const bool soloLectura : {false, true}) {
    SCOPED_TRACE(soloLectura ? "sólo lectura" : "deshabilitada");
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* otra = new QLineEdit(&ventana);  // where the focus is
    auto* caja = new MyTextBox(&ventana);
    capa->addWidget(otra);
    capa->addWidget(caja);
    // The limit is longer than the name, so the text is accepted whole and the fixed width is what
    // cuts it.
    caja->setMaxLength(60);
    caja->setText(nombre);
    if (soloLectura) caja->setSoloLectura(true);
    else caja->setEnabled(false);
    caja->setFixedWidth(130);
    ventana.show();
    // With the focus in the other editor, no caret or focus colours get into the picture.
    otra->setFocus();
    procesarEventos();
    // Only the drawing is shortened; the box still returns the complete name.
    EXPECT_EQ(caja->Text(), nombre);
    auto* interno = static_cast<QLineEdit*>(caja->Texto());
    const QImage vista = interno->grab().toImage();
    bool igual = false;
    // How many letters fit depends on the font, so the test tries each beginning of the name from
    // the longest down and stops at the first that gives the same picture.
    for (qsizetype n = nombre.size(); n > 0 && !igual; --n) {
      QLineEdit plano;
      // Whatever affects the pixels has to be copied from the inner editor, or no length would
      // match: palette, background, font, frame, alignment, state and size.
      plano.setPalette(interno->palette());
      plano.setAutoFillBackground(interno->autoFillBackground());
      plano.setFont(interno->font());
      plano.setFrame(interno->hasFrame());
      plano.setAlignment(interno->alignment());
      plano.setReadOnly(interno->isReadOnly());
      plano.setEnabled(interno->isEnabled());
      plano.setText(nombre.left(n) + QChar(0x2026));
      // setText leaves the caret at the end, which would scroll a long text to its tail; position
      // 0 shows its beginning.
      plano.setCursorPosition(0);
      plano.resize(interno->size());
      igual = vista == plano.grab().toImage();
    }
    EXPECT_TRUE(igual) << "no se ve como el comienzo del nombre y «…»";
    // The help event is sent by hand, so the test does not have to wait for the mouse to rest on
    // the box.
    QHelpEvent ayuda(QEvent::ToolTip, QPoint(5, 5), interno->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(interno, &ayuda);
    // The tip may take a moment to show, so it is awaited for up to two seconds and its text must
    // be the full name.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == nombre; }, 2000));
    // Hidden here so that the second pass cannot succeed on the tip left by the first.
    QToolTip::hideText();
  }
}

TEST(MyTextBoxCampos, ConfiguracionSegunElCampo) {
  MyTextBox caja;
  // For this type the box turns numeric, takes alignment 1 and gets its limit from the second
  // value, 8, not from the fourth, 19.
  caja.configurarSegunCampo({131, 8, 2, 19});
  EXPECT_TRUE(caja.IsNumeric());
  EXPECT_EQ(caja.Alignment(), 1);
  EXPECT_EQ(caja.MaxLength(), 8);
  // For this type the limit comes from the fourth value, 40, and the general key set and alignment
  // 0 replace the numeric settings.
  caja.configurarSegunCampo({200, 0, 0, 40});
  EXPECT_EQ(caja.KeysValidos(), MyTextBox::kKeysValidosGenerales);
  EXPECT_EQ(caja.KeysValidos().size(), 116);
  EXPECT_FALSE(caja.KeysValidos().contains('\''));
  EXPECT_EQ(caja.Alignment(), 0);
  EXPECT_EQ(caja.MaxLength(), 40);
  caja.configurarSegunCampo({205, 0, 0, 0});  // long binary data: left as it was
  EXPECT_EQ(caja.MaxLength(), 40);
  EXPECT_EQ(MyTextBox::kKeysValidosDefecto.size(), 111);
}

}  // namespace
