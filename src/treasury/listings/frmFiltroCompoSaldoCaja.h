#pragma once
// The cash-balance composition's filter (task 154, COMPOS_SALDO_CAJA,
// "Filtro Composición del Saldo de Caja"): the cash book's window with the
// period fixed from January 1 of the working year, only its last day
// chosen, and "&Sintético" acting on the report alone. Aceptar fills the
// user's rows of QMB_TMP_COMPOSICION_SALDO_CAJA and commits them; the
// launcher's Imprimir prints QMB_COMPOS_SALDO_CAJA.rpt over them.

#include "treasury/listings/frmFiltroLibroCaja.h"

class frmFiltroCompoSaldoCaja : public frmFiltroLibroCaja {
  Q_OBJECT

 public:
  explicit frmFiltroCompoSaldoCaja(QWidget* padre = nullptr);

  // The last day of the period (the Part's DtbFechaHasta).
  controles::DateTimeBox* DtbFechaHasta() const { return DtbDesde2; }

  bool Imprimir(const PedidoImpresion& pedido) override;

 protected:
  QString RutinaLlenado() const override;
  void PresetFechas() override;
};
