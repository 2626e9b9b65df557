#pragma once
// Files between the installation's server side and the workstation: the
// local copy of report templates kept in step with the installation's, and
// the fetch of files the database server writes (by copy where its output
// folder is a shared path, by FTP otherwise).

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

// Brings `archivo`, written by the database server, to carpetaLocal +
// nombreLocal. carpetaServidor defaults to CONFIG's NALVO_HOME followed by
// PATH_TMP_TXT; carpetaFtp is the file's folder on the FTP server. Each
// failure is shown to the user; true when the file arrived.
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

}  // namespace ArchivosServidor
