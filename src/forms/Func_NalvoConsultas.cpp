/*
 * Small queries that answer one question each: how many rows, whether there are some, the next
 * number, a column's type, or a result flattened into one text. Table names and conditions are
 * joined into the statement as SQL text, so callers must pass them already well formed. Only the
 * next-number routine qualifies the table with its owner; the counting, existence and type
 * routines use the name as received.
 */
#include "forms/Func_NalvoConsultas.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"

namespace Func_NalvoGeneral {

long long ContarRegistros(const QString& tabla, const QString& condicion) {
  QString sql = QStringLiteral("SELECT COUNT(1) FROM ") + tabla;
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
  return ObtenerValorSQL(sql).entero(0);
}

bool ExistenRegistros(const QString& tabla, const QString& condicion) {
  QString sql = QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM ") + tabla;
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
  // The CASE yields a single row with 1 or 0 whether or not rows match, and EXISTS spares the
  // server a full count.
  return ObtenerValorSQL(sql + QStringLiteral(") THEN 1 ELSE 0 END")).entero(0) != 0;
}

long long ProximoNumero(const QString& tabla, const QString& condicion, const QString& columna) {
  QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(columna, Func_NalvoOwner::CalificarConOwner(tabla));
  // Without a condition the whole table is meant, never a dangling WHERE.
  if (!condicion.isEmpty()) sql += QStringLiteral(" Where ") + condicion;
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  // MAX returns a row even over an empty table, so 0 here tells the caller that no number could be
  // obtained.
  if (!rs.abierto() || rs.Eof()) return 0;
  const plataforma::Valor maximo = rs.campo(0);
  // A null maximum means no numbers yet and starts at 1; a maximum of 41 gives 42.
  return maximo.esNulo() ? 1 : maximo.entero(0) + 1;
}

bool HayRegistros(const plataforma::Recordset* rs) { return rs && rs->abierto() && rs->HayFilas(); }

int TipoCampoTabla(const QString& tabla, const QString& columna) {
  // No row is needed, only the column's description; comparing a number or
  // a date with '' would fail here.
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT %1 FROM %2 WHERE false").arg(columna, tabla));
  // Type 0 stands for a statement that did not open or has no columns.
  return rs.abierto() && rs.cantidadCampos() > 0 ? rs.tipoCampo(0) : 0;
}

QString ListaDesdeSQL(QString& sql, const QString& separador, const QString& encierro, const QString& textoNulo) {
  // The owner marks are resolved in the caller's own string, which may therefore come back
  // changed.
  Func_NalvoOwner::ASIGOWNER(sql, QStringLiteral("//"), QStringLiteral("{"), QStringLiteral("}"));
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  if (!rs.abierto() || !rs.HayFilas()) return {};
  // Values enclosed in apostrophes become SQL literals: an apostrophe
  // inside one is doubled.
  const bool literal = encierro == QLatin1String("'");
  QString lista;
  for (int f = 0; f < rs.RecordCount(); ++f) {
    // Columns run inside rows, all in one flat list: rows (1, A) and (2, B) with a comma and
    // apostrophes give '1','A','2','B'.
    for (int c = 0; c < rs.cantidadCampos(); ++c) {
      const plataforma::Valor v = rs.valor(f, c);
      QString texto = v.esNulo() ? textoNulo : v.texto();
      // O'Brien goes in as 'O''Brien'. The text for nulls is not escaped, yet it is enclosed below
      // like the other values.
      if (literal && !v.esNulo()) texto = plataforma::escaparApostrofos(texto);
      texto = encierro + texto + encierro;
      lista = lista.isEmpty() ? texto : lista + separador + texto;
    }
  }
  return lista;
}

}  // namespace Func_NalvoGeneral
