#pragma once
// The bank transfers' filter of the generic query (task 194,
// CONSULTA_TRANSF_BANCO, "Transferencias Bancarias"): seven rows over the
// transfer vouchers (COMPROBANTES_TRAN, alias CT), the year locked; the
// general listing TRANSF_BANCO_GRAL (QMB_CtaTransfBanco.rpt) in the order
// the query chose.

#include "treasury/listings/FiltroDeFilas.h"

#include <optional>

class frmfiltroTransfBanco : public FiltroDeFilas {
  Q_OBJECT

 public:
  explicit frmfiltroTransfBanco(QWidget* padre = nullptr);

  // The listing's SELECT for the query named, under the condition and in
  // the order given; nullopt for a query this window does not print.
  static std::optional<QString> ConsultaListado(const QString& nomFisico, const QString& condicion,
                                                const QString& orden);
  bool Imprimir(const PedidoImpresion& pedido) override;

  static constexpr int kFilaFecha = 2;
  static constexpr int kFilaCuenta = 3;
};
