#pragma once
// Prints a run of blank, pre-numbered receipts of documentation and values
// (task IMPRESION_REDO). Opening holds the year's receipt numbering: while
// another clerk holds it the window can only be cancelled. The clerk gives
// the last number and the copies of each; the run is committed, printed,
// and given back when the clerk says the print went wrong.

#include <QDialog>
#include <QMap>
#include <optional>

class QPushButton;

namespace controles {
class MyTextBox;
}

class frmImprimeRecibosDocuYVal : public QDialog {
  Q_OBJECT

 public:
  explicit frmImprimeRecibosDocuYVal(QWidget* padre = nullptr);
  ~frmImprimeRecibosDocuYVal() override;

  // 0 once a run has been printed and kept; otherwise closing rolls back.
  int Aceptar_Cancelar = 1;

  QMap<int, controles::MyTextBox*> Mtb;  // 0 Desde, 1 Hasta, 2 copies
  QPushButton* CmdImprimir = nullptr;
  QPushButton* Command1 = nullptr;  // Cancelar

  void CmdImprimir_Click();
  void Command1_Click();

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

 private:
  void Cargar();
  void Terminar();

  bool cargado_ = false;
  std::optional<long long> desde_;
};
