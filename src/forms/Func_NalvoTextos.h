#pragma once
// Texts, lists held in one text with a one-character separator, and values
// turned into SQL text. Nothing here touches the database. (AnchoCampo and
// NvlNumero are in startup/Func_NalvoGeneral.h.)

#include <QChar>
#include <QDate>
#include <QString>

namespace plataforma {
class Recordset;
class Valor;
}

namespace Func_NalvoGeneral {

// The field is a fixed-point number (type 131).
bool EsCampoNumerico(const plataforma::Recordset& rs, int campo);
// The text without its last character (an empty text stays empty).
QString QuitarUltimoCaracter(const QString& texto);
// `base` multiplied by itself `exponente` times; 1 for 0 or less.
double Potencia(double base, int exponente);
// Times `caracter` occurs in `texto`.
int CantidadOcurrencias(const QString& texto, QChar caracter);

// Fields of a list; the caller's list is left wrapped in separators (",a,b,").
int CantidadCamposLista(QString& lista, QChar separador);
// Field `n` of a list, counted from 1; empty for 0 or past the last one.
QString CampoDeLista(const QString& lista, QChar separador, int n);
// The column list in lower case with the first mention of `columna`
// replaced by `valor` (as an escaped literal when `entreComillas`).
QString ReemplazarCampoPorValor(const QString& lista, const QString& columna, const QString& valor,
                                bool entreComillas);

QString NvlTexto(const plataforma::Valor& valor, const QString& defecto);
// An SQL literal of a text: NULL when empty. With `mantenerLiterales`, a
// text that already is one literal or the word NULL goes unchanged.
QString FormatoTextoSQL(const QString& texto, bool mantenerLiterales);
// Prefixes every bare mention of `columna` in a condition with `prefijo`;
// mentions already qualified stay. The result is in upper case.
QString CalificarCampo(const QString& condicion, const QString& columna, const QString& prefijo);
// Prefixes every bare mention of the identifier `columna` (a whole word,
// any case, not already qualified, not inside a quoted text) with
// `prefijo` and a dot; everything else is left as written.
QString CalificarIdentificador(const QString& condicion, const QString& columna, const QString& prefijo);
// "a<sep>b" when both are given or `forzar`, else "ab".
QString UnirConSeparador(const QString& primero, const QString& segundo, const QString& separador, bool forzar);
int TrimestreDeFecha(const QDate& fecha);

}  // namespace Func_NalvoGeneral
