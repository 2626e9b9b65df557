/*
 * Lets form code use a line edit through the common edit-control calls, with text, read-only state
 * and length limit kept in the widget itself.
 */
#include "controls/AdaptadorTextBox.h"

#include "platform/Recordset.h"

#include <QLineEdit>

namespace controles {

namespace {
constexpr int kSinLimiteQt = 32767;
}

QWidget* AdaptadorTextBox::widget() { return caja_; }
QString AdaptadorTextBox::valor() const { return caja_->text(); }

bool AdaptadorTextBox::setValor(const QString& valor) {
  caja_->setText(valor);
  return true;
}

// Spaces alone count as null, though valor() still returns them.
bool AdaptadorTextBox::esNulo() const { return caja_->text().trimmed().isEmpty(); }
void AdaptadorTextBox::blanquear(const FuenteFecha&) { caja_->clear(); }

void AdaptadorTextBox::setSoloLectura(bool soloLectura) {
  caja_->setReadOnly(soloLectura);
  pintarFondo(soloLectura ? kColorNoEditable : kColorEditable);
}

bool AdaptadorTextBox::soloLectura() const { return caja_->isReadOnly(); }

void AdaptadorTextBox::pintarFondo(const QColor& color) {
  pintarCaja(caja_, color, caja_->palette().color(QPalette::Active, QPalette::Text));
}

int AdaptadorTextBox::maxLength() const { return caja_->maxLength() == kSinLimiteQt ? 0 : caja_->maxLength(); }
// Callers see no limit as 0, the widget as 32767: setting 0 or -1 stores 32767, which maxLength()
// reports as 0, while 50 stays 50.
void AdaptadorTextBox::setMaxLength(int largo) { caja_->setMaxLength(largo > 0 ? largo : kSinLimiteQt); }

void AdaptadorTextBox::configurarSegunCampo(const CampoDatos& campo) {
  // A binary field leaves the current limit untouched.
  if (campo.tipo != plataforma::adBinary) setMaxLength(campo.tamano);
}

}  // namespace controles
