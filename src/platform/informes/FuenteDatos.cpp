/*
 * Converts the database text of a cell into a typed value and finds columns by name. Concrete
 * sources supply text, nulls and column types; the shared methods here build on those. The name
 * index is filled on the first lookup and kept, so column names must not change afterwards.
 */
#include "platform/informes/FuenteDatos.h"

namespace informes {

using plataforma::Decimal;

namespace {

// The date of the database's "YYYY-MM-DD" text (an invalid date for any
// other), read without the general ISO parser.
QDate fechaISO(const QString& t) {
  // The checks below read characters 0 to 9 directly, so shorter text must leave here.
  if (t.size() < 10) return QDate::fromString(t.left(10), Qt::ISODate);
  const QChar* c = t.constData();
  const auto digito = [c](int i) { return c[i].unicode() >= u'0' && c[i].unicode() <= u'9'; };
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!digito(i)) return QDate::fromString(t.left(10), Qt::ISODate);
  if (c[4] != u'-' || c[7] != u'-') return QDate::fromString(t.left(10), Qt::ISODate);
  const auto n = [c](int i, int k) {
    int v = 0;
    for (int j = i; j < i + k; ++j) v = v * 10 + (c[j].unicode() - u'0');
    return v;
  };
  // "2024-03-15" gives 2024, 3 and 15; an impossible day such as 2024-02-30 gives an invalid date.
  return QDate(n(0, 4), n(5, 2), n(8, 2));
}

}  // namespace

int FuenteDatos::indiceColumna(const QString& nombre) const {
  if (indices_.isEmpty()) {
    // Going backwards lets the first of several equal names win, because each insert replaces the
    // earlier one.
    for (int c = columnas() - 1; c >= 0; --c) indices_.insert(nombreColumna(c).toLower(), c);
  }
  return indices_.value(nombre.toLower(), -1);
}

ValorInforme FuenteDatos::valor(int f, int c) const {
  // A column of -1, as returned for an unknown name, reads as null.
  if (c < 0 || !hayFila(f) || esNulo(f, c)) return {};
  const QString t = texto(f, c);
  switch (tipoColumna(c)) {
    case TipoColumna::Texto: return ValorInforme::texto(t);
    case TipoColumna::Entero:
    case TipoColumna::Numero: {
      const auto d = Decimal::desdeTexto(t);
      // A number that Decimal cannot read is kept as its text instead of being lost.
      return d ? ValorInforme::numero(*d) : ValorInforme::texto(t);
    }
    case TipoColumna::Fecha: return ValorInforme::fecha(fechaISO(t));
    case TipoColumna::FechaHora: {
      // Nineteen characters cover the date and time to the second, leaving out fractions and zone.
      // Text without a readable time becomes midnight of its date.
      QDateTime m = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (!m.isValid()) m = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
      return ValorInforme::fechaHora(m);
    }
    case TipoColumna::Logico: return ValorInforme::logico(t == u"t" || t == u"true");
    case TipoColumna::Binario:
      return ValorInforme::binario(t.startsWith(QLatin1String("\\x")) ? QByteArray::fromHex(t.mid(2).toLatin1())
                                                                       : t.toLatin1());
  }
  return {};
}

bool FuenteDatos::mismoValor(int f1, int f2, int c) const {
  const bool n1 = esNulo(f1, c);
  if (n1 != esNulo(f2, c)) return false;
  // Two nulls are equal. Otherwise the texts are compared, so 1.0 and 1.00 count as different.
  return n1 || texto(f1, c) == texto(f2, c);
}

}  // namespace informes
