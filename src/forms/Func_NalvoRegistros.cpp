#include "forms/Func_NalvoRegistros.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/Func_NalvoTextos.h"
#include "platform/Decimal.h"
#include "platform/LiteralSQL.h"
#include "startup/FyG_Nalvo.h"

#include <QStringList>

namespace Func_NalvoGeneral {

void DimensionarCamposTabla(ClaseForm& cl, int& tam) {
  if (tam == -1) tam = cl.pfiCantCamposTabla;
  cl.ReDimArray(kArrayCampos, tam, false);
  cl.ReDimArray(kArrayTitulos, tam, false);
  cl.ReDimArray(kArrayAnchos, tam, false);
}

void SetCampoTabla(ClaseForm& cl, int indice, const QString& campo, const QString& titulo, int ancho) {
  cl.SetItemArrayCampoTabla(indice, campo, titulo, ancho);
}

QStringList SentenciasCambioDeClave(const QString& tablaMaestro, const QString& tablasDetalle,
                                    const QString& condicion, const QString& campoClave, const QString& valor,
                                    const QString& camposMaestro) {
  QStringList sentencias;
  if (!tablaMaestro.isEmpty())
    sentencias << QStringLiteral("INSERT INTO %1 SELECT %2 FROM %1 WHERE %3").arg(tablaMaestro, camposMaestro, condicion);
  for (const QString& detalle : tablasDetalle.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    sentencias << QStringLiteral("UPDATE %1 SET %2=%3 WHERE %4").arg(detalle.trimmed(), campoClave, valor, condicion);
  if (!tablaMaestro.isEmpty())
    sentencias << QStringLiteral("DELETE FROM %1 WHERE %2").arg(tablaMaestro, condicion);
  return sentencias;
}

bool CopiarCodigoAuxiliarPorValorSecuencia(const QString& tablaMaestro, const QString& tablasDetalle,
                                           const QString& condicion, const QString& campoClave,
                                           const QString& valorNuevo, QString& camposMaestro, bool entreComillas) {
  if (camposMaestro.isEmpty()) {
    MensajeErrorInterno(QStringLiteral("Error Interno. CopiarCodigoAuxiliarPorValorSecuencia. Func_NalvoGeneral.Debe "
                                       "Setear la propiedad pfbFormMaestroDetalle "));
    return false;
  }
  // The value is written into SQL: a quoted one escaped, any other a number.
  QString valor;
  if (entreComillas) {
    valor = plataforma::literalTextoSiempre(valorNuevo);
  } else {
    if (!plataforma::Decimal::desdeTexto(valorNuevo.trimmed())) {
      MensajeErrorInterno(QStringLiteral("Error Interno. CopiarCodigoAuxiliarPorValorSecuencia. Valor no numérico: ") +
                          valorNuevo);
      return false;
    }
    valor = valorNuevo.trimmed();
  }
  camposMaestro = ReemplazarCampoPorValor(camposMaestro, campoClave, entreComillas ? valorNuevo : valor, entreComillas);
  // One text: the layer's statement savepoint makes it all or none.
  return FyG_Nalvo::EjecutarSQL(
      SentenciasCambioDeClave(tablaMaestro, tablasDetalle, condicion, campoClave, valor, camposMaestro)
          .join(QStringLiteral(";\r")));
}

}  // namespace Func_NalvoGeneral
