#include "platform/Entorno.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

QString usuarioSistemaOperativo() {
  if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString nombreComputadora() { return QSysInfo::machineHostName(); }

long long idProceso() { return static_cast<long long>(getpid()); }

QString nombreAplicacion(const QString& programa) {
  // The pid must survive the server's 63-byte cut, so the host and user give way.
  return programa.left(12) + '|' + nombreComputadora().left(20) + '|' +
         usuarioSistemaOperativo().left(16) + '|' + QString::number(idProceso());
}

QString carpetaCacheLocal() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (base.isEmpty()) base = QDir::homePath() + "/.cache";
  return base + "/quimbalda";
}

QString carpetaPrivada() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QString ruta = runtime.isEmpty() ? carpetaCacheLocal() : runtime + QStringLiteral("/quimbalda");
  if (runtime.isEmpty()) QDir().mkpath(QFileInfo(ruta).path());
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

}  // namespace plataforma
