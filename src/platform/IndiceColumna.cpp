#include "platform/IndiceColumna.h"

#include "platform/Conexion.h"

namespace plataforma {

IndiceColumna::IndiceColumna(std::shared_ptr<ResultadoSQL> resultado, int columna) : res_(std::move(resultado)) {
  if (!res_ || columna < 0 || columna >= res_->columnas()) return;
  const int n = res_->filas();
  siguiente_.assign(size_t(n), -1);
  primera_.reserve(n);
  // From the last row up, each row put before the ones already met: every
  // chain runs in ascending order.
  for (int f = n - 1; f >= 0; --f) {
    if (res_->esNulo(f, columna)) continue;
    // The head of a value's chain is kept one up (0: no row yet).
    int& cabeza = primera_[QByteArrayView(res_->crudo(f, columna), res_->longitud(f, columna))];
    siguiente_[size_t(f)] = cabeza - 1;
    cabeza = f + 1;
  }
}

std::vector<int> IndiceColumna::filas(const QString& valor) const {
  std::vector<int> r;
  const QByteArray clave = valor.toUtf8();
  for (int f = primera_.value(QByteArrayView(clave), 0) - 1; f >= 0; f = siguiente_[size_t(f)]) r.push_back(f);
  return r;
}

}  // namespace plataforma
