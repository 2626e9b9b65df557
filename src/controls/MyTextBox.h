#pragma once
// The program's validated text box: a one-line (or multi-line) inner box
// that takes only the characters of KeysValidos (a small letter becomes the
// capital when only the capital is taken), writes typed keys over the fixed
// characters of an input mask, completes the text with an output mask when
// the box is left, and moves the focus on by itself when the last allowed
// character has been typed.

#include "controls/CajaTextoBase.h"

namespace controles {

class MyTextBox : public CajaTextoBase {
  Q_OBJECT

 public:
  // The 111 characters a new box takes: letters with Ñ and the accented
  // vowels, digits, signs and the blank; no quotes, grave accent or tilde.
  static const QString kKeysValidosDefecto;
  // The key set the data-entry registry gives to boxes of text fields
  // (still without the apostrophe).
  static const QString kKeysValidosGenerales;

  explicit MyTextBox(QWidget* padre = nullptr);

  bool AplicaMaskSiempre() const { return aplicaMaskSiempre_; }
  void setAplicaMaskSiempre(bool aplica) { aplicaMaskSiempre_ = aplica; }
  bool MultiLine() const { return multiLine_; }
  void setMultiLine(bool multiLinea);

  // True for a position of 0 or less and for a fixed position of the mask.
  bool PosicionEnmascarada(int posicion) const;
  int AnteriorPosicionSinMascara(int posicionActual) const;
  int ProximaPosicionSinMascara(int posicionActual, int largo) const;
  // Applies the output mask now, as leaving the box does.
  void AplicarMascaraSalida() { perderFoco(); }

  // ControlEdicion: numeric fields take digits only, right-aligned, as many
  // as the precision; text fields the general key set and their size.
  void configurarSegunCampo(const CampoDatos& campo) override;

 protected:
  bool admiteEnter() const override { return multiLine_; }
  QColor fondoHabilitado() const override { return backColor_; }
  bool ubicaCursorAlMoverse() const override { return true; }
  void manejarCambio() override;
  void perderFoco() override;
  void prepararTecla(int& keyAscii) override;
  bool enterAvanza() const override { return true; }
  int posicionABorrar(int p) const override { return AnteriorPosicionSinMascara(p); }
  int posicionAEscribir(int p) const override;
  bool llenaAunConSeleccion() const override { return false; }

 private:
  bool aplicaMaskSiempre_ = false;
  bool multiLine_ = false;
  // Set while the box itself rewrites the inner text, so that the change
  // this causes is not handled again.
  bool guarda_ = false;
};

}  // namespace controles
