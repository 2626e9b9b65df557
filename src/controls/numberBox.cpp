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

FormatoNumerico& formatoGlobal() {
  static FormatoNumerico formato;
  return formato;
}

// More digits than a decimal of the program keeps are never typed.
constexpr int kDigitosMaximos = 30;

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

numberBox::numberBox(QWidget* padre)
    : QWidget(padre), caja_(new QLineEdit(this)), separadorMiles_(formatoNumerico().miles) {
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(caja_);
  caja_->setObjectName(QStringLiteral("Texto"));
  caja_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* validador = new ValidadorNumero(this);
  validador->setParent(caja_);
  caja_->setValidator(validador);
  setFocusProxy(caja_);
  setFocusPolicy(Qt::StrongFocus);
  caja_->installEventFilter(this);
  connect(caja_, &QLineEdit::textChanged, this, [this] { alEditar(); });
  aplicarAspecto();
}

QString numberBox::Text() const { return valor_ ? valor_->aTexto() : QString(); }

bool numberBox::setText(const QString& texto) {
  if (texto.isEmpty()) {
    const bool cambia = valor_.has_value();
    valor_.reset();
    mostrar();
    if (cambia) emit Change();
    return true;
  }
  const auto v = interpretar(texto, QLatin1Char('.'));
  if (!v) return false;
  setValue(*v);
  return true;
}

void numberBox::setValue(const Decimal& valor) {
  const bool cambia = !valor_ || *valor_ != valor;
  valor_ = valor;
  mostrar();
  if (cambia) emit Change();
}

void numberBox::setValorMax(std::optional<Decimal> maximo) { valorMax_ = maximo; }

void numberBox::setDecimales(int decimales) {
  decimales_ = std::clamp(decimales, 0, Decimal::kEscalaMaxima);
  mostrar();
}

void numberBox::setSeparadorMiles(const QString& separador) {
  separadorMiles_ = separador.left(1);
  mostrar();
}

std::optional<Decimal> numberBox::interpretar(const QString& texto, QChar decimal) const {
  QString t = texto.trimmed();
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

bool numberBox::textoEditableValido(const QString& texto) const {
  const QChar decimal = formatoNumerico().decimal;
  int i = 0;
  if (i < texto.size() && texto[i] == QLatin1Char('-')) {
    if (!permiteNegativos_) return false;
    ++i;
  }
  int enteros = 0, fraccion = 0;
  bool separador = false;
  for (; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == decimal) {
      if (separador || decimales_ == 0) return false;
      separador = true;
    } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      ++(separador ? fraccion : enteros);
    } else {
      return false;
    }
  }
  if (fraccion > decimales_ || enteros + fraccion > kDigitosMaximos) return false;
  // Partial texts ("", "-", "12.") stand while the user types.
  const auto v = interpretar(texto, decimal);
  return !v || dentroDeLimites(*v);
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
      for (QChar ch : c) {
        if (ch == QLatin1Char(',')) t += separadorMiles_;
        else if (ch == QLatin1Char('.')) t += decimal;
        else t += ch;
      }
    }
  }
  mostrando_ = true;
  caja_->setText(t);
  mostrando_ = false;
}

void numberBox::alEditar() {
  if (mostrando_) return;
  const auto v = interpretar(caja_->text(), formatoNumerico().decimal);
  const bool cambia = v.has_value() != valor_.has_value() || (v && *v != *valor_);
  valor_ = v;
  if (cambia) emit Change();
}

void numberBox::configurarSegunCampo(const CampoDatos& campo) {
  // A numeric column without a declared precision keeps the box's limits.
  if (campo.tipo != plataforma::adNumeric || campo.precision <= 0) return;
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
  if (evento->type() == QEvent::EnabledChange) aplicarAspecto();
  QWidget::changeEvent(evento);
}

bool numberBox::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != caja_) return QWidget::eventFilter(objeto, evento);
  switch (evento->type()) {
    case QEvent::FocusIn:
      editando_ = true;
      mostrar();
      return false;
    case QEvent::FocusOut:
      if (static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        editando_ = false;
        mostrar();
      }
      return false;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(evento);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
      const int original = codigoTecla(*k);
      int codigo = original;
      emit KeyDown(codigo, estadoShift(k->modifiers()));
      int caracter = caracterTecla(*k);
      if (caracter == 0) return codigo == 0 && original != 0;
      // The keypad's decimal key types the program's decimal separator.
      if ((k->modifiers() & Qt::KeypadModifier) && (caracter == '.' || caracter == ','))
        caracter = formatoNumerico().decimal.unicode();
      int ascii = caracter;
      emit KeyPress(ascii);
      if (ascii == 0) return caracter != kTeclaEnter;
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
