#pragma once
// A benchmark that runs the program's own layers counts every error record
// the program writes (a failed statement, a failed report) as an error of
// the run, so that its figures are not printed (see Medicion.h).

#include "Medicion.h"
#include "startup/Func_NalvoLogs.h"

namespace medicion::detalle {

inline const bool kErroresDelPrograma = [] {
  Func_NalvoLogs::ObservarErrores(
      [](const QString& registro) { fallo("error registrado por el programa:\n%s\n", qPrintable(registro)); });
  return true;
}();

}  // namespace medicion::detalle
