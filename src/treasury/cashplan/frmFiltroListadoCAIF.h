#pragma once
// The paid and collected listing of the savings-investment-financing account
// (task CAIF_PAGA_PERCI, menu code 104): the working year fixed, a range of
// dates proposed from the accounting calendar. Each Aceptar (or F5) fills
// the user's rows of TMP_QMB_CAIF_PAGA_PERCI with QMB_CAIF_PAGADO_PERCI for
// the dates shown and prints QMB_CAIF_Paga_Perci.rpt; the window stays open
// for another run. A failed fill stops the listing: a previous run's rows
// are never printed.

#include "forms/VentanaFiltro.h"

namespace controles {
class ComboTextBox;
class DateTimeBox;
class numberBox;
}  // namespace controles

class frmFiltroListadoCAIF : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit frmFiltroListadoCAIF(QWidget* padre = nullptr);
  ~frmFiltroListadoCAIF() override;

  // Accepting: fills the work table and prints.
  void Aceptar();
  bool Imprimir(const PedidoImpresion& pedido) override;

  controles::numberBox* NbxDesde0 = nullptr;
  controles::ComboTextBox* CtbDesde1 = nullptr;
  controles::DateTimeBox* DtbDesde2 = nullptr;
  controles::DateTimeBox* DtbHasta2 = nullptr;

 private:
  QString selection_;
};
