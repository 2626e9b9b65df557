#pragma once
// The cash book's filter (task 179, LISTADO_CAJA, "Libro Caja"), and the
// base of the treasury balances' filter (frmFiltroSaldosQuimbalda): the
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

 protected:
  // The routine that fills the user's rows for the options shown.
  virtual QString RutinaLlenado() const;
  // The period the window proposes (and puts back when its row is touched).
  virtual void PresetFechas();
  // Both dates in the working year, then the routine and its COMMIT (a
  // failure rolls back); the window closes either way.
  void Aceptar();

  QDate desde_, hasta_;  // the period of the last accepted run
};
