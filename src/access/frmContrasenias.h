#pragma once
// The window where the user changes his own database password: the old one
// once, the new one twice. Three wrong old passwords close it.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QStatusBar;

namespace controles {
class MyPasswordChar;
}

class frmContrasenias : public QDialog {
  Q_OBJECT

 public:
  explicit frmContrasenias(QWidget* padre = nullptr);

  // 0 the old password, 1 the new one, 2 its confirmation.
  std::array<controles::MyPasswordChar*, 3> text1{};
  std::array<QLabel*, 3> lblLabels{};
  QPushButton* cmdAceptar = nullptr;
  QPushButton* cmdCancelar = nullptr;
  QStatusBar* BarradeEstado = nullptr;
  QLabel* Panel1 = nullptr;  // the hint of the box that has the focus

  void AceptarCambioContrasenia();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void text1_KeyDown(int indice, int& keyCode);
  void text1_KeyPress(int indice, int& keyAscii);
  void enfocar(int indice);

  int intentosFallidos_ = 0;
};
