// The program's module as the start-up benchmark loads it: the program's
// own entry (src/app/Modulo.cpp), with the notice once the main window is
// painted with its menu, after which the run ends, and every error the
// program logs counted as an error of the run.

#include "ErroresPrograma.h"
#include "Medicion.h"
#include "PrimeraPintura.h"

#include <QCoreApplication>

namespace {

void avisarAlPintar() {
  auto* aviso = new medicion::PrimeraPintura([] {
    medicion::avisar("pintada");
    QCoreApplication::exit(0);
  });
  aviso->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(aviso);
}
Q_COREAPP_STARTUP_FUNCTION(avisarAlPintar)

}  // namespace
