#pragma once
// Facts of the workstation: OS user, computer name, process, folders.

#include <QString>

namespace plataforma {

QString usuarioSistemaOperativo();
QString nombreComputadora();
long long idProceso();
// The computer as the sessions publish it: its name when it fits the 25
// bytes kept for it; a longer name keeps its beginning and a digest of the
// whole, so that two computers whose names begin alike never pass for one.
QString terminalPublicada(const QString& computadora);
// application_name of every connection: "Quimbalda|host|osuser|pid" cut to
// what PostgreSQL keeps (63 bytes); the view of connections parses it.
QString nombreAplicacion(const QString& programa = QStringLiteral("Quimbalda"));
// Per-user cache folder (the local copy of report templates and the like).
QString carpetaCacheLocal();

}  // namespace plataforma
