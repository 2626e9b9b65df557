#include "platform/Formularios.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>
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

// A manager that has not told a window its frame yet may still draw one:
// on X the usual border and title bar are counted at the least.
QMargins margenesAlMenos(const QWidget& ventana) {
  QMargins m = margenesDeMarco(ventana);
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    m = QMargins(std::max(m.left(), 4), std::max(m.top(), 28), std::max(m.right(), 4), std::max(m.bottom(), 4));
  return m;
}

// The program's own windows, as against popups, tool tips, menus and
// splash screens.
bool ventanaPropia(const QWidget& w) {
  const Qt::WindowType tipo = w.windowType();
  return w.isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog || tipo == Qt::Sheet);
}

// The widget a native window belongs to.
QWidget* ventanaDe(const QWindow& nativa) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == &nativa) return w;
  return nullptr;
}

// Fits a window into its screen's free area; `mover`: its place too, else
// only its size.
void ajustar(QWidget& ventana, bool mover) {
  if (ventana.isMaximized() || ventana.isFullScreen()) return;
  QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QRect libre = pantalla->availableGeometry();
  const QMargins m = margenesAlMenos(ventana);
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
  if (!mover) return;
  tamanio = ventana.size();
  // The frame's top-left corner (a window's position), kept inside the area.
  QPoint esquina = ventana.pos();
  const int ancho = tamanio.width() + m.left() + m.right(), alto = tamanio.height() + m.top() + m.bottom();
  esquina.setX(std::max(libre.left(), std::min(esquina.x(), libre.right() + 1 - ancho)));
  esquina.setY(std::max(libre.top(), std::min(esquina.y(), libre.bottom() + 1 - alto)));
  if (esquina != ventana.pos()) ventana.move(esquina);
}

class AjusteAlMostrar : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    // The show event comes before the window reaches the screen, and before
    // the window's own show event (where a dialog is centred on its caller):
    // widened here, it is placed by its final size.
    if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
      auto* w = static_cast<QWidget*>(objeto);
      if (ventanaPropia(*w)) {
        ensancharAlTitulo(*w);
        // A window nobody has placed yet is placed as it shows (a dialog on
        // its caller, else by the window manager): fitted in size now, in
        // place once shown (below).
        ajustar(*w, w->testAttribute(Qt::WA_Moved));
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
    // A window that titles itself as it shows (a message box) is seen once
    // more just before its native window is mapped, after its own show
    // event placed it: widened there around the centre it was given.
    if (evento->type() == QEvent::Show && objeto->isWindowType() &&
        (static_cast<QWindow*>(objeto)->type() == Qt::Window || static_cast<QWindow*>(objeto)->type() == Qt::Dialog)) {
      if (QWidget* w = ventanaDe(*static_cast<QWindow*>(objeto)); w && ventanaPropia(*w)) {
        const int antes = w->width();
        const QPoint donde = w->pos();
        ensancharAlTitulo(*w);
        // (Unless the window placed itself again as it grew.)
        if (w->width() != antes && w->windowType() != Qt::Window && w->pos() == donde)
          w->move(donde - QPoint((w->width() - antes) / 2, 0));
        if (w->width() != antes) ajustarAPantalla(*w);
      }
    }
    // A shown window whose title grows (an edit state named in it) widens
    // (grown past the screen's edge, it is moved back in below).
    if (evento->type() == QEvent::WindowTitleChange && objeto->isWidgetType()) {
      auto* w = static_cast<QWidget*>(objeto);
      if (w->isVisible() && ventanaPropia(*w)) ensancharAlTitulo(*w);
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

void ajustarAPantalla(QWidget& ventana) { ajustar(ventana, true); }

int anchoParaTitulo(const QWidget& ventana) {
  QString titulo = ventana.windowTitle();
  titulo.remove(QLatin1String("[*]"));
  if (titulo.isEmpty()) return 0;
  QFont negrita = ventana.font();
  negrita.setBold(true);
  return QFontMetrics(negrita).horizontalAdvance(titulo) + kLugarDeIconoYBotones;
}

void ensancharAlTitulo(QWidget& ventana) {
  if (ventana.isMaximized() || ventana.isFullScreen() || (ventana.windowFlags() & Qt::FramelessWindowHint)) return;
  // A layout that fixes its window to its contents keeps it so.
  if (ventana.layout() && ventana.layout()->sizeConstraint() == QLayout::SetFixedSize) return;
  QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QMargins m = margenesAlMenos(ventana);
  const int ancho = std::min(anchoParaTitulo(ventana), pantalla->availableGeometry().width() - m.left() - m.right());
  if (ventana.width() >= ancho) return;
  // A window of fixed width stays fixed, at the new width; one with a
  // maximum below it lets it go that far. Contents laid out stretch with
  // the window; those placed by hand keep their place.
  const bool fija = ventana.minimumWidth() == ventana.maximumWidth();
  if (ventana.maximumWidth() < ancho) ventana.setMaximumWidth(ancho);
  if (fija) ventana.setMinimumWidth(ancho);
  ventana.resize(ancho, ventana.height());
}

void ajustarVentanasAlMostrar() {
  static AjusteAlMostrar* filtro = nullptr;
  if (filtro || !qApp) return;
  filtro = new AjusteAlMostrar(qApp);
  qApp->installEventFilter(filtro);
}

}  // namespace plataforma
