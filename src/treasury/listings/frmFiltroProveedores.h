#pragma once
// The supplier filter, and the layout the payee filters share
// (frmFiltroBeneficiarios.h). Besides the listings that print them, the
// pick lists show them before listing the rows to choose from.

#include "controls/AdaptadorComboBox.h"
#include "controls/AdaptadorTextBox.h"
#include "forms/VentanaFiltro.h"

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace controles {
class numberBox;
}

// Rows: supplier code range, name, type, category and tax number. The
// category row filters on `descripcion`, the category's own column.
class frmFiltroProveedores : public VentanaFiltro {
  Q_OBJECT
  // The origin whose supplier rule the window's own lookups follow ("QMB"
  // when it is not given).
  Q_PROPERTY(QString Sistema MEMBER Sistema)

 public:
  explicit frmFiltroProveedores(QWidget* padre = nullptr);
  QString Sistema;

  controles::numberBox* CodigoDesde;
  controles::numberBox* CodigoHasta;
  QLineEdit* RazonSocial;
  QComboBox* Tipo;
  QComboBox* Categoria;
  QLineEdit* Cuit;

 private:
  controles::AdaptadorTextBox cRazonSocial_;
  controles::AdaptadorComboBox cTipo_, cCategoria_;
  controles::AdaptadorTextBox cCuit_;
};

namespace FiltrosBeneficiarios {
// The window's layout shared by the payee filters: a grid of labelled rows and
// the standard buttons below it.
QGridLayout* ArmarVentana(VentanaFiltro& v, const QString& titulo);
}
