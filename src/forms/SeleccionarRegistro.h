#pragma once
// The generic pick list over any table or join: the chosen row's columns go
// back into the caller's variables.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class frmSeleccion;

namespace Func_NalvoGeneral {

// One column of the list; `destino`, when given, receives the column's
// value of the chosen row (the empty text when nothing was chosen).
struct ColumnaSeleccion {
  QString* destino = nullptr;
  QString expresion;
  int ancho = 0;
  QString titulo;
};

// One run of the selection window over a query: a controller made for the
// run, the window shown modally, the chosen row's values (a NULL read as
// the empty text) or nullopt when the user chose nothing. The grid reads
// the rows where the query left them, so a long list opens as fast as its
// query.
struct ListaSeleccion {
  QString consulta;
  QString orden;          // ORDER BY text; ascending unless it says otherwise
  QString nombreLogico;   // the caption is "Selección de " and this name
  QString tituloFijo;     // when set, the caption instead
  struct Columna {
    QString titulo;
    int ancho = 0;        // characters
  };
  std::vector<Columna> columnas;
  // Changes the window for this run only (buttons, captions).
  std::function<void(frmSeleccion&)> prepararVentana;
};
std::optional<QStringList> EjecutarListaSeleccion(const ListaSeleccion& lista);

// Makes the window the next pick list will show, while the user has not
// asked for it yet: a list then pays only for its rows and its paint. The
// main window calls it once it is on screen; each list makes the next one
// when it has gone. Nothing is shown; a window already made is kept.
void PrepararVentanaSeleccion();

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
