#pragma once
// The cash book's filter (task 179, LISTADO_CAJA, "Libro Caja"): the
// working year (locked) and the period, the synthetic book and the two
// options. Aceptar checks the dates, fills the user's rows of
// TMP_LIBRO_CAJA (analytic or synthetic) and commits them; the launcher
// then calls Imprimir, which prints Qmb_LibroCaja.rpt over them.

#include "forms/VentanaFiltro.h"

#include <QDate>

class QCheckBox;

namespace controles {
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmFiltroLibroCaja : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit frmFiltroLibroCaja(QWidget* padre = nullptr);
  ~frmFiltroLibroCaja() override;

  bool Imprimir(const PedidoImpresion& pedido) override;

  controles::MyTextBox* MtbDesde0 = nullptr;
  controles::DateTimeBox* DtbDesde1 = nullptr;
  controles::DateTimeBox* DtbDesde2 = nullptr;
  QCheckBox* CheckExcluir = nullptr;
  QCheckBox* CheckInclApert = nullptr;

  void Check_Click(int Index, bool marcado) override;

 private:
  void Aceptar();
  void PresetFechas();

  QDate desde_, hasta_;
};
