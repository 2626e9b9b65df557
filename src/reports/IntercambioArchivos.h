#pragma once
// Exchange files through layouts (DOV_IMPEXP_CAB and its items): one layout
// run by the database server's exchange package, a workstation file loaded
// on the server into a layout's table, the export cycle that runs a file's
// layouts and brings the file to the user's folder, and the pick list of
// layout codes. The program never formats or parses these files itself;
// the package does, on lines the program carries through its connection.

#include <QString>
#include <QStringList>
#include <functional>

namespace IntercambioArchivos {

// Runs one layout for the logged-in user. `condicion` and `archivo`, when
// not empty, are this run's filter and server file name (the layout's own
// otherwise), passed to the package, never written into the shared layout
// row; `agregar` adds to the file an earlier layout of the same export
// wrote, and `pendiente` says more layouts of the file follow: the server
// keeps the lines and writes the whole file once, at its last layout.
// True when the call ran; an answer other than the marker is shown under
// "Error" and clears exportacionOk.
bool EjecutarImportarExportar(const QString& codigo, bool& exportacionOk, const QString& condicion = {},
                              const QString& archivo = {}, bool agregar = false, bool pendiente = false);

// Takes rutaOrigen + nombreArchivo through the connection and loads
// it with the layout `codigo` into the layout's table, its rows stamped
// with the user by the load itself. Each failure is shown; nothing commits.
bool ImportarArchivoEnServidor(const QString& rutaOrigen, const QString& nombreArchivo, const QString& codigo);

// One export: the layouts of one file in file order (header, details,
// trailer), the run's filter, the server file name (empty: the first
// layout's) and where the user wants the file.
struct PedidoExportacion {
  QStringList formatos;
  QString condicion;
  QString archivoServidor;
  QString carpetaDestino;
  QString nombreDestino;
};
// Runs the layouts one after another, stopping at the first that fails, and
// brings the file when all ran. `progreso` hears (done, total) after each
// step (the fetch is the last); true when the file reached its destination.
bool Exportar(const PedidoExportacion& pedido, const std::function<void(int, int)>& progreso = {});

// The pick list of the layouts of `sistema` (plus `condicion`, SQL text of
// the callers, when not empty): the chosen code, with its description in
// `descripcion`; empty, and `descripcion` untouched, when cancelled.
QString SeleccionarCodigoImpExp(const QString& sistema, QString& descripcion, const QString& condicion);

// The key of a file the user uploads: his code and the file's name with
// every character outside letters, digits, "_", "." and "-" replaced, a
// name the package takes. Messages still name the file as he chose it.
QString NombreEnServidor(const QString& nombreArchivo);

}  // namespace IntercambioArchivos
