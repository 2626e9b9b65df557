#pragma once
// A plain QLineEdit seen as an edit control (the platform's text box).

#include "controls/ControlEdicion.h"

class QLineEdit;

namespace controles {

class AdaptadorTextBox : public ControlEdicion {
 public:
  explicit AdaptadorTextBox(QLineEdit* caja) : caja_(caja) {}

  QWidget* widget() override;
  QString valor() const override;
  bool setValor(const QString& valor) override;
  bool esNulo() const override;
  void blanquear(const FuenteFecha&) override;
  void setSoloLectura(bool soloLectura) override;
  bool soloLectura() const override;
  void pintarFondo(const QColor& color) override;
  int maxLength() const override;
  void setMaxLength(int largo) override;
  // Text fields limit the box to their size.
  void configurarSegunCampo(const CampoDatos& campo) override;

 private:
  QLineEdit* caja_;
};

}  // namespace controles
