#pragma once
// The small option pop-up shown under the sort and tools buttons: up to 16
// options, each a caption with a hidden tag; the current one carries an
// arrow for the direction, which the space bar or the arrow button turns.
// Enter or a double click chooses, Esc leaves with nothing chosen.

#include <QDialog>
#include <QString>

class QListWidget;
class QToolButton;

class frmMenuOptions : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaximoOpciones = 16;

  explicit frmMenuOptions(QWidget* padre = nullptr);

  // Filled by the caller before it shows the pop-up.
  void AgregarOpcion(const QString& caption, const QString& tag);
  int CantOpciones() const;
  // The option marked as current (-1 none) and its direction: 0 up, 1 down.
  void setCampoActivo(int opcion, int sentido);
  int CampoActivo() const { return activo_; }
  QListWidget* lista() const { return lista_; }

  // Read after the pop-up closes; CampoResultado is empty when the user escaped.
  QString CampoResultado;
  QString CampoResultadoAux;
  int CampoOrdenSentido = 0;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void elegir();
  void invertirSentido();
  void pintarFlecha();

  QListWidget* lista_;
  QToolButton* sentido_;
  int activo_ = -1;
};
