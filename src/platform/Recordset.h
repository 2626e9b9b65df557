#pragma once
// Client-side static recordset over a fetched result, with the members the
// program's routines use (current row, BOF/EOF, positions, moves, Requery,
// Find, field names, ADO type codes and sizes). One set to read by parts
// opens its query through a cursor and holds only its first rows at first;
// moving or searching past them reads on, and RecordCount, MoveLast and
// any look at the whole read it all, so every member means what it means
// over a fully fetched result.

#include "platform/Conexion.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

namespace plataforma {

// ADO type codes that the program tests.
enum TipoCampo { adInteger = 3, adNumeric = 131, adDecimalVariable = 139, adDate = 135,
                 adVarChar = 200, adBinary = 205, adBoolean = 11 };

// One field value of the current row: NULL or the server's text.
class Valor {
 public:
  Valor() = default;
  explicit Valor(QString texto) : nulo_(false), texto_(std::move(texto)) {}
  bool esNulo() const { return nulo_; }
  const QString& texto() const { return texto_; }  // empty for NULL
  long long entero(long long porDefecto = 0) const;
  Decimal decimal() const;                     // zero for NULL or non-numeric
  QDate fecha() const;                         // invalid for NULL
  QDateTime fechaHora() const;
  operator QString() const { return texto_; }  // NOLINT

 private:
  bool nulo_ = true;
  QString texto_;
};

class Recordset {
 public:
  Recordset() = default;

  // Runs the query on the connection; false (and closed) when it failed.
  bool abrir(Conexion& conexion, const QString& sql);
  // Wraps an existing result (no query run).
  void adoptar(std::shared_ptr<ResultadoSQL> resultado, Conexion* conexion = nullptr,
               const QString& sql = {});
  bool abierto() const { return static_cast<bool>(res_); }
  void cerrar();
  // Read by parts from the next abrir (and Requery) on; for lists shown in
  // a grid, whose first rows should show before the last are read.
  void setLecturaPorPartes(bool porPartes) { porPartes_ = porPartes; }
  bool lecturaPorPartes() const { return porPartes_; }

  int RecordCount() const;            // every row (reads them all)
  bool HayFilas() const;              // at least one row (reads at most the first part)
  // Whether there is a row at 1-based `posicion` (reads only up to it).
  bool ExistePosicion(int posicion) const;
  // The rows read so far, reading nothing (RecordCount once all are read).
  int FilasLeidas() const;
  bool Completo() const;              // every row read
  bool Bof() const;
  bool Eof() const;
  int AbsolutePosition() const;      // 1-based; 0 at BOF or EOF
  void setAbsolutePosition(int posicion);
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  // Runs the same SQL again and keeps the position when it still exists.
  bool Requery();
  // From the current row forward (or backward), the first row that meets a
  // simple criterion: "campo = 'v'", "campo = 5", "campo LIKE 'v%'", ">" "<"
  // ">=" "<=" "<>" too. The row becomes current; EOF (or BOF) when none.
  bool Find(const QString& criterio, bool haciaAtras = false);

  int cantidadCampos() const;
  QString nombreCampo(int c) const;
  int indiceCampo(const QString& nombre) const;
  int tipoCampo(int c) const;        // TipoCampo
  int tamanoCampo(int c) const;      // defined size of text columns, 0 if none
  int precisionCampo(int c) const;
  int escalaCampo(int c) const;

  Valor campo(int c) const;                   // current row
  Valor campo(const QString& nombre) const;   // current row; NULL if absent
  Valor valor(int fila, int c) const;         // 0-based row, any position

  const QString& sql() const { return sql_; }
  Conexion* conexion() const { return conexion_; }
  std::shared_ptr<ResultadoSQL> resultado() const { return res_; }

 private:
  std::shared_ptr<ResultadoSQL> res_;
  Conexion* conexion_ = nullptr;
  QString sql_;
  bool porPartes_ = false;
  int fila_ = 0;  // 0-based current row; -1 BOF, RecordCount EOF
};

}  // namespace plataforma
