/*
 * Opens a file, folder, URL or program and turns a failure into a message box. EjecutarArchivo
 * first looks for a window to raise, when asked to, and otherwise calls the opener set by
 * FijarAbridor or, with none set, AbrirConElEscritorio. Either one answers with a number, and
 * TextoResultado decides from that number alone whether the user is told anything. The opener is
 * state shared by the whole program and stays until it is replaced.
 */
#include "access/AperturaArchivos.h"

#include "platform/Interaccion.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

namespace AperturaArchivos {

namespace {

constexpr int kArchivoNoEncontrado = 2;
constexpr int kPathNoEncontrado = 3;
constexpr int kAccesoDenegado = 5;
constexpr int kAsociacionIncompleta = 31;

Abridor& abridor() {
  static Abridor a;
  return a;
}

// "https://...", "mailto:..."; a one-letter scheme would be a drive, which
// has no meaning here, so it is taken as a path.
bool esUrl(const QString& texto) {
  // The + asks for at least two characters before the colon, so "C:/datos" is a path and
  // "mailto:x" a URL.
  static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return esquema.match(texto).hasMatch();
}

QWidget* ventanaTitulada(const QString& titulo) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == titulo) return w;
  return nullptr;
}

}  // namespace

int AbrirConElEscritorio(const QString& archivo, const QString& parametros, const QString& carpeta) {
  if (archivo.isEmpty()) return kArchivoNoEncontrado;
  if (esUrl(archivo)) {
    const QUrl url(archivo);
    if (!url.isValid()) return kArchivoNoEncontrado;
    if (url.isLocalFile()) return AbrirConElEscritorio(url.toLocalFile(), parametros, carpeta);
    return QDesktopServices::openUrl(url) ? kAbierto : kAsociacionIncompleta;
  }
  // QFileInfo ignores the folder when `archivo` is already absolute.
  const QFileInfo info(carpeta.isEmpty() ? QDir::current() : QDir(carpeta), archivo);
  // If /tmp exists but /tmp/a.txt does not, the result is 2; for /tmp/x/a.txt with no /tmp/x it is
  // 3.
  if (!info.exists()) return info.absoluteDir().exists() ? kArchivoNoEncontrado : kPathNoEncontrado;
  if (!info.isReadable()) return kAccesoDenegado;
  // Folders usually carry the execute permission too; isFile keeps them out of this branch and
  // sends them to the desktop.
  if (info.isFile() && info.isExecutable()) {
    const QString dondeCorre = carpeta.isEmpty() ? info.absolutePath() : carpeta;
    return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parametros), dondeCorre)
               ? kAbierto
               : kAccesoDenegado;
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? kAbierto : kAsociacionIncompleta;
}

void FijarAbridor(Abridor a) { abridor() = std::move(a); }

QString TextoResultado(int resultado) {
  switch (resultado) {
    case 2: return QStringLiteral("Archivo no Encontrado");
    case 3: return QStringLiteral("Path no Encontrado");
    case 5: return QStringLiteral("Acceso Denegado");
    case 8: return QStringLiteral("Memoria Insuficiente");
    case 11: return QStringLiteral("Archivo con Formato Inválido");
    case 26: return QStringLiteral("Violación de Compartición");
    case 27:
    case 31: return QStringLiteral("Asociación Incompleta");
    case 28: return QStringLiteral("DDE Timeout");
    case 29: return QStringLiteral("DDE Falla");
    case 30: return QStringLiteral("DDE Ocupada");
    case 32: return QStringLiteral("DLL no Encontrado");
    // kAbierto (33) ends here, and so does a number without a text: both stay silent.
    default: return {};
  }
}

void EjecutarArchivo(const QString& archivo, const QString& parametros, const QString& carpeta, int /*modo*/,
                     int /*reservado*/, bool buscarVentana, QString& tituloVentana) {
  plataforma::CursorEspera cursor;
  if (buscarVentana) {
    if (tituloVentana.isEmpty()) tituloVentana = archivo;
    if (QWidget* w = ventanaTitulada(tituloVentana)) {
      // Raising and activating do not restore a minimized window, so it is restored first.
      if (w->isMinimized()) w->showNormal();
      w->raise();
      w->activateWindow();
      return;
    }
  }
  // Calling an empty std::function would throw, hence the test before the call.
  const int resultado =
      abridor() ? abridor()(archivo, parametros, carpeta) : AbrirConElEscritorio(archivo, parametros, carpeta);
  const QString texto = TextoResultado(resultado);
  if (texto.isEmpty()) return;
  plataforma::PedidoMensaje p;
  p.texto = texto + QStringLiteral("\nEn ") + archivo;
  p.titulo = QStringLiteral("Error");
  p.icono = plataforma::IconoCritico;
  plataforma::interaccion().mostrarMensaje(p);
}

}  // namespace AperturaArchivos
