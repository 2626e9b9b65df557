#pragma once
// Files between the installation's server side and the workstation: the
// local copy of report templates kept in step with the installation's, the
// exchange files of the layouts (carried by the database connection into
// and out of the user's own rows), and the fetch of other files an
// installation leaves on its servers (by copy where the folder is a shared
// path, by FTP otherwise).

#include <QString>
#include <optional>

namespace ArchivosServidor {

// The path a report should open: the local copy, refreshed first when its
// time or length differs from the server copy's, or the server path when no
// usable local copy is left. A local copy is replaced only by a complete
// copy of the server file; file errors are absorbed.
QString CopiarArchivoLocal(const QString& origen, const QString& destino);

// The path to open for the template at `relativa` under the installation
// folder (system folder, "Reportes/Formato85/", name): the local copy under
// the workstation's cache folder when that copy's folder exists and the
// program is not in development mode, else the installation's.
QString RutaPlantilla(const QString& relativa);
// Where the local copy of that template lies, or the empty text when no
// local copy is used (its folder missing, or development mode).
QString CopiaLocalPlantilla(const QString& relativa);

// A plain file name: not empty, not "." nor "..", no folder separator
// ("/" or "\\") nor line break. Every name a copy puts in a folder (on the
// server or the workstation) is one, so it lands in that folder.
bool EsNombreSimple(const QString& archivo);

// Brings `archivo`, written by the database server, to carpetaLocal +
// nombreLocal (a plain name, else refused). carpetaServidor defaults to
// CONFIG's NALVO_HOME followed by PATH_TMP_TXT; carpetaFtp is the file's
// folder on the FTP server. Each failure is shown to the user; true when
// the file arrived.
bool TraerArchivoServidor(const QString& archivo, const QString& carpetaLocal, const QString& nombreLocal,
                          const std::optional<QString>& carpetaServidor = std::nullopt,
                          const QString& carpetaFtp = {});

// Takes the workstation file carpetaOrigen + archivo to the database
// server as nombreDestino: by copy into carpetaDestino (default: CONFIG's
// NALVO_HOME followed by PATH_TMP_TXT) when both servers run the same
// system, else by FTP into carpetaRemota (empty: the FTP account's folder).
// The copy arrives whole and readable by the database server. Each failure
// is shown to the user; true when the file arrived.
bool LlevarArchivoServidor(const QString& carpetaOrigen, const QString& archivo, const QString& nombreDestino,
                           const std::optional<QString>& carpetaDestino = std::nullopt,
                           const QString& carpetaRemota = {});

// An exchange file the user imports: the workstation file carpetaOrigen +
// archivo goes, line by line, into his own transit rows under the key
// `nombre` (a plain name; an earlier upload of that key is replaced), where
// the exchange package reads it, every byte as it is in the file. Nothing is
// committed. A file that cannot arrive whole (a NUL byte, fewer lines kept
// than read) leaves no line. Each failure is shown naming the workstation
// file; true when every line arrived.
bool LlevarArchivoIntercambio(const QString& carpetaOrigen, const QString& archivo, const QString& nombre);
// An exchange file the package exported as `nombre` reaches carpetaLocal +
// nombreLocal byte for byte, whole or not at all; the transit row is then
// removed; a nombreLocal that is no plain name is refused. Each failure is
// shown; true when the file arrived.
bool TraerArchivoIntercambio(const QString& nombre, const QString& carpetaLocal, const QString& nombreLocal);
// Removes the user's transit rows of an upload (after the package read it).
void DescartarArchivoIntercambio(const QString& nombre);

}  // namespace ArchivosServidor
