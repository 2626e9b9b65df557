#pragma once
// Report rows read on a connection of the program: the main one, so a report
// sees the rows its caller has just written to its work tables in the same
// transaction. No password or connection text is assembled here.

#include "platform/informes/ProveedorDatos.h"

#include <memory>

namespace plataforma {
class Conexion;
class ResultadoSQL;
}  // namespace plataforma

namespace informes {

// The rows of one query result, read in place.
class DatosResultado : public FuenteDatos {
 public:
  explicit DatosResultado(std::shared_ptr<plataforma::ResultadoSQL> resultado);
  int filas() const override;
  int columnas() const override;
  QString nombreColumna(int c) const override;
  TipoColumna tipoColumna(int c) const override { return tipos_[c]; }
  bool esNulo(int f, int c) const override;
  QString texto(int f, int c) const override;

 private:
  std::shared_ptr<plataforma::ResultadoSQL> resultado_;
  std::vector<TipoColumna> tipos_;
};

class ProveedorConexion : public ProveedorDatos {
 public:
  explicit ProveedorConexion(plataforma::Conexion& conexion) : conexion_(conexion) {}
  std::shared_ptr<FuenteDatos> consultar(const QString& informe, const ConsultaPreparada& consulta,
                                         ErrorInforme* error) override;

 private:
  plataforma::Conexion& conexion_;
};

}  // namespace informes
