#include "platform/informes/FuenteDatos.h"

namespace informes {

using plataforma::Decimal;

int FuenteDatos::indiceColumna(const QString& nombre) const {
  if (indices_.isEmpty()) {
    for (int c = columnas() - 1; c >= 0; --c) indices_.insert(nombreColumna(c).toLower(), c);
  }
  return indices_.value(nombre.toLower(), -1);
}

ValorInforme FuenteDatos::valor(int f, int c) const {
  if (c < 0 || f < 0 || f >= filas() || esNulo(f, c)) return {};
  const QString t = texto(f, c);
  switch (tipoColumna(c)) {
    case TipoColumna::Texto: return ValorInforme::texto(t);
    case TipoColumna::Entero:
    case TipoColumna::Numero: {
      const auto d = Decimal::desdeTexto(t);
      return d ? ValorInforme::numero(*d) : ValorInforme::texto(t);
    }
    case TipoColumna::Fecha: return ValorInforme::fecha(QDate::fromString(t.left(10), Qt::ISODate));
    case TipoColumna::FechaHora: {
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
  return n1 || texto(f1, c) == texto(f2, c);
}

}  // namespace informes
