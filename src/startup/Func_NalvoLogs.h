#pragma once
// The SQL trace and the error and timing logs under "LogsFiles". Every
// writer swallows its own failures: a log never changes a caller's result.

#include <QString>

namespace Func_NalvoLogs {

void GrabarLogErrorSQL(const QString& prefijo, const QString& sql, const QString& mensaje);
void GrabarLogSQLLento(const QString& prefijo, const QString& sql, long long segundos);
void GrabarSeguimiento(const QString& prefijo, const QString& procedimiento, const QString& texto);

}  // namespace Func_NalvoLogs
