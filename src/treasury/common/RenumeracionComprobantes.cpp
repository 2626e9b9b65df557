#include "treasury/common/RenumeracionComprobantes.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/CodigosTesoreria.h"

namespace Glob_QMB {

using interno::q;

namespace {

constexpr int kMensajeRenumerar = 643;
constexpr int kRespuestaSi = 6;

// The first value of a query: nullopt for no row, NULL or a failed read
// (the failure shown by the layer).
std::optional<long long> maximo(const QString& sql) {
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(sql);
  if (v.esNulo()) return std::nullopt;
  return v.entero();
}

}  // namespace

void RenumerarTrasQuitarComprobante(const QString& cuenta, const std::optional<QString>& tipo,
                                    const std::optional<long long>& numero, long long clave, VectoresCheque& v,
                                    const QString& tabla, const QString& columnaClave) {
  // Both names reach SQL: they must be plain names.
  if (!Func_NalvoOwner::EsNombreSQL(tabla) || !Func_NalvoOwner::EsNombreSQL(columnaClave)) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Error Interno. RenumerarTrasQuitarComprobante: tabla o "
                                                          "columna inválida: ") + tabla + ' ' + columnaClave,
                                           QStringLiteral("Error Interno"));
    return;
  }
  const bool resguardo = tabla == QLatin1String("comprobantes");
  const QString serie = tipo ? tipo->left(2) : QString();
  const bool cheque = tipo && EsCheque(*tipo);
  const bool extraccion = serie == QLatin1String("EB");
  // A voucher without type or number left no gap in any series.
  if (!tipo || !numero) return;

  if (serie == kPrefijoChequeManual || extraccion) {
    if (Func_NalvoErrores::MostrarMensaje(kMensajeRenumerar, {QStringLiteral(" ") + *tipo + QStringLiteral("?")}) !=
        kRespuestaSi)
      return;
  }

  // Extractions are one series whatever the suffix of the type.
  const QString tipoSerie = extraccion ? QStringLiteral("EB") : *tipo;
  const QString anio = QString::number(EjercicioActual);
  const QString documento = QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND ") + columnaClave + '=' +
                            QString::number(clave) + QStringLiteral(" AND origen_tipo=") +
                            plataforma::literalTextoSiempre(tipoSerie) +
                            (cheque ? QStringLiteral(" AND cuenta=") + plataforma::literalTextoSiempre(cuenta)
                                    : QString());
  const QString cola = documento + QStringLiteral(" AND origen_nro > ") + QString::number(*numero);
  const QString bajar = QStringLiteral(" SET origen_nro=origen_nro-1 ");

  // The document's change belongs to the caller's transaction; a failure is
  // shown and the memory is still brought in step with what stands.
  FyG_Nalvo::EjecutarSQL(QStringLiteral(" UPDATE ") + q(tabla) + bajar + cola);
  if (resguardo)
    FyG_Nalvo::EjecutarSQLConCommit({QStringLiteral(" UPDATE ") + q(QStringLiteral("TMP_QMB_COMPROBANTES")) + bajar +
                                     cola + QStringLiteral(" AND usuario=") + QString::number(CodUsuario)},
                                    true, std::nullopt, ConexionAuxiliar.get());

  std::optional<long long> h = maximo(QStringLiteral(" SELECT MAX(origen_nro) FROM ") + q(tabla) + documento);
  if (cheque) {
    // No cheque of the account left in the document: the account's counter.
    if (!h)
      h = maximo(QStringLiteral("SELECT coalesce(nro_comprob,0) FROM ") + q(QStringLiteral("vis_lup_cuentas")) +
                 QStringLiteral(" WHERE Ejercicio = ") + anio + QStringLiteral(" AND cuenta_hijo=") +
                 plataforma::literalTextoSiempre(cuenta));
    if (h) GuardarNroChequeCuenta(v, cuenta, *h, resguardo);
    return;
  }
  // None left in the document: the highest of the year.
  if (!h) {
    if (extraccion)
      h = maximo(QStringLiteral("SELECT coalesce(max(origen_nro),0) FROM ") + q(QStringLiteral("comprobantes")) +
                 QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND origen_tipo='EB'"));
    else
      h = MaxNroOrigen(*tipo);
  }
  // The domain keeps the last number used, as every other caller writes it
  // (also for extractions: one more would leave the gap open), and comes
  // down to it unless another document already used a higher number.
  if (h) CerrarHuecoOrigen(EjercicioActual, ClaveDominioOrigen(tipoSerie), *h);
}

}  // namespace Glob_QMB
