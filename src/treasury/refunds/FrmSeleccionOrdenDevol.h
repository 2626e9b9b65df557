#pragma once
// The modal choice of the orders a devolution or regularisation payment
// takes: it lists this user's offered work rows of the year and supplier
// (locked by the supplier entry) and takes one order at a time into the
// cancellation being entered.

#include <QDialog>

#include "platform/Recordset.h"

class QPushButton;
class QTableView;

class FrmSeleccionOrdenDevol : public QDialog {
  Q_OBJECT

 public:
  explicit FrmSeleccionOrdenDevol(QWidget* padre = nullptr);

  // The order table (owner-qualified) and its number column.
  QString NomTabla;
  QString ColumnaNumero;
  QString ColumnaEstado;
  // Shows the offer of `codProv`'s orders of `ejercicio` for the
  // cancellation `nroCance` and returns once the dialog is closed; the
  // number of orders taken.
  int ProcesaItem(int ejercicio, long long codProv, long long nroCance);
  // Takes the current row's order; false (and a message) when no row moved.
  bool TomarOrden();

  QTableView* Grilla = nullptr;
  QPushButton* cmdTomar = nullptr;
  QPushButton* cmdCerrar = nullptr;

 private:
  void cargar();
  int ejercicio_ = 0;
  long long proveedor_ = 0;
  long long cancelacion_ = 0;
  int tomadas_ = 0;
  plataforma::Recordset ofrecidas_;
};
