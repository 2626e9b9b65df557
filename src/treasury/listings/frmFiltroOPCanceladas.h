#pragma once
// The cancelled orders listings. frmFiltroOPCanceladas: the cancelled
// payment orders (task 196, kind "P") and debts of previous years (task
// 118, "EA"), printed from the user's rows of TMP_QMB_LISTADO_OP_CANCELADAS
// that QMB_GENERAR_OP_CANCELADAS or QMB_GENERAR_EA_CANCELADAS fill first.
// frmFiltroODCanceladas: the cancelled devolution (103, "D"), budget
// regularisation (117, "R") and off-budget regularisation (114, "E")
// orders, printed from their view. Both: the year locked, the order,
// cancellation and supplier lookups, the supplier code and name rows that
// exclude each other, registration and paid dates that keep their values.

#include "treasury/listings/FiltroDeFilas.h"

class FiltroOrdenesCanceladas : public FiltroDeFilas {
  Q_OBJECT
  Q_PROPERTY(QString TipoCance READ TipoCance WRITE setTipoCance)

 public:
  QString TipoCance() const { return tipoCance_; }
  virtual void setTipoCance(const QString& tipo) = 0;
  void showEvent(QShowEvent* evento) override;

 protected:
  explicit FiltroOrdenesCanceladas(QWidget* padre) : FiltroDeFilas(padre) {}
  // The rows of both windows: `orden` names the order row, `filaNombre` the
  // supplier's name row's number; the lookups read `tablaOrden` (with the
  // alias op) and `vistaCanceladas`.
  struct Lookups {
    QString tituloOrden, tablaOrden, campoOrden, fechaOrden, estadoOrden, vistaCanceladas;
  };
  void Configurar(int filaNombre, const Lookups& l);
  // Message 275 with the count, 180 without rows: whether to print.
  static bool ConfirmarImpresion(long long cantidad, const QString& que);

  QString tipoCance_;
  Lookups lookups_;
  bool primeraVez_ = true;
};

class frmFiltroOPCanceladas : public FiltroOrdenesCanceladas {
  Q_OBJECT

 public:
  explicit frmFiltroOPCanceladas(QWidget* padre = nullptr);
  void setTipoCance(const QString& tipo) override;
  // The user's rows of the work table under the condition.
  long long CantidadRegistrosListado(const QString& condicion) const;
  bool ExistenRegistros(const QString& condicion) const override;
  bool Imprimir(const PedidoImpresion& pedido) override;
};

class frmFiltroODCanceladas : public FiltroOrdenesCanceladas {
  Q_OBJECT

 public:
  explicit frmFiltroODCanceladas(QWidget* padre = nullptr);
  void setTipoCance(const QString& tipo) override;
  long long CantidadRegistrosListado(const QString& condicion) const;
  bool Imprimir(const PedidoImpresion& pedido) override;
};
