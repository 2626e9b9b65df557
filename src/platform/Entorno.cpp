#include "platform/Entorno.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <fcntl.h>
#include <malloc.h>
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

namespace {

// The longest beginning of `texto` whose UTF-8 form takes at most `bytes`.
QString cortarBytes(const QString& texto, int bytes) {
  QString r = texto.left(bytes);
  while (r.toUtf8().size() > bytes) r.chop(1);
  return r;
}

constexpr int kBytesComputadora = 25;

}  // namespace

QString terminalPublicada(const QString& computadora) {
  if (computadora.toUtf8().size() <= kBytesComputadora) return computadora;
  const QByteArray resumen = QCryptographicHash::hash(computadora.toUtf8(), QCryptographicHash::Sha256).toHex();
  return cortarBytes(computadora, 12) + '#' + QString::fromLatin1(resumen.left(12));
}

QString nombreAplicacion(const QString& programa) {
  // The pid must survive the server's 63-byte cut: 12 + 25 + 16 bytes, the
  // pid (at most 7 digits) and three separators.
  return cortarBytes(programa, 12) + '|' + terminalPublicada(nombreComputadora()) + '|' +
         cortarBytes(usuarioSistemaOperativo(), 16) + '|' + QString::number(idProceso());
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
