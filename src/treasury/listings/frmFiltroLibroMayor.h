#pragma once
// The general ledger's filter ("Libro Mayor"): the year, an account range,
// the period (always applied), the entry type and state, and whether the
// entries' descriptions are shown. No menu task opens it: it is registered
// by name for whatever opener comes. Aceptar
// validates the rows, fills the user's balances brought forward
// (LUP_LIBRO_MAYOR), commits them and prints the ledger of the confirmed
// entries (LUP_Mayor.rpt or LUP_Mayor_sin_descripcion.rpt); the window
// stays open for another run.

#include "treasury/listings/FiltroDeFilas.h"

class frmFiltroLibroMayor : public FiltroDeFilas {
  Q_OBJECT

 public:
  explicit frmFiltroLibroMayor(QWidget* padre = nullptr);
  ~frmFiltroLibroMayor() override;

  // Runs the ledger for the window's current filter; the arguments are
  // ignored.
  bool Imprimir(const PedidoImpresion& pedido) override;

  // The footer formulas filtro1..filtro4 and Orden1 from the applied-filter
  // text (over 1000 characters: a message and no footer).
  static void RPT_SetTextoAlPieMayor(const QString& filtro);

  QCheckBox* CheckDescripcion = nullptr;
  // The condition of the ticked rows, and the same without the date row
  // (the condition of the balance brought forward), of the last Aceptar.
  QString sSQLWhereFiltroSaldoAnt;

  // The report's query for the user's rows and a condition.
  static QString ConsultaMayor(const QString& condicion);

 private:
  void Aceptar();
  // The year the run uses: the box's, or the working year when it is empty
  // (written into it); 0 after telling the user it has no chart.
  int EjercicioValidado();

  int ejercicio_ = 0;
};
