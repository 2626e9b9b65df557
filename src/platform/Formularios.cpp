#include "platform/Formularios.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QLayout>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace plataforma {

namespace {
std::vector<QPointer<QWidget>>& lista() {
  static std::vector<QPointer<QWidget>> l;
  return l;
}

void depurar() {
  auto& l = lista();
  l.erase(std::remove_if(l.begin(), l.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }), l.end());
}
}  // namespace

void registrarFormulario(QWidget& ventana) {
  depurar();
  for (const auto& p : lista())
    if (p == &ventana) return;
  lista().emplace_back(&ventana);
}

void retirarFormulario(QWidget& ventana) {
  auto& l = lista();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const QPointer<QWidget>& p) { return p.isNull() || p == &ventana; }),
          l.end());
}

QList<QWidget*> formulariosCargados() {
  depurar();
  QList<QWidget*> r;
  for (const auto& p : lista()) r << p.data();
  return r;
}

QStringList nombresFormularios() {
  QStringList r;
  for (QWidget* w : formulariosCargados())
    r << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
  return r;
}

namespace {
QMargins margenesPropios(const QWidget& ventana) {
  const QRect marco = ventana.frameGeometry(), dentro = ventana.geometry();
  return {dentro.left() - marco.left(), dentro.top() - marco.top(), marco.right() - dentro.right(),
          marco.bottom() - dentro.bottom()};
}

// The frame a window manager puts around a window: its own once the manager
// has told it (a window just shown may not know it yet), else a shown
// window's, else a usual title bar and border.
QMargins margenesDeMarco(const QWidget& ventana) {
  if (ventana.isVisible() && ventana.frameGeometry() != ventana.geometry()) return margenesPropios(ventana);
  for (QWidget* otra : QApplication::topLevelWidgets())
    if (otra != &ventana && otra->isVisible() && otra->frameGeometry() != otra->geometry())
      return margenesPropios(*otra);
  return QGuiApplication::platformName() == QLatin1String("xcb") ? QMargins(4, 28, 4, 4) : QMargins();
}

class AjusteAlMostrar : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    // The show event comes before the window reaches the screen.
    if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
      auto* w = static_cast<QWidget*>(objeto);
      const Qt::WindowType tipo = w->windowType();
      if (w->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog || tipo == Qt::Sheet)) {
        ajustarAPantalla(*w);
        // What a window shows while it loads may ask for more width than
        // it keeps (a long text in its status bar): once its loop runs and
        // its minimum has settled, it is fitted again.
        QPointer<QWidget> ventana(w);
        for (int ms : {0, 400})
          QTimer::singleShot(ms, w, [ventana] {
            if (ventana && ventana->isVisible()) ajustarAPantalla(*ventana);
          });
      }
    }
    // A window that grows past the screen once shown (its own code widening
    // it after loading) is fitted again.
    if (evento->type() == QEvent::Resize && objeto->isWidgetType()) {
      auto* w = static_cast<QWidget*>(objeto);
      const Qt::WindowType tipo = w->windowType();
      QScreen* pantalla = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
      if (w->isWindow() && w->isVisible() && pantalla && (tipo == Qt::Window || tipo == Qt::Dialog) &&
          !pantalla->availableGeometry().contains(w->frameGeometry())) {
        QPointer<QWidget> ventana(w);
        QTimer::singleShot(0, w, [ventana] {
          if (ventana && ventana->isVisible()) ajustarAPantalla(*ventana);
        });
      }
    }
    return false;
  }
};
}  // namespace

void ajustarAPantalla(QWidget& ventana) {
  if (ventana.isMaximized() || ventana.isFullScreen()) return;
  QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QRect libre = pantalla->availableGeometry();
  QMargins m = margenesDeMarco(ventana);
  // A manager that has not told a window its frame yet may still draw one:
  // on X the usual border and title bar are counted at the least.
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    m = QMargins(std::max(m.left(), 4), std::max(m.top(), 28), std::max(m.right(), 4), std::max(m.bottom(), 4));
  const QSize maximo(libre.width() - m.left() - m.right(), libre.height() - m.top() - m.bottom());
  // A window whose layout asks for more than the screen has is let shrink
  // to the screen: its contents are squeezed rather than left off the edge.
  // (A minimum the window set itself, without a layout, stands.)
  QLayout* capa = ventana.layout();
  if (capa && capa->sizeConstraint() == QLayout::SetDefaultConstraint &&
      (ventana.minimumWidth() > maximo.width() || ventana.minimumHeight() > maximo.height())) {
    capa->setSizeConstraint(QLayout::SetNoConstraint);
    ventana.setMinimumSize(ventana.minimumSize().boundedTo(maximo));
  }
  QSize tamanio = ventana.size().boundedTo(maximo).expandedTo(ventana.minimumSize());
  if (tamanio != ventana.size()) ventana.resize(tamanio);
  tamanio = ventana.size();
  // The frame's top-left corner (a window's position), kept inside the area.
  QPoint esquina = ventana.pos();
  const int ancho = tamanio.width() + m.left() + m.right(), alto = tamanio.height() + m.top() + m.bottom();
  esquina.setX(std::max(libre.left(), std::min(esquina.x(), libre.right() + 1 - ancho)));
  esquina.setY(std::max(libre.top(), std::min(esquina.y(), libre.bottom() + 1 - alto)));
  if (esquina != ventana.pos()) ventana.move(esquina);
}

void ajustarVentanasAlMostrar() {
  static AjusteAlMostrar* filtro = nullptr;
  if (filtro || !qApp) return;
  filtro = new AjusteAlMostrar(qApp);
  qApp->installEventFilter(filtro);
}

}  // namespace plataforma
