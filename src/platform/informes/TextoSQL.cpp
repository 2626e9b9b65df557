/*
 * Edits SQL statements as text without parsing them. A scanner cuts the statement into consecutive
 * pieces that cover all of it, and each edit acts only on the pieces that matter to it: markers
 * are swapped for the owner or a numbered parameter, and keywords are looked for in code pieces
 * outside parentheses. Offsets are absolute positions in the string that was scanned, so they hold
 * only until that string changes. The editing functions therefore drop the final semicolon first
 * and scan the shortened text afterwards.
 */
#include "platform/informes/TextoSQL.h"

#include "platform/informes/ValorInforme.h"

namespace informes {
namespace TextoSQL {

namespace {

// A half-open range [inicio, fin) of the scanned text. Pieces come in text order and none is
// empty, so walking them in sequence visits the statement from left to right.
struct Trozo {
  enum Tipo { Codigo, Literal, Comentario, Nombre, Marcador };
  Tipo tipo;
  int inicio;
  int fin;  // one past the end
};

bool caracterDeNombre(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Cuts the statement into code and the parts where words mean nothing:
// literals (also E'' and $tag$ ones), quoted names, comments and markers.
std::vector<Trozo> trocear(const QString& s) {
  std::vector<Trozo> trozos;
  const int n = static_cast<int>(s.size());
  int codigo = 0;
  int i = 0;
  // Emits the code pending since the last special piece; nothing is added when two special pieces
  // touch, as in 'a''b' written with a comment between its halves.
  auto cerrarCodigo = [&](int hasta) {
    if (hasta > codigo) trozos.push_back({Trozo::Codigo, codigo, hasta});
  };
  // One past the quote that closes the one at `desde`; a doubled quote
  // stands for itself, and in E'' literals a backslash escapes what follows.
  auto cierre = [&](int desde, QChar comilla, bool escapes) {
    int j = desde + 1;
    while (j < n) {
      if (escapes && s[j] == u'\\') {
        j += 2;
      } else if (s[j] == comilla && j + 1 < n && s[j + 1] == comilla) {
        j += 2;
      } else if (s[j] == comilla) {
        break;
      } else {
        ++j;
      }
    }
    // An unclosed quote leaves j at n, and a backslash as last character leaves it at n + 1; the
    // minimum keeps the piece inside the text in both cases.
    return std::min(j + 1, n);
  };
  while (i < n) {
    const QChar c = s[i];
    int fin = -1;
    Trozo::Tipo tipo = Trozo::Literal;
    if (c == u'\'') {
      // The E counts as a prefix only when it is a word of its own: in E'a\'b' the backslash
      // escapes the quote, while in nameE'a\' the literal ends at the second quote. The E itself
      // stays in the code piece before the literal.
      fin = cierre(i, c, i > 0 && (s[i - 1] == u'E' || s[i - 1] == u'e') && (i < 2 || !caracterDeNombre(s[i - 2])));
    } else if (c == u'"') {
      tipo = Trozo::Nombre;
      fin = cierre(i, c, false);
    } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
      tipo = Trozo::Comentario;
      const int j = static_cast<int>(s.indexOf(u'\n', i));
      // The line break is left to the following code piece; a comment on the last line runs to the
      // end of the text.
      fin = j < 0 ? n : j;
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      tipo = Trozo::Comentario;
      int nivel = 1;
      int j = i + 2;
      while (j < n && nivel > 0) {
        if (s[j] == u'/' && j + 1 < n && s[j + 1] == u'*') {
          ++nivel;
          j += 2;
        } else if (s[j] == u'*' && j + 1 < n && s[j + 1] == u'/') {
          --nivel;
          j += 2;
        } else {
          ++j;
        }
      }
      fin = j;
    } else if (c == u'$' && (i == 0 || !caracterDeNombre(s[i - 1]))) {
      int j = i + 1;
      if (j < n && (s[j].isLetter() || s[j] == u'_')) {
        while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_')) ++j;
      }
      if (j < n && s[j] == u'$') {
        // The closing tag must repeat the opening one exactly: $x$ a $$ b $x$ is a single literal.
        // Without a closing tag the literal takes the rest of the text.
        const QString marca = s.mid(i, j - i + 1);
        const int cierre = static_cast<int>(s.indexOf(marca, j + 1));
        fin = cierre < 0 ? n : cierre + static_cast<int>(marca.size());
      }
    } else if (c == u'{') {
      tipo = Trozo::Marcador;
      const int j = static_cast<int>(s.indexOf(u'}', i));
      // An unclosed marker runs to the end of the text, which is how sustituirMarcadores
      // recognises it.
      fin = j < 0 ? n : j + 1;
    }
    // No special piece starts here: the character joins the pending code, whose start in codigo
    // doesn't move.
    if (fin < 0) {
      ++i;
      continue;
    }
    cerrarCodigo(i);
    trozos.push_back({tipo, i, fin});
    i = fin;
    codigo = i;
  }
  cerrarCodigo(n);
  return trozos;
}

// The word in capitals for comparing, with its range in the original text for cutting, so the
// statement keeps its own case.
struct Palabra {
  QString mayusculas;
  int inicio;
  int fin;
};

// Words of the statement's own level (outside parentheses), except those
// written after a "." (qualified names).
std::vector<Palabra> palabrasPrincipales(const QString& s) {
  std::vector<Palabra> palabras;
  // The depth is carried across pieces, since a parenthesis may open before a literal or comment
  // and close after it.
  int profundidad = 0;
  for (const Trozo& t : trocear(s)) {
    if (t.tipo != Trozo::Codigo) continue;
    int i = t.inicio;
    while (i < t.fin) {
      const QChar c = s[i];
      if (c == u'(' || c == u'[') {
        ++profundidad;
      } else if (c == u')' || c == u']') {
        --profundidad;
      } else if (c.isLetter() || c == u'_') {
        int j = i + 1;
        while (j < t.fin && caracterDeNombre(s[j])) ++j;
        // Looks back in the whole text, not just in this piece, so the name after the dot in
        // "i".order is recognised although the quoted alias is another piece.
        int k = i - 1;
        while (k >= 0 && s[k].isSpace()) --k;
        const bool calificada = k >= 0 && s[k] == u'.';
        if (profundidad == 0 && !calificada) palabras.push_back({s.mid(i, j - i).toUpper(), i, j});
        i = j;
        // The position is already past the word; falling through to the increment would skip the
        // character after it, perhaps a parenthesis that changes the depth.
        continue;
      } else if (c.isDigit()) {
        while (i < t.fin && caracterDeNombre(s[i])) ++i;
        continue;
      }
      ++i;
    }
  }
  return palabras;
}

bool esUna(const QString& palabra, std::initializer_list<const char*> lista) {
  for (const char* p : lista)
    if (palabra == QLatin1String(p)) return true;
  return false;
}

}  // namespace

bool esPropietarioValido(const QString& propietario) {
  // PostgreSQL keeps 63 bytes of a name by default. The loop below admits only ASCII, so here
  // characters and bytes are the same count.
  if (propietario.isEmpty() || propietario.size() > 63) return false;
  if (!(propietario[0].isLetter() || propietario[0] == u'_')) return false;
  for (QChar c : propietario)
    if (!(c.isLetterOrNumber() || c == u'_' || c == u'$') || c.unicode() > 127) return false;
  return true;
}

// Copies the text between markers unchanged and replaces each marker in turn. With owner ventas,
// "{OWNER}.docu WHERE nro = {@Nro}" becomes "ventas.docu WHERE nro = $1", after asking parametro
// for "nro". On failure salida.sql isn't touched, but values appended before the failing marker
// remain in salida.valores.
bool sustituirMarcadores(
    const QString& sql, const QString& propietario,
    const std::function<std::optional<ValorInforme>(const QString& nombre)>& parametro,
    ConsultaPreparada& salida, QString* error) {
  auto fallar = [&](const QString& m) {
    if (error) *error = m;
    return false;
  };
  QString resultado;
  resultado.reserve(sql.size() + 32);
  int copiado = 0;
  for (const Trozo& t : trocear(sql)) {
    if (t.tipo != Trozo::Marcador) continue;
    resultado += QStringView(sql).mid(copiado, t.inicio - copiado);
    const QString marca = sql.mid(t.inicio, t.fin - t.inicio);
    if (!marca.endsWith(u'}')) return fallar(QStringLiteral("Marcador sin cerrar en la consulta: %1").arg(marca));
    const QString dentro = marca.mid(1, marca.size() - 2).trimmed();
    if (dentro.compare(QLatin1String("OWNER"), Qt::CaseInsensitive) == 0) {
      // The owner is pasted into the SQL without quotes, so it has to be a plain name.
      if (!esPropietarioValido(propietario))
        return fallar(QStringLiteral("El propietario del esquema \"%1\" no es un nombre válido").arg(propietario));
      resultado += propietario;
    } else if (dentro.startsWith(u'@')) {
      // No result here means an undeclared parameter; a declared one that is null gives a value
      // whose SQL form is nullopt, bound as NULL.
      const auto valor = parametro(dentro.mid(1).trimmed().toLower());
      if (!valor)
        return fallar(QStringLiteral("La consulta usa el parámetro %1, que la plantilla no declara").arg(marca));
      salida.valores.push_back(valor->aParametroSQL());
      // The number is the size after the append, so $n matches position n - 1 in valores. A
      // parameter used twice is bound twice, under two numbers.
      resultado += QLatin1Char('$') + QString::number(salida.valores.size());
    } else {
      return fallar(QStringLiteral("Marcador desconocido en la consulta: %1").arg(marca));
    }
    copiado = t.fin;
  }
  resultado += QStringView(sql).mid(copiado);
  salida.sql = resultado;
  return true;
}

bool combinaConsultas(const QString& sql) {
  for (const Palabra& p : palabrasPrincipales(sql))
    if (esUna(p.mayusculas, {"UNION", "INTERSECT", "EXCEPT"})) return true;
  return false;
}

QString sinPuntoYComaFinal(const QString& sql) {
  int ultimo = -1;  // last character of code that is not blank
  for (const Trozo& t : trocear(sql)) {
    // Skipping comments lets "SELECT 1; -- fin" lose both the semicolon and the comment. Without a
    // semicolon a trailing comment stays, which is why the functions below start their additions
    // on a new line.
    if (t.tipo == Trozo::Comentario) continue;
    for (int i = t.fin - 1; i >= t.inicio; --i) {
      if (!sql[i].isSpace()) {
        ultimo = std::max(ultimo, i);
        break;
      }
    }
  }
  if (ultimo >= 0 && sql[ultimo] == u';') return sql.left(ultimo).trimmed();
  return sql.trimmed();
}

QString envolver(const QString& sql, const QString& alias) {
  // The line break before the closing parenthesis ends a trailing "--" comment that would
  // otherwise swallow it.
  return QStringLiteral("SELECT * FROM (\n") + sinPuntoYComaFinal(sql) + QStringLiteral("\n) ") + alias;
}

// UNION and its kin aren't among the words that end a clause here, so a combined statement has to
// go through envolver first; otherwise the condition would reach only part of it.
QString agregarCondicion(const QString& sql, const QString& condicion) {
  const QString s = sinPuntoYComaFinal(sql);
  const auto palabras = palabrasPrincipales(s);
  int where = -1;
  for (size_t k = 0; k < palabras.size(); ++k) {
    if (palabras[k].mayusculas == u"WHERE") {
      where = static_cast<int>(k);
      break;
    }
  }
  auto terminaClausula = [](const QString& p) {
    return esUna(p, {"GROUP", "HAVING", "WINDOW", "ORDER", "LIMIT", "OFFSET", "FETCH", "FOR"});
  };
  // Clause endings are searched only after the WHERE, or from the first word when there is none.
  const size_t desde = where < 0 ? 0 : static_cast<size_t>(where) + 1;
  int fin = static_cast<int>(s.size());
  for (size_t k = desde; k < palabras.size(); ++k) {
    if (terminaClausula(palabras[k].mayusculas)) {
      fin = palabras[k].inicio;
      break;
    }
  }
  const QString resto = s.mid(fin);
  const QString separador = resto.isEmpty() ? QString() : QStringLiteral("\n");
  if (where < 0) {
    return s.left(fin).trimmed() + QStringLiteral("\nWHERE ") + condicion + separador + resto;
  }
  const int tras = palabras[static_cast<size_t>(where)].fin;
  // The parentheses keep an OR from escaping the new condition: "WHERE a = 1 OR b = 2 ORDER BY x"
  // with "c = 3" becomes "WHERE (a = 1 OR b = 2) AND (c = 3) ORDER BY x", apart from line breaks.
  return s.left(tras) + QStringLiteral(" (") + s.mid(tras, fin - tras).trimmed() +
         QStringLiteral("\n) AND (") + condicion + QStringLiteral(")") + separador + resto;
}

QString agregarOrden(const QString& sql, const QStringList& items) {
  const QString s = sinPuntoYComaFinal(sql);
  if (items.isEmpty()) return s;
  const QString lista = items.join(QStringLiteral(", "));
  const auto palabras = palabrasPrincipales(s);
  for (size_t k = 0; k + 1 < palabras.size(); ++k) {
    if (palabras[k].mayusculas == u"ORDER" && palabras[k + 1].mayusculas == u"BY") {
      const int tras = palabras[k + 1].fin;
      // Earlier sort keys weigh more, so the new items go in front: "ORDER BY a LIMIT 5" with "b
      // DESC" gives "ORDER BY b DESC, a LIMIT 5".
      return s.left(tras) + QLatin1Char(' ') + lista + QStringLiteral(",") + s.mid(tras);
    }
  }
  for (const Palabra& p : palabras) {
    // With no ORDER BY yet, the new one must stand before the clauses that limit or lock rows.
    if (esUna(p.mayusculas, {"LIMIT", "OFFSET", "FETCH", "FOR"})) {
      return s.left(p.inicio) + QStringLiteral("ORDER BY ") + lista + QLatin1Char('\n') + s.mid(p.inicio);
    }
  }
  return s + QStringLiteral("\nORDER BY ") + lista;
}

QString columnaSQL(const QString& alias, const QString& nombre) {
  const QString columna = QLatin1Char('"') + nombre.toLower() + QLatin1Char('"');
  if (alias.isEmpty()) return columna;
  return QLatin1Char('"') + alias.toLower() + QStringLiteral("\".") + columna;
}

}  // namespace TextoSQL
}  // namespace informes
