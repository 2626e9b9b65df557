#pragma once
// The password rule, free of Qt, for the launcher (src/app) as well as the
// program (Func_NalvoOracle::ArmarClaveBase).

#include <string>

namespace Func_NalvoOracle {

// The one-character prefix of every database password; the family's tools
// that set passwords use the same rule.
inline constexpr char kPrefijoClave = '#';

// The password the database knows for a typed one: prefix, the text, the
// text reversed. Character by character for plain ASCII only: the program
// reverses other text by its characters (ArmarClaveBase).
inline std::string ClaveBaseAscii(const std::string& clave) {
  return kPrefijoClave + clave + std::string(clave.rbegin(), clave.rend());
}

}  // namespace Func_NalvoOracle
