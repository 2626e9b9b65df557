/*
 * Turns the text of a report formula into a tree of Nodo and computes its value from that tree.
 * analizar splits the text into tokens and hands them to analizarDesde, which runs a recursive
 * descent parser with one method per precedence level and keeps the root node. Names are
 * normalised while parsing, so evaluation compares them exactly. evaluar walks the tree from the
 * root and asks the ContextoEvaluacion for fields, parameters, special values and aggregates, so
 * one parsed expression serves any number of rows. Parse errors come back as text with a position;
 * evaluation reports none and gives an empty value instead.
 */
#include "platform/informes/Expresion.h"

namespace informes {

using plataforma::Decimal;

namespace {

struct Funcion {
  const char* nombre;
  int aridad;
};
// The spelling here is the one stored in the node, and evaluar compares against it exactly. A
// function added to this table also needs its branch in evaluar, or its calls parse and then give
// an empty value.
const Funcion kFunciones[] = {{"chr", 1},  {"suma", 1},    {"cuenta", 0}, {"si", 3},
                              {"date", 3}, {"fecha", 3},   {"isnull", 1}, {"formato", 2}};

const Funcion* buscarFuncion(const QString& nombre) {
  for (const Funcion& f : kFunciones)
    if (nombre.compare(QLatin1String(f.nombre), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

// Keeps an operator word in the place of a value, as in "1 + not (x)", from being reported as an
// unknown function.
bool esPalabraReservada(const Token& t) {
  static const char* const palabras[] = {"and", "or", "not", "in", "true", "false"};
  for (const char* p : palabras)
    if (t.esNombre(p)) return true;
  return false;
}

// Levels from loosest to tightest: or, and, not, comparison and in, + and -, * and /, unary minus,
// single value. A method that succeeds leaves i_ on the first token it did not take; one that
// fails returns nullopt with error_ set. The tokens are held by reference and must outlive the
// parser.
class Analizador {
 public:
  Analizador(const std::vector<Token>& t, size_t i) : t_(t), i_(i) {}
  size_t posicion() const { return i_; }
  const QString& error() const { return error_; }

  std::optional<Nodo> expresion() { return disyuncion(); }

 private:
  // No bounds check: the token list must end in a Fin token, which no method steps over.
  const Token& actual() const { return t_[i_]; }
  // Keeps the first message, the one nearest the cause. Positions count from 0 in tokens and from
  // 1 in the message. It returns false so that a bool method can fail with "return fallo(...)".
  bool fallo(const QString& m, int pos) {
    if (error_.isEmpty()) error_ = m + QStringLiteral(" (posición %1)").arg(pos + 1);
    return false;
  }
  Nodo operacion(const QString& op, int pos, std::vector<Nodo> hijos) {
    Nodo n;
    n.tipo = Nodo::Operacion;
    n.nombre = op;
    n.posicion = pos;
    n.hijos = std::move(hijos);
    return n;
  }

  // One level of operators that group from the left: a op b op c.
  std::optional<Nodo> izquierda(std::initializer_list<const char*> operadores,
                                std::optional<Nodo> (Analizador::*siguiente)()) {
    // What has been read so far becomes the left child of the next operator: "10 - 4 - 3" builds
    // (10 - 4) - 3, which is 3, where grouping from the right would give 9.
    auto a = (this->*siguiente)();
    while (a) {
      const char* hallado = nullptr;
      for (const char* op : operadores)
        if (actual().esNombre(op) || actual().esSimbolo(op)) hallado = op;
      if (!hallado) break;
      const int p = actual().posicion;
      ++i_;
      auto b = (this->*siguiente)();
      if (!b) return std::nullopt;
      a = operacion(QString::fromLatin1(hallado), p, {std::move(*a), std::move(*b)});
    }
    return a;
  }
  std::optional<Nodo> disyuncion() { return izquierda({"or"}, &Analizador::conjuncion); }
  std::optional<Nodo> conjuncion() { return izquierda({"and"}, &Analizador::negacion); }
  std::optional<Nodo> suma() { return izquierda({"+", "-"}, &Analizador::producto); }
  std::optional<Nodo> producto() { return izquierda({"*", "/"}, &Analizador::unario); }
  // Sits above the comparisons, so "not a = b" means not (a = b). It calls itself to accept "not
  // not a".
  std::optional<Nodo> negacion() {
    if (actual().esNombre("not")) {
      const int p = actual().posicion;
      ++i_;
      auto a = negacion();
      if (!a) return std::nullopt;
      return operacion(QStringLiteral("not"), p, {std::move(*a)});
    }
    return comparacion();
  }
  // Takes at most one comparison: in "a < b < c" the second "<" is left unread, and analizar
  // rejects it as surplus text.
  std::optional<Nodo> comparacion() {
    auto a = suma();
    if (!a) return std::nullopt;
    static const char* const ops[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
    for (const char* op : ops) {
      if (actual().esSimbolo(op)) {
        const int p = actual().posicion;
        ++i_;
        auto b = suma();
        if (!b) return std::nullopt;
        // Both spellings of "not equal" are stored as "<>", the one evaluar knows.
        const QString nombre = QLatin1String(op) == QLatin1String("!=") ? QStringLiteral("<>")
                                                                         : QString::fromLatin1(op);
        return operacion(nombre, p, {std::move(*a), std::move(*b)});
      }
    }
    if (actual().esNombre("in")) {
      const int p = actual().posicion;
      ++i_;
      auto l = lista();
      if (!l) return std::nullopt;
      return operacion(QStringLiteral("in"), p, {std::move(*a), std::move(*l)});
    }
    return a;
  }
  // Items are read at the level of suma, so a comparison or an and/or inside the list needs
  // parentheses. An empty list is accepted, and "in" over it gives false.
  std::optional<Nodo> lista() {
    const bool corchete = actual().esSimbolo("[");
    if (!corchete && !actual().esSimbolo("(")) {
      fallo(QStringLiteral("Se esperaba una lista de valores entre corchetes después de \"in\""),
            actual().posicion);
      return std::nullopt;
    }
    Nodo l;
    l.tipo = Nodo::Lista;
    l.posicion = actual().posicion;
    ++i_;
    // The closing sign must pair with the opening one: "[1, 2)" is an error.
    const char* cierre = corchete ? "]" : ")";
    if (!separadosPorComas(l.hijos, &Analizador::suma, cierre,
                           QStringLiteral("Falta cerrar la lista con \"%1\"").arg(QLatin1String(cierre))))
      return std::nullopt;
    return l;
  }
  // Expressions separated by commas up to `cierre`, which is taken too.
  bool separadosPorComas(std::vector<Nodo>& salida, std::optional<Nodo> (Analizador::*elemento)(),
                         const char* cierre, const QString& faltaCierre) {
    // The empty case is looked for only before the first item, so "[1,]" fails: after a comma a
    // value is required.
    if (actual().esSimbolo(cierre)) {
      ++i_;
      return true;
    }
    while (true) {
      auto v = (this->*elemento)();
      if (!v) return false;
      salida.push_back(std::move(*v));
      if (actual().esSimbolo(",")) {
        ++i_;
      } else if (actual().esSimbolo(cierre)) {
        ++i_;
        return true;
      } else {
        return fallo(faltaCierre, actual().posicion);
      }
    }
  }
  std::optional<Nodo> unario() {
    if (actual().esSimbolo("-")) {
      const int p = actual().posicion;
      ++i_;
      auto a = unario();
      if (!a) return std::nullopt;
      // A minus before a number is folded into the literal: "-5" is one node, and "--5" becomes 5
      // again. Anything else gets a "neg" node, resolved on evaluation.
      if (a->tipo == Nodo::Literal && a->valor.tipo() == ValorInforme::Numero) {
        a->valor = ValorInforme::numero(-*a->valor.aNumero());
        a->posicion = p;
        return a;
      }
      return operacion(QStringLiteral("neg"), p, {std::move(*a)});
    }
    return primario();
  }
  // Literals leave n.tipo as Nodo sets it by default; the other kinds set it themselves.
  std::optional<Nodo> primario() {
    const Token& t = actual();
    Nodo n;
    n.posicion = t.posicion;
    switch (t.tipo) {
      case Token::Numero: {
        n.valor = ValorInforme::numero(Decimal::desdeTextoOCero(t.texto));
        ++i_;
        return n;
      }
      case Token::Texto:
        n.valor = ValorInforme::texto(t.texto);
        ++i_;
        return n;
      case Token::Referencia:
        if (!referencia(t, n)) return std::nullopt;
        ++i_;
        return n;
      case Token::Nombre: {
        if (t.esNombre("true") || t.esNombre("false")) {
          n.valor = ValorInforme::logico(t.esNombre("true"));
          ++i_;
          return n;
        }
        // A name counts as a function only with "(" right after it; otherwise it ends in the error
        // at the bottom. Reading one token ahead stays inside the list because Fin follows any
        // name.
        if (esPalabraReservada(t) || !t_[i_ + 1].esSimbolo("(")) break;
        const Funcion* f = buscarFuncion(t.texto);
        if (!f) {
          fallo(QStringLiteral("Función desconocida \"%1\"").arg(t.texto), t.posicion);
          return std::nullopt;
        }
        n.tipo = Nodo::Funcion;
        // Takes the table's spelling, so "SUMA(" is stored as "suma".
        n.nombre = QString::fromLatin1(f->nombre);
        i_ += 2;
        if (!separadosPorComas(n.hijos, &Analizador::disyuncion, ")",
                               QStringLiteral("Falta cerrar el paréntesis de %1(").arg(n.nombre)))
          return std::nullopt;
        // evaluar indexes hijos without checking their number and relies on this exact match.
        if (static_cast<int>(n.hijos.size()) != f->aridad) {
          fallo(QStringLiteral("La función %1 lleva %2 argumento(s)").arg(n.nombre).arg(f->aridad),
                n.posicion);
          return std::nullopt;
        }
        if (n.nombre == u"suma" && !soloCamposYNumeros(n.hijos[0])) {
          fallo(QStringLiteral("suma() admite campos y números"), n.posicion);
          return std::nullopt;
        }
        return n;
      }
      case Token::Simbolo:
        if (t.esSimbolo("(")) {
          ++i_;
          auto a = disyuncion();
          if (!a) return std::nullopt;
          if (!actual().esSimbolo(")")) {
            fallo(QStringLiteral("Falta cerrar el paréntesis"), actual().posicion);
            return std::nullopt;
          }
          ++i_;
          // Parentheses leave no node of their own; the grouping survives as the shape of the
          // tree.
          return a;
        }
        break;
      case Token::Fin:
        fallo(QStringLiteral("Falta un valor al final"), t.posicion);
        return std::nullopt;
    }
    fallo(QStringLiteral("Se esperaba un valor y se encontró \"%1\"").arg(t.texto), t.posicion);
    return std::nullopt;
  }

  // False when suma or cuenta appears at any depth, which keeps aggregates from nesting:
  // suma(suma({x})) is refused.
  static bool soloCamposYNumeros(const Nodo& n) {
    if (n.tipo == Nodo::Funcion && (n.nombre == u"suma" || n.nombre == u"cuenta")) return false;
    for (const Nodo& h : n.hijos)
      if (!soloCamposYNumeros(h)) return false;
    return true;
  }

  // Fills n from the text between the braces, told apart by its first character: "@" a parameter,
  // "#" a special value, otherwise a field. It does not advance i_; primario does so after
  // success.
  bool referencia(const Token& t, Nodo& n) {
    const QString r = t.texto;
    if (r.startsWith(u'@')) {
      const QString nombre = r.mid(1).trimmed();
      if (!esNombreValido(nombre))
        return fallo(QStringLiteral("Nombre de parámetro no válido {%1}").arg(r), t.posicion);
      n.tipo = Nodo::Parametro;
      // The lower-case name is the lookup key; texto keeps the name as it was written.
      n.nombre = nombre.toLower();
      n.texto = nombre;
      return true;
    }
    if (r.startsWith(u'#')) {
      const QString nombre = r.mid(1).trimmed().toLower();
      if (!esEspecialConocido(nombre))
        return fallo(QStringLiteral("Valor especial desconocido {%1}").arg(r), t.posicion);
      n.tipo = Nodo::Especial;
      // The accented spellings are folded into the plain ones, so the context is asked for one
      // name per value.
      n.nombre = nombre == u"página" ? QStringLiteral("pagina")
                 : nombre == u"páginas" ? QStringLiteral("paginas") : nombre;
      n.texto = r;
      return true;
    }
    // {v.TOTAL} gives alias "v" and name "total"; {TOTAL} gives an empty alias; {a.b.c} is
    // refused.
    const QStringList partes = r.split(u'.');
    const bool valida = (partes.size() == 1 || partes.size() == 2) &&
                        std::all_of(partes.begin(), partes.end(),
                                    [](const QString& p) { return esNombreValido(p.trimmed()); });
    if (!valida)
      return fallo(QStringLiteral("Referencia de campo no válida {%1}: se escribe {alias.CAMPO} o {CAMPO}").arg(r),
                   t.posicion);
    n.tipo = Nodo::Campo;
    n.alias = partes.size() == 2 ? partes[0].trimmed().toLower() : QString();
    n.nombre = partes.back().trimmed().toLower();
    n.texto = QLatin1Char('{') + r + QLatin1Char('}');
    return true;
  }

  const std::vector<Token>& t_;
  size_t i_;
  QString error_;
};

// Visits the parent before its children, from left to right.
void recorrerNodo(const Nodo& n, const std::function<void(const Nodo&)>& visitar) {
  visitar(n);
  for (const Nodo& h : n.hijos) recorrerNodo(h, visitar);
}

// With a text or a date on either side, "+" joins the two as text, so a date plus 1 is not a later
// date. Otherwise one null counts as 0 (5 + null is 5, 5 * null is 0), while two nulls give null.
// A value that yields no number also counts as 0.
ValorInforme aritmetica(const QString& op, const ValorInforme& a, const ValorInforme& b) {
  if (op == u"+" && (a.tipo() == ValorInforme::Texto || b.tipo() == ValorInforme::Texto ||
                     a.tipo() == ValorInforme::Fecha || b.tipo() == ValorInforme::Fecha ||
                     a.tipo() == ValorInforme::FechaHora || b.tipo() == ValorInforme::FechaHora))
    return ValorInforme::texto(a.aTexto() + b.aTexto());
  if (a.esNulo() && b.esNulo()) return {};
  const Decimal x = a.esNulo() ? Decimal() : a.aNumero().value_or(Decimal());
  const Decimal y = b.esNulo() ? Decimal() : b.aNumero().value_or(Decimal());
  if (op == u"+") return ValorInforme::numero(x + y);
  if (op == u"-") return ValorInforme::numero(x - y);
  if (op == u"*") return ValorInforme::numero(x * y);
  // With no quotient the result is an empty value rather than an error.
  if (const auto q = x.dividido(y, 10)) return ValorInforme::numero(*q);
  return {};
}

}  // namespace

// Names are compared through fromUtf8 because two of them carry accents. A name added here reaches
// the context's especial() in lower case.
bool esEspecialConocido(const QString& nombre) {
  static const char* const especiales[] = {"pagina", "página", "paginas", "páginas", "registro", "titulo"};
  for (const char* e : especiales)
    if (nombre.compare(QString::fromUtf8(e), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The whole text must be one expression: "1 + 2 3" parses up to the 2 and then fails on the 3.
std::optional<Expresion> Expresion::analizar(const QString& texto, QString* error) {
  std::vector<Token> tokens;
  if (!tokenizar(texto, tokens, error)) return std::nullopt;
  size_t i = 0;
  auto e = analizarDesde(tokens, i, error);
  if (!e) return std::nullopt;
  if (tokens[i].tipo != Token::Fin) {
    if (error)
      *error = QStringLiteral("Sobra \"%1\" después de la expresión (posición %2)")
                   .arg(tokens[i].texto)
                   .arg(tokens[i].posicion + 1);
    return std::nullopt;
  }
  return e;
}

// Parses one expression from token i and leaves what follows to the caller, with i on the first
// token not taken. On failure i does not change.
std::optional<Expresion> Expresion::analizarDesde(const std::vector<Token>& tokens, size_t& i,
                                                  QString* error) {
  Analizador a(tokens, i);
  auto n = a.expresion();
  if (!n) {
    if (error) *error = a.error();
    return std::nullopt;
  }
  i = a.posicion();
  Expresion e;
  e.raiz_ = std::move(*n);
  return e;
}

ValorInforme Expresion::evaluar(const ContextoEvaluacion& contexto) const {
  // The namespace is needed: inside the class, the plain name finds the member, which takes one
  // argument.
  return informes::evaluar(raiz_, contexto);
}

void Expresion::recorrer(const std::function<void(const Nodo&)>& visitar) const {
  recorrerNodo(raiz_, visitar);
}

bool Expresion::usaAgregados() const {
  bool usa = false;
  recorrer([&](const Nodo& n) {
    if (n.tipo == Nodo::Funcion && (n.nombre == u"suma" || n.nombre == u"cuenta")) usa = true;
  });
  return usa;
}

// True when the value depends on no row, parameter or page, as in "1 + 2" or chr(65).
bool Expresion::esConstante() const {
  bool constante = true;
  recorrer([&](const Nodo& n) {
    if (n.tipo == Nodo::Campo || n.tipo == Nodo::Parametro || n.tipo == Nodo::Especial ||
        (n.tipo == Nodo::Funcion && (n.nombre == u"suma" || n.nombre == u"cuenta")))
      constante = false;
  });
  return constante;
}

// Recursive, and without state of its own: everything that varies comes from c. An unknown
// function or operator gives an empty value.
ValorInforme evaluar(const Nodo& n, const ContextoEvaluacion& c) {
  switch (n.tipo) {
    case Nodo::Literal: return n.valor;
    case Nodo::Campo: return c.campo(n);
    case Nodo::Parametro: return c.parametro(n.nombre);
    case Nodo::Especial: return c.especial(n.nombre);
    case Nodo::Lista: return {};
    case Nodo::Funcion: {
      const QString& f = n.nombre;
      // The argument goes as an unevaluated node, since its value differs from row to row; cuenta
      // has none.
      if (f == u"suma") return c.agregado(f, &n.hijos[0]);
      if (f == u"cuenta") return c.agregado(f, nullptr);
      // Evaluates only the branch chosen.
      if (f == u"si") return evaluar(n.hijos[0], c).aLogico() ? evaluar(n.hijos[1], c) : evaluar(n.hijos[2], c);
      if (f == u"isnull") return ValorInforme::logico(evaluar(n.hijos[0], c).esNulo());
      if (f == u"chr") {
        const auto codigo = evaluar(n.hijos[0], c).aNumero();
        // The code must fit one UTF-16 unit: chr(65) gives "A", while chr(-1) and chr(65536) give
        // an empty value.
        if (!codigo || codigo->parteEntera() < 0 || codigo->parteEntera() > 0xFFFF) return {};
        return ValorInforme::texto(QString(QChar(static_cast<char16_t>(codigo->parteEntera()))));
      }
      if (f == u"date" || f == u"fecha") {
        const auto a = evaluar(n.hijos[0], c).aNumero();
        const auto m = evaluar(n.hijos[1], c).aNumero();
        const auto d = evaluar(n.hijos[2], c).aNumero();
        if (!a || !m || !d) return {};
        return ValorInforme::fecha(QDate(static_cast<int>(a->parteEntera()),
                                         static_cast<int>(m->parteEntera()),
                                         static_cast<int>(d->parteEntera())));
      }
      if (f == u"formato")
        return ValorInforme::texto(evaluar(n.hijos[0], c).formateado(evaluar(n.hijos[1], c).aTexto()));
      return {};
    }
    case Nodo::Operacion: {
      const QString& op = n.nombre;
      // The right side is not evaluated when the left one already decides; the same holds for
      // "or".
      if (op == u"and") return ValorInforme::logico(evaluar(n.hijos[0], c).aLogico() && evaluar(n.hijos[1], c).aLogico());
      if (op == u"or") return ValorInforme::logico(evaluar(n.hijos[0], c).aLogico() || evaluar(n.hijos[1], c).aLogico());
      if (op == u"not") return ValorInforme::logico(!evaluar(n.hijos[0], c).aLogico());
      if (op == u"neg") {
        const auto v = evaluar(n.hijos[0], c).aNumero();
        return v ? ValorInforme::numero(-*v) : ValorInforme();
      }
      const ValorInforme a = evaluar(n.hijos[0], c);
      // Handled before the right side is evaluated, because a Lista node has no value of its own.
      // An item that cannot be compared counts as different, and the search stops at the first
      // match.
      if (op == u"in") {
        for (const Nodo& h : n.hijos[1].hijos)
          if (a.comparar(evaluar(h, c)) == 0) return ValorInforme::logico(true);
        return ValorInforme::logico(false);
      }
      const ValorInforme b = evaluar(n.hijos[1], c);
      if (op == u"+" || op == u"-" || op == u"*" || op == u"/") return aritmetica(op, a, b);
      const auto r = a.comparar(b);
      // When the two values cannot be compared, every operator gives false, except "<>" when
      // exactly one side is null.
      if (!r) return ValorInforme::logico(op == u"<>" && a.esNulo() != b.esNulo());
      if (op == u"=") return ValorInforme::logico(*r == 0);
      if (op == u"<>") return ValorInforme::logico(*r != 0);
      if (op == u"<") return ValorInforme::logico(*r < 0);
      if (op == u">") return ValorInforme::logico(*r > 0);
      if (op == u"<=") return ValorInforme::logico(*r <= 0);
      if (op == u">=") return ValorInforme::logico(*r >= 0);
      return {};
    }
  }
  return {};
}

}  // namespace informes
