#pragma once
// Runs of blank, pre-numbered receipts of documentation and values. The
// numbers come from the yearly domain "RECIBODOYVAL\<year>": the window
// holds the domain's row from its opening, a run takes its numbers and is
// committed before it is printed, and a spoilt run gives its numbers back
// only while nobody has taken the following ones.

#include <QString>
#include <optional>

namespace RecibosDocuYVal {

// The longest run: the first number and 200 more.
inline constexpr long long kMaximoDiferencia = 200;
// Above this many more numbers the clerk is asked first (message 372).
inline constexpr long long kDiferenciaSinPregunta = 100;

QString Dominio(int ejercicio);

// Locks the domain's row without waiting and reads the next number (a
// missing domain is created with 1). Nullopt when the row is busy or
// cannot be locked for any other reason (message 59 has been shown), or
// when it could not be read (its error has been shown).
std::optional<long long> Abrir(int ejercicio);

// What the typed last number means for a run that starts at `desde`.
struct Control {
  enum Resultado { Imprimir, Preguntar, Rechazar } resultado = Rechazar;
  long long diferencia = 0;
  QString parametro;  // of message 169 when refused
};
Control ControlarRango(long long desde, const QString& hasta);

// Writes the user's rows desde..desde+diferencia (the earlier ones go),
// advances the domain past the last number and commits. Any failed step
// rolls the whole run back: no number is used and no row is left.
bool Llenar(int ejercicio, long long desde, long long diferencia);

// Sets the domain back to `desde` after a spoilt run of desde..desde+diferencia
// and commits; false, with nothing changed, when the domain no longer holds
// the value the run left (another clerk took the following numbers).
bool Devolver(int ejercicio, long long desde, long long diferencia);

}  // namespace RecibosDocuYVal
