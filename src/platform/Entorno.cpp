#include "platform/Entorno.h"

#include "platform/SesionLibpq.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

// The rules live in SesionLibpq, free of Qt: the launcher names its
// connections with them before this library is loaded.
QString usuarioSistemaOperativo() { return QString::fromLocal8Bit(sesion::usuarioSistemaOperativo()); }

QString nombreComputadora() { return QString::fromLocal8Bit(sesion::nombreComputadora()); }

long long idProceso() { return static_cast<long long>(getpid()); }

QString terminalPublicada(const QString& computadora) {
  return QString::fromStdString(sesion::terminalPublicada(computadora.toStdString()));
}

QString nombreAplicacion(const QString& programa) {
  return QString::fromStdString(sesion::nombreAplicacion(programa.toStdString()));
}

QString carpetaCacheLocal() { return QFile::decodeName(sesion::rutaCarpetaCache().c_str()); }

QString carpetaPrivada() {
  const QString ruta = QFile::decodeName(sesion::rutaCarpetaPrivada().c_str());
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) QDir().mkpath(QFileInfo(ruta).path());
  const QByteArray nativa = QFile::encodeName(ruta);
  ::mkdir(nativa.constData(), 0700);  // already there is fine: it is checked below
  struct stat st;
  if (::lstat(nativa.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
  if ((st.st_mode & 077) != 0 && ::chmod(nativa.constData(), 0700) != 0) return {};
  return ruta;
}

bool abrirArchivoPrivado(QFile& archivo, const QString& ruta, QIODevice::OpenMode modo) {
  int banderas = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  banderas |= (modo & QIODevice::Append) ? O_APPEND : O_TRUNC;
  const int fd = ::open(QFile::encodeName(ruta).constData(), banderas, 0600);
  if (fd < 0) return false;
  if (!archivo.open(fd, QIODevice::WriteOnly | (modo & QIODevice::Append), QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

void conservarMemoriaLiberada() {
  // Fixed thresholds: glibc's moving ones give a freed large result back to
  // the system and fault it in again on the next read.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 64 << 20);
  // One arena for every thread: a result read on another thread (a window's
  // rows read while it lays itself out) lands in the memory kept here, not
  // in a new arena faulted in page by page.
  mallopt(M_ARENA_MAX, 1);
}

}  // namespace plataforma
