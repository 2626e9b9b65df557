#pragma once
// The filter windows over the payees: suppliers, and beneficiaries,
// assignees or garnishments. Besides the listings that print them, the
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

// Assignees ("C") or garnishments ("E"), over the pick list's tables: code
// range, name, supplier and state rows. Their listings are not built yet.
class frmFiltroCesionariosEmbargos : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit frmFiltroCesionariosEmbargos(const QString& tipo, QWidget* padre = nullptr);

  controles::numberBox* CodigoDesde;
  controles::numberBox* CodigoHasta;
  QLineEdit* Nombre;
  controles::numberBox* Proveedor;
  QComboBox* Situacion;

  // The rows of the pick list's join under the condition.
  bool ExistenRegistros(const QString& condicion) const override;

 private:
  QString join_;
  controles::AdaptadorTextBox cNombre_;
  controles::AdaptadorComboBox cSituacion_;
};

namespace FiltrosBeneficiarios {
// The window's layout shared by both filters: a grid of labelled rows and
// the standard buttons below it.
QGridLayout* ArmarVentana(VentanaFiltro& v, const QString& titulo);
}
