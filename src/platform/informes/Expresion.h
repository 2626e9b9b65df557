#pragma once
// The formula language shared by templates, report parameters and selection
// formulas: literals ('texto', "texto", 12.5, true, false), references
// ({alias.CAMPO}, {@parametro}, {#pagina}), + - * /, comparisons, and / or /
// not, "in [..]" and a few functions (chr, suma, cuenta, si, date, isnull,
// formato). Parsed once into a tree; evaluated against a context.

#include "platform/informes/Lexico.h"
#include "platform/informes/ValorInforme.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace informes {

struct Nodo {
  enum Tipo { Literal, Campo, Parametro, Especial, Funcion, Operacion, Lista };
  Tipo tipo = Literal;
  ValorInforme valor;  // Literal
  // Campo: `alias` (may be empty) and `nombre` in lower case, `texto` as
  // written; Parametro: `nombre` in lower case; Especial and Funcion: lower
  // case; Operacion: "and" "or" "not" "neg" "in" or the operator symbol.
  QString alias;
  QString nombre;
  QString texto;
  std::vector<Nodo> hijos;
  int posicion = 0;
};

// What an expression reads while it is evaluated.
class ContextoEvaluacion {
 public:
  virtual ~ContextoEvaluacion() = default;
  virtual ValorInforme campo(const Nodo& referencia) const = 0;
  virtual ValorInforme parametro(const QString& nombre) const = 0;
  virtual ValorInforme especial(const QString& nombre) const = 0;
  // "suma" of the argument, or "cuenta", over the rows the band covers.
  virtual ValorInforme agregado(const QString& funcion, const Nodo* argumento) const = 0;
};

// For values that read no row: formula values, defaults, literals.
class ContextoVacio : public ContextoEvaluacion {
 public:
  ValorInforme campo(const Nodo&) const override { return {}; }
  ValorInforme parametro(const QString&) const override { return {}; }
  ValorInforme especial(const QString&) const override { return {}; }
  ValorInforme agregado(const QString&, const Nodo*) const override { return {}; }
};

class Expresion {
 public:
  // The whole text must be one expression; otherwise nullopt and a message.
  static std::optional<Expresion> analizar(const QString& texto, QString* error);
  // Reads one expression from tokens[i] and leaves `i` after it; stops at
  // the first token that cannot continue it.
  static std::optional<Expresion> analizarDesde(const std::vector<Token>& tokens, size_t& i,
                                                QString* error);

  const Nodo& raiz() const { return raiz_; }
  ValorInforme evaluar(const ContextoEvaluacion& contexto) const;
  // Visits every node, parents first.
  void recorrer(const std::function<void(const Nodo&)>& visitar) const;
  bool usaAgregados() const;
  // Whether it reads only literals (no fields, parameters or page values).
  bool esConstante() const;

 private:
  Nodo raiz_;
};

ValorInforme evaluar(const Nodo& nodo, const ContextoEvaluacion& contexto);

// The special values a template can show: {#pagina}, {#paginas},
// {#registro}, {#titulo}.
bool esEspecialConocido(const QString& nombre);

}  // namespace informes
