#pragma once
// A bank book or a bank statement kept in a workbook, loaded into the
// user's own rows of its work table (QMB_TMP_LIBRO_BANCO_IMP or
// QMB_TMP_RES_BANCO_IMP): the first sheet from row 3 until the first row
// whose column A is empty, columns A to E. The whole workbook is read and
// every cell checked against its column before the table is touched; then
// the user's rows are replaced (DELETE of his rows and COPY of the new
// ones) in the main connection's transaction, which the caller ends.

#include <QString>

namespace PlanillaConciliacion {

enum class Destino { LibroBanco, ResumenBancario };

struct Resultado {
  bool ok = false;
  int filas = 0;        // rows stored
  int filaError = -1;   // the sheet row refused (-1: none)
  QString error;        // why, for the clerk
};

// The work table of each kind (owner-qualified).
QString Tabla(Destino d);
Resultado Importar(const QString& ruta, Destino d);

}  // namespace PlanillaConciliacion
