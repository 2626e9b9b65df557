#pragma once
// The tax retentions filter (task 191, CONSULTA_EGRESOS_REIM, and the
// retention documents' lookup SeleccionarREIM): six rows over the
// retention items (QMB_VISREIM, alias VIS) and their documents
// (REIM_QUIMBALDA, alias RT), the year locked; the items listing and the
// summary by deduction and account.

#include "treasury/listings/FiltroDeFilas.h"

#include <optional>

class frmFiltroEgresosRetImpos : public FiltroDeFilas {
  Q_OBJECT

 public:
  explicit frmFiltroEgresosRetImpos(QWidget* padre = nullptr);

  struct Listado {
    QString sql;
    QString plantilla;
    QString titulo;
  };
  // The listing named by the query under the condition; nullopt for an
  // unknown query.
  std::optional<Listado> ArmarListado(const QString& nomFisico, const QString& condicion, const QString& orden) const;
  bool ExistenRegistros(const QString& condicion) const override;
  bool Imprimir(const PedidoImpresion& pedido) override;
  void Check_Click(int Index, bool marcado) override;

  static constexpr int kFilaFecha = 2;
};

// The voucher cancellations filter: vouchers (alias C) with their
// cancellation (E) and its supplier (P). No window of the program opens it;
// it builds a condition and prints nothing.
class frmFiltroCancelaciones : public FiltroDeFilas {
  Q_OBJECT

 public:
  explicit frmFiltroCancelaciones(QWidget* padre = nullptr);
  bool ExistenRegistros(const QString& condicion) const override;
};

// The retention documents filter over REIM_QUIMBALDA (year, number, issue
// date, state, fields without alias). No window of the program opens it;
// its print lists the chosen documents.
class frmFiltroREIM : public FiltroDeFilas {
  Q_OBJECT

 public:
  explicit frmFiltroREIM(QWidget* padre = nullptr);
  // The documents under `condicion` (empty: all).
  bool ImprimirDocumentos(const QString& condicion);
  bool Imprimir(const PedidoImpresion& pedido) override { return ImprimirDocumentos(pedido.QueryCondicion); }
};
