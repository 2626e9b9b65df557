#pragma once
// What the payee bank accounts window, its account item and the bank
// branches share: the three payee kinds with their tables, the test of
// transfers not yet on a transfer order, and the grid columns of size 0
// kept out of sight.

#include <QString>
#include <vector>

class ClaseForm;

namespace CuentasPagadores {

// An owner-qualified table name.
QString Tabla(const QString& nombre);

// A payee kind: "B" beneficiary ("Cobro"), "C" assignee ("Crédito"), "E"
// garnishment ("Embargo"). Tables without owner.
struct TipoPagador {
  QString descripcion;
  QString codigo;
  QString tablaMaestra;
  QString columnaClave;
  QString campoDescripcion;
  QString tablaCuentas;
  QString etiquetaDescripcion;
};
const std::vector<TipoPagador>& Tipos();
// The kind of a code; the beneficiaries for an unknown one.
const TipoPagador& TipoDe(const QString& codigo);

// Whether the payee has a transfer voucher (origin OB) of a cancellation
// not annulled that is not on a transfer order yet.
bool TieneOTBPendientes(const QString& tipo, long long codigo);

// The grid columns the controller's widths leave at 0 are hidden.
void OcultarColumnasSinAncho(ClaseForm& cl);

}  // namespace CuentasPagadores
