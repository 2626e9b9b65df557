#pragma once
// Command line, workstation facts, the opening of connections and small
// SQL and recordset routines.

#include "platform/Conexion.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <memory>

class QTableView;
class QWidget;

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

// Display width of a recordset field in characters: the precision of a
// fixed-point number, 10 for a date, the defined size of a text; any other
// type says "Falta especificar este tipo en NalvoGeneral.AnchoCampo" and gives 0.
int AnchoCampo(const plataforma::Recordset& rs, int campo);
// The value trimmed when it is a number ("-12", "1234.50"), else `defecto`.
QString NvlNumero(const QString& valor, const QString& defecto);

// Window, grid and text utilities.
// Centres a window on its screen; a maximised window stays as it is.
void CentrarForm(QWidget& form);
// Fits a grid to its visible columns plus `margen` pixels when `ajustar`;
// a grid narrower than its container is widened to it, its last visible
// column taking the rest, so no horizontal scroll bar is left; with
// `centrar` the grid is centred in its container. `form` is not used.
void AjustarAnchoGrilla(QWidget* form, QTableView& grilla, bool ajustar, bool centrar, int margen);
// Widens `ventana` (fixed width or not) so that `grilla` shows all its
// visible columns with no sideways scroll bar, as far as the screen's free
// width allows, and centres it again; a window wide enough is left alone.
// Called once the grid's columns have their widths, before it shows.
void EnsancharParaGrilla(QWidget& ventana, QTableView& grilla);
// Whether a typed number fits `enteros` digits before its point and
// `decimales` after it; the characters themselves are not tested.
bool FormatoNumeroValido(const QString& texto, int enteros, int decimales);
// Every `caracter` (exactly one character, with case) replaced by `reemplazo`.
QString ReemplazarCaracter(const QString& texto, const QString& caracter, const QString& reemplazo);

}  // namespace Func_NalvoGeneral
