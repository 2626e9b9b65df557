// The payment receipt of the cancellation shown (ReciboCancelacion prints
// it with what goes with it). Printing changes no data of the cancellation
// and ends no transaction of the main connection.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/common/ReciboCancelacion.h"

#include <QComboBox>

using Func_NalvoGeneral::NvlNumero;

QString frmCancelOrdenPago::GetSQLParametroConfig(const QString& sistema, const QString& Parametro,
                                                  const QString& ValorPorDefecto, const QString& descripcion,
                                                  const QString& Modificable) {
  return ReciboCancelacion::Parametro(sistema, Parametro, ValorPorDefecto, descripcion, Modificable);
}

QString frmCancelOrdenPago::GetImporteALetras(const plataforma::Decimal& importe, const QString& NombreMoneda) {
  return ReciboCancelacion::ImporteALetras(importe, NombreMoneda);
}

void frmCancelOrdenPago::CmdImprimir_Click() {
  ReciboCancelacion::Datos d;
  d.anio = anioMostrado();
  d.numero = nroCancelacion().toLongLong();
  d.repa = NvlNumero(Mtb[1]->Text(), QStringLiteral("0")).toLongLong();
  d.proveedor = NvlNumero(Mtb[4]->Text(), QStringLiteral("0")).toLongLong();
  d.nombreProveedor = TextfieldsDesc4->Text();
  d.proveedorInterno = bProveedorInterno;
  d.estado = Cbo[3]->currentIndex() < 0 ? QString() : Cbo[3]->currentData().toString();
  // What was paid in vouchers plus what was withheld.
  d.importe = NbxTotal[10]->Value() + NbxTotal[4]->Value();
  d.hayDeudaInterna = bHayDeudaInterna;
  d.din = vNroDin;
  d.titulo = QStringLiteral("Cancelación de Ordenes de Pago");
  ReciboCancelacion::Imprimir(this, cl, d);
}
