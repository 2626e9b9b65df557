#include "startup/NalvoMain.h"

#include "platform/Entorno.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

namespace NalvoMain {

namespace {

// Shown through the plain box: titles and icon as the start-up uses them.
void avisoCritico(const QString& texto, const QString& titulo) {
  plataforma::PedidoMensaje p;
  p.texto = texto;
  p.titulo = titulo;
  p.icono = plataforma::IconoCritico;
  plataforma::interaccion().mostrarMensaje(p);
}

bool esCopiaUnica() {
  static std::unique_ptr<QLockFile> candado;
  static QString ruta;
  if (candado && candado->isLocked() && ruta == RutaCandado()) return true;
  ruta = RutaCandado();
  candado = std::make_unique<QLockFile>(ruta);
  candado->setStaleLockTime(0);  // a crashed copy's lock is taken over by its pid check
  return candado->tryLock(0);
}

QString nombreEjecutable() {
  const QString ruta = QCoreApplication::applicationFilePath();
  return ruta.isEmpty() ? QStringLiteral("quimbalda") : QFileInfo(ruta).completeBaseName();
}

}  // namespace

QString RutaCandado() {
  QString v = qEnvironmentVariable("QB_CANDADO");
  if (!v.isEmpty()) return v;
  QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (base.isEmpty()) base = QDir::tempPath();
  return base + QStringLiteral("/quimbalda-") + plataforma::usuarioSistemaOperativo() + QStringLiteral(".lock");
}

QString ObtenerUsuarioWindows() { return plataforma::usuarioSistemaOperativo(); }

Arranque Main() {
  ModoDesarrollo = true;
  if (!esCopiaUnica()) {
    plataforma::PedidoMensaje p;
    p.texto = QStringLiteral("La aplicación está activa");
    p.titulo = QStringLiteral("Aviso");
    p.icono = plataforma::IconoCritico;
    plataforma::interaccion().mostrarMensaje(p);
    return Arranque::Terminar;
  }
  plataforma::CursorEspera cursor;
  MinutosTimerABM = 1;
  const QStringList palabras = Func_NalvoGeneral::ObtenerArgumentos(10);
  Func_NalvoGeneral::ObtenerNombrePC();

  if (palabras.size() < 5 || (UsuarioWindows = ObtenerUsuarioWindows()).isEmpty()) {
    avisoCritico(QStringLiteral("Los argumentos de ") + nombreEjecutable() +
                     QStringLiteral(" son incorrectos\rContactarse con el Administrador del Sistema"),
                 QStringLiteral("ERROR"));
    return Arranque::Terminar;
  }
  const QString usuario = palabras[1].toUpper();
  const QString clave = palabras[2];
  RutaInstalacion = palabras[3];
  VersionSistema = palabras[4];

  if (!Func_NalvoGeneral::ConectarBase(ConexionPrincipal, usuario, clave) ||
      !Func_NalvoGeneral::ConectarBase(ConexionAuditoria, usuario, clave) ||
      !Func_NalvoGeneral::ConectarBase(ConexionAuxiliar, usuario, clave)) {
    avisoCritico(QStringLiteral("No se puede realizar la conexión con el usuario: ") + usuario +
                     QStringLiteral("\rContactarse con el Administrador del Sistema"),
                 QStringLiteral("ERROR"));
    return Arranque::Terminar;
  }
  // The login checks and the main window follow the connections; until they
  // are in place the start-up ends here, with nothing committed.
  return Arranque::Terminar;
}

}  // namespace NalvoMain
