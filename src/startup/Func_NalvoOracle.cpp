#include "startup/Func_NalvoOracle.h"

#include <algorithm>

namespace Func_NalvoOracle {

QString InvertirTexto(const QString& texto) {
  QString r = texto;
  std::reverse(r.begin(), r.end());
  return r;
}

QString ArmarClaveBase(const QString& clave) {
  return QString(QChar(kPrefijoClave)) + clave + InvertirTexto(clave);
}

}  // namespace Func_NalvoOracle
