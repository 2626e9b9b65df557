/*
 * Implements a numeric input box around a QLineEdit, plus the number format that the boxes share.
 * The program's values enter through setText and setValue; typed text enters through the event
 * filter and the line edit's textChanged signal. Both paths end in valor_, which mostrar turns
 * back into text: plain while editando_ is set, grouped otherwise. leerTecleado decides what typed
 * text means. alEditar uses it on each edit to keep valor_ up to date, and confirmarTecleado uses
 * it on leaving, to accept the text or go back to antesDeEditar_.
 */
#include "controls/numberBox.h"

#include "controls/CodigosTecla.h"
#include "platform/Recordset.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

using plataforma::Decimal;

namespace controles {

namespace {

// A local static, so the format exists from the first call, whichever code asks for it first.
FormatoNumerico& formatoGlobal() {
  static FormatoNumerico formato;
  return formato;
}

// More digits than a decimal of the program keeps are never typed.
constexpr int kDigitosMaximos = 30;

// Answers only Acceptable or Invalid, so an edit that breaks the rule is dropped at once and
// nothing is held as intermediate. Unfinished texts such as "-" must therefore count as acceptable
// here.
class ValidadorNumero : public QValidator {
 public:
  explicit ValidadorNumero(const numberBox* caja) : QValidator(nullptr), caja_(caja) {}
  State validate(QString& texto, int&) const override {
    return caja_->textoEditableValido(texto) ? Acceptable : Invalid;
  }

 private:
  const numberBox* caja_;
};

}  // namespace

const FormatoNumerico& formatoNumerico() { return formatoGlobal(); }
void fijarFormatoNumerico(const FormatoNumerico& formato) { formatoGlobal() = formato; }

// Each character is translated in a single pass. With "." for thousands and "," for decimals,
// "1,234.50" becomes "1.234,50"; two replacements over the whole string would mix the two
// separators up.
QString textoNumero(const plataforma::Decimal& valor, int decimales) {
  const FormatoNumerico& f = formatoNumerico();
  QString t;
  for (QChar ch : valor.aTextoPantalla(decimales, false)) {
    if (ch == QLatin1Char(',')) t += f.miles;
    else if (ch == QLatin1Char('.')) t += f.decimal;
    else t += ch;
  }
  return t;
}

// The thousands separator is copied when the box is built, so a later fijarFormatoNumerico does
// not reach the grouping of boxes that already exist.
numberBox::numberBox(QWidget* padre)
    : QWidget(padre), caja_(new QLineEdit(this)), separadorMiles_(formatoNumerico().miles) {
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(caja_);
  caja_->setObjectName(QStringLiteral("Texto"));
  caja_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* validador = new ValidadorNumero(this);
  // The line edit becomes the owner, so the validator goes away with the widget that uses it.
  validador->setParent(caja_);
  caja_->setValidator(validador);
  setFocusProxy(caja_);
  setFocusPolicy(Qt::StrongFocus);
  // Lets the box see focus and key events before the line edit handles them.
  caja_->installEventFilter(this);
  connect(caja_, &QLineEdit::textChanged, this, [this] { alEditar(); });
  aplicarAspecto();
}

QString numberBox::Text() const { return valor_ ? valor_->aTexto() : QString(); }

bool numberBox::setText(const QString& texto) {
  if (texto.isEmpty()) {
    const bool cambia = valor_.has_value();
    valor_.reset();
    antesDeEditar_.reset();  // the host's value is what a refusal goes back to
    mostrar();
    if (cambia) emit Change();
    return true;
  }
  // The program's side uses "." whatever the user's format is. A text that does not read leaves
  // the value and the display untouched.
  const auto v = interpretar(texto, QLatin1Char('.'));
  if (!v) return false;
  setValue(*v);
  return true;
}

void numberBox::setValue(const Decimal& valor) {
  // Compared before valor_ is overwritten. Change is emitted last, so its handlers find the new
  // value already stored and shown.
  const bool cambia = !valor_ || *valor_ != valor;
  valor_ = valor;
  antesDeEditar_ = valor;  // the host's value is what a refusal goes back to
  mostrar();
  if (cambia) emit Change();
}

void numberBox::setValorMax(std::optional<Decimal> maximo) { valorMax_ = maximo; }

void numberBox::setDecimales(int decimales) {
  // Limits what may be typed and sets the fewest decimals shown. The value held is not rounded.
  decimales_ = std::clamp(decimales, 0, Decimal::kEscalaMaxima);
  mostrar();
}

void numberBox::setSeparadorMiles(const QString& separador) {
  separadorMiles_ = separador.left(1);
  mostrar();
}

std::optional<Decimal> numberBox::interpretar(const QString& texto, QChar decimal) const {
  QString t = texto.trimmed();
  // With another decimal separator, a "." already in the text would pass for the decimal point
  // after the replacement, so it is refused first. With ",", "12,5" becomes "12.5".
  if (decimal != QLatin1Char('.')) {
    if (t.contains(QLatin1Char('.'))) return std::nullopt;
    t.replace(decimal, QLatin1Char('.'));
  }
  return Decimal::desdeTexto(t);
}

bool numberBox::dentroDeLimites(const Decimal& valor) const {
  if (!valorMax_) return true;
  const QString absoluto = valor.absoluto().aTexto();
  const auto entero = Decimal::desdeTexto(absoluto.section(QLatin1Char('.'), 0, 0));
  return entero && *entero <= *valorMax_;
}

// Looks at which characters there are, not at where the separators stand: "1,,2" passes here and
// is refused by leerTecleado. The code limit of 128 keeps out digits of other scripts, which
// isDigit also accepts.
bool numberBox::textoEditableValido(const QString& texto) const {
  const FormatoNumerico& f = formatoNumerico();
  int digitos = 0;
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == QLatin1Char('-')) {
      if (i > 0 || !permiteNegativos_) return false;
    } else if (c.isDigit() && c.unicode() < 128) {
      ++digitos;
    } else if (c != f.decimal && c != f.miles) {
      return false;
    }
  }
  return digitos <= kDigitosMaximos;
}

// Strips the sign, splits at the decimal separator, checks and removes the grouping, then rebuilds
// the SQL form. With the default format "-1,234.5" gives "1,234" and "5", then "1234", and at last
// "-1234.5". A refusal carries its reason and no value; callers tell it from an empty box by
// rechazo.
numberBox::Lectura numberBox::leerTecleado(const QString& texto) const {
  const FormatoNumerico& f = formatoNumerico();
  QString t = texto.trimmed();
  if (t.isEmpty()) return {};
  const auto ilegible = [&] {
    return Lectura{std::nullopt, QStringLiteral("«%1» no se lee como importe: los decimales van tras «%2» y los miles se "
                                                "separan con «%3»")
                                     .arg(texto.trimmed(), f.decimal, f.miles)};
  };
  const bool negativo = t.startsWith(QLatin1Char('-'));
  if (negativo) t.remove(0, 1);
  if (negativo && !permiteNegativos_) return {std::nullopt, QStringLiteral("No admite importes negativos")};
  const QStringList partes = t.split(f.decimal);
  if (partes.size() > 2) return ilegible();
  QString entero = partes[0];
  const QString fraccion = partes.size() == 2 ? partes[1] : QString();
  // Thousands only in the integer part, in whole groups of three: "1,00"
  // could as well be one with two decimals, and is not guessed.
  if (fraccion.contains(f.miles)) return ilegible();
  if (entero.contains(f.miles)) {
    const QStringList grupos = entero.split(f.miles);
    // The first group has one to three digits and the others exactly three: "12,345" passes,
    // ",345" and "1234,567" do not.
    if (grupos[0].isEmpty() || grupos[0].size() > 3) return ilegible();
    for (int i = 1; i < grupos.size(); ++i)
      if (grupos[i].size() != 3) return ilegible();
    entero = grupos.join(QString());
  }
  // One side may be missing, not both: ".5" reads as 0.5 and "5." as 5, while "." or a lone "-" is
  // refused.
  if (entero.isEmpty() && fraccion.isEmpty()) return ilegible();
  for (const QString& d : {entero, fraccion})
    for (QChar c : d)
      if (!c.isDigit() || c.unicode() >= 128) return ilegible();
  // Counts the digits typed, zeros included, so "1.500" is refused in a box of two decimals.
  if (fraccion.size() > decimales_)
    return {std::nullopt, decimales_ == 0 ? QStringLiteral("No admite decimales")
                                          : QStringLiteral("Admite hasta %1 decimales").arg(decimales_)};
  const auto v = Decimal::desdeTexto((negativo ? QStringLiteral("-") : QString()) +
                                     (entero.isEmpty() ? QStringLiteral("0") : entero) +
                                     (fraccion.isEmpty() ? QString() : QStringLiteral(".") + fraccion));
  if (!v) return ilegible();
  // valorMax_ has a value inside this branch, because without a maximum dentroDeLimites lets any
  // number pass.
  if (!dentroDeLimites(*v))
    return {std::nullopt, QStringLiteral("La parte entera no puede pasar de %1").arg(textoNumero(*valorMax_, 0))};
  return {v, {}};
}

bool numberBox::confirmarTecleado() {
  if (!editando_) return true;
  const QString texto = caja_->text();
  const Lectura l = leerTecleado(texto);
  if (l.rechazo.isEmpty()) {
    // alEditar has normally stored this value already, so Change is emitted here only when the two
    // differ.
    const bool cambia = l.valor.has_value() != valor_.has_value() || (l.valor && *l.valor != *valor_);
    valor_ = l.valor;
    if (cambia) emit Change();
    return true;
  }
  // Refused whole: the box holds what it held before the typing.
  const bool cambia = antesDeEditar_.has_value() != valor_.has_value() || (valor_ && *antesDeEditar_ != *valor_);
  // While the text was unreadable alEditar left valor_ empty, so going back to an earlier number
  // is a change and is announced once the box shows it again.
  valor_ = antesDeEditar_;
  mostrar();
  caja_->selectAll();
  rechazo_ = l.rechazo;
  avisarJuntoA(caja_, rechazo_);
  if (cambia) emit Change();
  return false;
}

QString numberBox::textoVisible() const { return caja_->text(); }

void numberBox::mostrar() {
  QString t;
  if (valor_) {
    const QChar decimal = formatoNumerico().decimal;
    if (editando_) {
      t = valor_->aTexto();
      t.replace(QLatin1Char('.'), decimal);
    } else {
      // Never hide decimals the value has beyond the box's own.
      const QString c = valor_->aTextoPantalla(std::max(decimales_, valor_->escala()), false);
      // The separators are swapped one character at a time. An empty separadorMiles_ simply drops
      // the grouping.
      for (QChar ch : c) {
        if (ch == QLatin1Char(',')) t += separadorMiles_;
        else if (ch == QLatin1Char('.')) t += decimal;
        else t += ch;
      }
    }
  }
  // setText fires textChanged. Without this flag alEditar would take the box's own display for
  // typing, and the grouped text could be refused and empty the value.
  mostrando_ = true;
  caja_->setText(t);
  mostrando_ = false;
}

// Change can come several times on the way to one number. Typing "1,234" gives 1, then empty from
// "1," to "1,23", and 1234 at the last digit.
void numberBox::alEditar() {
  if (mostrando_) return;
  rechazo_.clear();
  // What is typed counts once it reads as a number; meanwhile ("-", "1,00"
  // on its way to "1,000") the box reads as empty.
  const auto v = leerTecleado(caja_->text()).valor;
  const bool cambia = v.has_value() != valor_.has_value() || (v && *v != *valor_);
  valor_ = v;
  if (cambia) emit Change();
}

void numberBox::configurarSegunCampo(const CampoDatos& campo) {
  // A numeric column without a declared precision keeps the box's limits.
  if (campo.tipo != plataforma::adNumeric || campo.precision <= 0) return;
  // Precision 8 and scale 2 leave 6 integer digits, so the maximum is 999999. When the scale takes
  // up the whole precision the maximum is 0, and only numbers like 0.25 fit.
  const int enteros = std::max(campo.precision - campo.escala, 0);
  valorMax_ = enteros == 0 ? Decimal() : *Decimal::desdeTexto(QString(enteros, QLatin1Char('9')));
  setDecimales(campo.escala);
}

void numberBox::setSoloLectura(bool soloLectura) {
  caja_->setReadOnly(soloLectura);
  aplicarAspecto();
}

bool numberBox::soloLectura() const { return caja_->isReadOnly(); }

void numberBox::pintarFondo(const QColor& color) {
  // Remembered even while the box is grey, and painted again once it is editable.
  fondo_ = color;
  aplicarAspecto();
}

void numberBox::aplicarAspecto() {
  const bool gris = !isEnabled() || caja_->isReadOnly();
  const QColor texto = isEnabled() ? palette().color(QPalette::Active, QPalette::Text)
                                   : QColor(Qt::darkGray);
  pintarCaja(caja_, gris ? kColorNoEditable : fondo_, texto);
}

void numberBox::changeEvent(QEvent* evento) {
  // Qt also sends this event when a parent is enabled or disabled, so the colours follow the whole
  // window.
  if (evento->type() == QEvent::EnabledChange) aplicarAspecto();
  QWidget::changeEvent(evento);
}

bool numberBox::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != caja_) return QWidget::eventFilter(objeto, evento);
  switch (evento->type()) {
    case QEvent::FocusIn:
      // After a popup closes editando_ is still set, so the value to go back to is not replaced by
      // a half-typed one.
      if (!editando_) antesDeEditar_ = valor_;
      editando_ = true;
      mostrar();
      return false;
    case QEvent::FocusOut:
      // A popup, such as the line edit's context menu, does not count as leaving the box.
      if (static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        confirmarTecleado();
        // Cleared after confirmarTecleado, which does nothing when it is false, and before
        // mostrar, which then shows the grouped form.
        editando_ = false;
        mostrar();
      }
      return false;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(evento);
      // Leaving with a text that reads as no number: the clerk stays, told why.
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return !confirmarTecleado();
      // A refused text consumes Enter. An accepted one lets the key go on to the signals below.
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !confirmarTecleado()) return true;
      const int original = codigoTecla(*k);
      int codigo = original;
      emit KeyDown(codigo, estadoShift(k->modifiers()));
      // For a key without a character KeyDown has the last word: a handler that sets the code to 0
      // stops it. A key with a character goes on to the checks and KeyPress below.
      int caracter = caracterTecla(*k);
      if (caracter == 0) return codigo == 0 && original != 0;
      // The keypad's decimal key types the program's decimal separator.
      if ((k->modifiers() & Qt::KeypadModifier) && (caracter == '.' || caracter == ','))
        caracter = formatoNumerico().decimal.unicode();
      // A key that is no part of a number is refused aloud.
      if (const QChar c(caracter); c.isPrint() && !(c.isDigit() && c.unicode() < 128) &&
                                   c != formatoNumerico().decimal && c != formatoNumerico().miles &&
                                   !(c == QLatin1Char('-') && permiteNegativos_)) {
        rechazo_ = QStringLiteral("Sólo se escriben cifras, «%1» para los decimales y «%2» para los miles")
                       .arg(formatoNumerico().decimal, formatoNumerico().miles);
        avisarJuntoA(caja_, rechazo_);
        return true;
      }
      int ascii = caracter;
      emit KeyPress(ascii);
      if (ascii == 0) return caracter != kTeclaEnter;
      // Compared with the key's own character, not with caracter, so a keypad decimal that was
      // translated above is inserted by the lines below instead of being typed untranslated.
      if (ascii == caracterTecla(*k)) return false;
      if (ascii == kTeclaRetroceso) caja_->backspace();
      else if (ascii != kTeclaEnter) caja_->insert(QString(QChar{char16_t(ascii)}));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace controles
