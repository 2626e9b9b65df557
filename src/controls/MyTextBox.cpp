#include "controls/MyTextBox.h"

#include "controls/CodigosTecla.h"
#include "controls/EditorInterno.h"
#include "controls/EnvioTeclas.h"
#include "controls/MascaraTexto.h"
#include "platform/Recordset.h"

namespace controles {

const QString MyTextBox::kKeysValidosDefecto = QStringLiteral(
    "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÁÉÍÓÚÜáéíóúü0123456789"
    ".,;:+-*/=!¡#$()¿?´\\%&@[]<>_°º|^{}¦ ");

const QString MyTextBox::kKeysValidosGenerales = QStringLiteral(
    "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÁÉÍÓÚÜáéíóúü .,;:0123456789"
    ".,;:+-*/=!¡#$()¿?´\\%&@[]<>_°º|^{}¦\"");

MyTextBox::MyTextBox(QWidget* padre) : CajaTextoBase(padre, kKeysValidosDefecto, kColorEditable) {
  crearEditor(false);
}

void MyTextBox::setMultiLine(bool multiLinea) {
  if (multiLinea == multiLine_) return;
  multiLine_ = multiLinea;
  crearEditor(multiLinea);
}

bool MyTextBox::PosicionEnmascarada(int posicion) const {
  return posicion <= 0 || mascara::esFija(mask_, posicion);
}

int MyTextBox::AnteriorPosicionSinMascara(int posicionActual) const {
  return mascara::anteriorPosicionSinMascara(mask_, posicionActual);
}

int MyTextBox::ProximaPosicionSinMascara(int posicionActual, int largo) const {
  return mascara::proximaPosicionSinMascara(mask_, posicionActual, largo);
}

void MyTextBox::configurarSegunCampo(const CampoDatos& campo) {
  using namespace plataforma;
  if (campo.tipo == adBinary) return;
  if (campo.tipo == adNumeric || campo.tipo == adDecimalVariable) {
    setKeysValidos(QStringLiteral("0123456789"));
    setAlignment(1);
    setMaxLength(campo.precision);
  } else {
    setKeysValidos(kKeysValidosGenerales);
    setAlignment(0);
    setMaxLength(campo.tamano);
  }
}

void MyTextBox::manejarCambio() {
  if (guarda_) return;
  const QString anterior = text_;
  const QString interno = editor().texto();
  if (HayCaracteresInvalidos(interno, multiLine_) || (maxLength_ > 0 && interno.size() > maxLength_)) {
    guarda_ = true;
    editor().setTexto(text_);
    guarda_ = false;
  } else {
    QString copia = interno;
    const QString enmascarado = mascara::aplicoMascara(copia, mask_, maxLength_);
    if (enmascarado != interno) {
      guarda_ = true;
      editor().setTexto(enmascarado);
      guarda_ = false;
    }
    text_ = editor().texto();
  }
  // An empty box that only took on its bare mask has not changed for the host.
  if (!mask_.isEmpty() && text_ == mask_ && anterior.isEmpty()) return;
  emit Change();
}

void MyTextBox::teclaAbajo(int& keyCode, int shift) {
  emit KeyDown(keyCode, shift);
  const int maximo = editor().maxLength();
  if (editor().largoSeleccion() == 0 && maximo > 0) {
    const int inicio = editor().inicioSeleccion();
    const bool atras = keyCode == kTeclaIzquierda && inicio == 0;
    const bool adelante = keyCode == kTeclaDerecha && inicio == maximo;
    if ((tipoNavegacion_ == 2 || tipoNavegacion_ == 3) && atras) encolarTeclas(QStringLiteral("+{Tab}{END}"));
    else if ((tipoNavegacion_ == 1 || tipoNavegacion_ == 2) && adelante) encolarTeclas(QStringLiteral("{Tab}{HOME}"));
  }
  if (keyCode == kTeclaSuprimir && mascara::tieneFijos(mask_)) keyCode = 0;
}

void MyTextBox::teclaPresionada(int& keyAscii) {
  if (keyAscii >= 'a' && keyAscii <= 'z' && !keysValidos_.contains(QChar(keyAscii))) keyAscii -= 32;
  const QString c(QChar{char16_t(keyAscii)});
  if (!separador_.isEmpty() && separador_ == c) encolarTeclas(QStringLiteral("{Tab}{Home}"));

  const bool adelante = tipoNavegacion_ == 1 || tipoNavegacion_ == 2;
  if (keysValidos_.contains(c) || keyAscii == kTeclaRetroceso || keyAscii == kTeclaEnter) {
    emit KeyPress(keyAscii);
    const bool sinSeleccion = editor().largoSeleccion() == 0;
    const int inicio = editor().inicioSeleccion();
    if (keyAscii == kTeclaRetroceso) {
      if ((tipoNavegacion_ == 2 || tipoNavegacion_ == 3) && sinSeleccion && inicio == 0)
        encolarTeclas(QStringLiteral("+{Tab}{end}"));
    } else if (keyAscii == kTeclaEnter) {
      if (adelante) encolarTeclas(QStringLiteral("{Tab}{Home}"));
    } else if (adelante && maxLength_ != 0 && sinSeleccion && inicio == maxLength_ - 1) {
      // Takes effect once this key has been typed.
      encolarTeclas(QStringLiteral("{Tab}{Home}"));
    }
  } else {
    keyAscii = 0;
  }

  const bool fijos = mascara::tieneFijos(mask_);
  if (keyAscii != 0 && fijos && editor().largoSeleccion() > 1) keyAscii = 0;
  if (keyAscii != 0 && fijos) {
    int p = editor().inicioSeleccion() + 1;
    if (keyAscii == kTeclaRetroceso) {
      if (p > 1) {
        p = AnteriorPosicionSinMascara(p);
        escribirEn(p, QStringLiteral(" "), p - 1);
      }
      keyAscii = 0;
    } else {
      if (PosicionEnmascarada(p)) p = ProximaPosicionSinMascara(p, editor().texto().size());
      if (keyAscii != kTeclaEnter && keyAscii != '\n') {
        const QString escrito(QChar{char16_t(keyAscii)});
        keyAscii = 0;
        escribirEn(p, escrito, p);
      }
    }
  }
  const int maximo = editor().maxLength();
  if (maximo > 0 && editor().texto().size() == maximo && keyAscii != kTeclaRetroceso &&
      editor().largoSeleccion() == 0)
    keyAscii = 0;
  if (keyAscii == kTeclaEnter && !multiLine_) keyAscii = 0;
}

void MyTextBox::perderFoco() {
  const QString texto = editor().texto();
  const QString completo = mascara::completarConMascaraSalida(texto, mask_, maskSalida_, aplicaMaskSiempre_);
  if (completo != texto) editor().setTexto(completo);
}

}  // namespace controles
