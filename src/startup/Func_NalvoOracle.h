#pragma once
// Password transformation and row locks.

#include <QString>

namespace Func_NalvoOracle {

// The one-character prefix of every database password; the family's tools
// that set passwords use the same rule.
inline constexpr char kPrefijoClave = '#';

// The password the database knows for a typed one: prefix, the text, the text reversed.
QString ArmarClaveBase(const QString& clave);
QString InvertirTexto(const QString& texto);

}  // namespace Func_NalvoOracle
