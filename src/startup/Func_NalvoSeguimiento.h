#pragma once
// The SQL trace: a daily plain-text record of what the program sends to the
// database, switched on by configuration read once at start, and the run
// settings loaded with it (the slow-statement threshold).

#include "platform/Recordset.h"

#include <QDate>
#include <QString>

namespace Func_NalvoSeguimiento {

// Run settings besides SeguimientoSQL and TimeoutSQL (Globales.h).
extern bool SeguimientoSQLPorUsuario;  // trace on through mode "USUARIO": file names begin with the user
extern bool SeguimientoSQLExtendido;   // the replayable extended file is written too
extern int ContadorSeguimiento;        // records written since start, over all prefixes

// Reads TIMEOUT_SQL, SEGUIMIENTO_SQL and SEGUIMIENTO_SQL_EXTENDIDO. Needs the
// connections, the owner and the validated user.
void CargarParametrosSeguimiento();

// Appends one record to the day's trace file of `prefijo` ("SEG", "FRM")
// and, for statements other than queries, to the extended file. False when
// the file could not be written; callers carry on regardless.
bool GrabarSeguimiento(const QString& prefijo, const QString& procedimiento, const QString& texto);

// The trace file of a prefix for a date (the extended one with `extendido`).
QString RutaSeguimiento(const QString& prefijo, const QDate& fecha, bool extendido = false);

// Whether the recordset has a field of that name, case aside.
bool ExisteCampo(const plataforma::Recordset& rs, const QString& nombre);

}  // namespace Func_NalvoSeguimiento
