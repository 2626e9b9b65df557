#include "reports/clsNum2Let.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace informes {

namespace {

using plataforma::Decimal;

// Indexed by digit value; by the digit's place in its group of three.
constexpr std::array<const char*, 10> kCentenas = {"", "Ciento", "Doscientos", "Trescientos",
    "Cuatrocientos", "Quinientos", "Seiscientos", "Setecientos", "Ochocientos", "Novecientos"};
constexpr std::array<const char*, 10> kUnidades = {"", "Un", "Dos", "Tres", "Cuatro", "Cinco",
    "Seis", "Siete", "Ocho", "Nueve"};
constexpr std::array<const char*, 10> kDecenas = {"", "Diez", "Veinte", "Treinta", "Cuarenta",
    "Cincuenta", "Sesenta", "Setenta", "Ochenta", "Noventa"};
constexpr std::array<const char*, 6> kOnceAQuince = {"", "Once ", "Doce ", "Trece ", "Catorce ",
    "Quince "};

const Decimal kLimite = Decimal(1'000'000'000'000'000LL);  // 15 integer digits

void reemplazarFinal(QString& w, int cuantos, const QString& por) {
  w.chop(std::min<qsizetype>(cuantos, w.size()));
  w += por;
}

// The integer part in words, capitalised and with the blank after its last word.
QString enteroEnPalabras(long long entero) {
  const QString digitos = QString::number(entero);
  const int largo = int(digitos.size());
  QString w;
  for (int i = 0; i < largo; ++i) {
    const int p = largo - i;
    const int d = digitos[i].digitValue();
    const int lugar = p % 3;
    bool agregarPalabra = true;
    if (lugar == 1 && p < largo) {
      const int anterior = digitos[i - 1].digitValue();
      const int par = anterior * 10 + d;
      if (par == 0) {
        if (w.right(7).toUpper() == QStringLiteral("CIENTO ")) reemplazarFinal(w, 7, "Cien ");
      } else if (par >= 11 && par <= 15) {
        reemplazarFinal(w, 5, kOnceAQuince[par - 10]);
        agregarPalabra = false;
      } else if (par >= 16 && par <= 19) {
        reemplazarFinal(w, 2, "ci");
      } else if (par >= 21 && par <= 29) {
        reemplazarFinal(w, 2, "i");
      } else if (anterior != 0 && d != 0) {
        w += "y ";
      }
    }
    if (agregarPalabra && d > 0) {
      w += lugar == 0 ? kCentenas[d] : lugar == 1 ? kUnidades[d] : kDecenas[d];
      w += ' ';
    }
    // A group of three that is exactly one million or one billion takes
    // the singular; every other scale word stays as receipts print it.
    const bool grupoEsUno = digitos.mid(std::max(0, i - 2), std::min(i, 2) + 1).toInt() == 1;
    auto terminaEn = [&w](std::initializer_list<const char*> finales) {
      return std::any_of(finales.begin(), finales.end(), [&w](const char* f) { return w.endsWith(QLatin1String(f)); });
    };
    if (p == 4 && !terminaEn({"millones ", "millon ", "millardos ", "billones ", "billon "}))
      w += "mil ";
    else if (p == 7 && !terminaEn({"millardos ", "billones ", "billon "}))
      w += grupoEsUno ? "millon " : "millones ";
    else if (p == 10 && !terminaEn({"billones ", "billon "}))
      w += "millardos ";
    else if (p == 13)
      w += grupoEsUno ? "billon " : "billones ";
  }
  if (w.size() > 1) w = w.left(1) + w.mid(1).toLower();
  return w;
}

// Hundredths of a non-negative amount, halves to the even hundredth.
long long centesimosRedondeados(const Decimal& monto) {
  const Decimal por100 = monto * Decimal(100);
  long long c = por100.parteEntera();
  const Decimal resto = por100 - Decimal(c);
  const auto medio = *Decimal::desdeTexto(QStringLiteral("0.5"));
  if (resto > medio || (resto == medio && c % 2 != 0)) ++c;
  return c;
}

}  // namespace

bool clsNum2Let::setNumero(const Decimal& valor) {
  // The limit applies to the amount as it will be written: 999999999999999.995
  // rounds up to sixteen digits.
  if (valor.absoluto() >= kLimite || centesimosRedondeados(valor.absoluto()) / 100 >= kLimite.parteEntera())
    return false;
  numero_ = valor;
  return true;
}

bool clsNum2Let::setNumero(const QString& texto) {
  const auto valor = Decimal::desdeTexto(texto.trimmed());
  return valor && setNumero(*valor);
}

QString clsNum2Let::ALetra() {
  numero_ = numero_.absoluto();
  // Words and cents come from the same rounded amount, so that 1999.999
  // reads as two thousand and never as 1999 with 100 cents.
  const long long centesimos = centesimosRedondeados(numero_);
  const long long entero = centesimos / 100;
  const long long centavos = centesimos % 100;
  QString texto = moneda_.toLower() + ' ' + enteroEnPalabras(entero);
  if (centavos != 0)
    texto += QStringLiteral(" con  %1/100 .-").arg(centavos);
  else
    texto += QStringLiteral(" .-");
  return texto;
}

}  // namespace informes
