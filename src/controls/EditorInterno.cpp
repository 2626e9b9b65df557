#include "controls/EditorInterno.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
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

class EditorLinea : public EditorInterno {
 public:
  explicit EditorLinea(QWidget* padre) : caja_(new QLineEdit(padre)) {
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
