#pragma once
// The filters of the payee listings: beneficiaries and their powers of
// attorney (task 151, CONSULTA_BENEFICIARIOS), assignees (task 152,
// CONSULTA_CESIONES) and garnishments (task 153, CONSULTA_EMBARGOS). Each
// also serves the lookups of the payee windows, whose pick lists join on the
// aliases P (suppliers), B (beneficiaries), C (assignees) and E
// (garnishments) that the rows' fields carry; the listings read a view whose
// columns name those fields otherwise, so the listing's condition is built
// again from the rows over the view's column names.

#include "forms/VentanaFiltro.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;

namespace controles {
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class FiltroListadoPagadores : public VentanaFiltro {
  Q_OBJECT

 public:
  // How one row takes its value.
  enum class Control { TipoProveedor, Situacion, Motivo, Rango, SiNo, Vencimiento, Juzgado };
  // The tables the rows name.
  enum Tabla { Proveedores, Beneficiarios, Cesionarios, Embargos };
  struct Fila {
    const char* titulo;
    Control control;
    const char* campo;    // with the pick lists' alias
    const char* columna;  // the listing view's column
    Tabla tabla;
    int largo = 0;            // text boxes' length
    bool digitos = false;     // text boxes that take digits only
    bool porNombre = false;   // the row's lookup returns the name, not the code
    int grupo = 0;            // 0 the main frame, 1 and 2 the applicants' frames
  };
  struct Listado {
    QString codigo;  // the query's name (Nom_Consulta_Real)
    QString plantilla;
    QString tituloReporte;  // empty: the window's
  };
  struct Clase {
    const char* nombre;  // the registered window name
    const char* titulo;
    Tabla principal;
    std::vector<Tabla> secundarias;
    const char* nombreLogico;
    const char* vista;
    const char* tituloListado;  // the formula "titulo"
    const char* tituloReporte;
    std::vector<Listado> listados;
    std::vector<Fila> filas;
  };
  static const Clase& ClaseBeneficiarios();
  static const Clase& ClaseCesionarios();
  static const Clase& ClaseEmbargos();

  explicit FiltroListadoPagadores(const Clase& clase, QWidget* padre = nullptr);
  ~FiltroListadoPagadores() override;

  std::optional<Listado> BuscarListado(const QString& codigo) const;
  // The listing chosen by its query name, over the window's view with the
  // rows' condition; false when nothing was printed.
  bool Imprimir(const PedidoImpresion& pedido) override;
  // The rows' condition over the listing view's columns.
  QString CondicionListado() const;
  // Suppliers joined with the window's payees under the condition.
  bool ExistenRegistros(const QString& condicion) const override;
  // The due-date rows select the days up to the chosen one.
  QString QueryCampoComplementarioLocal(int i, const QString& condicion) const override;

  // A row's controls, by row number from 0 (nullptr where it has none).
  QComboBox* Combo(int fila) const;
  controles::MyTextBox* Desde(int fila) const;
  controles::MyTextBox* Hasta(int fila) const;
  controles::DateTimeBox* Fecha(int fila) const;

 private:
  const Clase& clase_;
  std::vector<QWidget*> desde_, hasta_;
  std::vector<std::unique_ptr<controles::ControlEdicion>> adaptadores_;
};

class frmFiltroBeneficiarios : public FiltroListadoPagadores {
  Q_OBJECT

 public:
  explicit frmFiltroBeneficiarios(QWidget* padre = nullptr) : FiltroListadoPagadores(ClaseBeneficiarios(), padre) {}
};

class frmFiltroCesionarios : public FiltroListadoPagadores {
  Q_OBJECT

 public:
  explicit frmFiltroCesionarios(QWidget* padre = nullptr) : FiltroListadoPagadores(ClaseCesionarios(), padre) {}
};

class frmFiltroEmbargos : public FiltroListadoPagadores {
  Q_OBJECT

 public:
  explicit frmFiltroEmbargos(QWidget* padre = nullptr) : FiltroListadoPagadores(ClaseEmbargos(), padre) {}
};
