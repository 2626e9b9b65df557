#pragma once
// The generic pick list over any table or join: the chosen row's columns go
// back into the caller's variables.

#include <QString>
#include <QVariant>
#include <vector>

namespace Func_NalvoGeneral {

// One column of the list; `destino`, when given, receives the column's
// value of the chosen row (the empty text when nothing was chosen).
struct ColumnaSeleccion {
  QString* destino = nullptr;
  QString expresion;
  int ancho = 0;
  QString titulo;
};

// The list's query. A fiscal year other than 0 is one more condition.
QString ConsultaSeleccion(const QString& tablas, const std::vector<ColumnaSeleccion>& columnas, bool distinct,
                          const QString& condicion, int ejercicio);

// Shows the list. Without any `destino` the result is the text of column
// `columnaResultado` of the chosen row, or `porDefecto` as text; with one,
// whether a row was chosen. Bare table names become owner-qualified in
// `tablas`.
QVariant SeleccionarRegistro(const QString& titulo, QString& tablas, const QString& orden, int columnaResultado,
                             const QVariant& porDefecto, bool distinct, const QString& condicion, int ejercicio,
                             const std::vector<ColumnaSeleccion>& columnas);

}  // namespace Func_NalvoGeneral
