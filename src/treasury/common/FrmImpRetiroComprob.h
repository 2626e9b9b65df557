#pragma once
// The print choice of a payment receipt whose cancellation pays assignees:
// the receipt goes with one receipt per assignee ("Recibos") or with the
// annex listing the vouchers ("Listado"). Both buttons hide the window;
// the caller reads the choice and unloads it.

#include <QDialog>

class QPushButton;
class QRadioButton;

class FrmImpRetiroComprob : public QDialog {
  Q_OBJECT

 public:
  explicit FrmImpRetiroComprob(QWidget* padre = nullptr);

  // 1 when loaded and after "&Cancelar" (or closing the window), 0 after "&Aceptar".
  int Aceptar_Cancelar = 1;
  QRadioButton* Option1;  // "Recibos"
  QRadioButton* Option2;  // "Listado"
  QPushButton* CmdAceptar;
  QPushButton* CmdCancelar;
};
