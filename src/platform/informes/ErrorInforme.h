#pragma once
// A failure of the report engine: number, source and description, the three
// things the report runner writes to its error log and shows to the user.

#include <QString>

namespace informes {

enum CodigoErrorInforme {
  kErrorPlantillaNoEncontrada = 501,
  kErrorPlantillaInvalida = 502,
  kErrorFormula = 503,
  kErrorSeleccion = 504,
  kErrorOrden = 505,
  kErrorConsulta = 506,
  kErrorCampoInexistente = 507,
  kErrorSinConexion = 508,
  kErrorArchivoSalida = 509,
  kErrorImpresora = 510,
  kErrorDestino = 511,
};

struct ErrorInforme {
  int numero = 0;
  QString origen;
  QString descripcion;

  bool hay() const { return numero != 0; }
  // number "][" source "]" description, as the runner logs it.
  QString texto() const {
    return QString::number(numero) + QStringLiteral("][") + origen + QStringLiteral("]") + descripcion;
  }
  static ErrorInforme de(int numero, const QString& origen, const QString& descripcion) {
    return ErrorInforme{numero, origen, descripcion};
  }
};

}  // namespace informes
