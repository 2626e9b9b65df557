#pragma once
// Where the rows of a report come from: the program's database connection
// (ProveedorConexion) or, in tests, rows kept in memory.

#include "platform/informes/ErrorInforme.h"
#include "platform/informes/FuenteDatos.h"
#include "platform/informes/TextoSQL.h"

#include <memory>

namespace informes {

class ProveedorDatos {
 public:
  virtual ~ProveedorDatos() = default;
  // Runs the query of the main report (`informe` empty) or of a subreport;
  // nullptr and the error when it fails.
  virtual std::shared_ptr<FuenteDatos> consultar(const QString& informe, const ConsultaPreparada& consulta,
                                                 ErrorInforme* error) = 0;
};

}  // namespace informes
