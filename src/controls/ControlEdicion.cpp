/*
 * Gives edit controls their default enabled look and offers two helpers: one recolours a box
 * through its palette, the other beeps at once and leaves the tool tip to the event loop.
 */
#include "controls/ControlEdicion.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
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
    // Widgets differ in the role they draw their background with: a line edit uses Base, a plain
    // widget Window, so the same colour goes into each.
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

namespace {
void mostrarAviso(QPointer<QWidget> control, const QString& motivo, int intentos) {
  if (!control) return;
  // A button still held down would hide the tip on its release.
  if (QGuiApplication::mouseButtons() != Qt::NoButton && intentos > 0) {
    // Each retry uses up one of `intentos`: from 250, at 20 ms apart, the tip waits about 5 s for
    // the release, then shows anyway.
    QTimer::singleShot(20, control, [control, motivo, intentos] { mostrarAviso(control, motivo, intentos - 1); });
    return;
  }
  // The control's lower left corner, in screen coordinates.
  QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), motivo, control);
}
}  // namespace

void avisarJuntoA(QWidget* control, const QString& motivo) {
  if (!control) return;
  QApplication::beep();
  QPointer<QWidget> c(control);
  QTimer::singleShot(0, control, [c, motivo] { mostrarAviso(c, motivo, 250); });
}

}  // namespace controles
