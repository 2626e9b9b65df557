/*
 * Runs a report's query on an already open connection and hands the rows back as a data source the
 * layout can walk. The main report's result grows while it is walked: asking whether a row exists
 * is what fetches further parts. A failed fetch looks like the end of the rows, so a caller has to
 * check the read error once the rows run out.
 */
#include "platform/informes/ProveedorConexion.h"

#include "platform/Conexion.h"

namespace informes {

namespace {

// Types not listed fall back to text, so an unfamiliar column still has a usable type.
TipoColumna tipoDeOid(unsigned oid) {
  switch (oid) {
    case 16: return TipoColumna::Logico;
    case 17: return TipoColumna::Binario;
    case 20: case 21: case 23: case 26: return TipoColumna::Entero;
    case 700: case 701: case 1700: return TipoColumna::Numero;
    case 1082: return TipoColumna::Fecha;
    case 1114: case 1184: return TipoColumna::FechaHora;
    default: return TipoColumna::Texto;
  }
}

}  // namespace

// The result must not be null, since its columns are read here. The connection is borrowed and
// must outlive this object.
DatosResultado::DatosResultado(std::shared_ptr<plataforma::ResultadoSQL> resultado, plataforma::Conexion* conexion)
    : resultado_(std::move(resultado)), conexion_(conexion) {
  for (int c = 0; c < resultado_->columnas(); ++c) tipos_.push_back(tipoDeOid(resultado_->tipoPG(c)));
}

int DatosResultado::filas() const { return resultado_->filas(); }
// With 500 rows read, asking for row 500 reads another part; if that brings 200, the count becomes
// 700 and the answer is true.
bool DatosResultado::hayFila(int f) const {
  if (f < 0) return false;
  // Part by part here, so that a part the server refuses is told from the
  // end of the rows: the failed FETCH is undone, which starts a new stretch
  // of the transaction, while the last part closes its cursor and nothing
  // is undone.
  while (f >= resultado_->filasLeidas() && !resultado_->completo()) {
    // Taken before the read, because only a change across it marks a failure. Without a connection
    // no failure is recorded.
    const unsigned long long tramo = conexion_ ? conexion_->tramo() : 0;
    if (!resultado_->leerParte() && conexion_ && conexion_->tramo() != tramo && errorLectura_.isEmpty())
      errorLectura_ = QStringLiteral("La base de datos dejó de dar las filas del informe después de la fila %1")
                          .arg(resultado_->filasLeidas());
  }
  return f < resultado_->filasLeidas();
}
QString DatosResultado::errorLectura() const { return errorLectura_; }
int DatosResultado::columnas() const { return resultado_->columnas(); }
QString DatosResultado::nombreColumna(int c) const { return resultado_->nombreColumna(c); }
bool DatosResultado::esNulo(int f, int c) const { return resultado_->esNulo(f, c); }
QString DatosResultado::texto(int f, int c) const { return resultado_->texto(f, c); }

std::shared_ptr<FuenteDatos> ProveedorConexion::consultar(const QString& informe, const ConsultaPreparada& consulta,
                                                          ErrorInforme* error) {
  // Returns null so that each failing step can return it directly; the caller may pass no error
  // object.
  auto fallar = [&](const QString& descripcion) -> std::shared_ptr<FuenteDatos> {
    if (error)
      *error = ErrorInforme::de(kErrorConsulta,
                                informe.isEmpty() ? QStringLiteral("Consulta del informe")
                                                  : QStringLiteral("Consulta del subinforme ") + informe,
                                descripcion);
    return nullptr;
  };
  if (!conexion_.abierta()) return fallar(QStringLiteral("La conexión con la base de datos no está abierta"));
  std::shared_ptr<plataforma::ResultadoSQL> resultado;
  std::vector<plataforma::Parametro> valores(consulta.valores.begin(), consulta.valores.end());
  // An empty name means the main report, the only one read in parts.
  const bool leido = informe.isEmpty() ? conexion_.abrirPorPartes(consulta.sql, valores, &resultado, primeras_, porParte_)
                                        : conexion_.ejecutarConParametros(consulta.sql, valores, &resultado);
  if (!leido)
    return fallar(conexion_.ultimoError().descripcion());
  // A statement can succeed without giving a result, which the constructor below could not take.
  if (!resultado) return fallar(QStringLiteral("La consulta no devolvió filas"));
  return std::make_shared<DatosResultado>(std::move(resultado), &conexion_);
}

}  // namespace informes
