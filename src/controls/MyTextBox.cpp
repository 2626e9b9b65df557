/*
 * Filters what is typed into a text box and keeps text_ in step with the inner editor. A typed
 * small letter may first become a capital, the masked positions decide where it is written, and
 * manejarCambio then accepts the result or restores text_. Leaving the box completes the text with
 * the output mask. A data field can set the key set, alignment and length in one call.
 */
#include "controls/MyTextBox.h"

#include "controls/CodigosTecla.h"
#include "controls/EditorInterno.h"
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
  // Makes the inner box anew, hence the early return when the form stays the same.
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
    // A precision of 0 means no limit, since manejarCambio checks the length only when maxLength_
    // is above 0.
    setMaxLength(campo.precision);
  } else {
    setKeysValidos(kKeysValidosGenerales);
    setAlignment(0);
    setMaxLength(campo.tamano);
  }
}

void MyTextBox::manejarCambio() {
  if (guarda_) return;
  // Read before text_ is replaced, because the last test needs to know whether the box was empty.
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

void MyTextBox::prepararTecla(int& keyAscii) {
  // Covers a to z only: "b" is 98 and becomes 66, "B", when the set lacks "b". The letter ñ and
  // accented vowels pass unchanged.
  if (keyAscii >= 'a' && keyAscii <= 'z' && !keysValidos_.contains(QChar(keyAscii))) keyAscii -= 32;
}

int MyTextBox::posicionAEscribir(int p) const {
  // A position of 0 or less also counts as masked, so it is moved on to an editable one.
  return PosicionEnmascarada(p) ? ProximaPosicionSinMascara(p, editor().texto().size()) : p;
}

void MyTextBox::perderFoco() {
  const QString texto = editor().texto();
  // aplicaMaskSiempre_ decides whether an empty text without an input mask is completed too.
  const QString completo = mascara::completarConMascaraSalida(texto, mask_, maskSalida_, aplicaMaskSiempre_);
  if (completo != texto) editor().setTexto(completo);
}

}  // namespace controles
