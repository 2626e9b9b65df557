#pragma once
// The supplier filter (the supplier lookups of the payment, refund and
// guarantee-deposit windows, SeleccionarProveedor), and the layout the
// filters of the listings share. Twelve rows over the suppliers: code,
// business name, type, trade name, CUIT, VAT position, registration and
// last-purchase dates, rating, state, postal code and line of business (the
// description of Cat_Agrup). Its print carries the supplier listings
// (VEK_Prov*.rpt), which no menu task reaches.

#include "treasury/listings/FiltroDeFilas.h"

#include <optional>

class QGridLayout;

class frmFiltroProveedores : public FiltroDeFilas {
  Q_OBJECT
  // The mode: "QMB" (also when empty), "QMBEA", "QMB_DEVOL", "QMB_REGUL",
  // "QMB_REGUL_EX", "TODOS", "VEK" (types below 3) or "LUP" (type 3).
  Q_PROPERTY(QString Sistema READ sistema WRITE setSistema)

 public:
  explicit frmFiltroProveedores(QWidget* padre = nullptr);
  QString sistema() const { return sistema_; }
  void setSistema(const QString& sistema);

  // The supplier-type condition of the mode.
  QString CondicionTipoProv() const;
  bool RangosValidosLocal(int Index) override;
  bool ExistenRegistros(const QString& condicion) const override;

  struct Listado {
    QString sql;
    QString plantilla;
    QString subtitulo;
    QString condicion;  // the caller's condition as the listing reads it
    QString orden;
  };
  // The ticked rows' condition over the listing's columns.
  QString CondicionListado(const QString& nomFisico) const;
  std::optional<Listado> ArmarListado(const QString& nomFisico, const QString& condicion, const QString& orden) const;
  bool Imprimir(const PedidoImpresion& pedido) override;

  static constexpr int kFilaTipo = 2, kFilaCuit = 4, kFilaRubro = 11;

 private:
  QString sistema_ = QStringLiteral("QMB");
};

namespace FiltrosBeneficiarios {
// The window's layout shared by the listing filters: a grid of labelled
// rows and the standard buttons below it.
QGridLayout* ArmarVentana(VentanaFiltro& v, const QString& titulo);
}
