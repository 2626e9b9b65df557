/*
 * Reads braced key names out of a text and gives each known one its own zero-delay timer, so the
 * strokes run from the event loop in the order written, after encolarTeclas has returned. Unknown
 * names and text outside the pattern are skipped.
 */
#include "controls/EnvioTeclas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace controles {

namespace {

void enviarTecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
  QWidget* destino = QApplication::focusWidget();
  if (!destino) return;
  QKeyEvent abajo(QEvent::KeyPress, tecla, modificadores);
  QApplication::sendEvent(destino, &abajo);
  // The press may have moved the focus, as Tab does, so the release goes to the widget that holds
  // it now, or nowhere if none does.
  if (QWidget* ahora = QApplication::focusWidget()) {
    QKeyEvent arriba(QEvent::KeyRelease, tecla, modificadores);
    QApplication::sendEvent(ahora, &arriba);
  }
}

}  // namespace

void encolarTeclas(const QString& teclas) {
  static const QRegularExpression patron(QStringLiteral(R"((\+?)\{(\w+)\})"));
  auto it = patron.globalMatch(teclas);
  while (it.hasNext()) {
    const auto m = it.next();
    const bool shift = !m.captured(1).isEmpty();
    const QString nombre = m.captured(2).toLower();
    Qt::Key tecla;
    if (nombre == QLatin1String("tab")) tecla = shift ? Qt::Key_Backtab : Qt::Key_Tab;
    else if (nombre == QLatin1String("home")) tecla = Qt::Key_Home;
    else if (nombre == QLatin1String("end")) tecla = Qt::Key_End;
    else continue;
    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QTimer::singleShot(0, qApp, [tecla, mods] { enviarTecla(tecla, mods); });
  }
}

}  // namespace controles
