#pragma once
// Command line, workstation facts, the opening of connections and small
// SQL and recordset routines.

#include "platform/Conexion.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace Func_NalvoGeneral {

// The program's command line as the launcher passed it (set by main()).
void FijarLineaDeComandos(const QString& linea);
QString LineaDeComandos();

// Words of the command line numbered from 1 (element 0 stays empty);
// blanks and tabs separate words, at most `maxPalabras` are read.
QStringList ObtenerArgumentos(int maxPalabras = 10);
QStringList ObtenerArgumentos(const QString& linea, int maxPalabras);
void ObtenerNombrePC();

// Opens `conexion` as `usuario` with the password typed at the launcher,
// begins its transaction and runs the set-up statements.
bool ConectarBase(std::unique_ptr<plataforma::Conexion>& conexion, const QString& usuario, const QString& clave);
bool EstablecerParametrosBase(const QString& usuario, const QString& sistema, plataforma::Conexion& conexion);
// The connection description kept in CadenaConexion: where and who, never the password.
QString DescribirConexion(const QString& usuario);

// The first column of the first row of a query (NULL included), or the
// default when there is no row or the query failed. Marked SQL ("//...{name}")
// is qualified first, and the caller's variable keeps the rewritten text.
plataforma::Valor ObtenerValorSQL(QString& sql, const plataforma::Valor& valorPorDefecto = {},
                                  plataforma::Conexion* conexion = nullptr);
plataforma::Valor ObtenerValorSQL(const QString& sql, const plataforma::Valor& valorPorDefecto = {},
                                  plataforma::Conexion* conexion = nullptr);
// Whether the query already carries its own ORDER BY.
bool TieneOrderBy(const QString& sql);
// Moves to the first row, from the top, whose field `indiceCampo` matches
// `valor`: equal for numeric fields, beginning with it for text fields.
void PosicionarEnRecordset(plataforma::Recordset& rs, int indiceCampo, const QString& valor);

}  // namespace Func_NalvoGeneral
