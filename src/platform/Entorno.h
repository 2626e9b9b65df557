#pragma once
// Facts of the workstation: OS user, computer name, process, folders.

#include "platform/SesionLibpq.h"

#include <QFile>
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
QString nombreAplicacion(const QString& programa = QString::fromLatin1(sesion::kPrograma));
// Per-user cache folder (the local copy of report templates and the like).
QString carpetaCacheLocal();
// The user's own folder for what no other account may touch (the
// single-copy lock): $XDG_RUNTIME_DIR/quimbalda, else the cache folder;
// made 0700 when missing. Empty when it is a symbolic link, another
// account's, or cannot be closed to others.
QString carpetaPrivada();
// Opens `ruta` for writing (Append or Truncate in `modo`), creating it with
// permissions 0600 and never through a symbolic link.
bool abrirArchivoPrivado(QFile& archivo, const QString& ruta, QIODevice::OpenMode modo);
// The process keeps the memory a closed window or report gave back (up to a
// quarter of a gigabyte) for the next one, instead of returning it to the
// system and taking it back page by page: a large result is read into
// memory already mapped. Called once at start, before any result is read.
void conservarMemoriaLiberada();

}  // namespace plataforma
