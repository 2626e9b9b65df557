#pragma once
// Exact decimal for money and quantities. Read from and written as the
// database's numeric text; never passes through binary floating point.

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace plataforma {

class Decimal {
 public:
  static constexpr int kEscalaMaxima = 18;

  Decimal() = default;
  Decimal(long long entero) : mantisa_(entero), escala_(0) {}  // NOLINT: implicit on purpose

  // Parses "-1234.56", "1234", ".5" ("." as the only separator, no grouping).
  static std::optional<Decimal> desdeTexto(const QString& texto);
  // As desdeTexto, but an empty or invalid text gives zero.
  static Decimal desdeTextoOCero(const QString& texto);

  // "1234.56": the database's numeric text ("." and no grouping).
  QString aTexto() const;
  // The same with exactly `decimales` digits after the point (rounded half away from zero).
  QString aTexto(int decimales) const;
  // Screen form: grouping "." and decimal "," when `local` is true (Spanish), else C.
  QString aTextoPantalla(int decimales, bool gruposYComa = true) const;

  Decimal redondeado(int decimales) const;
  int escala() const { return escala_; }
  bool esCero() const { return mantisa_ == 0; }
  bool esNegativo() const { return mantisa_ < 0; }
  Decimal absoluto() const;
  long long parteEntera() const;

  Decimal operator+(const Decimal& o) const;
  Decimal operator-(const Decimal& o) const;
  Decimal operator*(const Decimal& o) const;
  Decimal operator-() const;
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  // Division rounded to `decimales` places; nullopt on division by zero.
  std::optional<Decimal> dividido(const Decimal& divisor, int decimales) const;

  std::strong_ordering operator<=>(const Decimal& o) const;
  bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

 private:
  using Mantisa = __int128;
  Decimal(Mantisa m, int e) : mantisa_(m), escala_(e) {}
  static Mantisa potencia10(int n);
  Decimal conEscala(int e) const;  // e >= escala_
  void normalizar();

  Mantisa mantisa_ = 0;
  int escala_ = 0;
};

}  // namespace plataforma
