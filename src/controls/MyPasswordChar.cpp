/*
 * Accepts a one-line secret entry and checks it against a key set, an input mask and a maximum
 * length. An edit of the inner box is judged in manejarCambio, which either puts back the last
 * accepted text, kept in text_, or writes the masked text and takes it over. When the focus
 * leaves, the output mask completes the text. The character shown comes from a style that belongs
 * to this box, and the font fields mirror the font last given to the inner box.
 */
#include "controls/MyPasswordChar.h"

#include "controls/CodigosTecla.h"
#include "controls/EditorInterno.h"
#include "controls/MascaraTexto.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProxyStyle>

namespace controles {

namespace {

// The character a line edit shows in place of each character of a password.
class EstiloClave : public QProxyStyle {
 public:
  QChar caracter{'*'};
  int styleHint(StyleHint hint, const QStyleOption* opcion, const QWidget* widget,
                QStyleHintReturn* retorno) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return caracter.unicode();
    return QProxyStyle::styleHint(hint, opcion, widget, retorno);
  }
};

}  // namespace

const QString MyPasswordChar::kKeysValidosDefecto = QStringLiteral(
    "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÁÉÍÓÚÜáéíóúü0123456789"
    ".,;:+-*/=!¡#$()¿?´%&@[]<>_°|^{} ");

MyPasswordChar::MyPasswordChar(QWidget* padre)
    : CajaTextoBase(padre, kKeysValidosDefecto, QColor(0, 0, 0)) {
  crearEditor(false);
  estilo_ = new EstiloClave;
  // setStyle does not take ownership, so the box becomes the style's parent and frees it.
  estilo_->setParent(this);
  editor().widget()->setStyle(estilo_);
  setPasswordChar(passwordChar_);
  aplicarFuente(font());
}

// The style dies as a child of this box, so the inner box lets go of it first.
MyPasswordChar::~MyPasswordChar() { editor().widget()->setStyle(nullptr); }

void MyPasswordChar::setPasswordChar(const QString& caracter) {
  // size() counts UTF-16 units, so a symbol that needs a surrogate pair counts as 2 and is ignored
  // too.
  if (caracter.size() > 1) return;
  passwordChar_ = caracter;
  auto* linea = static_cast<QLineEdit*>(editor().widget());
  if (caracter.isEmpty()) {
    linea->setEchoMode(QLineEdit::Normal);
    return;
  }
  static_cast<EstiloClave*>(estilo_)->caracter = caracter[0];
  // The line edit reads its password character again on a change of style.
  QEvent cambioDeEstilo(QEvent::StyleChange);
  QCoreApplication::sendEvent(linea, &cambioDeEstilo);
  linea->setEchoMode(QLineEdit::Password);
}

void MyPasswordChar::aplicarFuente(const QFont& fuente) {
  fontBold_ = fuente.bold();
  fontItalic_ = fuente.italic();
  fontName_ = fuente.family();
  fontSize_ = fuente.pointSizeF();
  fontStrikethru_ = fuente.strikeOut();
  fontUnderline_ = fuente.underline();
  editor().widget()->setFont(fuente);
}

void MyPasswordChar::cambiarFuente(const std::function<void(QFont&)>& cambio) {
  // Starts from the font in use and not from the fields, so attributes without a field survive:
  // setFontBold(true) on a 10-point italic font keeps size and slant.
  QFont f = editor().widget()->font();
  cambio(f);
  aplicarFuente(f);
}

void MyPasswordChar::setFontName(const QString& nombre) {
  cambiarFuente([&](QFont& f) { f.setFamily(nombre); });
}

void MyPasswordChar::setFontSize(double tamano) {
  cambiarFuente([&](QFont& f) {
    if (tamano > 0) f.setPointSizeF(tamano);
  });
}

void MyPasswordChar::setFontBold(bool valor) {
  cambiarFuente([&](QFont& f) { f.setBold(valor); });
}

void MyPasswordChar::setFontItalic(bool valor) {
  cambiarFuente([&](QFont& f) { f.setItalic(valor); });
}

void MyPasswordChar::setFontUnderline(bool valor) {
  cambiarFuente([&](QFont& f) { f.setUnderline(valor); });
}

void MyPasswordChar::setFontStrikethru(bool valor) {
  cambiarFuente([&](QFont& f) { f.setStrikeOut(valor); });
}

bool MyPasswordChar::PosicionEnmascarada(int posicion) const { return mascara::esFija(mask_, posicion); }

void MyPasswordChar::manejarCambio() {
  // Without a guard: writing the inner box from here is handled again at
  // once, so a refused edit reports its change twice. A write-back of the
  // text the box already shows changes nothing and ends the repetition.
  const QString interno = editor().texto();
  if (HayCaracteresInvalidos(interno, false) || (maxLength_ > 0 && interno.size() > maxLength_)) {
    // text_ still holds the last accepted text: with maxLength_ 4 and text_ "1234", an inner
    // "12345" goes back to "1234".
    editor().setTexto(text_);
  } else {
    // aplicoMascara takes its text by reference, so it gets a copy and interno stays intact for
    // the comparison. mask_ may come back lengthened with blanks.
    QString copia = interno;
    const QString enmascarado = mascara::aplicoMascara(copia, mask_, maxLength_);
    if (enmascarado != interno) editor().setTexto(enmascarado);
    text_ = editor().texto();
  }
  emit Change();
}

void MyPasswordChar::perderFoco() {
  const QString texto = editor().texto();
  // The false leaves an empty text empty when there is no input mask; "12" with the output mask
  // "0000" becomes "1200".
  const QString completo = mascara::completarConMascaraSalida(texto, mask_, maskSalida_, false);
  if (completo != texto) editor().setTexto(completo);
}

}  // namespace controles
