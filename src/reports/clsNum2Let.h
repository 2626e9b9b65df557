#pragma once
// Amount of money in Spanish words, for the "son pesos" line of printed
// receipts: set Numero and moneda, read ALetra.

#include "platform/Decimal.h"

#include <QString>

namespace informes {

class clsNum2Let {
 public:
  clsNum2Let() = default;

  // An amount that cannot be written (more than 15 integer digits) is
  // ignored like a non-numeric text: the previous amount stays.
  bool setNumero(const plataforma::Decimal& valor);
  // "." is the decimal separator; a text that is not a number is ignored.
  bool setNumero(const QString& texto);
  const plataforma::Decimal& Numero() const { return numero_; }

  void setMoneda(const QString& moneda) { moneda_ = moneda; }
  const QString& moneda() const { return moneda_; }

  // Also leaves Numero as its absolute value, as the receipts expect.
  QString ALetra();

 private:
  plataforma::Decimal numero_;
  QString moneda_;
};

}  // namespace informes
