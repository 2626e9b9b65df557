#pragma once
// What the validated text box and the password text box share: the inner
// box `Texto`, the accepted characters, the input and output masks, the
// keyboard navigation settings, the selection, the colours and the five
// events. Each box writes its own change, key-down, key-press and
// lost-focus steps, which differ in their details.

#include "controls/ControlEdicion.h"

#include <QColor>
#include <QWidget>
#include <memory>

class QKeyEvent;

namespace controles {

class EditorInterno;

class CajaTextoBase : public QWidget, public ControlEdicion {
  Q_OBJECT

 public:
  ~CajaTextoBase() override;

  QString KeysValidos() const { return keysValidos_; }
  void setKeysValidos(const QString& keys) { keysValidos_ = keys; }
  // 0 no navigation, 1 forward, 2 forward and backward, 3 backward.
  int TypeMyTextBox() const { return tipoNavegacion_; }
  void setTypeMyTextBox(int tipo) { tipoNavegacion_ = tipo; }
  QString Mask() const { return mask_; }
  void setMask(const QString& mask);
  QString MaskSalida() const { return maskSalida_; }
  void setMaskSalida(const QString& mascara) { maskSalida_ = mascara; }
  QString Separador() const { return separador_; }
  void setSeparador(const QString& separador) { separador_ = separador; }

  QString Text() const { return text_; }
  // A text with a character the box does not take, or longer than
  // MaxLength, is ignored and gives false.
  bool setText(const QString& texto);
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int largo) override;
  int maxLength() const override { return maxLength_; }

  QColor BackColor() const { return backColor_; }
  virtual void setBackColor(const QColor& color);
  QColor ForeColor() const { return foreColor_; }
  virtual void setForeColor(const QColor& color);
  // 0 no border, 1 single border.
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int estilo);
  // 0 left, 1 right, 2 centre.
  int Alignment() const { return alignment_; }
  void setAlignment(int alineacion);
  // The last values assigned, as the box reports them.
  int SelStart() const { return selStart_; }
  void setSelStart(int inicio);
  int SelLength() const { return selLength_; }
  void setSelLength(int largo);
  // Moves the focus into the inner box.
  void setActiveControl();

  bool HayCaracteresInvalidos(const QString& cadena, bool admiteEnter) const;
  bool CaracterValido(QChar caracter, bool admiteEnter, int posicion) const;
  QString AplicoMascara(QString& cadena, QString& mascara, int maxlen) const;
  QString CambiarLetra(const QString& cadena, const QString& caracter, int posicion) const;
  bool Blancos(const QString& cadena) const;
  bool IsNumeric() const;

  // The inner box, for tests and for hosts that style it.
  QWidget* Texto() const;
  // A mask is set and nothing but its fixed characters (and blanks) is typed.
  bool soloMascara() const;

  // ControlEdicion
  QWidget* widget() override { return this; }
  // A masked box that holds only its mask's fixed characters holds no value.
  QString valor() const override { return soloMascara() ? QString() : text_; }
  bool setValor(const QString& valor) override { return setText(valor); }
  bool esNulo() const override { return text_.trimmed().isEmpty() || soloMascara(); }
  void blanquear(const FuenteFecha&) override { setText(QString()); }
  void habilitar(bool habilitado) override { setEnabled(habilitado); }
  void setSoloLectura(bool soloLectura) override;
  bool soloLectura() const override;
  void pintarFondo(const QColor& color) override { setBackColor(color); }
  ClaseValor claseValor() const override { return IsNumeric() ? ClaseValor::Numero : ClaseValor::Texto; }

 signals:
  void Click();
  // Every key down, before the box's own handling; KeyCode 0 drops a key
  // that types no character.
  void KeyDown(int& KeyCode, int Shift);
  // Only for accepted keys; KeyAscii 0 drops the key.
  void KeyPress(int& KeyAscii);
  void KeyUp(int& KeyCode, int Shift);
  void Change();

 protected:
  CajaTextoBase(QWidget* padre, const QString& keysValidos, const QColor& backColor);

  EditorInterno& editor() const { return *editor_; }
  // Each box creates its inner box in its own constructor, once its
  // overrides are in place.
  void crearEditor(bool multiLinea);
  // Carriage return and line feed are valid characters.
  virtual bool admiteEnter() const = 0;
  // Background of the inner box while enabled and editable.
  virtual QColor fondoHabilitado() const = 0;
  // The validated box puts the caret at the start (or end) of the control
  // it moves the focus to; the password box leaves that control as it is.
  virtual bool ubicaCursorAlMoverse() const = 0;
  virtual void manejarCambio() = 0;
  virtual void perderFoco() = 0;
  // Where the two boxes' key-press steps differ: the validated box raises a
  // small letter it does not take, moves on with Enter, and writes over the
  // mask by editable positions; the password box by plain positions.
  virtual void prepararTecla(int& keyAscii) {}
  virtual bool enterAvanza() const = 0;
  // Position that Backspace blanks with the caret before `p` (below 1: none).
  virtual int posicionABorrar(int p) const = 0;
  // Position a key typed before `p` is written on.
  virtual int posicionAEscribir(int p) const = 0;
  // A full box drops keys also over a selection.
  virtual bool llenaAunConSeleccion() const = 0;
  // Key press, with KeyAscii: the host's event for accepted keys, the moves
  // to other controls, typing over the mask and the full box.
  void teclaPresionada(int& keyAscii);
  // Key down: the host's event, the arrow keys that leave the box, and
  // Delete, which never reaches a box with fixed characters.
  void teclaAbajo(int& keyCode, int shift);
  bool navegaAdelante() const { return tipoNavegacion_ == 1 || tipoNavegacion_ == 2; }
  bool navegaAtras() const { return tipoNavegacion_ == 2 || tipoNavegacion_ == 3; }
  void pasarAlSiguiente() const;
  void volverAlAnterior() const;
  // Colours for the enabled, disabled or read-only state.
  void aplicarAspecto();
  // The text typed over the mask at the caret, shared by both boxes' key steps.
  void escribirEn(int posicion, const QString& caracter, int nuevoInicio);

  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void changeEvent(QEvent* evento) override;

  QString text_;
  QString keysValidos_;
  QString mask_;
  QString maskSalida_;
  QString separador_;
  int tipoNavegacion_ = 0;
  int maxLength_ = 0;
  QColor backColor_;
  QColor foreColor_{0, 0, 0};
  int borderStyle_ = 1;
  int alignment_ = 0;
  int selStart_ = 0;
  int selLength_ = 0;

 private:
  bool procesarTecla(QKeyEvent* evento);

  std::unique_ptr<EditorInterno> editor_;
};

}  // namespace controles
