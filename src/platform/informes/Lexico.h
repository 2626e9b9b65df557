#pragma once
// Tokens of the formula language and of template lines: numbers, texts in
// single or double quotes (a doubled quote stands for itself), references in
// braces ({alias.CAMPO}, {@parametro}, {#pagina}), names and symbols.

#include <QString>
#include <vector>

namespace informes {

struct Token {
  enum Tipo { Fin, Numero, Texto, Referencia, Nombre, Simbolo };
  Tipo tipo = Fin;
  QString texto;     // a text without its quotes; a reference without its braces
  int posicion = 0;  // 0-based, in the line

  bool es(Tipo t, const char* s) const {
    return tipo == t && texto.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
  }
  bool esSimbolo(const char* s) const { return es(Simbolo, s); }
  bool esNombre(const char* s) const { return es(Nombre, s); }
};

// Splits `texto`; the list always ends with a Fin token. With `comentarios`,
// a "#" at the start or after a blank, outside quotes and braces, ends the
// line. False and a message naming the position on a broken text or reference.
bool tokenizar(const QString& texto, std::vector<Token>& salida, QString* error,
               bool comentarios = false);

bool esNombreValido(const QString& nombre);

}  // namespace informes
