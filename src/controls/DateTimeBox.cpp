#include "controls/DateTimeBox.h"

#include "controls/CodigosTecla.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace controles {

namespace {

// The picker's own text field, over which the blank overlay lies.
QLineEdit* campoDelPicker(QDateEdit* picker) { return picker->findChild<QLineEdit*>(); }

const QColor kTextoGris(128, 128, 128);

// The part after `s`, and the one before it, in the "dd/MM/yyyy" order.
QDateTimeEdit::Section siguiente(QDateTimeEdit::Section s) {
  return s == QDateTimeEdit::DaySection ? QDateTimeEdit::MonthSection : QDateTimeEdit::YearSection;
}
QDateTimeEdit::Section anterior(QDateTimeEdit::Section s) {
  return s == QDateTimeEdit::YearSection ? QDateTimeEdit::MonthSection : QDateTimeEdit::DaySection;
}



}  // namespace

const QString DateTimeBox::kFormato = QStringLiteral("dd/MM/yyyy");

DateTimeBox::DateTimeBox(QWidget* padre)
    : QWidget(padre),
      casilla_(new QCheckBox(this)),
      picker_(new QDateEdit(this)),
      textoTope_(nullptr),
      textoEnabled_(new QLineEdit(this)) {
  casilla_->setObjectName(QStringLiteral("CheckBox"));
  casilla_->setFocusPolicy(Qt::NoFocus);
  picker_->setObjectName(QStringLiteral("DateTime"));
  picker_->setDisplayFormat(kFormato);
  picker_->setCalendarPopup(true);
  picker_->setDate(QDate::currentDate());
  picker_->installEventFilter(this);

  QLineEdit* campo = campoDelPicker(picker_);
  textoTope_ = new QLineEdit(campo);
  textoTope_->setObjectName(QStringLiteral("TextoTope"));
  textoTope_->setReadOnly(true);
  textoTope_->setFrame(false);
  textoTope_->setFocusPolicy(Qt::NoFocus);
  // Clicks go through to the picker's field, as if the overlay were not there.
  textoTope_->setAttribute(Qt::WA_TransparentForMouseEvents);
  pintarCaja(textoTope_, kColorEditable, kTextoGris);
  textoTope_->hide();
  campo->installEventFilter(this);

  textoEnabled_->setObjectName(QStringLiteral("TextoEnabled"));
  textoEnabled_->setReadOnly(true);
  textoEnabled_->setEnabled(false);
  textoEnabled_->hide();

  setFocusProxy(picker_);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  connect(casilla_, &QCheckBox::toggled, this, [this](bool marcada) {
    if (propio_) return;
    if (marcada && nulo_) {
      nulo_ = false;
      propio_ = true;
      picker_->setDate(QDate::currentDate());
      propio_ = false;
    } else if (!marcada) {
      nulo_ = true;
    }
    alCambiarPicker();
  });
  connect(casilla_, &QCheckBox::clicked, this, &DateTimeBox::Click);
  connect(picker_, &QDateEdit::dateChanged, this, [this] {
    if (propio_) return;
    if (nulo_) {
      // A date picked from the calendar of a blank box is kept as picked.
      nulo_ = false;
      propio_ = true;
      casilla_->setChecked(true);
      propio_ = false;
    }
    alCambiarPicker();
  });

  PropiedadesDependientes();
}

QSize DateTimeBox::sizeHint() const {
  const QSize p = picker_->sizeHint();
  return {p.width() + (checkBox_ ? casilla_->sizeHint().width() : 0), p.height()};
}

std::optional<QDate> DateTimeBox::Value() const {
  if (nulo_) return std::nullopt;
  return picker_->date();
}

void DateTimeBox::setValue(const QDate& fecha) {
  if (fecha.isValid()) {
    asignar(fecha, fecha.toString(kFormato));
    return;
  }
  if (checkBox_) {
    blanquearPicker();
  } else if (permiteValueNull_) {
    setCheckBox(false);
    blanquearPicker();
  }
  // A box that may not be blank keeps its date.
}

bool DateTimeBox::setValue(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) {
    const bool admite = checkBox_ || permiteValueNull_;
    setValue(QDate());
    return admite;
  }
  for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
    const QDate fecha = QDate::fromString(t.left(10).trimmed(), QLatin1String(formato));
    if (!fecha.isValid()) continue;
    // A date given as text is shown as it was given.
    asignar(fecha, texto);
    return true;
  }
  // The database's own form is a date, shown as the box shows its dates.
  const QDate fecha = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!fecha.isValid()) return false;
  setValue(fecha);
  return true;
}

void DateTimeBox::asignar(const QDate& fecha, const QString& textoMostrado) {
  // What the user was typing gives way to the host's date, which is what a
  // later refusal goes back to.
  digitos_.clear();
  tecleado_.clear();
  anioCorto_ = false;
  diaPedido_ = fecha.day();
  antesDeRacha_ = fecha;
  propio_ = true;
  picker_->setDate(fecha);
  nulo_ = false;
  casilla_->setChecked(true);
  propio_ = false;
  textoTope_->hide();
  textoEnabled_->setText(textoMostrado);
}

void DateTimeBox::blanquearPicker() {
  digitos_.clear();
  tecleado_.clear();
  anioCorto_ = false;
  antesDeRacha_.reset();
  propio_ = true;
  nulo_ = true;
  casilla_->setChecked(false);
  propio_ = false;
  textoEnabled_->clear();
  textoTope_->show();
}

void DateTimeBox::alCambiarPicker() {
  textoTope_->setVisible(nulo_);
  textoEnabled_->setText(nulo_ ? QString() : picker_->date().toString(kFormato));
  emit Change();
}

void DateTimeBox::empezarEnHoy() {
  casilla_->setChecked(true);  // handled as the user's tick
}

void DateTimeBox::setPermiteValueNull(bool permite) {
  permiteValueNull_ = permite;
  CambiaFormatoTrasPermiteValueNull();
  CambiaFormatoTrasEnabled();
}

void DateTimeBox::setCheckBox(bool mostrar) {
  checkBox_ = mostrar;
  CambiaFormatoTrasCheckBox();
}

void DateTimeBox::setTextoValueNull(const QString& texto) {
  textoValueNull_ = texto;
  textoTope_->setText(texto);
}

QDate DateTimeBox::MinDate() const { return picker_->minimumDate(); }

void DateTimeBox::setMinDate(const QDate& fecha) {
  propio_ = true;
  picker_->setMinimumDate(fecha);
  propio_ = false;
}

QDate DateTimeBox::MaxDate() const { return picker_->maximumDate(); }

void DateTimeBox::setMaxDate(const QDate& fecha) {
  if (fecha <= picker_->minimumDate()) return;
  propio_ = true;
  picker_->setMaximumDate(fecha);
  propio_ = false;
}

void DateTimeBox::CambiaFormatoTrasCheckBox() {
  casilla_->setVisible(checkBox_);
  if (!checkBox_) {
    textoTope_->hide();
    // A picker without its check box always holds a date.
    if (!permiteValueNull_ && nulo_) {
      nulo_ = false;
      textoEnabled_->setText(picker_->date().toString(kFormato));
    }
  }
  propio_ = true;
  casilla_->setChecked(!nulo_);
  propio_ = false;
  ubicarPartes();
  updateGeometry();
}

void DateTimeBox::CambiaFormatoTrasPermiteValueNull() { setCheckBox(permiteValueNull_); }

void DateTimeBox::PropiedadesDependientes() {
  CambiaFormatoTrasPermiteValueNull();
  CambiaFormatoTrasCheckBox();
  CambiaFormatoTrasEnabled();
}

void DateTimeBox::CambiaFormatoTrasEnabled() {
  textoTope_->setVisible(permiteValueNull_ && nulo_);
  const bool gris = !isEnabled() || soloLectura_;
  const QColor fondo = gris ? kColorNoEditable : kColorEditable;
  pintarCaja(textoTope_, fondo, kTextoGris);
  pintarCaja(textoEnabled_, fondo, QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
  if (!gris) {
    textoEnabled_->hide();
    picker_->show();
    return;
  }
  picker_->setVisible(permiteValueNull_);
  textoEnabled_->setText(nulo_ ? QString() : picker_->date().toString(kFormato));
  ubicarPartes();
  textoEnabled_->show();
  textoEnabled_->raise();
}

QString DateTimeBox::valor() const {
  const auto v = Value();
  return v ? v->toString(kFormato) : QString();
}

void DateTimeBox::blanquear(const FuenteFecha& hoy) {
  if (permiteValueNull_) setValue(QDate());
  else setValue(hoy ? hoy() : QDate::currentDate());
}

void DateTimeBox::setSoloLectura(bool soloLectura) {
  soloLectura_ = soloLectura;
  picker_->setReadOnly(soloLectura);
  casilla_->setEnabled(!soloLectura);
  CambiaFormatoTrasEnabled();
}

bool DateTimeBox::soloLectura() const { return soloLectura_; }

void DateTimeBox::ubicarPartes() {
  const int ancho = checkBox_ ? casilla_->sizeHint().width() : 0;
  casilla_->setGeometry(2, 0, ancho, height());
  picker_->setGeometry(ancho, 0, width() - ancho, height());
  textoEnabled_->setGeometry(rect());
  if (QLineEdit* campo = campoDelPicker(picker_)) textoTope_->setGeometry(campo->rect());
}

void DateTimeBox::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  ubicarPartes();
}

void DateTimeBox::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::EnabledChange) CambiaFormatoTrasEnabled();
  QWidget::changeEvent(evento);
}

bool DateTimeBox::eventFilter(QObject* objeto, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::Resize:
      if (objeto != picker_) textoTope_->setGeometry(static_cast<QWidget*>(objeto)->rect());
      return false;
    case QEvent::MouseButtonRelease:
      // The part clicked is taken whole, as the picker does: digits typed
      // then replace it.
      if (objeto != picker_)
        QTimer::singleShot(0, this, [this] {
          QLineEdit* campo = campoDelPicker(picker_);
          if (!campo || campo->hasSelectedText()) return;
          // "dd/MM/yyyy": the day up to its slash, the month up to its own.
          const int p = campo->cursorPosition();
          if (!terminarRacha(false)) return;
          empezarRacha(p <= 2   ? QDateTimeEdit::DaySection
                       : p <= 5 ? QDateTimeEdit::MonthSection
                                : QDateTimeEdit::YearSection);
        });
      emit Click();
      return false;
    case QEvent::FocusIn:
      if (objeto == picker_) {
        antesDeRacha_ = Value();
        rechazado_ = false;
      }
      return false;
    case QEvent::FocusOut: {
      // Leaving the box by a click elsewhere: what was typed is taken or
      // refused now. Refused, the clerk is put back in the box, as Tab and
      // Enter keep him there, and then told why: a tip shown before would
      // go with the focus. Not when another window took the focus.
      const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
      if (objeto != picker_ || motivo == Qt::PopupFocusReason) return false;
      saliendo_ = true;
      const bool tomado = terminarRacha(true);
      saliendo_ = false;
      if (!tomado && motivo != Qt::ActiveWindowFocusReason) volverTrasRechazo();
      else if (!tomado) avisarJuntoA(picker_, rechazo_);
      return false;
    }
    case QEvent::Wheel:
      return nulo_;  // nothing to turn while blank
    case QEvent::KeyPress:
      if (objeto == picker_) break;
      return false;
    default:
      return false;
  }
  auto* k = static_cast<QKeyEvent*>(evento);
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    // The host reads the date the box shows: a text that is no date keeps
    // the clerk in the box, told why.
    if (!terminarRacha(true)) return true;
    int codigo = kTeclaEnter;
    emit KeyDown(codigo, estadoShift(k->modifiers()));
    if (codigo == 0) return true;
    int ascii = kTeclaEnter;
    emit KeyPress(ascii);
    return ascii == 0;
  }
  if (soloLectura_) return false;
  if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return !terminarRacha(true);
  if (k->key() == Qt::Key_Space && checkBox_) {
    casilla_->toggle();
    return true;
  }
  const bool edita = (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9) || k->key() == Qt::Key_Up ||
                     k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown;
  // A refused run that left the box blank does not start again on its own.
  const bool enBlanco = nulo_ && edita && !rechazado_;
  if (enBlanco) {
    blancoAlEmpezar_ = true;
    empezarEnHoy();
  }
  return teclear(k, enBlanco);
}

bool DateTimeBox::teclear(QKeyEvent* k, bool enBlanco) {
  QLineEdit* campo = campoDelPicker(picker_);
  if (k->matches(QKeySequence::Paste)) {
    const QString texto = QGuiApplication::clipboard()->text();
    rechazo_.clear();
    if (!pegar(texto) && !soloLectura_ && rechazo_.isEmpty())
      avisar(QStringLiteral("«%1» no es una fecha").arg(texto.trimmed().left(30)));
    return true;
  }
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // A selection wider than one part (the whole date, say) is typed over
  // from the day on.
  const bool todo = enBlanco || (campo && campo->selectedText().size() > 4);
  switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // The picker steps the part: what was typed before is taken or
      // refused first, and typing after the step starts a new run.
      if (!terminarRacha(false)) return true;
      seccion_ = QDateTimeEdit::NoSection;
      return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (!terminarRacha(false)) return true;
      empezarRacha(k->key() == Qt::Key_Left ? anterior(picker_->currentSection()) : siguiente(picker_->currentSection()));
      return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      // Nothing is half-erased: the part (or the whole date) is typed anew.
      if (!terminarRacha(false)) return true;
      empezarRacha(todo ? QDateTimeEdit::DaySection : picker_->currentSection());
      return true;
    default:
      break;
  }
  const QString t = k->text();
  if (t.size() != 1) return false;
  const QChar c = t.front();
  if (c.isDigit()) {
    // After a refusal the rest of what was typed is not taken, until the
    // clerk starts the date or a part of it again.
    if (rechazado_ && !todo) return true;
    if (todo || seccion_ != picker_->currentSection())
      empezarRacha(todo ? QDateTimeEdit::DaySection : picker_->currentSection());
    tecleado_ += c;
    teclearDigito(c.digitValue());
    return true;
  }
  if (c == '/' || c == '-' || c == '.' || c == ' ') {
    if (rechazado_) return true;
    tecleado_ += QLatin1Char('/');
    // A day and a month typed with their separators are a whole date,
    // wherever the run began (a click on the month or the year, or right of
    // the text): its year follows.
    static const QRegularExpression diaYMes(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/$)"));
    if (const QRegularExpressionMatch m = diaYMes.match(tecleado_); m.hasMatch()) {
      const int dia = m.captured(1).toInt(), mes = m.captured(2).toInt();
      if (dia < 1 || dia > 31) rechazar(QStringLiteral("El día va de 1 a 31"));
      else if (mes < 1 || mes > 12) rechazar(QStringLiteral("El mes va de 1 a 12"));
      else {
        anioCorto_ = false;
        diaPedido_ = dia;
        if (ponerFecha(dia, mes, picker_->date().year())) pasarASeccion(QDateTimeEdit::YearSection);
      }
      return true;
    }
    // A separator after a part's digits moves on; right after a full part
    // (which has moved on by itself) it is the same separator, not another.
    if (!digitos_.isEmpty()) {
      if (seccion_ == QDateTimeEdit::YearSection) {
        // Nothing follows the year: a short one may be the day of a whole
        // date; otherwise it is refused when the clerk leaves.
        anioCorto_ = digitos_.size() < 4;
        digitos_.clear();
        return true;
      }
      if (digitos_.toInt() == 0) {
        rechazar(seccion_ == QDateTimeEdit::DaySection ? QStringLiteral("El día va de 1 a 31")
                                                       : QStringLiteral("El mes va de 1 a 12"));
        return true;
      }
      pasarASeccion(siguiente(seccion_));
    }
    return true;
  }
  // Letters and other characters are no part of a date.
  return c.isPrint();
}

void DateTimeBox::empezarRacha(QDateTimeEdit::Section seccion) {
  // A run started on a blank box has already put today in it.
  antesDeRacha_ = blancoAlEmpezar_ ? std::nullopt : Value();
  blancoAlEmpezar_ = false;
  rechazado_ = false;
  rechazo_.clear();
  tecleado_.clear();
  anioCorto_ = false;
  diaPedido_ = picker_->date().day();
  pasarASeccion(seccion);
}

void DateTimeBox::rechazar(const QString& motivo) {
  rechazoRetenido_ = false;
  digitos_.clear();
  tecleado_.clear();
  anioCorto_ = false;
  rechazado_ = true;
  if (!antesDeRacha_) {
    if (!nulo_) casilla_->setChecked(false);  // handled as the user's untick
  } else if (nulo_ || picker_->date() != *antesDeRacha_) {
    picker_->setDate(*antesDeRacha_);
  }
  picker_->setSelectedSection(seccion_);
  avisar(motivo);
}

void DateTimeBox::avisar(const QString& motivo) {
  rechazo_ = motivo;
  // Leaving, the clerk is told once he is back (or has gone elsewhere).
  if (!saliendo_) avisarJuntoA(picker_, motivo);
}

void DateTimeBox::volverTrasRechazo() {
  QPointer<QWidget> ventana(window());
  QTimer::singleShot(0, this, [this, ventana] {
    // The window closing or hidden meanwhile keeps nobody.
    if (ventana && picker_->isVisible() && isEnabled() && ventana->isActiveWindow()) {
      QWidget* foco = QApplication::focusWidget();
      if (!foco || foco->window() == ventana) picker_->setFocus(Qt::OtherFocusReason);
    }
    avisarJuntoA(picker_, rechazo_);
  });
}

void DateTimeBox::pasarASeccion(QDateTimeEdit::Section seccion) {
  seccion_ = seccion;
  digitos_.clear();
  picker_->setSelectedSection(seccion);
}

void DateTimeBox::teclearDigito(int digito) {
  const QDate f = picker_->date();
  const int maximo = seccion_ == QDateTimeEdit::DaySection ? 31 : seccion_ == QDateTimeEdit::MonthSection ? 12 : 9999;
  digitos_ += QChar('0' + digito);
  int n = digitos_.toInt();
  // A second digit that makes no day (or month) starts the part again.
  if (n > maximo) {
    digitos_ = QString::number(digito);
    n = digito;
  }
  if (seccion_ == QDateTimeEdit::YearSection) {
    if (digitos_.size() < 4) return;
    anioCorto_ = false;
    if (ponerFecha(diaPedido_, f.month(), n) && diaExiste()) pasarASeccion(seccion_);
    return;
  }
  if (n > 0) {
    if (seccion_ == QDateTimeEdit::DaySection) {
      diaPedido_ = n;
      if (!ponerFecha(n, f.month(), f.year())) return;
    } else if (!ponerFecha(diaPedido_, n, f.year())) {
      return;
    }
  } else if (digitos_.size() == 2) {
    rechazar(seccion_ == QDateTimeEdit::DaySection ? QStringLiteral("El día va de 1 a 31")
                                                   : QStringLiteral("El mes va de 1 a 12"));
    return;
  }
  // Full when it has two digits, or when no second digit could follow.
  if (digitos_.size() == 2 || n * 10 > maximo) pasarASeccion(siguiente(seccion_));
  else picker_->setSelectedSection(seccion_);
}

bool DateTimeBox::diaExiste() {
  if (picker_->date().day() == diaPedido_) return true;
  rechazar(QStringLiteral("%1 no tiene día %2").arg(picker_->date().toString(QStringLiteral("MM/yyyy"))).arg(diaPedido_));
  return false;
}

bool DateTimeBox::terminarRacha(bool alSalir) {
  // A run already refused has gone back: leaving right after, the clerk
  // is held once more and shown why, so that a refusal never goes unseen
  // behind a quick Tab.
  if (rechazado_) {
    if (!alSalir || rechazoRetenido_) return true;
    rechazoRetenido_ = true;
    avisar(rechazo_);
    return false;
  }
  // A run without typing changed nothing.
  if (tecleado_.isEmpty() && digitos_.isEmpty()) return true;
  if (anioCorto_ || (seccion_ == QDateTimeEdit::YearSection && !digitos_.isEmpty() && digitos_.size() < 4)) {
    rechazar(QStringLiteral("El año se escribe con cuatro cifras"));
    return false;
  }
  if (!diaExiste()) return false;
  digitos_.clear();
  tecleado_.clear();
  return true;
}

bool DateTimeBox::ponerFecha(int dia, int mes, int anio) {
  const QDate primero(anio, mes, 1);
  // While a date is being typed a day the month has not stands as its last
  // day (the month or year that make it a date may follow); a run that
  // ends so is refused (`diaExiste`), never a day of the next month.
  const QDate fecha = primero.isValid() ? QDate(anio, mes, std::clamp(dia, 1, primero.daysInMonth())) : QDate();
  // The picker would put a date outside its range at the range's end.
  if (!fecha.isValid() || fecha < picker_->minimumDate() || fecha > picker_->maximumDate()) {
    rechazar(QStringLiteral("La fecha va del %1 al %2")
                 .arg(picker_->minimumDate().toString(kFormato), picker_->maximumDate().toString(kFormato)));
    return false;
  }
  picker_->setDate(fecha);
  return true;
}

bool DateTimeBox::pegar(const QString& texto) {
  static const QRegularExpression conSeparador(QStringLiteral(R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})$)"));
  static const QRegularExpression seguida(QStringLiteral(R"(^(\d{2})(\d{2})(\d{4})$)"));
  static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T].*)?$)"));
  const QString t = texto.trimmed();
  int dia = 0, mes = 0, anio = 0;
  QRegularExpressionMatch m = conSeparador.match(t);
  if (!m.hasMatch()) m = seguida.match(t);
  if (m.hasMatch()) {
    dia = m.captured(1).toInt();
    mes = m.captured(2).toInt();
    anio = m.captured(3).toInt();
  } else if ((m = iso.match(t)).hasMatch()) {
    anio = m.captured(1).toInt();
    mes = m.captured(2).toInt();
    dia = m.captured(3).toInt();
  }
  if (soloLectura_ || dia < 1 || dia > 31 || mes < 1 || mes > 12 || anio < 1) return false;
  if (!QDate(anio, mes, 1).isValid() || dia > QDate(anio, mes, 1).daysInMonth()) {
    avisar(QStringLiteral("%1/%2 no tiene día %3").arg(mes, 2, 10, QLatin1Char('0')).arg(anio).arg(dia));
    return false;
  }
  // What a refused paste goes back to.
  antesDeRacha_ = Value();
  if (nulo_) empezarEnHoy();
  if (!ponerFecha(dia, mes, anio)) return false;
  empezarRacha(QDateTimeEdit::DaySection);
  return true;
}

}  // namespace controles
