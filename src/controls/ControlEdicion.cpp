#include "controls/ControlEdicion.h"

#include <QPalette>
#include <QWidget>

namespace controles {

void ControlEdicion::habilitar(bool habilitado) {
  widget()->setEnabled(habilitado);
  pintarFondo(habilitado ? kColorEditable : kColorNoEditable);
}

bool ControlEdicion::habilitado() const { return widget()->isEnabled(); }

void pintarCaja(QWidget* caja, const QColor& fondo, const QColor& texto) {
  QPalette p = caja->palette();
  for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(grupo, QPalette::Base, fondo);
    p.setColor(grupo, QPalette::Window, fondo);
    p.setColor(grupo, QPalette::Button, fondo);
    p.setColor(grupo, QPalette::Text, texto);
    p.setColor(grupo, QPalette::WindowText, texto);
    p.setColor(grupo, QPalette::ButtonText, texto);
  }
  caja->setPalette(p);
  caja->setAutoFillBackground(true);
}

}  // namespace controles
