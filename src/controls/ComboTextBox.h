#pragma once
// The key-plus-description combo: a key box where the user types a code and
// a description list beside it, both bound to a recordset whose rows are the
// valid codes. Typing a code looks it up in the rows (never in the database)
// and shows its description; picking a description puts its code in the key
// box. Dependent controls of the window get other fields of the row found.

#include "controls/ControlEdicion.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace plataforma {
class Recordset;
}

namespace controles {

class ComboTextBox : public QWidget, public ControlEdicion {
  Q_OBJECT

 public:
  explicit ComboTextBox(QWidget* padre = nullptr);
  ~ComboTextBox() override;

  // Binds the rows; `CampoClave`, `CampoDetalle` and `MsgClaveNoEncontrada`
  // are set before. The recordset is shared: its current row moves with the
  // control's work. False when it lacks one of the two fields (the control
  // then stays empty).
  bool RecordSet(std::shared_ptr<plataforma::Recordset> rs);
  const std::shared_ptr<plataforma::Recordset>& recDatos() const { return recDatos_; }

  QString CampoClave() const { return campoClave_; }
  void setCampoClave(const QString& campo) { campoClave_ = campo; }
  QString CampoDetalle() const { return campoDetalle_; }
  void setCampoDetalle(const QString& campo) { campoDetalle_ = campo; }
  QString MsgClaveNoEncontrada() const { return msgClaveNoEncontrada_; }
  void setMsgClaveNoEncontrada(const QString& msg) { msgClaveNoEncontrada_ = msg; }
  // Only digits, Esc, Enter and Backspace reach the key box.
  bool EdicionNumerica() const { return edicionNumerica_; }
  void setEdicionNumerica(bool numerica) { edicionNumerica_ = numerica; }
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int largo) override;
  int maxLength() const override { return maxLength_; }

  // The key box text. Writing it looks the key up and raises Change when
  // the text changed.
  QString Text() const;
  void setText(const QString& texto);
  // The description found for the key; empty when none was.
  QString TextCombo() const;
  // The first field of the current row; empty when there is none.
  QString GetValorClavePrimaria() const;
  // Fills `control` with the field `campo` of the row found, from the next
  // lookup on.
  void ControlLookUp(ControlEdicion* control, const QString& campo);
  // Blanks the description only.
  void Blanquea();
  // Runs the rows' query again and looks the shown key up in the new rows.
  bool Actualizar();

  int ListIndex() const;
  // −1 … item count − 1 selects (or deselects) a description; others are ignored.
  void setListIndex(int indice);
  int ListCount() const;

  // Width of the key box for `maxLength` characters, in twips.
  static int AnchoTextoClave(int maxLength);

  QLineEdit* Texto() const { return texto_; }
  QComboBox* Combo() const { return combo_; }

  // ControlEdicion
  QWidget* widget() override { return this; }
  QString valor() const override { return Text(); }
  bool setValor(const QString& valor) override;
  bool esNulo() const override { return Text().trimmed().isEmpty(); }
  void blanquear(const FuenteFecha&) override { setText(QString()); }
  void habilitar(bool habilitado) override { setEnabled(habilitado); }
  void setSoloLectura(bool soloLectura) override;
  bool soloLectura() const override { return soloLectura_; }
  void pintarFondo(const QColor& color) override;
  QString descripcion() const override { return TextCombo(); }
  bool codigoSinDescripcion() const override;
  // A numeric key goes to SQL as a number.
  bool esNumerico() const override { return edicionNumerica_; }
  // The registry turns numeric editing on for a numeric key field and
  // limits the key to the field's width.
  void configurarSegunCampo(const CampoDatos& campo) override;

  QSize sizeHint() const override;
  // Never lower than its one line: a layout short of room shrinks other rows.
  QSize minimumSizeHint() const override;

 signals:
  void KeyDown(int& KeyCode, int Shift);
  // In the key box KeyAscii 0 drops the character; in the description list
  // every character is dropped after the host has seen it.
  void KeyPress(int& KeyAscii);
  void Click();
  void Change();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private:
  class Guardia;

  void BuscarClave();
  void RefrescaControlesLookUp(bool hayFila);
  void elegir(int indice);
  void cambioTexto();
  void escribirClave(const QString& texto);
  void AplicarMaxLength();
  bool teclaEnClave(QKeyEvent& evento);
  bool teclaEnLista(QKeyEvent& evento);
  int px(int twips) const;

  QLineEdit* texto_;
  QComboBox* combo_;
  std::shared_ptr<plataforma::Recordset> recDatos_;
  struct Dependiente {
    ControlEdicion* control;
    QPointer<QWidget> widget;  // a dependent closed before this control is skipped
  };
  std::vector<Dependiente> colControlesLookUp_;
  QStringList camposLookUp_;
  int tipoCampoClave_ = 0;
  int bCambiandoTexto_ = 0;  // nested writes of the control itself
  mutable QString textoRecordado_;  // only kept, as the family saved it
  QString campoClave_;
  QString campoDetalle_;
  QString msgClaveNoEncontrada_;
  bool edicionNumerica_ = false;
  int maxLength_ = 10;
  bool soloLectura_ = false;
};

}  // namespace controles
