#pragma once
// Chooses and orders text items by moving them between two lists: the
// items on offer and the items chosen, the latter in the order chosen.
// Moves not accepted are undone. The caller fills both lists (an item may
// carry a code in its Qt::UserRole data), sets CantMinimaHasta, runs Mostrar
// and, when Acepto, reads ListaHasta in order.

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <array>
#include <utility>
#include <vector>

class QListWidget;
class QPushButton;

namespace controles {

class frmListaDual : public QDialog {
  Q_OBJECT

 public:
  explicit frmListaDual(QWidget* padre = nullptr);

  // Shows the window modally (through the interaction service); the moves
  // of a showing that ends without "Aceptar" are undone.
  int Mostrar();
  QStringList ItemsHasta() const;

  bool Acepto = false;
  int CantMinimaHasta = 0;

  QListWidget* ListaDesde;
  QListWidget* ListaHasta;
  std::array<QPushButton*, 2> CmdEnviar;
  QPushButton* ComAceptar;
  QPushButton* CmdCancelar;

 private:
  void activar();
  void restaurar();
  // Moves the selected item of `origen` to the end of `destino`.
  void mover(QListWidget& origen, QListWidget& destino);
  void habilitarEnvios();
  void aceptar();

  std::vector<std::pair<QString, QVariant>> fotoDesde_, fotoHasta_;
};

}  // namespace controles
