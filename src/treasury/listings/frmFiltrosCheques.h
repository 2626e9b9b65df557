#pragma once
// The two cheque listings of the "Cheques" menu.
//
// frmFiltroChequesEmitidos (task 193, LISTADO_CHEQUES_EMITIDOS, "Comprobantes
// Emitidos"): the year (locked by the launcher), the date of issue, the
// paying account and "Listado realizado por:" (the clerk's name on the
// listing). Aceptar fills the user's rows of TMP_QMB_COMPROBANTES_EMITIDOS
// with the vouchers of the three voucher tables and commits them; the
// condition it leaves holds the user's code, and Imprimir prints the
// launcher's SELECT as it comes.
//
// frmFiltroChequesUsados (task 146, CONTROL_CHEQUES, "Control de Cheques"):
// the account (required), the date of issue and the cheque numbers over
// QMB_VIS_CHEQUES_USADOS. Aceptar prints the listing itself and the window
// stays open for another account; it never reports acceptance.

#include "treasury/listings/FiltroDeFilas.h"

class QLineEdit;

class frmFiltroChequesEmitidos : public FiltroDeFilas {
  Q_OBJECT

 public:
  explicit frmFiltroChequesEmitidos(QWidget* padre = nullptr);

  bool Imprimir(const PedidoImpresion& pedido) override;

  static constexpr int kFilaFecha = 1;
  static constexpr int kFilaCuenta = 2;

 private:
  void Aceptar();
};

class frmFiltroChequesUsados : public FiltroDeFilas {
  Q_OBJECT

 public:
  explicit frmFiltroChequesUsados(QWidget* padre = nullptr);

  // The listing's SELECT under the window's rows.
  QString ConsultaListado() const;

  static constexpr int kFilaCuenta = 1;
  static constexpr int kFilaFecha = 2;
  static constexpr int kFilaNumero = 3;

 private:
  void Aceptar();

  QLineEdit* nombreCuenta_ = nullptr;
};
