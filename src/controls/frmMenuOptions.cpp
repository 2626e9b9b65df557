/*
 * Implements a pop-up of up to 16 option rows, each a caption label with an arrow label before it.
 * All the labels exist from construction; the caller fills the first ones, and showing the pop-up
 * fits rows and window to the font and the captions. Key presses and filtered mouse events lead to
 * the same few steps: highlight a row, choose it and close, or turn its arrow and stay open. The
 * result members carry the outcome to the caller.
 */
#include "controls/frmMenuOptions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace controles {

// Needs opcion within 0 to 15, which the calling method checks. With an up arrow on 2, operating 2
// turns it down and gives 1, operating it again turns it up and gives 0; operating 5 instead
// leaves a single up arrow on 5 and gives 0.
ResultadoFlecha OperarFlecha(const std::array<Flecha, 16>& flechas, int opcion) {
  ResultadoFlecha r{flechas, std::nullopt};
  int conFlecha = -1;
  for (int i = 0; i < 16 && conFlecha < 0; ++i)
    if (flechas[i] != Flecha::Ninguna) conFlecha = i;
  if (conFlecha == opcion) {
    r.flechas[opcion] = flechas[opcion] == Flecha::Arriba ? Flecha::Abajo : Flecha::Arriba;
    r.sentido = r.flechas[opcion] == Flecha::Abajo ? 1 : 0;
    return r;
  }
  r.flechas.fill(Flecha::Ninguna);
  r.flechas[opcion] = Flecha::Arriba;
  r.sentido = 0;
  return r;
}

frmMenuOptions::frmMenuOptions(QWidget* padre) : QDialog(padre) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
  UP = style()->standardIcon(QStyle::SP_ArrowUp).pixmap(px(240), px(240));
  Down = style()->standardIcon(QStyle::SP_ArrowDown).pixmap(px(240), px(240));
  for (int i = 0; i < kMaximoOpciones; ++i) {
    const int ancho = i == 2 || i == 3 ? 2784 : (i == 4 || i == 5 ? 2772 : 2796);
    Opciones[i] = new QLabel(this);
    Opciones[i]->setObjectName(QStringLiteral("Opciones(%1)").arg(i));
    Opciones[i]->setGeometry(px(300), px(36 + 240 * i), px(ancho), px(204));
    // Without this the label would not paint the Window colour that resaltar uses for the
    // highlight.
    Opciones[i]->setAutoFillBackground(true);
    // Move events otherwise arrive only while a button is held, and hovering would not highlight
    // the row.
    Opciones[i]->setMouseTracking(true);
    Opciones[i]->installEventFilter(this);
    Image1[i] = new QLabel(this);
    Image1[i]->setGeometry(0, px(240 * i), px(300), px(240));
    Image1[i]->installEventFilter(this);
  }
  resaltar(-1);
}

int frmMenuOptions::px(int twips) const { return twips * logicalDpiX() / 1440; }

void frmMenuOptions::AgregarOpcion(const QString& caption, const QString& tag) {
  // A seventeenth option is dropped silently.
  if (cantOpciones_ >= kMaximoOpciones) return;
  Opciones[cantOpciones_]->setText(caption);
  Opciones[cantOpciones_]->setProperty("tag", tag);
  ++cantOpciones_;
}

void frmMenuOptions::setCampoActivo(int opcion, int sentido) {
  // Stored even when out of range: -1 means no keyboard position, and the arrows then stay as they
  // were.
  campoActivo_ = opcion;
  if (opcion < 0 || opcion >= kMaximoOpciones) return;
  flechas_.fill(Flecha::Ninguna);
  flechas_[opcion] = sentido == 1 ? Flecha::Abajo : Flecha::Arriba;
  pintarFlechas();
}

void frmMenuOptions::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Each row as tall as its caption's font asks, never less than its
  // drawn size; rows beyond the options fall below the bottom edge.
  const int alto = std::max(px(204), Opciones[0]->fontMetrics().height() + 2);
  // At 96 dpi with a font 16 pixels high, alto is 18 and paso 20, so three options give a window
  // height of 3 * 20 + 6 = 66.
  const int paso = std::max(px(240), alto + px(36));
  for (int i = 0; i < kMaximoOpciones; ++i) {
    Opciones[i]->setGeometry(Opciones[i]->x(), px(36) + paso * i, Opciones[i]->width(), alto);
    Image1[i]->setGeometry(0, paso * i, px(300), paso);
  }
  // With no options the window keeps room for one row.
  setFixedHeight(cantOpciones_ > 0 ? paso * cantOpciones_ + px(97) : alto + px(97));
  // However narrow the caller made it, every option reads whole.
  int ancho = width();
  for (int i = 0; i < cantOpciones_; ++i) {
    QLabel* o = Opciones[i];
    const int texto = o->fontMetrics().horizontalAdvance(o->text()) + 2 * o->margin() + 6;
    if (o->width() < texto) o->resize(texto, o->height());
    ancho = std::max(ancho, o->x() + texto);
  }
  // Only widens; a caller's larger width is kept.
  if (ancho > width()) resize(ancho, height());
  if (campoActivo_ != -1) resaltar(campoActivo_);
}

// Exactly one row at most is highlighted, and -1 clears them all. The keyboard position is not
// touched, so after the mouse highlights another row Enter still chooses the keyboard's one.
void frmMenuOptions::resaltar(int opcion) {
  for (int i = 0; i < kMaximoOpciones; ++i) {
    QPalette p = Opciones[i]->palette();
    const bool si = i == opcion;
    p.setColor(QPalette::Window, palette().color(si ? QPalette::Highlight : QPalette::Button));
    p.setColor(QPalette::WindowText, palette().color(si ? QPalette::HighlightedText : QPalette::ButtonText));
    Opciones[i]->setPalette(p);
  }
  resaltada_ = opcion;
}

void frmMenuOptions::elegir(int opcion) {
  if (opcion < 0 || opcion >= kMaximoOpciones) return;
  CampoResultado = Opciones[opcion]->property("tag").toString();
  CampoResultadoAux = Opciones[opcion]->text();
  accept();
}

void frmMenuOptions::operarFlecha(int opcion) {
  // Also covers Ctrl with an arrow key while the keyboard position is -1.
  if (opcion < 0 || opcion >= kMaximoOpciones) return;
  const ResultadoFlecha r = OperarFlecha(flechas_, opcion);
  flechas_ = r.flechas;
  if (r.sentido) CampoOrdenSentido = *r.sentido;
  pintarFlechas();
}

void frmMenuOptions::pintarFlechas() {
  for (int i = 0; i < kMaximoOpciones; ++i)
    Image1[i]->setPixmap(flechas_[i] == Flecha::Arriba ? UP : (flechas_[i] == Flecha::Abajo ? Down : QPixmap()));
}

void frmMenuOptions::keyPressEvent(QKeyEvent* e) {
  // The keypad modifier is left out of the mask, so the keypad's Enter counts as unmodified.
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int k = e->key();
  // Tested before the modifiers, so Esc leaves with any of them held.
  if (k == Qt::Key_Escape) {
    CampoResultado.clear();
    CampoResultadoAux.clear();
    CampoOrdenSentido = 0;
    reject();
  } else if (mods == Qt::NoModifier) {
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (campoActivo_ != -1) elegir(campoActivo_);
    } else if (k == Qt::Key_Up && campoActivo_ > 0) {
      resaltar(--campoActivo_);
    } else if (k == Qt::Key_Down && campoActivo_ < cantOpciones_ - 1) {
      resaltar(++campoActivo_);
    }
  } else if (mods == Qt::ControlModifier && (k == Qt::Key_Up || k == Qt::Key_Down)) {
    // Both keys do the same: they turn the arrow, whichever way it points.
    operarFlecha(campoActivo_);
  }
  // The base handler is not called, so QDialog's own handling of Enter and Esc does not run.
  e->accept();
}

bool frmMenuOptions::eventFilter(QObject* objeto, QEvent* e) {
  for (int i = 0; i < kMaximoOpciones; ++i) {
    if (objeto == Opciones[i]) {
      // The move goes on to the label, while a release is consumed because it has already chosen
      // an option or turned an arrow.
      if (e->type() == QEvent::MouseMove) resaltar(i);
      if (e->type() == QEvent::MouseButtonRelease) {
        elegir(i);
        return true;
      }
    } else if (objeto == Image1[i] && e->type() == QEvent::MouseButtonRelease) {
      operarFlecha(i);
      return true;
    }
  }
  return QDialog::eventFilter(objeto, e);
}

}  // namespace controles
