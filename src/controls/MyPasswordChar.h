#pragma once
// The text box for secret entries: the validated text box's rules with a
// password character shown for every character, no upper-casing, no
// multi-line, Enter never typed, and its own way of undoing refused edits
// (the change is reported for the refused edit and again for the undo).

#include "controls/CajaTextoBase.h"

#include <functional>

class QProxyStyle;

namespace controles {

class MyPasswordChar : public CajaTextoBase {
  Q_OBJECT

 public:
  // The validated text box's default without the backslash, º and ¦.
  static const QString kKeysValidosDefecto;

  explicit MyPasswordChar(QWidget* padre = nullptr);
  ~MyPasswordChar() override;

  QString PasswordChar() const { return passwordChar_; }
  // More than one character is ignored; the empty text shows the text plainly.
  void setPasswordChar(const QString& caracter);

  QString FontName() const { return fontName_; }
  void setFontName(const QString& nombre);
  double FontSize() const { return fontSize_; }
  void setFontSize(double tamano);
  bool FontBold() const { return fontBold_; }
  void setFontBold(bool valor);
  bool FontItalic() const { return fontItalic_; }
  void setFontItalic(bool valor);
  bool FontUnderline() const { return fontUnderline_; }
  void setFontUnderline(bool valor);
  bool FontStrikethru() const { return fontStrikethru_; }
  void setFontStrikethru(bool valor);

  // Colours reach the inner box only when the enabled state is applied, and
  // the background never does: the box is white while enabled.
  void setBackColor(const QColor& color) override { backColor_ = color; }
  void setForeColor(const QColor& color) override { foreColor_ = color; }

  // True for a fixed position of the mask.
  bool PosicionEnmascarada(int posicion) const;

 protected:
  bool admiteEnter() const override { return false; }
  QColor fondoHabilitado() const override { return kColorEditable; }
  bool ubicaCursorAlMoverse() const override { return false; }
  void manejarCambio() override;
  void perderFoco() override;
  bool enterAvanza() const override { return false; }
  // The character before the caret, or the one before it when that is fixed.
  int posicionABorrar(int p) const override { return PosicionEnmascarada(p - 1) ? p - 2 : p - 1; }
  int posicionAEscribir(int p) const override { return PosicionEnmascarada(p) ? p + 1 : p; }
  bool llenaAunConSeleccion() const override { return true; }

 private:
  // Takes the attributes from the font and gives them to the inner box.
  void aplicarFuente(const QFont& fuente);
  void cambiarFuente(const std::function<void(QFont&)>& cambio);

  QString passwordChar_ = QStringLiteral("*");
  QProxyStyle* estilo_ = nullptr;
  QString fontName_;
  double fontSize_ = 0;
  bool fontBold_ = false;
  bool fontItalic_ = false;
  bool fontUnderline_ = false;
  bool fontStrikethru_ = false;
};

}  // namespace controles
