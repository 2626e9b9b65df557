/*
 * Converts one report value to plain text, number, truth value, SQL parameter or formatted text,
 * and compares two values of possibly different kinds. The kind is the index of the alternative
 * held by the variant, so the order of the Tipo enum and that of the variant's types must stay the
 * same: each std::get below relies on it. Conversions that can fail return nullopt, and formatting
 * and comparison then fall back to the plain text.
 */
#include "platform/informes/ValorInforme.h"

#include "platform/LiteralSQL.h"

namespace informes {

using plataforma::Decimal;

namespace {

// What is kept of a pattern: whether thousands are grouped and how many decimals are shown.
struct PatronNumero {
  bool grupos = false;
  int decimales = 0;
};

// "#.##0,00" style: "." groups thousands, "," starts the decimals.
std::optional<PatronNumero> leerPatron(const QString& formato) {
  if (formato.compare(QLatin1String("importe"), Qt::CaseInsensitive) == 0) return PatronNumero{true, 2};
  if (formato.compare(QLatin1String("entero"), Qt::CaseInsensitive) == 0) return PatronNumero{true, 0};
  if (formato.isEmpty()) return std::nullopt;
  PatronNumero p;
  bool enDecimales = false;
  bool hayDigito = false;
  // "#" and "0" count alike, and the place of the "." isn't checked. "#.##0,00" gives grouping and
  // 2 decimals, "0,00" the same decimals without grouping; a second comma, or a "." after the
  // comma, rejects the pattern.
  for (QChar c : formato) {
    if (c == u'#' || c == u'0') {
      hayDigito = true;
      if (enDecimales) ++p.decimales;
    } else if (c == u'.' && !enDecimales) {
      p.grupos = true;
    } else if (c == u',' && !enDecimales) {
      enDecimales = true;
    } else {
      return std::nullopt;
    }
  }
  if (!hayDigito || p.decimales > 6) return std::nullopt;
  return p;
}

QString numeroConPatron(const Decimal& d, const PatronNumero& p) {
  if (p.grupos) return d.aTextoPantalla(p.decimales, true);
  // Ungrouped text has at most one ".", the decimal one, so replacing it is enough.
  QString t = d.aTexto(p.decimales);
  t.replace(u'.', u',');
  return t;
}

// At most one of the pointers is set, as they come from the same variant; with none set, as for a
// number, there is no moment.
std::optional<QDateTime> comoMomento(const ValorInforme& v, const QDateTime* dt, const QDate* d,
                                     const QString* t) {
  if (dt) return *dt;
  if (d) return QDateTime(*d, QTime(0, 0));
  if (t) {
    const QString s = t->trimmed();
    // 19 characters hold date and time down to the seconds, leaving out fractions or a zone. If
    // that fails the first 10 are tried as a date alone, ISO first and then day first, so
    // "05/03/2024" is 5 March at midnight.
    QDateTime r = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!r.isValid()) r = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
    if (!r.isValid()) r = QDateTime(QDate::fromString(s.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    if (r.isValid()) return r;
  }
  return std::nullopt;
}

}  // namespace

QString ValorInforme::aTexto() const {
  switch (tipo()) {
    case Nulo: return {};
    case Texto: return std::get<QString>(v_);
    case Numero: return std::get<Decimal>(v_).aTexto();
    case Logico: return std::get<bool>(v_) ? QStringLiteral("S") : QStringLiteral("N");
    case Fecha: return plataforma::textoFechaSQL(std::get<QDate>(v_));
    case FechaHora: {
      const QDateTime& m = std::get<QDateTime>(v_);
      // Midnight is taken as a date without a time and shown without hours.
      return m.time() == QTime(0, 0) ? m.toString(QStringLiteral("dd/MM/yyyy"))
                                     : m.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    case Binario: return {};
  }
  return {};
}

std::optional<Decimal> ValorInforme::aNumero() const {
  switch (tipo()) {
    case Numero: return std::get<Decimal>(v_);
    case Texto: return Decimal::desdeTexto(std::get<QString>(v_).trimmed());
    // Lets a logical value be compared with a number, true being 1.
    case Logico: return Decimal(std::get<bool>(v_) ? 1 : 0);
    default: return std::nullopt;
  }
}

bool ValorInforme::aLogico() const {
  switch (tipo()) {
    case Logico: return std::get<bool>(v_);
    case Numero: return !std::get<Decimal>(v_).esCero();
    case Texto: {
      const QString t = std::get<QString>(v_).trimmed().toUpper();
      // Any other text is false, and so are nulls, dates and binary values through the default
      // below.
      return t == u"S" || t == u"SI" || t == u"SÍ" || t == u"TRUE" || t == u"1";
    }
    default: return false;
  }
}

std::optional<QString> ValorInforme::aParametroSQL() const {
  switch (tipo()) {
    case Nulo: return std::nullopt;
    case Fecha: return std::get<QDate>(v_).toString(Qt::ISODate);
    case FechaHora: return std::get<QDateTime>(v_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Logical values and dates need their own cases because aTexto writes them for people, as S or
    // N and day first. Numbers and text can use it as it is.
    case Logico: return std::get<bool>(v_) ? QStringLiteral("true") : QStringLiteral("false");
    // PostgreSQL's hexadecimal form for bytea: the bytes DE AD become \xdead.
    case Binario: return QStringLiteral("\\x") + QString::fromLatin1(std::get<QByteArray>(v_).toHex());
    default: return aTexto();
  }
}

bool ValorInforme::formatoValido(const QString& formato) {
  static const char* const nombres[] = {"", "texto", "fecha", "fechahora", "hora"};
  for (const char* n : nombres)
    if (formato.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  // Covers the numeric names too, as leerPatron knows "importe" and "entero".
  return leerPatron(formato).has_value();
}

QString ValorInforme::formateado(const QString& formato) const {
  if (esNulo()) return {};
  if (formato.isEmpty()) {
    if (tipo() == Numero) {
      // Without a format a number keeps its own decimals but takes a decimal comma: 1234.5 is
      // shown as 1234,5, while aTexto keeps the point.
      QString t = std::get<Decimal>(v_).aTexto();
      t.replace(u'.', u',');
      return t;
    }
    return aTexto();
  }
  const auto es = [&formato](QLatin1String nombre) { return formato.compare(nombre, Qt::CaseInsensitive) == 0; };
  if (es(QLatin1String("texto"))) return aTexto();
  const bool fecha = es(QLatin1String("fecha"));
  const bool hora = !fecha && es(QLatin1String("hora"));
  if (fecha || hora || es(QLatin1String("fechahora"))) {
    // A date is shown as it is: making it a moment of the local clock would
    // ask the system's time zone for every field drawn.
    if (const QDate* d = std::get_if<QDate>(&v_); d && d->isValid()) {
      if (fecha) return plataforma::textoFechaSQL(*d);
      if (hora) return QStringLiteral("00:00");
      return plataforma::textoFechaSQL(*d) + QStringLiteral(" 00:00");
    }
    const auto m = comoMomento(*this, std::get_if<QDateTime>(&v_), std::get_if<QDate>(&v_),
                               std::get_if<QString>(&v_));
    // A value that can't be read as a moment is shown as plain text instead of disappearing.
    if (!m) return aTexto();
    if (fecha) return m->toString(QStringLiteral("dd/MM/yyyy"));
    if (hora) return m->toString(QStringLiteral("HH:mm"));
    return m->toString(QStringLiteral("dd/MM/yyyy HH:mm"));
  }
  // Numeric patterns come last, after the named formats; a value that isn't a number ignores the
  // pattern.
  if (const auto patron = leerPatron(formato)) {
    if (const auto n = aNumero()) return numeroConPatron(*n, *patron);
  }
  return aTexto();
}

// Tries the most specific reading first: numbers if either side is one, then moments if either
// side is one, then two logical values, and finally text. Number 10 against text "9" gives 1, but
// the texts "10" and "9" give -1, as they are compared character by character.
std::optional<int> ValorInforme::comparar(const ValorInforme& otro) const {
  if (esNulo() || otro.esNulo()) return std::nullopt;
  auto signo = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
  if (tipo() == Numero || otro.tipo() == Numero) {
    const auto a = aNumero();
    const auto b = otro.aNumero();
    // If one side doesn't read as a number, the comparison goes on to the later readings.
    if (a && b) return signo(*a, *b);
  }
  const bool momentoA = tipo() == Fecha || tipo() == FechaHora;
  const bool momentoB = otro.tipo() == Fecha || otro.tipo() == FechaHora;
  if (momentoA || momentoB) {
    const auto a = comoMomento(*this, std::get_if<QDateTime>(&v_), std::get_if<QDate>(&v_),
                               std::get_if<QString>(&v_));
    const auto b = comoMomento(otro, std::get_if<QDateTime>(&otro.v_), std::get_if<QDate>(&otro.v_),
                               std::get_if<QString>(&otro.v_));
    if (a && b) return signo(*a, *b);
  }
  if (tipo() == Logico && otro.tipo() == Logico) return signo(aLogico(), otro.aLogico());
  const int c = aTexto().compare(otro.aTexto());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace informes
