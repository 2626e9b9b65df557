#pragma once
// The conditions a filter window writes, decided from the values of a row
// alone, so that every form can be checked without a screen. Values reach
// the text only through the literal helpers.

#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace CondicionFiltro {

// How a row's from control takes part in a condition.
enum class Clase {
  Texto,   // text boxes: upper-cased ranges, numbers compared as typed
  Numero,  // numeric boxes: unquoted numbers
  Fecha,   // date boxes: whole days, or the hours of the row's time boxes
  Combo,   // lists: the code of the chosen item
  Clave,   // key-plus-description combos: the key as typed
};

struct Valores {
  Clase clase = Clase::Texto;
  QString desde;          // as the control gives it: "DD/MM/YYYY" for dates, the code for lists
  bool conHasta = false;  // the row has a to control
  QString hasta;
  bool hastaSoloDigitos = false;  // the to box takes only digits
  bool conHoras = false;          // the row has time boxes
  QTime horaDesde, horaHasta;
};

// Whether a typed text is a number (the program's forms: digits with an
// optional sign and decimal point).
bool EsNumeroTexto(const QString& texto);

// The equality form, used instead of a range when there is no to control or
// both ends are equal; nullopt when the range applies.
std::optional<QString> CondicionIgualdadFiltro(const QString& campo, const Valores& v);
// The condition of one ticked row: IS NULL without a value, else the
// equality form when it applies, else the range.
QString GetCampoWhereFiltroConsulta(const QString& campo, const Valores& v, bool desdeNulo);
// "(a) AND (b)"; empty without conditions.
QString UnirCondiciones(const QStringList& condiciones);

// A preset condition such as "(H)Ejercicio=2008" or "Fecha>'01/01/2008'".
struct CondicionPrevia {
  QString campo;
  QString valor;            // without its enclosing apostrophes, '' read as '
  QChar operador = u'=';    // '=', '>' or '<'
  bool editable = false;    // "(H)": the row stays editable
};
CondicionPrevia InterpretarCondicion(const QString& condicion);

// The report query of a filter: the view, the condition without the
// window's table aliases, and the order on its own line.
QString SQLImpresion(const QString& vista, const QString& condicion, const QString& orden,
                     const QStringList& alias);

}  // namespace CondicionFiltro
