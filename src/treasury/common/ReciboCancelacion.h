#pragma once
// The payment receipt of a recorded cancellation of any kind, with what
// goes with it: the annex of its vouchers and deductions, the receipts of
// its assignees (FrmImpRetiroComprob chooses), the reprint of its
// internal-debt income document and the authorisation notes of large
// vouchers. Printing changes no data of the cancellation and ends no
// transaction of the main connection.

#include "platform/Decimal.h"

#include <QString>
#include <QVariant>

class ClaseForm;
class QWidget;

namespace ReciboCancelacion {

struct Datos {
  int anio = 0;                  // the cancellation's own year
  long long numero = 0;
  long long repa = 0;            // its payment receipt number
  long long proveedor = 0;
  QString nombreProveedor;
  bool proveedorInterno = false;
  QString estado;                // "A" for an annulled cancellation
  plataforma::Decimal importe;   // paid in vouchers plus withheld
  bool hayDeudaInterna = false;  // reprint the DIN `din`
  QVariant din;
  QString titulo;                // "Cancelación de Ordenes de Pago", ...
};

// A receipt parameter of CONFIG, added with its default when missing and a
// description is given (on the third connection, which commits it: the
// main connection's work is not the parameter's to commit).
QString Parametro(const QString& sistema, const QString& parametro, const QString& valorPorDefecto,
                  const QString& descripcion, const QString& modificable);

// The amount in words of the database's ImporteALetras (empty when it has
// none); `marca` is the routine's third argument when given ("S": the
// currency word first, as the guarantee receipts print it).
QString ImporteALetras(const plataforma::Decimal& importe, const QString& moneda, const QString& marca = {});

// "En concepto del pago de ..." with the orders the cancellation pays (or
// paid, once annulled), without a trailing comma.
QString Concepto(int anio, long long numero, long long proveedor, const QString& nombre);

// Prints the receipt and what goes with it; false (and nothing printed)
// when the cancellation is annulled and IMP_RECIBOS_ANULADOS says no.
bool Imprimir(QWidget* ventana, ClaseForm* cl, const Datos& d);

}  // namespace ReciboCancelacion
