#include "controls/MyPasswordChar.h"

#include "controls/CodigosTecla.h"
#include "controls/EditorInterno.h"
#include "controls/EnvioTeclas.h"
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
  estilo_->setParent(this);
  editor().widget()->setStyle(estilo_);
  setPasswordChar(passwordChar_);
  aplicarFuente(font());
}

MyPasswordChar::~MyPasswordChar() { editor().widget()->setStyle(nullptr); }

void MyPasswordChar::setPasswordChar(const QString& caracter) {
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

void MyPasswordChar::setFontName(const QString& nombre) {
  QFont f = editor().widget()->font();
  f.setFamily(nombre);
  aplicarFuente(f);
}

void MyPasswordChar::setFontSize(double tamano) {
  QFont f = editor().widget()->font();
  if (tamano > 0) f.setPointSizeF(tamano);
  aplicarFuente(f);
}

void MyPasswordChar::setFontBold(bool valor) {
  QFont f = editor().widget()->font();
  f.setBold(valor);
  aplicarFuente(f);
}

void MyPasswordChar::setFontItalic(bool valor) {
  QFont f = editor().widget()->font();
  f.setItalic(valor);
  aplicarFuente(f);
}

void MyPasswordChar::setFontUnderline(bool valor) {
  QFont f = editor().widget()->font();
  f.setUnderline(valor);
  aplicarFuente(f);
}

void MyPasswordChar::setFontStrikethru(bool valor) {
  QFont f = editor().widget()->font();
  f.setStrikeOut(valor);
  aplicarFuente(f);
}

bool MyPasswordChar::PosicionEnmascarada(int posicion) const { return mascara::esFija(mask_, posicion); }

void MyPasswordChar::manejarCambio() {
  // Without a guard: writing the inner box from here is handled again at
  // once, so a refused edit reports its change twice. A write-back of the
  // text the box already shows changes nothing and ends the repetition.
  const QString interno = editor().texto();
  if (HayCaracteresInvalidos(interno, false) || (maxLength_ > 0 && interno.size() > maxLength_)) {
    editor().setTexto(text_);
  } else {
    QString copia = interno;
    const QString enmascarado = mascara::aplicoMascara(copia, mask_, maxLength_);
    if (enmascarado != interno) editor().setTexto(enmascarado);
    text_ = editor().texto();
  }
  emit Change();
}

void MyPasswordChar::teclaAbajo(int& keyCode, int shift) {
  emit KeyDown(keyCode, shift);
  const int maximo = editor().maxLength();
  if (editor().largoSeleccion() == 0 && maximo > 0) {
    const int inicio = editor().inicioSeleccion();
    const bool atras = keyCode == kTeclaIzquierda && inicio == 0;
    const bool adelante = keyCode == kTeclaDerecha && inicio == maximo;
    if ((tipoNavegacion_ == 2 || tipoNavegacion_ == 3) && atras) encolarTeclas(QStringLiteral("+{Tab}"));
    else if ((tipoNavegacion_ == 1 || tipoNavegacion_ == 2) && adelante) encolarTeclas(QStringLiteral("{Tab}"));
  }
  if (keyCode == kTeclaSuprimir && mascara::tieneFijos(mask_)) keyCode = 0;
}

void MyPasswordChar::teclaPresionada(int& keyAscii) {
  const QString c(QChar{char16_t(keyAscii)});
  if (!separador_.isEmpty() && separador_ == c) encolarTeclas(QStringLiteral("{Tab}"));

  if (keysValidos_.contains(c) || keyAscii == kTeclaRetroceso || keyAscii == kTeclaEnter) {
    emit KeyPress(keyAscii);
    const bool sinSeleccion = editor().largoSeleccion() == 0;
    const int inicio = editor().inicioSeleccion();
    if ((tipoNavegacion_ == 2 || tipoNavegacion_ == 3) && keyAscii == kTeclaRetroceso && sinSeleccion &&
        inicio == 0)
      encolarTeclas(QStringLiteral("+{Tab}"));
    else if ((tipoNavegacion_ == 1 || tipoNavegacion_ == 2) && maxLength_ != 0 && inicio == maxLength_ - 1 &&
             keyAscii != kTeclaRetroceso && sinSeleccion)
      encolarTeclas(QStringLiteral("{Tab}"));
  } else {
    keyAscii = 0;
  }

  const bool fijos = mascara::tieneFijos(mask_);
  if (keyAscii != 0 && fijos && editor().largoSeleccion() > 1) keyAscii = 0;
  if (keyAscii != 0 && fijos) {
    int p = editor().inicioSeleccion() + 1;
    if (keyAscii == kTeclaRetroceso) {
      if (p > 1) {
        const int objetivo = mascara::esFija(mask_, p - 1) ? p - 2 : p - 1;
        if (objetivo >= 1) escribirEn(objetivo, QStringLiteral(" "), objetivo - 1);
      }
      keyAscii = 0;
    } else {
      if (mascara::esFija(mask_, p)) ++p;
      if (keyAscii != kTeclaEnter && keyAscii != '\n') {
        const QString escrito(QChar{char16_t(keyAscii)});
        keyAscii = 0;
        escribirEn(p, escrito, p);
      }
    }
  }
  const int maximo = editor().maxLength();
  if (maximo > 0 && editor().texto().size() == maximo && keyAscii != kTeclaRetroceso) keyAscii = 0;
  if (keyAscii == kTeclaEnter) keyAscii = 0;
}

void MyPasswordChar::perderFoco() {
  const QString texto = editor().texto();
  const QString completo = mascara::completarConMascaraSalida(texto, mask_, maskSalida_, false);
  if (completo != texto) editor().setTexto(completo);
}

}  // namespace controles
