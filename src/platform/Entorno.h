#pragma once
// Facts of the workstation: OS user, computer name, process, folders.

#include <QString>

namespace plataforma {

QString usuarioSistemaOperativo();
QString nombreComputadora();
long long idProceso();
// application_name of every connection: "Quimbalda|host|osuser|pid" cut to
// what PostgreSQL keeps (63 bytes); the view of connections parses it.
QString nombreAplicacion(const QString& programa = QStringLiteral("Quimbalda"));
// Per-user cache folder (the local copy of report templates and the like).
QString carpetaCacheLocal();

}  // namespace plataforma
