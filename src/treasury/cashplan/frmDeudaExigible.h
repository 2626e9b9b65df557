#pragma once
// The payable-debt statements of the working fiscal year (task
// PROGCAJ_DEUDA, menu code 121): a header with a range of quarters and one
// line per economic classification (GA_CA_EC) with the debt at the start,
// the instalment, a coefficient, the cash of the period and the debt at the
// close. Generar has the database fill the lines; a totalizing
// classification's line cannot be corrected.

#include "treasury/cashplan/VentanaDocumentoCaja.h"

class frmDeudaExigible : public VentanaDocumentoCaja {
  Q_OBJECT

 public:
  explicit frmDeudaExigible(QWidget* padre = nullptr);

 protected:
  QStringList CamposCabecera() const override;
  void CargarListas() override;
  void ColumnasLineas(ClaseForm& c) override;
  QString ConsultaLineas(long long numero) const override;
  QString OrdenLineas() const override { return QStringLiteral("c.codigo_ga_ca_ec"); }
  void Generar() override;
  void AbrirLinea(bool editable) override;
  long long Buscar() override;
  void Imprimir() override;
  QString TextoBorrado() const override { return QStringLiteral("la deuda exigible"); }
};
