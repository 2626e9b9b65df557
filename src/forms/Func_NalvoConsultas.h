#pragma once
// Small questions windows ask the database on the main connection: a row
// count, the next line number of a document, a column's type, a query's
// values joined into one text. (The server's date is FechaServidor in
// forms/Func_NalvoGeneral.h.)

#include <QString>

namespace plataforma {
class Recordset;
}

namespace Func_NalvoGeneral {

// Rows of `tabla` (already owner-qualified) meeting `condicion`; an empty
// condition counts the whole table. 0 when the query failed.
long long ContarRegistros(const QString& tabla, const QString& condicion);
// Whether any row of `tabla` meets `condicion`: the server stops at the
// first one instead of counting them all. False when the query failed.
bool ExistenRegistros(const QString& tabla, const QString& condicion);

// The highest `columna` of the owner's `tabla` meeting `condicion`, plus 1;
// 1 when no row meets it, 0 when the query failed.
long long ProximoNumero(const QString& tabla, const QString& condicion, const QString& columna);

// The recordset exists and holds at least one row.
bool HayRegistros(const plataforma::Recordset* rs);

// The data type code of a column (200 text, 131 numeric, 135 date...); 0
// when the query failed.
int TipoCampoTabla(const QString& tabla, const QString& columna);

// Every value of every row of `sql`, each between `encierro` and joined by
// `separador`, NULL written as `textoNulo`. Marked SQL ("//...{name}") is
// qualified first and the caller's variable keeps the rewritten text.
QString ListaDesdeSQL(QString& sql, const QString& separador, const QString& encierro, const QString& textoNulo);

}  // namespace Func_NalvoGeneral
