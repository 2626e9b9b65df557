#pragma once
// The filter of the guarantee-deposit listings (the generic query of the
// task LISTADO_DEPOSITOS_GARANTIA): receipt and safekeeping numbers,
// registration dates, suppliers, guarantee character, company, guarantee
// type, currency and state. Its Imprimir knows the five listings: their
// source, title and template.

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
}  // namespace controles

class frmFiltroDepGarantia : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit frmFiltroDepGarantia(QWidget* padre = nullptr);
  ~frmFiltroDepGarantia() override;

  // One of the listings the task offers, by its code (Nom_Consulta_Real).
  struct Listado {
    QString codigo;
    bool historial;   // one row per state-history row, not per deposit
    QString titulo;   // the report's formula "titulo"
    QString tituloReporte;
    QString plantilla;
  };
  static std::optional<Listado> BuscarListado(const QString& codigo);
  // The statement a listing is read from, before its condition and order.
  static QString Origen(const Listado& listado);

  bool Imprimir(const PedidoImpresion& pedido) override;

  std::array<controles::MyTextBox*, 4> MtbDesde{}, MtbHasta{};  // rows 0, 1 and 3 (2 is a date row)
  controles::DateTimeBox* DtbDesde2;
  controles::DateTimeBox* DtbHasta2;
  std::array<controles::ComboTextBox*, 4> CtbDesde{};  // rows 4 to 7, by row - 4
  QComboBox* CboDesde8;

 private:
  std::unique_ptr<controles::AdaptadorComboBox> estado_;
};
