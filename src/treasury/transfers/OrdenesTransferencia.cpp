#include "treasury/transfers/OrdenesTransferencia.h"

#include "startup/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "reports/frmImpExpGral.h"
#include "startup/Func_NalvoOwner.h"

#include <QVariantList>

namespace OrdenesTransferencia {

QString TablaReferencia(const QString& tarea) {
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral(" SELECT tabla FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_TABLAS_REFERENCIA")) +
          QStringLiteral(" WHERE tarea = ") + plataforma::literalTexto(tarea),
      plataforma::Valor(QString()));
  return v.esNulo() ? QString() : v.texto();
}

bool ExportarLote(const LoteOTB& lote, const QString& llamante, QWidget* padre) {
  frmImpExpGral ventana(padre);
  bool exito = false;
  ventana.procesarForm(lote.codigo, lote.cuenta, TablaReferencia(QStringLiteral("TAREA_EXPORTAR_OTB")), exito,
                       llamante, {QString::number(lote.nro), QStringLiteral("I"), QString::number(lote.ejercicio)});
  return exito;
}

}  // namespace OrdenesTransferencia
