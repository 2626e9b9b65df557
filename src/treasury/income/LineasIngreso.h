#pragma once
// What the resource-line and clearing-line dialogs of the income documents
// share and what can be decided without a screen: the amount rules of a
// clearing line, the 7-character code of a budget resource, the next line
// numbers, and the call back to the window that opened a dialog.

#include "platform/Decimal.h"

#include <QString>
#include <optional>

class QObject;

namespace LineasIngreso {

// A budget resource's 7-character code from its four parts: tipo, concepto
// and subconcepto of one character get a leading zero, other lengths are
// taken as they are.
QString CodigoRecurso(const QString& tipo, const QString& clase, const QString& concepto,
                      const QString& subconcepto);

// The amount rule of a clearing line beyond "not zero": in the codes "PAT",
// "LEC" and "BOC" an amount with cents is refused unless the configuration
// allows cents for deposits in that code. The parameter of message 169 when
// refused; nothing when the amount may be saved.
std::optional<QString> ImporteClearingRechazado(const QString& clearing, const plataforma::Decimal& importe,
                                                bool centavosPatacones, bool centavosLecop, bool centavosBocanoba);
// The same with the treasury parameters read at start.
std::optional<QString> ImporteClearingRechazado(const QString& clearing, const plataforma::Decimal& importe);

// The next resource line number of a document of `tabla` (owner-qualified):
// one more than the highest, 1 for the first.
long long ProximoNroOrdenRecurso(const QString& tabla, int ejercicio, const QString& docuTipo, long long docuNro);
// The next clearing line number of a document within one clearing code.
long long ProximoNroOrdenClearing(const QString& tabla, int ejercicio, const QString& docuNroIng,
                                  const QString& clearing);

// The window that opened a line dialog shows its document again, without a
// message when it is missing: its LevantaMaestroLocal, reached by name
// (declared Q_INVOKABLE with the year, the document type and number, and
// the two flags). False when the window has no such member.
bool LevantarMaestro(QObject* maestro, int ejercicio, const QString& docuTipo, long long docuNro);

}  // namespace LineasIngreso
