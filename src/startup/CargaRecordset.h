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

}  // namespace FyG_Nalvo
