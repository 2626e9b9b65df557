#include "platform/ErroresNativos.h"

#include <QHash>

namespace plataforma {

int errorNativoDeSqlstate(const QString& sqlstate, const QString& mensaje, const QString& detalle) {
  if (sqlstate.isEmpty()) return 0;
  // Application errors raised by the schema's routines: QA101 is 20101.
  if (sqlstate.startsWith(QLatin1String("QA"))) {
    bool ok = false;
    int n = sqlstate.mid(2).toInt(&ok);
    if (ok) return 20000 + n;
  }
  if (sqlstate == QLatin1String("23503")) {
    // One state for both directions of a foreign key: the detail tells them apart.
    const QString t = detalle + ' ' + mensaje;
    if (t.contains(QLatin1String("still referenced")) || t.contains(QLatin1String("todavía es referida")) ||
        t.contains(QLatin1String("referenced from table")))
      return 2292;
    return 2291;
  }
  static const QHash<QString, int> tabla = {
      {"23505", 1},      // unique_violation
      {"55P03", 54},     // lock_not_available (NOWAIT)
      {"42703", 904},    // undefined_column
      {"23502", 1400},   // not_null_violation
      {"22003", 1438},   // numeric_value_out_of_range
      {"22001", 12899},  // string_data_right_truncation
      {"22P02", 1722},   // invalid_text_representation (invalid number)
      {"28P01", 1017},   // invalid_password
      {"28000", 1017},   // invalid_authorization_specification
      {"57P03", 1033},   // cannot_connect_now (starting up)
      {"57P01", 1034},   // admin_shutdown
      {"57P02", 1034},   // crash_shutdown
      {"08001", 1034},   // unable to connect
      {"08006", 1034},   // connection_failure
      {"08000", 1034},
      {"42P01", 942},    // undefined_table
      {"42883", 6550},   // undefined_function
      {"42601", 900},    // syntax_error
      {"P0001", 20000},  // raise_exception without a code of ours
      {"40P01", 60},     // deadlock_detected
      {"22008", 1830},   // datetime_field_overflow
      {"22007", 1830},   // invalid_datetime_format
      {"22012", 1476},   // division_by_zero
      {"23514", 2290},   // check_violation
      {"42501", 1031},   // insufficient_privilege
  };
  auto it = tabla.find(sqlstate);
  if (it != tabla.end()) return it.value();
  // Any other failure still counts as one: keep a non-zero number.
  return 99999;
}

}  // namespace plataforma
