#pragma once
// The rows of a result by the value of one of its columns, made from the
// server's bytes as they lie in the result (no text made per row): a
// window that finds a row by its key among many thousands builds it once
// per load. It keeps the result alive, so it never points at freed rows;
// NULL values are not indexed.

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace plataforma {

class ResultadoSQL;

class IndiceColumna {
 public:
  IndiceColumna() = default;
  // Every row of `resultado` (read whole first) by column `columna`.
  IndiceColumna(std::shared_ptr<ResultadoSQL> resultado, int columna);
  // The 0-based rows whose value is `valor`, in ascending order.
  std::vector<int> filas(const QString& valor) const;
  bool vacio() const { return primera_.isEmpty(); }
  void vaciar() { *this = IndiceColumna(); }

 private:
  std::shared_ptr<ResultadoSQL> res_;
  QHash<QByteArrayView, int> primera_;  // each value's first row, one up (0: none)
  std::vector<int> siguiente_;          // the next row of the same value, -1 at the last
};

}  // namespace plataforma
