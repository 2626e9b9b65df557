#pragma once
// The first worksheet of a workbook (.xls through freexl, .xlsx through its
// zip and XML parts), read whole into memory: each cell's kind and value by
// row and column, from 1, and the row of the last used cell. Workbooks come
// from outside (banks): sizes are bounded (a part's unpacked size, the
// sheet's rows and cells, the text kept), every XML part read must be well
// formed and every shared-text reference must exist, else the workbook is
// refused with the cause; nothing in it is run.

#include <QDate>
#include <QString>
#include <vector>

class QXmlStreamReader;

namespace plataforma {

struct CeldaPlanilla {
  enum class Tipo { Vacia, Texto, Numero, Fecha };
  Tipo tipo = Tipo::Vacia;
  QString texto;  // Texto: as written; Numero: the number as decimal text
  QDate fecha;    // Fecha
  // What a reader of the sheet sees: dates as DD/MM/YYYY, numbers as decimals.
  QString comoTexto() const;
};

class LectorPlanilla {
 public:
  // Reads the first worksheet of the file; the kind goes by the extension
  // ("xls" or "xlsx", any case). False, with error() saying why, when it
  // cannot be read.
  bool abrir(const QString& ruta);
  const QString& error() const { return error_; }

  const CeldaPlanilla& celda(int fila, int columna) const;
  QString texto(int fila, int columna) const { return celda(fila, columna).comoTexto(); }
  // The row of the last cell that holds something; 0 for an empty sheet.
  int ultimaFila() const { return ultimaFila_; }

  // Column letters of a column number (1 is "A", 27 "AA").
  static QString letrasColumna(int columna);

 private:
  bool abrirXls(const QString& ruta);
  bool abrirXlsx(const QString& ruta);
  // The cells of the sheet's XML, through a reader of the XML (the sheet's
  // own scanner, or the stream reader); what the sheet needs of the other
  // parts in `contexto`.
  struct ContextoHoja;
  template <class Lector>
  bool leerHoja(Lector& x, const ContextoHoja& contexto);
  void poner(int fila, int columna, CeldaPlanilla c);
  // After a sheet is read: its cells in (row, column) order and where each
  // row begins, for celda().
  void ordenar();
  void vaciar();
  bool danada(const QString& parte, const QXmlStreamReader& x);
  bool excede(const QString& que);

  // The cells kept, by the key (row << 32 | column) in claves_; in the
  // order read until ordenar() sorts them.
  std::vector<quint64> claves_;
  std::vector<CeldaPlanilla> celdas_;
  std::vector<size_t> inicioFila_;  // first cell of each row, and one past the last row
  bool enOrden_ = true;
  int ultimaFila_ = 0;
  QString error_;
};

}  // namespace plataforma
