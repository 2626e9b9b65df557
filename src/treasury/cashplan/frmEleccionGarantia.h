#pragma once
// "Elija el Recibo a imprimir": which receipt of a returned deposit to
// print again, the deposit's or the devolution's. `elegido` holds the
// template of the receipt chosen with Imprimir; empty when cancelled or
// closed.

#include <QDialog>
#include <QString>

class QPushButton;
class QRadioButton;

class frmEleccionGarantia : public QDialog {
  Q_OBJECT

 public:
  explicit frmEleccionGarantia(QWidget* padre = nullptr);

  QString elegido;
  QRadioButton* OElegido1;  // "Recibo de Depósito"
  QRadioButton* OElegido2;  // "Devolucion de Depósito"
  QPushButton* CmdImprimir;
  QPushButton* CmdCancelar;
};
