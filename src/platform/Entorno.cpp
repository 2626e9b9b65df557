#include "platform/Entorno.h"

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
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

}  // namespace plataforma
