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

// The rows of one query result, read in place; a result read in parts
// (the main report's) is read as far as the layout has got.
class DatosResultado : public FuenteDatos {
 public:
  // `conexion`: the one a result read in parts reads its parts on.
  explicit DatosResultado(std::shared_ptr<plataforma::ResultadoSQL> resultado,
                          plataforma::Conexion* conexion = nullptr);
  int filas() const override;
  bool hayFila(int f) const override;
  QString errorLectura() const override;
  int columnas() const override;
  QString nombreColumna(int c) const override;
  TipoColumna tipoColumna(int c) const override { return tipos_[c]; }
  bool esNulo(int f, int c) const override;
  QString texto(int f, int c) const override;

 private:
  std::shared_ptr<plataforma::ResultadoSQL> resultado_;
  plataforma::Conexion* conexion_;
  std::vector<TipoColumna> tipos_;
  mutable QString errorLectura_;
};

// The main report's rows come through a cursor of the open transaction,
// the first ones at once and the others in parts as the layout asks for
// them, so the preview draws page 1 without waiting for the rest; before
// the transaction ends the layer reads whatever is left. Subreports are
// read whole.
class ProveedorConexion : public ProveedorDatos {
 public:
  static constexpr int kPrimerasFilas = 500;
  static constexpr int kFilasPorParte = 5000;

  explicit ProveedorConexion(plataforma::Conexion& conexion, int primeras = kPrimerasFilas,
                             int porParte = kFilasPorParte)
      : conexion_(conexion), primeras_(primeras), porParte_(porParte) {}
  std::shared_ptr<FuenteDatos> consultar(const QString& informe, const ConsultaPreparada& consulta,
                                         ErrorInforme* error) override;

 private:
  plataforma::Conexion& conexion_;
  int primeras_;
  int porParte_;
};

}  // namespace informes
