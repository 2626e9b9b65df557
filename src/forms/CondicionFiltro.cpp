/*
 * Turns the values of a filter into SQL text and does the reverse for a condition already written.
 * GetCampoWhereFiltroConsulta tries null first, then the equality from CondicionIgualdadFiltro,
 * and builds a range when neither fits. UnirCondiciones joins the pieces, and SQLImpresion places
 * a condition in a SELECT over a view after removing table aliases. The functions keep no state
 * between calls and only build or read text; none runs a query.
 */
#include "forms/CondicionFiltro.h"

#include "platform/Decimal.h"
#include "platform/LiteralSQL.h"

#include <QDateTime>
#include <QRegularExpression>

namespace CondicionFiltro {

using plataforma::literalTextoSiempre;

namespace {

// The upper bound of a text range takes every text that begins with it.
const QString kCompletarTexto(18, u'Z');

// Text that is not a number becomes NULL, and a comparison with NULL is not true for any row under
// standard SQL rules.
QString numeroSQL(const QString& texto) {
  const auto d = plataforma::Decimal::desdeTexto(texto);
  return d ? plataforma::literalNumero(*d) : QStringLiteral("NULL");
}

QDate fecha(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

QString momento(const QString& dia, const QTime& hora) {
  return plataforma::literalFechaHora(QDateTime(fecha(dia), hora));
}

// The cast drops the time of day, so one equality covers the whole day.
QString diaCompleto(const QString& campo, const QString& dia) {
  return QStringLiteral("CAST(%1 AS date)=").arg(campo) + plataforma::literalFecha(fecha(dia));
}

}  // namespace

// Accepts one decimal point or comma at most: -3,5 and .5 and 7. pass, while 1.234,5 and an empty
// text do not.
bool EsNumeroTexto(const QString& texto) {
  static const QRegularExpression numero(QStringLiteral(R"(^\s*[-+]?(\d+([.,]\d*)?|[.,]\d+)\s*$)"));
  return numero.match(texto).hasMatch();
}

// Returns nullopt when one equality cannot express the filter, which sends the caller on to a
// range.
std::optional<QString> CondicionIgualdadFiltro(const QString& campo, const Valores& v) {
  if (!v.conHasta) {
    switch (v.clase) {
      case Clase::Texto:
        if (EsNumeroTexto(v.desde)) return campo + '=' + literalTextoSiempre(v.desde);
        return QStringLiteral("UPPER(%1)=").arg(campo) + literalTextoSiempre(v.desde.toUpper());
      case Clase::Numero:
        return campo + '=' + numeroSQL(v.desde);
      case Clase::Fecha:
        // With hours, one date means a stretch of that day, so it is left to the range.
        if (v.conHoras) return std::nullopt;
        return diaCompleto(campo, v.desde);
      case Clase::Combo:
      case Clase::Clave: {
        QString c = campo + '=' + literalTextoSiempre(v.desde);
        if (v.clase == Clase::Combo && campo == QLatin1String("ESTADO") && v.desde == QLatin1String("N"))
          c += QStringLiteral(" or (ESTADO is Null)");
        return c;
      }
    }
    return std::nullopt;
  }
  switch (v.clase) {
    case Clase::Texto:
      // Equal bounds collapse only for numeric text. AB to AB stays a range, because its upper
      // bound also takes longer texts beginning with AB.
      if (EsNumeroTexto(v.desde) && EsNumeroTexto(v.hasta) && v.desde.trimmed() == v.hasta.trimmed())
        return campo + '=' + literalTextoSiempre(v.desde);
      return std::nullopt;
    case Clase::Numero: {
      const auto d = plataforma::Decimal::desdeTexto(v.desde), h = plataforma::Decimal::desdeTexto(v.hasta);
      if (d && h && *d == *h) return campo + '=' + plataforma::literalNumero(*d);
      return std::nullopt;
    }
    case Clase::Fecha:
      // Two unreadable dates would compare as equal, hence the validity test.
      if (!v.conHoras && fecha(v.desde).isValid() && fecha(v.desde) == fecha(v.hasta)) return diaCompleto(campo, v.desde);
      return std::nullopt;
    case Clase::Combo:
    case Clase::Clave:
      if (v.desde == v.hasta) return campo + '=' + literalTextoSiempre(v.desde);
      return std::nullopt;
  }
  return std::nullopt;
}

QString GetCampoWhereFiltroConsulta(const QString& campo, const Valores& v, bool desdeNulo) {
  if (desdeNulo) return campo + QStringLiteral(" IS NULL ");
  if (auto igual = CondicionIgualdadFiltro(campo, v)) return *igual;
  // A single value serves as both bounds.
  const QString hasta = v.conHasta ? v.hasta : v.desde;
  switch (v.clase) {
    case Clase::Texto: {
      QString c;
      if (EsNumeroTexto(v.desde))
        c = campo + ">=" + literalTextoSiempre(v.desde) + " AND " + campo + "<=";
      else
        c = QStringLiteral("UPPER(%1)>=").arg(campo) + literalTextoSiempre(v.desde.toUpper()) +
            QStringLiteral(" AND UPPER(%1)<=").arg(campo);
      // An upper bound of ab becomes AB followed by 18 Zs. A numeric one is used unchanged, since
      // padding would alter the number.
      const bool topeNumerico = EsNumeroTexto(hasta) || v.hastaSoloDigitos;
      return c + literalTextoSiempre(topeNumerico ? hasta : hasta.toUpper() + kCompletarTexto);
    }
    case Clase::Numero:
      return campo + " >= " + numeroSQL(v.desde) + " AND " + campo + " <= " + numeroSQL(hasta);
    case Clase::Fecha: {
      // Without usable hours the range runs from 00:00:00 to 23:59:59.
      const QTime desde = v.conHoras && v.horaDesde.isValid() ? v.horaDesde : QTime(0, 0, 0);
      const QTime tope = v.conHoras && v.horaHasta.isValid() ? v.horaHasta : QTime(23, 59, 59);
      return campo + ">=" + momento(v.desde, desde) + " AND " + campo + "<=" + momento(hasta, tope);
    }
    case Clase::Combo:
    case Clase::Clave:
      return campo + ">=" + literalTextoSiempre(v.desde) + " AND " + campo + "<=" + literalTextoSiempre(hasta);
  }
  return {};
}

QString UnirCondiciones(const QStringList& condiciones) {
  QStringList partes;
  // The parentheses keep an OR inside its own condition. An empty list gives an empty text.
  for (const QString& c : condiciones) partes << '(' + c + ')';
  return partes.join(QStringLiteral(" AND "));
}

CondicionPrevia InterpretarCondicion(const QString& condicion) {
  CondicionPrevia r;
  QString texto = condicion;
  if (texto.contains(u'<')) r.operador = u'<';
  else if (texto.contains(u'>')) r.operador = u'>';
  else if (!texto.contains(u'=')) texto.prepend(u'=');
  // The mark is tested after a missing operator has been added in front, so it counts only in a
  // text that brings its own: (H)IMPORTE<5 gives the field IMPORTE, the value 5 and editable.
  if (texto.startsWith(QLatin1String("(H)"), Qt::CaseInsensitive)) {
    texto.remove(0, 3);
    r.editable = true;
  }
  const QStringList partes = texto.split(r.operador);
  r.campo = partes.value(0).trimmed();
  r.valor = partes.value(1).trimmed();
  // The outer quotes go before the doubled ones are reduced: 'A''' becomes A'' and then A'.
  if (r.valor.startsWith(u'\'')) r.valor.remove(0, 1);
  if (r.valor.endsWith(u'\'')) r.valor.chop(1);
  // The text is written as SQL: a doubled apostrophe inside is one.
  r.valor.replace(QStringLiteral("''"), QStringLiteral("'"));
  return r;
}

QString SQLImpresion(const QString& vista, const QString& condicion, const QString& orden,
                     const QStringList& alias) {
  // The aliases go outside quoted values only, and only as whole names.
  QString sinAlias;
  bool enTexto = false;
  for (int i = 0; i < condicion.size(); ++i) {
    const QChar c = condicion[i];
    // A doubled apostrophe flips this twice, so the scan is still inside the text afterwards.
    if (c == u'\'') enTexto = !enTexto;
    // With the alias T, T.CODIGO='T.1' becomes CODIGO='T.1', and CAT.X stays whole because a
    // letter precedes the T.
    if (!enTexto && (i == 0 || !(condicion[i - 1].isLetterOrNumber() || condicion[i - 1] == u'_'))) {
      bool quitado = false;
      for (const QString& a : alias) {
        const QString prefijo = a + '.';
        if (condicion.mid(i, prefijo.size()).compare(prefijo, Qt::CaseInsensitive) == 0) {
          // Stops on the dot, and the loop's own step moves past it.
          i += prefijo.size() - 1;
          quitado = true;
          break;
        }
      }
      if (quitado) continue;
    }
    sinAlias += c;
  }
  QString sql = QStringLiteral("SELECT * FROM ") + vista;
  if (!sinAlias.isEmpty()) sql += QStringLiteral(" WHERE ") + sinAlias;
  if (!orden.isEmpty()) sql += QStringLiteral("\r\n   ORDER BY ") + orden;
  return sql;
}

}  // namespace CondicionFiltro
