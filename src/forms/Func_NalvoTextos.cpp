/*
 * Handles the small text work behind SQL building: separated lists, literals, and conditions whose
 * columns need a table prefix. The list routines treat one leading separator as a border, not as
 * an empty first field. Most return a new text, but CantidadCamposLista also rewrites the caller's
 * list.
 */
#include "forms/Func_NalvoTextos.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"

#include <QRegularExpression>

namespace Func_NalvoGeneral {

bool EsCampoNumerico(const plataforma::Recordset& rs, int campo) { return rs.tipoCampo(campo) == plataforma::adNumeric; }

QString QuitarUltimoCaracter(const QString& texto) { return texto.left(texto.size() - 1); }

// An exponent of 0 or less gives 1.
double Potencia(double base, int exponente) {
  double r = 1;
  for (int i = 0; i < exponente; ++i) r *= base;
  return r;
}

int CantidadOcurrencias(const QString& texto, QChar caracter) { return int(texto.count(caracter)); }

// Leaves the caller's list bordered by separators on both sides: "a,b,c" becomes ",a,b,c,", whose
// 4 separators less 1 make 3 fields.
int CantidadCamposLista(QString& lista, QChar separador) {
  if (lista.isEmpty()) return 0;
  if (!lista.startsWith(separador)) lista.prepend(separador);
  if (!lista.endsWith(separador)) lista.append(separador);
  return CantidadOcurrencias(lista, separador) - 1;
}

// Fields count from 1. Each turn drops the text up to the first separator and appends one, so the
// search never runs dry: for "a,b" and n = 2, ",a,b" becomes "a,b," and then "b,,", giving "b".
// Past the end the result is empty.
QString CampoDeLista(const QString& lista, QChar separador, int n) {
  if (n < 1 || lista.isEmpty()) return {};
  QString copia = lista.startsWith(separador) ? lista : separador + lista;
  for (int i = 0; i < n; ++i) {
    copia = copia.mid(copia.indexOf(separador) + 1) + separador;
  }
  return copia.left(copia.indexOf(separador));
}

// Replaces the first occurrence and returns the rest in lower case, while the value keeps its
// case: "ID,Nombre" with ID as 7 gives "7,nombre". Without a match only the lower-casing happens.
QString ReemplazarCampoPorValor(const QString& lista, const QString& columna, const QString& valor,
                                bool entreComillas) {
  const QString l = lista.toLower();
  const QString c = columna.toLower();
  const int p = c.isEmpty() ? -1 : int(l.indexOf(c));
  if (p < 0) return l;
  const QString v = entreComillas ? plataforma::literalTextoSiempre(valor) : valor;
  return l.left(p) + v + l.mid(p + c.size());
}

QString NvlTexto(const plataforma::Valor& valor, const QString& defecto) {
  return valor.esNulo() ? defecto : valor.texto();
}

QString FormatoTextoSQL(const QString& texto, bool mantenerLiterales) {
  // Only a whole, well-formed literal is kept: a text that merely starts
  // with an apostrophe is quoted like any other.
  static const QRegularExpression literal(QStringLiteral("^'(?:[^']|'')*'$"));
  // 'O''Brien' is kept as it is, while 'O'Brien' is quoted anew because its inner apostrophe is
  // not doubled.
  if (mantenerLiterales && (texto == QLatin1String("NULL") || literal.match(texto).hasMatch())) return texto;
  return plataforma::literalTexto(texto);
}

QString CalificarCampo(const QString& condicion, const QString& columna, const QString& prefijo) {
  static const QString marca = QStringLiteral("[#_#_#_#]");
  const QString col = columna.toUpper();
  QString r = condicion.toUpper();
  if (col.isEmpty()) return r;
  // Columns that already follow a dot are hidden behind the mark so the next step cannot prefix
  // them again. With prefix T, "A.COD=COD" goes through "A[#_#_#_#]=T.COD" to "A.COD=T.COD".
  r.replace(QStringLiteral(".") + col, marca, Qt::CaseInsensitive);
  r.replace(col, prefijo.toUpper() + QStringLiteral(".") + col);
  r.replace(marca, QStringLiteral(".") + col);
  return r;
}

// Reads the condition once, copying quoted parts, whole words and other characters in turn, and
// keeps the case. For column cod and prefix t, "cod='cod' AND x.cod=cod2" becomes "t.cod='cod' AND
// x.cod=cod2".
QString CalificarIdentificador(const QString& condicion, const QString& columna, const QString& prefijo) {
  auto esInicio = [](QChar c) { return c.isLetter() || c == u'_'; };
  auto esParte = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
  QString r;
  const int n = int(condicion.size());
  int i = 0;
  while (i < n) {
    const QChar c = condicion[i];
    if (c == u'\'' || c == u'"') {
      // A quoted text or name, with its doubled quotes, goes as it is.
      int j = i + 1;
      while (j < n) {
        if (condicion[j] == c) {
          if (j + 1 < n && condicion[j + 1] == c) j += 2;
          else break;
        } else {
          ++j;
        }
      }
      // With no closing quote j reaches n, mid stops at the end of the text and the loop ends.
      r += condicion.mid(i, j + 1 - i);
      i = j + 1;
    } else if (esInicio(c) && (i == 0 || !esParte(condicion[i - 1]))) {
      int j = i;
      while (j < n && esParte(condicion[j])) ++j;
      const QString palabra = condicion.mid(i, j - i);
      // A word after a dot already has its prefix, and one before a dot is itself a prefix;
      // neither is touched.
      const bool calificada = i > 0 && condicion[i - 1] == u'.';
      const bool calificante = j < n && condicion[j] == u'.';
      if (!calificada && !calificante && palabra.compare(columna, Qt::CaseInsensitive) == 0)
        r += prefijo + u'.';
      r += palabra;
      i = j;
    } else {
      r += c;
      ++i;
    }
  }
  return r;
}

// With forzar the separator goes in even beside an empty part, so "a" and "" give "a,".
QString UnirConSeparador(const QString& primero, const QString& segundo, const QString& separador, bool forzar) {
  return (!primero.isEmpty() && !segundo.isEmpty()) || forzar ? primero + separador + segundo : primero + segundo;
}

// Whole division groups the months: May gives (5 - 1) / 3 + 1 = 2.
int TrimestreDeFecha(const QDate& fecha) { return (fecha.month() - 1) / 3 + 1; }

}  // namespace Func_NalvoGeneral
