#pragma once
// The error and timing logs under "LogsFiles": slow statements, failed
// statements, report SQL and failed reports, one file per weekday of the
// server's date, started afresh by the first record of a later day. No
// secret reaches them: every statement passes through OcultarSecretos.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Func_NalvoLogs {

// A text ready for a log: passwords of roles and users, and the values
// written next to a password-like name, masked; `secretos` are the values
// masked, to be removed from anything else written with it.
struct TextoSeguro {
  QString texto;
  QStringList secretos;
  bool tieneSecretos() const { return !secretos.isEmpty(); }
};
TextoSeguro OcultarSecretos(const QString& texto);
QString QuitarSecretos(QString texto, const QStringList& secretos);

// Installation folder, "LogsFiles", the folder, then (with conDia) the
// weekday code of the server's date, the prefix, the name and ".log".
QString RutaArchivoLog(const QString& prefijo, const QString& carpeta, const QString& nombre, bool conDia);
// Deletes the file when it is left over from an earlier week: last
// written more than a day before the server's date (a day allows for the
// workstation's clock, which dates the file).
void DepurarArchivoLog(const QString& ruta);
// "59s", "1m", "1m1s", "60m".
QString FormatoDuracion(long long segundos);
// "Lu" for Monday ... "Do" for Sunday.
QString CodigoDiaSemana(const QDate& fecha);
// The server's date now, read outside the execution layer so that writing
// a log never times, traces or logs a statement of its own; the
// workstation's date when no connection can answer.
QDate FechaServidorActual();

// The writers return false when the record could not be written (missing
// folder, file refused); callers carry on regardless.
bool GrabarLogSQLLento(const QString& prefijo, const QString& sentencia, long long segundos);
bool GrabarLogErrorSQL(const QString& prefijo, const QString& sentencia, const QString& mensaje);

// What the report writers read of a report run.
struct DatosReporte {
  QString titulo;
  QString ruta;  // the template's file path
  QString sql;
};
// An error pending when a report failed.
struct ErrorReporte {
  long long numero = 0;
  QString fuente;
  QString descripcion;
};
bool GrabarLogSQLReporte(const QString& prefijo, const QString& form, const DatosReporte& reporte);
bool GrabarLogErrorReporte(const QString& prefijo, const QString& form, const DatosReporte& reporte,
                           const QString& textoError, const std::optional<ErrorReporte>& error = std::nullopt);

// Tells `observador` of every error record (failed statement, failed
// report) as it is made, whether or not its file can be written; an empty
// one stops telling. The benchmarks use it to refuse the figures of a run
// that went wrong.
void ObservarErrores(std::function<void(const QString& registro)> observador);

// Appends `lineas`, each ended by CR LF, to `ruta`; never creates folders.
bool AgregarAlArchivo(const QString& ruta, const QStringList& lineas);

}  // namespace Func_NalvoLogs
