#include "platform/Entorno.h"

#include "platform/SesionLibpq.h"

#include <QFile>

#include <fcntl.h>
#include <malloc.h>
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

QString carpetaPrivada() { return QFile::decodeName(sesion::carpetaPrivada().c_str()); }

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
}

}  // namespace plataforma
