#pragma once
// The savings-investment-financing schemes of the working fiscal year (task
// PROGCAJ_ESQUEMA_AIF, menu code 120): a header with its periodicity (2 to
// 12 periods) and the period from which its figures are estimates, and one
// line per row of the scheme's layout (CAIF_TITU) with a value per period.
// Generar has the database fill the lines (actual figures before the
// estimated period); a corrected line recomputes the scheme's headings and
// results (qmb_caif_actualizatotvb).

#include "treasury/cashplan/VentanaDocumentoCaja.h"

class FrmEsquemaAIF : public VentanaDocumentoCaja {
  Q_OBJECT

 public:
  explicit FrmEsquemaAIF(QWidget* padre = nullptr);

  // Rebuilds the grid for `cantPeriodos` periods and loads the lines.
  void SetVariablesABMItemsLocal(int cantPeriodos);

 protected:
  QStringList CamposCabecera() const override;
  void CargarListas() override;
  void ColumnasLineas(ClaseForm& c) override;
  QString ConsultaLineas(long long numero) const override;
  QString OrdenLineas() const override { return QStringLiteral("c.seccion,c.Orden"); }
  void Generar() override;
  void AbrirLinea(bool editable) override;
  long long Buscar() override;
  void Imprimir() override;
  QString TextoBorrado() const override { return QStringLiteral("el esquema"); }
  void CabeceraMostrada() override;

 private:
  // The estimated-from list for the periodicity chosen: 1 to n, "Todos".
  void CargarEstimado();
  int periodosLineas_ = 6;
};
