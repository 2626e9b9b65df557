/*
 * Lets form code read and set a combo box through the common edit-control calls, turning the
 * selected item, or typed text when nothing is selected, into a code and a description.
 */
#include "controls/AdaptadorComboBox.h"

#include "controls/ItemCombo.h"

#include <QComboBox>

namespace controles {

QWidget* AdaptadorComboBox::widget() { return combo_; }

QString AdaptadorComboBox::valor() const {
  // Typed text that matches no selected item leaves the index at -1, so the code has to come from
  // the text itself.
  if (combo_->isEditable() && combo_->currentIndex() < 0) return codigoDeValor(combo_->currentText());
  return codigoItemCombo(*combo_, combo_->currentIndex());
}

QString AdaptadorComboBox::descripcion() const {
  if (combo_->isEditable() && combo_->currentIndex() < 0) return descripcionDeItem(combo_->currentText());
  return descripcionItemCombo(*combo_, combo_->currentIndex());
}

bool AdaptadorComboBox::setValor(const QString& valor) {
  if (combo_->isEditable()) return false;
  combo_->setCurrentIndex(indiceComboPorCodigo(*combo_, valor));
  return true;
}

// Judged by the shown text, not the code: a selected item whose text is only spaces still counts
// as null.
bool AdaptadorComboBox::esNulo() const { return combo_->currentText().trimmed().isEmpty(); }

void AdaptadorComboBox::blanquear(const FuenteFecha&) {
  if (combo_->isEditable()) combo_->setEditText(QString());
  else combo_->setCurrentIndex(-1);
}

void AdaptadorComboBox::setSoloLectura(bool soloLectura) {
  // A combo has no read-only state of its own: it simply stops taking the
  // mouse and the focus.
  soloLectura_ = soloLectura;
  combo_->setAttribute(Qt::WA_TransparentForMouseEvents, soloLectura);
  // Ignoring the mouse alone would leave the selection changeable from the keyboard, so focus is
  // refused too.
  combo_->setFocusPolicy(soloLectura ? Qt::NoFocus : Qt::StrongFocus);
  pintarFondo(soloLectura ? kColorNoEditable : kColorEditable);
}

bool AdaptadorComboBox::soloLectura() const { return soloLectura_; }

void AdaptadorComboBox::pintarFondo(const QColor& color) {
  pintarCaja(combo_, color, combo_->palette().color(QPalette::Active, QPalette::Text));
}

}  // namespace controles
