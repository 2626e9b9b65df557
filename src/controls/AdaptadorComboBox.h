#pragma once
// A QComboBox of combo items seen as an edit control (the platform's combo
// box): its value is the code of the selected item. A list that only lets
// the user choose (not editable) is written by code; an editable combo is
// read and cleared but not written.

#include "controls/ControlEdicion.h"

class QComboBox;

namespace controles {

class AdaptadorComboBox : public ControlEdicion {
 public:
  explicit AdaptadorComboBox(QComboBox* combo) : combo_(combo) {}

  QWidget* widget() override;
  QString valor() const override;
  // Selects the item with the value's code (none for the empty value or an
  // unknown code); false for an editable combo, which is left as it was.
  bool setValor(const QString& valor) override;
  bool esNulo() const override;
  void blanquear(const FuenteFecha&) override;
  void setSoloLectura(bool soloLectura) override;
  bool soloLectura() const override;
  void pintarFondo(const QColor& color) override;
  ClaseValor claseValor() const override { return ClaseValor::Codigo; }
  QString descripcion() const override;

 private:
  QComboBox* combo_;
  bool soloLectura_ = false;
};

}  // namespace controles
