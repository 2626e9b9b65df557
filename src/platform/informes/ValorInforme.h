#pragma once
// One value inside a report: a row field, a parameter, a literal or the
// result of an expression. Amounts stay exact decimals.

#include "platform/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

namespace informes {

class ValorInforme {
 public:
  enum Tipo { Nulo, Texto, Numero, Logico, Fecha, FechaHora, Binario };

  ValorInforme() = default;
  static ValorInforme texto(QString t) { return ValorInforme(std::move(t)); }
  static ValorInforme numero(plataforma::Decimal d) { return ValorInforme(d); }
  static ValorInforme logico(bool b) { return ValorInforme(b); }
  static ValorInforme fecha(QDate d) { return d.isValid() ? ValorInforme(d) : ValorInforme(); }
  static ValorInforme fechaHora(QDateTime d) { return d.isValid() ? ValorInforme(d) : ValorInforme(); }
  static ValorInforme binario(QByteArray b) { return ValorInforme(std::move(b)); }

  Tipo tipo() const { return static_cast<Tipo>(v_.index()); }
  bool esNulo() const { return tipo() == Nulo; }

  // Plain text: numbers with "." and no grouping, dates DD/MM/YYYY; empty for NULL.
  QString aTexto() const;
  // A number, or a text that reads as one; nullopt otherwise.
  std::optional<plataforma::Decimal> aNumero() const;
  bool aLogico() const;
  const QByteArray* bytes() const { return std::get_if<QByteArray>(&v_); }
  // The value as bound to an SQL parameter: numbers "1234.5", dates ISO.
  std::optional<QString> aParametroSQL() const;

  // Shown with a format: "importe" (#.##0,00), "entero" (#.##0), a pattern
  // such as "#.##0,000" or "0,00", "fecha", "fechahora", "hora", "texto";
  // empty for each type's usual form. An unknown format is left to the
  // template reader, which refuses it.
  QString formateado(const QString& formato = {}) const;
  static bool formatoValido(const QString& formato);

  // -1, 0, 1; nullopt when either side is NULL.
  std::optional<int> comparar(const ValorInforme& otro) const;

 private:
  explicit ValorInforme(QString t) : v_(std::move(t)) {}
  explicit ValorInforme(plataforma::Decimal d) : v_(d) {}
  explicit ValorInforme(bool b) : v_(b) {}
  explicit ValorInforme(QDate d) : v_(d) {}
  explicit ValorInforme(QDateTime d) : v_(d) {}
  explicit ValorInforme(QByteArray b) : v_(std::move(b)) {}

  std::variant<std::monostate, QString, plataforma::Decimal, bool, QDate, QDateTime, QByteArray> v_;
};

}  // namespace informes
