// The program's entry: the family's launcher passes four words (user,
// password, installation folder, version).

#include "app/Programa.h"
#include "platform/Conexion.h"
#include "platform/Entorno.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "startup/NalvoMain.h"

#include <QApplication>
#include <QTimer>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  // The launcher's command line, read before anything else; then the
  // password word is wiped from the process arguments so no process
  // listing shows it.
  QStringList palabras;
  for (int i = 1; i < argc; ++i) palabras << QString::fromLocal8Bit(argv[i]);
  Func_NalvoGeneral::FijarLineaDeComandos(palabras.join(' '));
  if (argc > 2) std::memset(argv[2], 0, std::strlen(argv[2]));
  plataforma::conservarMemoriaLiberada();

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quimbalda"));
  Programa::Preparar();

  // A lost connection ends the program once its message is shown.
  Func_NalvoErrores::FijarFinPorConexionPerdida([] { QCoreApplication::exit(1); });
  // What an idle program's transactions took only to read is given back
  // every second, so no schema change (and no login behind it) waits for it.
  QTimer ocio;
  QObject::connect(&ocio, &QTimer::timeout, [] { plataforma::Conexion::liberarOciosas(); });
  ocio.start(1000);

  // A start that ends before the main window is a failed start, and so is
  // a run that lost its connection.
  const bool ventana = NalvoMain::Main() == NalvoMain::Arranque::VentanaPrincipal;
  int resultado = ventana && !Func_NalvoErrores::ConexionPerdida() ? QApplication::exec() : 1;
  if (Func_NalvoErrores::ConexionPerdida()) resultado = 1;
  ocio.stop();
  // The connections end here, before the application: the server rolls back
  // whatever they had begun and not committed.
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return resultado;
}
