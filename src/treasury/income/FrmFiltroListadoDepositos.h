#pragma once
// The filter of the deposits listing (task 198, "Listado de Depósitos"):
// seven rows over QMB_VIS_DEPOSITOS_DETALLADA (year locked, date, origin
// type, number, state, currency, total), a document type and a document
// number range that a deposit's items must hold, four kinds of deposits
// that may be left out, and whether the dates are the registration or the
// document dates. The conditions outside the rows are decided by
// CondicionesListado, from values alone; numbers and dates reach SQL as
// literals of their type.

#include "forms/VentanaFiltro.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

namespace ListadoDepositos {

struct Opciones {
  std::optional<QString> docuTipo;                 // "Tipo de Documento:"
  std::optional<std::pair<long long, long long>> numeros;  // "Número de Documento:", compared as numbers
  bool incluyeDinRedo = true, incluyeOrg = true, incluyeReim = true, incluyeTran = true;
  bool porRegistro = true;  // "Fecha de registro" (else "Fecha del Documento")
};

// What follows the rows' condition: the left-out kinds, then the EXISTS
// over the deposit's own items of that type and number range. `vista` is
// the owner-qualified view the listing selects from.
QString CondicionesListado(const Opciones& o, const QString& vista);
// The date column of the date row and of the sort.
QString CampoFecha(const Opciones& o);
// The listing's query: `consulta` sorted by that date, origin type and number.
QString ConsultaOrdenada(const QString& consulta, const Opciones& o);

}  // namespace ListadoDepositos

class FrmFiltroListadoDepositos : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit FrmFiltroListadoDepositos(QWidget* padre = nullptr);
  ~FrmFiltroListadoDepositos() override;

  // The condition the launcher prints: the rows' (with the date column
  // chosen), then CondicionesListado.
  void Aceptar();
  bool Imprimir(const PedidoImpresion& pedido) override;
  ListadoDepositos::Opciones Opciones() const;

  std::array<QCheckBox*, 14> CheckDep{};  // 7 to 13
  controles::MyTextBox* MtbDesde0 = nullptr;
  controles::DateTimeBox* DtbDesde1 = nullptr;
  controles::DateTimeBox* DtbHasta1 = nullptr;
  QComboBox* CboDesde2 = nullptr;
  controles::MyTextBox* MtbDesde3 = nullptr;
  controles::MyTextBox* MtbHasta3 = nullptr;
  QComboBox* CboDesde4 = nullptr;
  controles::ComboTextBox* CtbDesde5 = nullptr;
  controles::numberBox* NbxDesde6 = nullptr;
  controles::numberBox* NbxHasta6 = nullptr;
  QComboBox* CboDesde7 = nullptr;   // document type
  controles::MyTextBox* MtbDesde8 = nullptr;
  controles::MyTextBox* MtbHasta8 = nullptr;
  QComboBox* CboDesde13 = nullptr;  // "R" registration, "D" document date

 protected:
  void Check_Click(int Index, bool marcado) override;

 private:
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 2> listas_;
  QString sFiltroEstado;
};
