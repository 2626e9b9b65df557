#include "controls/EditorInterno.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace controles {

namespace {

// A box shown from its start while the user is elsewhere goes back to
// editing at its end when the program gives it the focus, as a box always
// did: a click places the cursor and a tab selects the text by themselves.
class CursorAlFinalAlEntrar : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::FocusIn) {
      const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
      auto* caja = static_cast<QLineEdit*>(objeto);
      if (motivo != Qt::MouseFocusReason && motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason &&
          !caja->hasSelectedText())
        caja->end(false);
    }
    return false;
  }
};

// A box the clerk cannot type in (read-only or disabled: a name beside its
// code) shows a text longer than itself cut with an ellipsis, the whole
// text in its tip, never cut short as if it ended there ("Nuevo Banco de
// Sant"). While it has the focus it is the plain line edit.
class LineaConPuntos : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void paintEvent(QPaintEvent* evento) override {
    const QRect lugar = lugarDelTexto();
    if (!cortado(lugar)) {
      QLineEdit::paintEvent(evento);
      return;
    }
    QPainter pintor(this);
    QStyleOptionFrame marco;
    initStyleOption(&marco);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &marco, &pintor, this);
    // The line the line edit would lay the cut text on, at its height.
    const QFontMetrics fm = fontMetrics();
    const QString cortado = fm.elidedText(text(), Qt::ElideRight, lugar.width());
    const int alto = std::max(fm.boundingRect(cortado).height(), fm.height());
    const QRect contenido = lugar.adjusted(-kMargenHorizontal, 0, kMargenHorizontal, 0);
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    const int y = (a & Qt::AlignTop)      ? contenido.y() + kMargenVertical
                  : (a & Qt::AlignBottom) ? contenido.bottom() + 1 - alto - kMargenVertical
                                          : contenido.y() + (contenido.height() - alto + 1) / 2;
    pintor.setClipRect(contenido);
    pintor.setPen(palette().color(QPalette::Text));
    pintor.drawText(QRect(lugar.x(), y, lugar.width(), alto), int((a & Qt::AlignHorizontal_Mask) | Qt::AlignTop),
                    cortado);
  }
  bool event(QEvent* evento) override {
    if (evento->type() == QEvent::ToolTip && toolTip().isEmpty()) {
      if (cortado(lugarDelTexto()))
        QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), text(), this);
      else
        QToolTip::hideText();
      return true;
    }
    return QLineEdit::event(evento);
  }

 private:
  // Where the line edit lays its text: its contents less its margins.
  QRect lugarDelTexto() const {
    QStyleOptionFrame marco;
    initStyleOption(&marco);
    const QMargins m = textMargins();
    return style()->subElementRect(QStyle::SE_LineEditContents, &marco, this).adjusted(
        m.left() + kMargenHorizontal, m.top(), -m.right() - kMargenHorizontal, -m.bottom());
  }
  bool cortado(const QRect& lugar) const {
    return !hasFocus() && (isReadOnly() || !isEnabled()) && echoMode() == QLineEdit::Normal &&
           fontMetrics().horizontalAdvance(text()) > lugar.width();
  }
  // The line edit's own space at each side of its text, and above it.
  static constexpr int kMargenHorizontal = 2;
  static constexpr int kMargenVertical = 1;
};

class EditorLinea : public EditorInterno {
 public:
  explicit EditorLinea(QWidget* padre) : caja_(new LineaConPuntos(padre)) {
    QObject::connect(caja_, &QLineEdit::textChanged, caja_, [this] {
      if (alCambiar) alCambiar();
    });
    caja_->installEventFilter(new CursorAlFinalAlEntrar(caja_));
  }
  ~EditorLinea() override { delete caja_; }
  QWidget* widget() override { return caja_; }
  QList<QWidget*> observados() override { return {caja_}; }
  QString texto() const override { return caja_->text(); }
  void setTexto(const QString& t) override {
    caja_->setText(t);
    // A text the program puts into a box the user is not in shows from its
    // start, as a name is read, not scrolled to its end.
    if (!caja_->hasFocus()) caja_->setCursorPosition(0);
  }
  int inicioSeleccion() const override {
    return caja_->hasSelectedText() ? caja_->selectionStart() : caja_->cursorPosition();
  }
  int largoSeleccion() const override { return caja_->selectedText().size(); }
  void seleccionar(int inicio, int largo) override {
    inicio = std::clamp(inicio, 0, int(caja_->text().size()));
    if (largo > 0) caja_->setSelection(inicio, largo);
    else caja_->setCursorPosition(inicio);
  }
  // Kept here rather than in the line edit, which would cut a longer text
  // when the limit is lowered; the boxes enforce it themselves.
  int maxLength() const override { return maxLength_; }
  void setMaxLength(int largo) override { maxLength_ = std::max(largo, 0); }
  void insertar(const QString& t) override { caja_->insert(t); }
  void borrarAtras() override { caja_->backspace(); }
  void setAlineacion(Qt::Alignment a) override { caja_->setAlignment(a | Qt::AlignVCenter); }
  void setMarco(bool marco) override { caja_->setFrame(marco); }
  void setSoloLectura(bool s) override { caja_->setReadOnly(s); }
  bool soloLectura() const override { return caja_->isReadOnly(); }

 private:
  QLineEdit* caja_;
  int maxLength_ = 0;
};

class EditorMultiLinea : public EditorInterno {
 public:
  explicit EditorMultiLinea(QWidget* padre) : caja_(new QPlainTextEdit(padre)) {
    caja_->setTabChangesFocus(true);
    QObject::connect(caja_, &QPlainTextEdit::textChanged, caja_, [this] {
      // The document also reports changes of layout; only the text counts.
      const QString t = caja_->toPlainText();
      if (t == ultimo_) return;
      ultimo_ = t;
      if (alCambiar) alCambiar();
    });
  }
  ~EditorMultiLinea() override { delete caja_; }
  QWidget* widget() override { return caja_; }
  QList<QWidget*> observados() override { return {caja_, caja_->viewport()}; }
  QString texto() const override { return caja_->toPlainText(); }
  void setTexto(const QString& t) override {
    if (t != caja_->toPlainText()) caja_->setPlainText(t);
  }
  int inicioSeleccion() const override { return caja_->textCursor().selectionStart(); }
  int largoSeleccion() const override {
    const QTextCursor c = caja_->textCursor();
    return c.selectionEnd() - c.selectionStart();
  }
  void seleccionar(int inicio, int largo) override {
    QTextCursor c = caja_->textCursor();
    const int fin = caja_->toPlainText().size();
    c.setPosition(std::clamp(inicio, 0, fin));
    if (largo > 0) c.setPosition(std::clamp(inicio + largo, 0, fin), QTextCursor::KeepAnchor);
    caja_->setTextCursor(c);
  }
  int maxLength() const override { return maxLength_; }
  void setMaxLength(int largo) override { maxLength_ = std::max(largo, 0); }
  void insertar(const QString& t) override { caja_->insertPlainText(t); }
  void borrarAtras() override {
    QTextCursor c = caja_->textCursor();
    if (c.hasSelection()) c.removeSelectedText();
    else c.deletePreviousChar();
    caja_->setTextCursor(c);
  }
  void setAlineacion(Qt::Alignment a) override {
    QTextOption o = caja_->document()->defaultTextOption();
    o.setAlignment(a);
    caja_->document()->setDefaultTextOption(o);
  }
  void setMarco(bool marco) override { caja_->setFrameShape(marco ? QFrame::StyledPanel : QFrame::NoFrame); }
  void setSoloLectura(bool s) override { caja_->setReadOnly(s); }
  bool soloLectura() const override { return caja_->isReadOnly(); }

 private:
  QPlainTextEdit* caja_;
  QString ultimo_;
  int maxLength_ = 0;
};

}  // namespace

EditorInterno* EditorInterno::crear(QWidget* padre, bool multiLinea) {
  if (multiLinea) return new EditorMultiLinea(padre);
  return new EditorLinea(padre);
}

}  // namespace controles
