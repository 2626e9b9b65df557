#pragma once
// Asks, before a report job begins, which of two variants to print ("Por
// código" or "Por denominación" unless the caller relabels them) and
// whether to include observations. The caller may relabel the options and
// hide the check box, shows the dialog, reads Aceptar_Cancelar and the
// choices, and then lets it go; the choices stay readable until then.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

class FrmImprimir : public QDialog {
  Q_OBJECT

 public:
  explicit FrmImprimir(QWidget* padre = nullptr);

  // Shows the dialog modally (through the interaction service).
  void Mostrar();

  // 0 after "&Imprimir"; 1 after "&Cancelar" or any other way of closing.
  int Aceptar_Cancelar = 1;

  QRadioButton* Option1;
  QRadioButton* Option2;
  QCheckBox* CheckObs;
  QPushButton* CmdImprimir;
  QPushButton* Command1;
};
