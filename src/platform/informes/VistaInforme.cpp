/*
 * Draws one page of a report at the current zoom and lets the user scroll and move between pages.
 * While the document isn't fully laid out, a timer runs short layout steps between events; moving
 * to a page beyond those counted lays out up to it at once. Both routes end in maquetaTerminada,
 * which stops the timer and announces the final count. The page picture is cached under its page
 * index and scale, and setting the cached index to -1 is how other methods ask for a new one.
 */
#include "platform/informes/VistaInforme.h"

#include "platform/informes/DocumentoInforme.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace informes {

namespace {
constexpr int kMargen = 12;  // px of grey around the page
}

VistaInforme::VistaInforme(QWidget* padre) : QAbstractScrollArea(padre) {
  // A zero interval fires whenever the event loop has handled its pending events, so input and
  // painting get their turn between steps.
  maqueta_.setInterval(0);
  connect(&maqueta_, &QTimer::timeout, this, &VistaInforme::maquetarPaso);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
}

VistaInforme::~VistaInforme() = default;

void VistaInforme::setDocumento(std::shared_ptr<const DocumentoInforme> documento) {
  documento_ = std::move(documento);
  pagina_ = 0;
  // The new document also starts at page index 0, perhaps at the same scale; without this reset
  // paintEvent would keep the old document's picture.
  paginaImagen_ = -1;
  imagen_ = QImage();
  actualizarBarras();
  viewport()->update();
  if (maquetado()) maqueta_.stop();
  else maqueta_.start();
  emit paginaCambiada(paginaActual(), cantidadPaginas());
}

int VistaInforme::cantidadPaginas() const { return documento_ ? documento_->cantidadPaginas() : 0; }

// Having no document counts as finished, so the timer isn't started for it.
bool VistaInforme::maquetado() const { return !documento_ || documento_->maquetado(); }

void VistaInforme::maquetarPaso() {
  if (!documento_) return maqueta_.stop();
  // Time is checked only between slices of 64, so a step may overrun its limit by one slice; with
  // a limit of 0 each step does exactly one.
  QElapsedTimer reloj;
  reloj.start();
  bool fin = documento_->maquetado();
  // At least one slice of rows a step, however short the step.
  if (!fin) fin = documento_->maquetarPaso(64);
  while (!fin && reloj.elapsed() < pasoMs_) fin = documento_->maquetarPaso(64);
  if (fin) return maquetaTerminada();
  emit paginasContadas(cantidadPaginas(), false);
}

// The page on screen may show the count as not known yet: drawn again.
void VistaInforme::maquetaTerminada() {
  // irAPagina and ultimaPagina can arrive here with the timer still running; another tick would
  // announce the end again.
  maqueta_.stop();
  paginaImagen_ = -1;
  viewport()->update();
  emit paginasContadas(cantidadPaginas(), true);
  // Sent after the final count, so a listener already knows how many pages there are when it hears
  // of the failure.
  if (documento_ && documento_->errorMaqueta().hay()) emit maquetaFallida(documento_->errorMaqueta().texto());
}

// The number is 1-based while pagina_ is 0-based: asking for 9 in a finished document of 5 pages
// stores 4, and asking for 0 stores 0.
void VistaInforme::irAPagina(int numero) {
  if (documento_ && !maquetado() && numero > cantidadPaginas()) {
    documento_->maquetarHasta(numero);
    if (maquetado()) maquetaTerminada();
  }
  const int total = cantidadPaginas();
  // std::clamp needs its lower limit not to exceed the upper one, so a total of 0 is handled
  // apart.
  const int nueva = total == 0 ? 0 : std::clamp(numero, 1, total) - 1;
  if (nueva != pagina_) {
    pagina_ = nueva;
    verticalScrollBar()->setValue(0);
    viewport()->update();
  }
  // Emitted even when the page stays the same, carrying the number actually kept after clamping.
  emit paginaCambiada(paginaActual(), total);
}

void VistaInforme::primeraPagina() { irAPagina(1); }
void VistaInforme::paginaAnterior() { irAPagina(paginaActual() - 1); }
void VistaInforme::paginaSiguiente() { irAPagina(paginaActual() + 1); }
void VistaInforme::ultimaPagina() {
  if (documento_ && !maquetado()) {
    // The layout must end before the count is read below, or the move would stop at the last page
    // known so far.
    documento_->terminarMaqueta();
    maquetaTerminada();
  }
  irAPagina(cantidadPaginas());
}

void VistaInforme::setZoom(int nivel) {
  if (nivel <= 0) return;
  // The two fit modes are tested before clamping, since 1 and 2 would otherwise become 10 percent;
  // 5 does become 10, and 1000 becomes 800.
  zoom_ = (nivel == kAnchoDePagina || nivel == kPaginaEntera) ? nivel : std::clamp(nivel, 10, 800);
  actualizarBarras();
  viewport()->update();
}

double VistaInforme::pixelesPorMilimetro() const {
  if (!documento_) return 1;
  const QSizeF mm = documento_->tamanoPagina();
  // The floor of 50 keeps the scale positive when the window is smaller than its margins.
  const double anchoDisponible = std::max(50, viewport()->width() - 2 * kMargen);
  const double altoDisponible = std::max(50, viewport()->height() - 2 * kMargen);
  if (zoom_ == kAnchoDePagina) return anchoDisponible / mm.width();
  if (zoom_ == kPaginaEntera) return std::min(anchoDisponible / mm.width(), altoDisponible / mm.height());
  // At 96 dpi and 100 percent this is 96 / 25.4 = 3.78 pixels per millimetre, so a page 210 mm
  // wide takes 794 pixels.
  return logicalDpiX() / 25.4 * zoom_ / 100.0;
}

QSize VistaInforme::tamanoPaginaEnPantalla() const {
  if (!documento_) return {};
  const QSizeF mm = documento_->tamanoPagina();
  const double e = pixelesPorMilimetro();
  return QSize(qRound(mm.width() * e), qRound(mm.height() * e));
}

void VistaInforme::actualizarBarras() {
  const QSize pagina = tamanoPaginaEnPantalla();
  const QSize vista = viewport()->size();
  // The scrollable part is the page plus both margins less the viewport: 794 + 24 - 600 = 218. A
  // page that fits gives 0.
  horizontalScrollBar()->setRange(0, std::max(0, pagina.width() + 2 * kMargen - vista.width()));
  verticalScrollBar()->setRange(0, std::max(0, pagina.height() + 2 * kMargen - vista.height()));
  horizontalScrollBar()->setPageStep(vista.width());
  verticalScrollBar()->setPageStep(vista.height());
  verticalScrollBar()->setSingleStep(20);
  horizontalScrollBar()->setSingleStep(20);
}

void VistaInforme::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The viewport size sets the ranges and, in the fit modes, the scale as well.
  actualizarBarras();
}

void VistaInforme::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_PageDown: paginaSiguiente(); return;
    case Qt::Key_PageUp: paginaAnterior(); return;
    case Qt::Key_Home:
      if (e->modifiers() & Qt::ControlModifier) {
        primeraPagina();
        return;
      }
      // Without Ctrl, Home and End go on to the base class like the other keys not handled here.
      break;
    case Qt::Key_End:
      if (e->modifiers() & Qt::ControlModifier) {
        ultimaPagina();
        return;
      }
      break;
    default: break;
  }
  QAbstractScrollArea::keyPressEvent(e);
}

void VistaInforme::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  if (!documento_ || cantidadPaginas() == 0) return;
  const double ratio = devicePixelRatioF();
  // The picture is made in device pixels: with a ratio of 2 it has twice the pixels each way, and
  // setDevicePixelRatio makes it draw at its logical size.
  const double escala = pixelesPorMilimetro() * ratio;
  // Scrolling repaints with the same page and scale, so it reuses the picture.
  if (paginaImagen_ != pagina_ || escalaImagen_ != escala) {
    imagen_ = documento_->imagenPagina(pagina_, escala);
    imagen_.setDevicePixelRatio(ratio);
    paginaImagen_ = pagina_;
    escalaImagen_ = escala;
  }
  const QSize tam = tamanoPaginaEnPantalla();
  // Centres a page narrower than the viewport, or else starts it at the margin; the scroll
  // position then shifts it.
  const int x = std::max(kMargen, (viewport()->width() - tam.width()) / 2) - horizontalScrollBar()->value();
  const int y = kMargen - verticalScrollBar()->value();
  // The shadow goes first so that the page covers all but its right and bottom edges.
  p.fillRect(QRect(x + 3, y + 3, tam.width(), tam.height()), QColor(0, 0, 0, 60));
  p.drawImage(QPoint(x, y), imagen_);
}

}  // namespace informes
