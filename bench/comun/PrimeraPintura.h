#pragma once
// The moment a main window is on screen with its menu: the first update of
// a visible main window whose menu bar holds entries that paints any of its
// widgets is let run (painted and handed to the screen) before `alPintar`
// is told. Only Qt Widgets, so the minimal yardstick program of the
// start-up benchmark can use it too.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

namespace medicion {

class PrimeraPintura : public QObject {
 public:
  explicit PrimeraPintura(std::function<void()> alPintar) : alPintar_(std::move(alPintar)) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    if (dentro_ && e->type() == QEvent::Paint) pinto_ = true;
    if (hecha_ || dentro_ || (e->type() != QEvent::UpdateRequest && e->type() != QEvent::Expose))
      return QObject::eventFilter(o, e);
    QWidget* w = qobject_cast<QWidget*>(o);
    if (auto* ventana = qobject_cast<QWindow*>(o))
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->windowHandle() == ventana) w = t;
    auto* principal = qobject_cast<QMainWindow*>(w);
    if (!principal || !principal->isVisible() || !principal->menuWidget() ||
        principal->menuWidget()->actions().isEmpty())
      return QObject::eventFilter(o, e);
    // The update itself, now: once it returns the window has been painted,
    // if anything in it was. An update before the window is exposed paints
    // nothing (the expose that follows does), so it is not the one.
    dentro_ = true;
    pinto_ = false;
    o->event(e);
    dentro_ = false;
    if (!pinto_) return true;
    hecha_ = true;
    alPintar_();
    return true;
  }

 private:
  std::function<void()> alPintar_;
  bool hecha_ = false;
  bool dentro_ = false;
  bool pinto_ = false;
};

}  // namespace medicion
