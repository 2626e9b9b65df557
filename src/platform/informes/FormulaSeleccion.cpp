/*
 * Turns a parsed selection formula into an SQL condition by walking its tree from the root. Nodes
 * that are conditions go through one recursive method and the operands of comparisons through
 * another, which emits a column name or a numbered placeholder. Both append to the value list of
 * the caller's statement, so the text and that list must stay in step. The first refusal ends the
 * walk, and the entry point then drops the values added so far.
 */
#include "platform/informes/FormulaSeleccion.h"

#include "platform/informes/Expresion.h"

namespace informes {

namespace {

// Holds references to the caller's lookup function and statement, so it must not outlive the call
// that creates it.
class Traductor {
 public:
  Traductor(const QString& alias,
            const std::function<std::optional<ValorInforme>(const QString&)>& parametro,
            ConsultaPreparada& consulta)
      : alias_(alias), parametro_(parametro), consulta_(consulta) {}

  const QString& error() const { return error_; }

  std::optional<QString> condicion(const Nodo& n) {
    if (n.tipo == Nodo::Operacion) {
      const QString& op = n.nombre;
      if (op == u"and" || op == u"or") {
        auto a = condicion(n.hijos[0]);
        // The right side is translated only after the left one succeeds, which keeps placeholders
        // numbered in reading order and the first error the one reported.
        auto b = a ? condicion(n.hijos[1]) : std::nullopt;
        if (!b) return std::nullopt;
        // The parentheses keep the grouping of the tree whatever SQL's own precedence: an "or"
        // below an "and" stays together.
        return QLatin1Char('(') + *a + (op == u"and" ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + *b +
               QLatin1Char(')');
      }
      if (op == u"not") {
        auto a = condicion(n.hijos[0]);
        if (!a) return std::nullopt;
        return QStringLiteral("NOT (") + *a + QLatin1Char(')');
      }
      if (op == u"in") {
        if (n.hijos[0].tipo != Nodo::Campo) return rechazar(n.hijos[0], QStringLiteral("antes de \"in\" va un campo"));
        QStringList valores;
        for (const Nodo& h : n.hijos[1].hijos) {
          auto v = valor(h);
          if (!v) return std::nullopt;
          valores << *v;
        }
        return columna(n.hijos[0]) + QStringLiteral(" IN (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
      }
      static const char* const comparaciones[] = {"=", "<>", "<", ">", "<=", ">="};
      for (const char* c : comparaciones) {
        if (op != QLatin1String(c)) continue;
        const Nodo& a = n.hijos[0];
        const Nodo& b = n.hijos[1];
        // Two fields may be compared with each other, but two values may not: 1 = 1 is refused.
        if (a.tipo != Nodo::Campo && b.tipo != Nodo::Campo)
          return rechazar(n, QStringLiteral("cada comparación debe nombrar un campo"));
        auto x = operando(a);
        auto y = x ? operando(b) : std::nullopt;
        if (!y) return std::nullopt;
        return *x + QLatin1Char(' ') + op + QLatin1Char(' ') + *y;
      }
      return rechazar(n, QStringLiteral("no admite la operación \"%1\"").arg(op == u"neg" ? QStringLiteral("-") : op));
    }
    if (n.tipo == Nodo::Funcion && n.nombre == u"isnull") {
      if (n.hijos[0].tipo != Nodo::Campo) return rechazar(n, QStringLiteral("isnull() lleva un campo"));
      return columna(n.hijos[0]) + QStringLiteral(" IS NULL");
    }
    return rechazar(n, QStringLiteral("se esperaba una comparación"));
  }

 private:
  std::optional<QString> rechazar(const Nodo& n, const QString& motivo) {
    // The first reason is kept. Node positions count from 0 and the message counts from 1.
    if (error_.isEmpty()) error_ = motivo + QStringLiteral(" (posición %1)").arg(n.posicion + 1);
    return std::nullopt;
  }
  QString columna(const Nodo& campo) const {
    // Once a statement is wrapped, its inner aliases cannot be seen from outside, so the wrapper's
    // alias replaces the one written in the formula.
    return TextoSQL::columnaSQL(alias_.isEmpty() ? campo.alias : alias_, campo.nombre);
  }
  std::optional<QString> operando(const Nodo& n) {
    if (n.tipo == Nodo::Campo) return columna(n);
    return valor(n);
  }
  std::optional<QString> enlazar(const ValorInforme& v) {
    consulta_.valores.push_back(v.aParametroSQL());
    // The placeholder number is the list size after the push. With two values already bound, the
    // next one becomes $3.
    return QLatin1Char('$') + QString::number(consulta_.valores.size());
  }
  std::optional<QString> valor(const Nodo& n) {
    if (n.tipo == Nodo::Literal) return enlazar(n.valor);
    if (n.tipo == Nodo::Parametro) {
      const auto v = parametro_(n.nombre);
      if (!v) return rechazar(n, QStringLiteral("el parámetro {@%1} no existe").arg(n.texto));
      return enlazar(*v);
    }
    if (n.tipo == Nodo::Funcion && (n.nombre == u"date" || n.nombre == u"fecha")) {
      // A date is computed here, without any context, only when all its arguments are literals;
      // with a field or parameter inside it falls through to the refusal below.
      const bool literales = std::all_of(n.hijos.begin(), n.hijos.end(),
                                         [](const Nodo& h) { return h.tipo == Nodo::Literal; });
      if (literales) {
        const ValorInforme f = evaluar(n, ContextoVacio());
        if (f.esNulo()) return rechazar(n, QStringLiteral("la fecha no existe"));
        return enlazar(f);
      }
    }
    return rechazar(n, QStringLiteral("solo se comparan campos con valores escritos (números, 'textos', date(a,m,d))"));
  }

  QString alias_;
  const std::function<std::optional<ValorInforme>(const QString&)>& parametro_;
  ConsultaPreparada& consulta_;
  QString error_;
};

}  // namespace

std::optional<QString> traducirFormulaSeleccion(
    const QString& formula, const QString& aliasEnvoltura,
    const std::function<std::optional<ValorInforme>(const QString& nombre)>& parametro,
    ConsultaPreparada& consulta, QString* error) {
  QString motivo;
  const auto expresion = Expresion::analizar(formula, &motivo);
  if (!expresion) {
    if (error) *error = motivo;
    return std::nullopt;
  }
  // The list may already hold values bound by the statement itself, so a refusal cuts it back to
  // this size and not to empty.
  const size_t valoresAntes = consulta.valores.size();
  Traductor t(aliasEnvoltura, parametro, consulta);
  auto condicion = t.condicion(expresion->raiz());
  if (!condicion) {
    consulta.valores.resize(valoresAntes);
    if (error) *error = t.error();
  }
  return condicion;
}

}  // namespace informes
