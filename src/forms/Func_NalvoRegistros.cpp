/*
 * Sets up the column arrays of a controller's grid and gives a master record a new key together
 * with its detail rows. The re-keying checks the value, puts it in the master's column list in
 * place of the key, builds the statements and runs them as one text. The two overloads with a
 * single condition and key column fill a CambioDeClave and pass it on.
 */
#include "forms/Func_NalvoRegistros.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/Func_NalvoTextos.h"
#include "platform/Decimal.h"
#include "platform/LiteralSQL.h"
#include "startup/FyG_Nalvo.h"

#include <QStringList>

namespace Func_NalvoGeneral {

// All three arrays get the same bound because one index addresses a column's name, title and
// width.
void DimensionarCamposTabla(ClaseForm& cl, int& tam) {
  if (tam == -1) tam = cl.pfiCantCamposTabla;
  cl.ReDimArray(kArrayCampos, tam, false);
  cl.ReDimArray(kArrayTitulos, tam, false);
  cl.ReDimArray(kArrayAnchos, tam, false);
}

void SetCampoTabla(ClaseForm& cl, int indice, const QString& campo, const QString& titulo, int ancho) {
  cl.SetItemArrayCampoTabla(indice, campo, titulo, ancho);
}

// The order matters: the copy under the new key exists before the details point to it, and the old
// row goes when they no longer do. The INSERT names no columns, so camposMaestro must follow the
// table's column order. condicionMaestro must match the old key only, or the DELETE would take the
// copy too. Details "x.a; x.b" give four statements: INSERT, two UPDATE, DELETE.
QStringList SentenciasCambioDeClave(const CambioDeClave& cambio, const QString& valor, const QString& camposMaestro) {
  QStringList sentencias;
  if (!cambio.tablaMaestro.isEmpty())
    sentencias << QStringLiteral("INSERT INTO %1 SELECT %2 FROM %1 WHERE %3")
                      .arg(cambio.tablaMaestro, camposMaestro, cambio.condicionMaestro);
  for (const QString& detalle : cambio.tablasDetalle.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    sentencias << QStringLiteral("UPDATE %1 SET %2=%3 WHERE %4")
                      .arg(detalle.trimmed(), cambio.campoDetalle, valor, cambio.condicionDetalle);
  if (!cambio.tablaMaestro.isEmpty())
    sentencias << QStringLiteral("DELETE FROM %1 WHERE %2").arg(cambio.tablaMaestro, cambio.condicionMaestro);
  return sentencias;
}

QStringList SentenciasCambioDeClave(const QString& tablaMaestro, const QString& tablasDetalle,
                                    const QString& condicion, const QString& campoClave, const QString& valor,
                                    const QString& camposMaestro) {
  return SentenciasCambioDeClave({tablaMaestro, tablasDetalle, condicion, condicion, campoClave, campoClave}, valor,
                                 camposMaestro);
}

bool CopiarCodigoAuxiliarPorValor(const CambioDeClave& cambio, const QString& valorNuevo, QString& camposMaestro,
                                  bool entreComillas, const QString& rutina) {
  // The list is required even when tablaMaestro is empty and only details move.
  if (camposMaestro.isEmpty()) {
    MensajeErrorInterno(QStringLiteral("Error Interno. ") + rutina +
                        QStringLiteral(".Debe Setear la propiedad pfbFormMaestroDetalle "));
    return false;
  }
  // The value is written into SQL: a quoted one escaped, any other a number.
  QString valor;
  if (entreComillas) {
    valor = plataforma::literalTextoSiempre(valorNuevo);
  } else {
    if (!plataforma::Decimal::desdeTexto(valorNuevo.trimmed())) {
      MensajeErrorInterno(QStringLiteral("Error Interno. ") + rutina + QStringLiteral(". Valor no numérico: ") +
                          valorNuevo);
      return false;
    }
    valor = valorNuevo.trimmed();
  }
  // ReemplazarCampoPorValor adds the quotes itself, so it gets the raw text; the already quoted
  // one would be quoted twice. The caller's list changes before the SQL runs and keeps the new
  // value even if that fails.
  camposMaestro =
      ReemplazarCampoPorValor(camposMaestro, cambio.campoMaestro, entreComillas ? valorNuevo : valor, entreComillas);
  // One text: the layer's statement savepoint makes it all or none.
  return FyG_Nalvo::EjecutarSQL(SentenciasCambioDeClave(cambio, valor, camposMaestro).join(QStringLiteral(";\r")));
}

bool CopiarCodigoAuxiliarPorValorSecuencia(const QString& tablaMaestro, const QString& tablasDetalle,
                                           const QString& condicion, const QString& campoClave,
                                           const QString& valorNuevo, QString& camposMaestro, bool entreComillas) {
  return CopiarCodigoAuxiliarPorValor({tablaMaestro, tablasDetalle, condicion, condicion, campoClave, campoClave},
                                      valorNuevo, camposMaestro, entreComillas,
                                      QStringLiteral("CopiarCodigoAuxiliarPorValorSecuencia. Func_NalvoGeneral"));
}

}  // namespace Func_NalvoGeneral
