#pragma once
// A transfer-order batch handed to the import/export window, which writes
// its bank file from the layouts of the batch's export code.

#include <QString>
#include <QVariantList>

class QWidget;

namespace OrdenesTransferencia {

// A numbered batch of one fiscal year, its bank export code
// (QMB_ORDENES_BANCARIAS_CONFIG) and its paying account.
struct LoteOTB {
  int ejercicio = 0;
  long long nro = 0;
  QString codigo;
  QString cuenta;
};

// The table the exchange engine works on for a task key
// (QMB_TABLAS_REFERENCIA); empty when the key has none.
QString TablaReferencia(const QString& tarea);

// Opens the import/export window for the batch, as the caller `llamante`,
// and returns whether its file was written.
bool ExportarLote(const LoteOTB& lote, const QString& llamante, QWidget* padre);
// The same with the file name proposed to the clerk (empty: the window's
// own proposal), the engine's parameters (batch, "I", year and, for some
// codes, the payment period) and the work table of the export task.
bool ExportarLote(const LoteOTB& lote, const QString& llamante, QWidget* padre, const QString& nombreArchivo,
                  const QVariantList& parametros, const QString& tabla);

}  // namespace OrdenesTransferencia
