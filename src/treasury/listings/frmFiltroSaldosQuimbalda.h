#pragma once
// The treasury balances' filter (task 102, SALDOS_QUIMBALDA) and their
// summary's (task 122, RESUMEN_SALDOS), told by the property esSaldos the
// launcher sets: the cash book's window with the year's period by default
// and no synthetic option. Aceptar fills the user's rows of
// TMP_QMB_BALAN_QUIM; Imprimir prints Qmb_Saldos.rpt or Qmb_ResumenSaldos.rpt.

#include "treasury/listings/frmFiltroLibroCaja.h"

class frmFiltroSaldosQuimbalda : public frmFiltroLibroCaja {
  Q_OBJECT
  Q_PROPERTY(bool esSaldos READ EsSaldos WRITE AsignarEsSaldos)

 public:
  explicit frmFiltroSaldosQuimbalda(QWidget* padre = nullptr);

  bool EsSaldos() const { return esSaldos_; }
  void AsignarEsSaldos(bool saldos);

  bool Imprimir(const PedidoImpresion& pedido) override;

 protected:
  QString RutinaLlenado() const override;
  void PresetFechas() override;

 private:
  bool esSaldos_ = false;
};
