#include "startup/Func_NalvoLogs.h"

namespace Func_NalvoLogs {

// The file formats arrive with the trace and log settings; until then the
// writers accept their records and keep nothing.
void GrabarLogErrorSQL(const QString&, const QString&, const QString&) {}
void GrabarLogSQLLento(const QString&, const QString&, long long) {}
void GrabarSeguimiento(const QString&, const QString&, const QString&) {}

}  // namespace Func_NalvoLogs
