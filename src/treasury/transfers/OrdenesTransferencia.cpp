/*
 * Hands a transfer-order batch to the import/export window. The short ExportarLote prepares the
 * default parameters and the work table, looked up by TablaReferencia, and calls the long one,
 * which runs the window and returns its outcome.
 */
#include "treasury/transfers/OrdenesTransferencia.h"

#include "startup/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "controls/MyTextBox.h"
#include "reports/frmImpExpGral.h"
#include "startup/Func_NalvoOwner.h"

#include <QVariantList>

namespace OrdenesTransferencia {

QString TablaReferencia(const QString& tarea) {
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral(" SELECT tabla FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_TABLAS_REFERENCIA")) +
          QStringLiteral(" WHERE tarea = ") + plataforma::literalTexto(tarea),
      plataforma::Valor(QString()));
  // A null value comes back as an empty text, so callers test for emptiness.
  return v.esNulo() ? QString() : v.texto();
}

bool ExportarLote(const LoteOTB& lote, const QString& llamante, QWidget* padre) {
  return ExportarLote(lote, llamante, padre, QString(),
                      {QString::number(lote.nro), QStringLiteral("I"), QString::number(lote.ejercicio)},
                      TablaReferencia(QStringLiteral("TAREA_EXPORTAR_OTB")));
}

bool ExportarLote(const LoteOTB& lote, const QString& llamante, QWidget* padre, const QString& nombreArchivo,
                  const QVariantList& parametros, const QString& tabla) {
  frmImpExpGral ventana(padre);
  // With no name given the box is left untouched, so the window's own proposal stands.
  if (!nombreArchivo.isEmpty()) ventana.Mtb[1]->setText(nombreArchivo);
  // Starts as false, so a run that never sets it is reported as not exported.
  bool exito = false;
  ventana.procesarForm(lote.codigo, lote.cuenta, tabla, exito, llamante, parametros);
  return exito;
}

}  // namespace OrdenesTransferencia
