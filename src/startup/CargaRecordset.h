#pragma once
// CargarRecordset in two halves, for a caller that has work of its own to
// do while the rows come (a window prepared while its grid's rows are
// read): the query is sent and its rows read on a thread of their own from
// construction; Terminar (or the destructor) waits for them and does what
// CargarRecordset does after its query: the slow-statement log, the error
// shown and logged, the trace. Until then the caller must not use that
// connection or the recordset.

#include "platform/Conexion.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace FyG_Nalvo {

class CargaRecordset {
 public:
  CargaRecordset(plataforma::Recordset& rs, const QString& sql, const QString& orden = {},
                 plataforma::Conexion* conexion = nullptr, bool descendente = false);
  ~CargaRecordset();
  CargaRecordset(const CargaRecordset&) = delete;
  CargaRecordset& operator=(const CargaRecordset&) = delete;
  void Terminar();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// EjecutarSQLConCommit in two halves, the same way: the block is sent and
// committed on a thread of its own from construction (the access-audit row
// written while the main window paints itself); Terminar (or the
// destructor) waits for it and does what EjecutarSQLConCommit does after
// it: the error shown and logged, the trace, the rows. Until then the
// caller must not use that connection or `filas`.
class EjecucionConCommit {
 public:
  EjecucionConCommit(const QStringList& sentencias, bool MostrarError = true, plataforma::Conexion* conexion = nullptr,
                     plataforma::Recordset* filas = nullptr);
  ~EjecucionConCommit();
  EjecucionConCommit(const EjecucionConCommit&) = delete;
  EjecucionConCommit& operator=(const EjecucionConCommit&) = delete;
  // What EjecutarSQLConCommit answers.
  bool Terminar();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace FyG_Nalvo
