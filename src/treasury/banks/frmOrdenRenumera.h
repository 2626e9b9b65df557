#pragma once
// Asks from which line number the lines of a statement move up by one
// ("Renumerar"). Orden comes in as the grid's current line and goes out as
// typed; AceptoForm says whether it was accepted. A number that is not a
// line number (1 to 32767) is refused and the dialog stays open.

#include <QDialog>

class QPushButton;

namespace controles {
class MyTextBox;
}

class frmOrdenRenumera : public QDialog {
  Q_OBJECT

 public:
  explicit frmOrdenRenumera(QWidget* padre = nullptr);

  int Orden = 0;
  bool AceptoForm = false;

  controles::MyTextBox* MtbOrden = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void Aceptar();
};
