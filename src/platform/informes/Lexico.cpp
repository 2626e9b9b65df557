/*
 * Cuts a line into tokens in one pass from left to right. The first character of each token
 * chooses its branch, and every branch leaves the index just past what it consumed. A success ends
 * with a closing token placed at the length of the text; a failure leaves the output list empty,
 * without even that token.
 */
#include "platform/informes/Lexico.h"

namespace informes {

namespace {

bool inicioNombre(QChar c) { return c.isLetter() || c == u'_'; }
bool sigueNombre(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

QString enPosicion(int p) { return QStringLiteral(" (posición %1)").arg(p + 1); }

}  // namespace

bool esNombreValido(const QString& nombre) {
  if (nombre.isEmpty() || !inicioNombre(nombre.front())) return false;
  for (QChar c : nombre)
    if (!sigueNombre(c)) return false;
  return true;
}

bool tokenizar(const QString& texto, std::vector<Token>& salida, QString* error, bool comentarios) {
  salida.clear();
  const int n = static_cast<int>(texto.size());
  int i = 0;
  auto fallar = [&](const QString& m) {
    if (error) *error = m;
    // Tokens already read are dropped, so callers never see half a line.
    salida.clear();
    return false;
  };
  while (i < n) {
    const QChar c = texto[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    Token t;
    t.posicion = i;
    // This test must precede the name branch, which also accepts "#". In a#b the sign follows a
    // letter, so it starts a name instead of a comment.
    if (c == u'#' && comentarios && (i == 0 || texto[i - 1].isSpace())) break;
    if (c == u'\'' || c == u'"') {
      int j = i + 1;
      QString v;
      bool cerrado = false;
      while (j < n) {
        if (texto[j] == c) {
          // A doubled quote adds one quote and goes on: 'it''s' yields it's. The other kind of
          // quote needs no doubling.
          if (j + 1 < n && texto[j + 1] == c) {
            v += c;
            j += 2;
            continue;
          }
          cerrado = true;
          break;
        }
        v += texto[j++];
      }
      if (!cerrado) return fallar(QStringLiteral("Texto sin cerrar") + enPosicion(i));
      t.tipo = Token::Texto;
      t.texto = v;
      i = j + 1;
    } else if (c == u'{') {
      // The reference ends at the first closing brace, with no nesting or quoting inside.
      const int j = static_cast<int>(texto.indexOf(u'}', i + 1));
      if (j < 0) return fallar(QStringLiteral("Referencia sin cerrar: falta \"}\"") + enPosicion(i));
      t.tipo = Token::Referencia;
      t.texto = texto.mid(i + 1, j - i - 1).trimmed();
      i = j + 1;
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && texto[i + 1].isDigit())) {
      int j = i;
      while (j < n && texto[j].isDigit()) ++j;
      // The point joins the number only when a digit follows: "12.5" is one token, "5." is a
      // number and a symbol, and "1.2.3" gives 1.2 and .3. A sign is a separate symbol.
      if (j < n && texto[j] == u'.' && j + 1 < n && texto[j + 1].isDigit()) {
        ++j;
        while (j < n && texto[j].isDigit()) ++j;
      }
      t.tipo = Token::Numero;
      t.texto = texto.mid(i, j - i);
      i = j;
    } else if (inicioNombre(c) || c == u'#') {
      int j = i + 1;
      while (j < n && sigueNombre(texto[j])) ++j;
      t.tipo = Token::Nombre;
      t.texto = texto.mid(i, j - i);
      i = j;
    } else {
      static const char* const dobles[] = {"<>", "!=", "<=", ">="};
      t.tipo = Token::Simbolo;
      t.texto = QString(c);
      for (const char* d : dobles) {
        // A two-character operator replaces the single character, so "<=" is not split in two.
        if (texto.mid(i, 2) == QLatin1String(d)) t.texto = QLatin1String(d);
      }
      if (QStringLiteral("=<>!+-*/()[],.:;").indexOf(c) < 0)
        return fallar(QStringLiteral("Carácter no esperado \"%1\"").arg(c) + enPosicion(i));
      // "!" is in the list above only so that "!=" passes; alone it is refused.
      if (t.texto == u"!") return fallar(QStringLiteral("Carácter no esperado \"!\"") + enPosicion(i));
      i += static_cast<int>(t.texto.size());
    }
    salida.push_back(std::move(t));
  }
  Token fin;
  fin.posicion = n;
  salida.push_back(fin);
  return true;
}

}  // namespace informes
