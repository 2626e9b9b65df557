#pragma once
// The cancellations filter: the cancellations of payment orders (task 190,
// CONSULTA_EGRESOS), of regularisation orders (115, CONSULTA_EGRESOSR) and
// of debts of previous years (116, CONSULTA_EGRESOSEA), and the filter of
// the cancellation lookup of the payment windows (SeleccionarCancelacion).
// Fifteen rows over the kind's view under the alias VIS, the year locked.

#include "treasury/listings/FiltroDeFilas.h"

#include <optional>

class frmFiltroEgresosCancelaciones : public FiltroDeFilas {
  Q_OBJECT
  // "OP", "OD", "OR", "ORE" or "EA": the view, the caption and field of the
  // order row. Set by the opener before the window is shown.
  Q_PROPERTY(QString TipoCance READ TipoCance WRITE setTipoCance)
  // True for the lookup: the order row can be ticked.
  Q_PROPERTY(bool esFormulario READ esFormulario WRITE setEsFormulario)

 public:
  explicit frmFiltroEgresosCancelaciones(QWidget* padre = nullptr);

  QString TipoCance() const { return tipoCance_; }
  void setTipoCance(const QString& tipo);
  bool esFormulario() const { return esFormulario_; }
  void setEsFormulario(bool es);

  // One of the nine listings: its statement (the rows' condition over the
  // query's view), template and title; nullopt for an unknown query.
  struct Listado {
    QString sql;
    QString plantilla;
    QString titulo;
    QString existencia;  // the same rows' source and condition, without the DISTINCT
  };
  std::optional<Listado> ArmarListado(const QString& nomFisico, const QString& condicion, const QString& orden) const;
  bool Imprimir(const PedidoImpresion& pedido) override;

  static constexpr int kFilaOrden = 7, kFilaFecha = 11, kFilaEstado = 12, kFilaPagado = 13;

 private:
  void habilitarPagado(bool habilitado);
  QString tipoCance_ = QStringLiteral("OP");
  bool esFormulario_ = false;
};
