/*
 * Does exact decimal arithmetic on a 128-bit integer mantissa and a count of decimals, so 12.5 is
 * held as 125 with scale 1. Parsing, rounding, sums and products strip trailing zeros before
 * returning. Addition and comparison first bring both operands to a common scale, and both text
 * writers round and then pad to the requested decimals.
 */
#include "platform/Decimal.h"

#include <algorithm>
#include <iterator>

namespace plataforma {

Decimal::Mantisa Decimal::potencia10(int n) {
  Mantisa p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Only for `e` at or above the current scale: potencia10 gives 1 for a negative exponent, so a
// smaller `e` would change the value.
Decimal Decimal::conEscala(int e) const { return Decimal(mantisa_ * potencia10(e - escala_), e); }

void Decimal::normalizar() {
  while (escala_ > 0 && mantisa_ % 10 == 0) {
    mantisa_ /= 10;
    --escala_;
  }
}

std::optional<Decimal> Decimal::desdeTexto(const QString& texto) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool negativo = false;
  int i = 0;
  if (t[0] == '-' || t[0] == '+') {
    negativo = t[0] == '-';
    ++i;
  }
  Mantisa m = 0;
  int escala = -1;
  int digitos = 0;
  for (; i < t.size(); ++i) {
    QChar c = t[i];
    if (c == '.') {
      if (escala >= 0) return std::nullopt;
      escala = 0;
      continue;
    }
    // isDigit also accepts digits of other scripts, which the subtraction of '0' below would
    // misread.
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    if (escala >= 0) {
      // Further decimals are checked as digits but dropped without rounding, and don't count
      // towards the limit of 36.
      if (escala == kEscalaMaxima) continue;  // beyond what the program keeps
      ++escala;
    }
    m = m * 10 + (c.unicode() - '0');
    // Leading zeros count too; 36 digits always fit the 128-bit mantissa.
    if (++digitos > 36) return std::nullopt;
  }
  if (digitos == 0) return std::nullopt;
  Decimal d(negativo ? -m : m, std::max(escala, 0));
  d.normalizar();
  return d;
}

Decimal Decimal::desdeTextoOCero(const QString& texto) { return desdeTexto(texto).value_or(Decimal()); }

Decimal Decimal::redondeado(int decimales) const {
  if (decimales >= escala_) return *this;
  Mantisa divisor = potencia10(escala_ - decimales);
  Mantisa q = mantisa_ / divisor;
  Mantisa r = mantisa_ % divisor;
  if (r < 0) r = -r;
  // Halves round away from zero: 2.345 to two decimals gives q = 234, r = 5, divisor 10, hence
  // 2.35, and -2.345 gives -2.35.
  if (r * 2 >= divisor) q += mantisa_ < 0 ? -1 : 1;
  Decimal d(q, decimales);
  d.normalizar();
  return d;
}

// Expects a value that is not negative; callers put the sign in themselves.
static QString digitos(__int128 v) {
  if (v == 0) return QStringLiteral("0");
  QString s;
  while (v > 0) {
    s.prepend(QChar('0' + int(v % 10)));
    v /= 10;
  }
  return s;
}

QString Decimal::aTexto() const { return aTexto(escala_); }

QString Decimal::aTexto(int decimales) const {
  Decimal d = redondeado(decimales).conEscala(decimales);
  Mantisa a = d.mantisa_ < 0 ? -d.mantisa_ : d.mantisa_;
  QString s = digitos(a);
  if (decimales > 0) {
    // Leaves at least one digit before the point: 0.05 with two decimals goes from "5" to "005",
    // then "0.05".
    if (s.size() <= decimales) s = QString(decimales - s.size() + 1, '0') + s;
    s.insert(s.size() - decimales, '.');
  }
  if (d.mantisa_ < 0) s.prepend('-');
  return s;
}

QString Decimal::aTextoPantalla(int decimales, bool gruposYComa) const {
  // Scales outside this range take the string route, since the buffer below has a fixed size.
  if (decimales < 0 || decimales > kEscalaMaxima) {
    QString s = aTexto(decimales);
    const bool negativo = s.startsWith('-');
    if (negativo) s.remove(0, 1);
    const int punto = s.indexOf('.');
    QString entera = punto < 0 ? s : s.left(punto);
    const QString fraccion = punto < 0 ? QString() : s.mid(punto + 1);
    for (int i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, gruposYComa ? "." : ",");
    QString r = entera;
    if (!fraccion.isEmpty()) r += (gruposYComa ? "," : ".") + fraccion;
    return negativo ? "-" + r : r;
  }
  // Written from the last digit back, the separators put in on the way:
  // every amount of a listing goes through here.
  const Decimal d = redondeado(decimales).conEscala(decimales);
  Mantisa a = d.mantisa_ < 0 ? -d.mantisa_ : d.mantisa_;
  const char16_t miles = gruposYComa ? u'.' : u',';
  const char16_t coma = gruposYComa ? u',' : u'.';
  char16_t texto[96];
  char16_t* const fin = texto + std::size(texto);
  char16_t* p = fin;
  int escritos = 0;
  do {
    int cifra;
    // Once the rest fits 64 bits, the cheaper 64-bit division takes over.
    if ((a >> 64) == 0) {
      const auto v = static_cast<unsigned long long>(a);
      cifra = int(v % 10);
      a = v / 10;
    } else {
      cifra = int(a % 10);
      a /= 10;
    }
    // 1234.5 with two decimals writes 0, 5, the decimal mark, 4, 3, 2, a group separator and 1.
    if (escritos == decimales && decimales > 0) *--p = coma;
    else if (escritos > decimales && (escritos - decimales) % 3 == 0) *--p = miles;
    *--p = char16_t(u'0' + cifra);
    ++escritos;
  } while (a != 0 || escritos <= decimales);
  if (d.mantisa_ < 0) *--p = u'-';
  return QString(reinterpret_cast<const QChar*>(p), fin - p);
}

Decimal Decimal::absoluto() const { return mantisa_ < 0 ? -*this : *this; }

// Truncates towards zero, so -2.7 gives -2.
long long Decimal::parteEntera() const { return static_cast<long long>(mantisa_ / potencia10(escala_)); }

Decimal Decimal::operator+(const Decimal& o) const {
  int e = std::max(escala_, o.escala_);
  Decimal r(conEscala(e).mantisa_ + o.conEscala(e).mantisa_, e);
  r.normalizar();
  return r;
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator-() const { return Decimal(-mantisa_, escala_); }

Decimal Decimal::operator*(const Decimal& o) const {
  Decimal r(mantisa_ * o.mantisa_, escala_ + o.escala_);
  // Normalized first, so that trailing zeros alone don't cause a rounding.
  r.normalizar();
  if (r.escala_ > kEscalaMaxima) r = r.redondeado(kEscalaMaxima);
  return r;
}

std::optional<Decimal> Decimal::dividido(const Decimal& divisor, int decimales) const {
  if (divisor.mantisa_ == 0) return std::nullopt;
  // Scale the dividend so the quotient carries one extra digit for rounding.
  int e = decimales + 1;
  // 2 / 3 to two decimals computes 2000 / 3 = 666 at scale 3, which rounds to 0.67.
  Mantisa num = mantisa_ * potencia10(divisor.escala_ + e);
  Mantisa den = divisor.mantisa_ * potencia10(escala_);
  Decimal q(num / den, e);
  return q.redondeado(decimales);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
  int e = std::max(escala_, o.escala_);
  Mantisa a = conEscala(e).mantisa_, b = o.conEscala(e).mantisa_;
  if (a < b) return std::strong_ordering::less;
  if (a > b) return std::strong_ordering::greater;
  return std::strong_ordering::equal;
}

}  // namespace plataforma
