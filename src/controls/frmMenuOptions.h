#pragma once
// The small option pop-up shown under the sort and tools buttons: up to 16
// options, each a caption with a tag, and an arrow in front of one of them
// for the sort direction. The mouse highlights and chooses; the keys move
// the keyboard position (Up, Down), choose it (Enter), turn its arrow
// (Ctrl+Up, Ctrl+Down) or leave with nothing chosen (Esc). The pop-up knows
// nothing of sorting or tools.

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

class QLabel;

namespace controles {

// What an arrow shows.
enum class Flecha { Ninguna, Arriba, Abajo };

// The arrow operation on option `opcion`: the arrows after it and the
// direction it gives (0 ascending, 1 descending), or nullopt when the
// direction stays as it was (an arrow of another kind).
struct ResultadoFlecha {
  std::array<Flecha, 16> flechas;
  std::optional<int> sentido;
};
ResultadoFlecha OperarFlecha(const std::array<Flecha, 16>& flechas, int opcion);

class frmMenuOptions : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaximoOpciones = 16;

  explicit frmMenuOptions(QWidget* padre = nullptr);

  // Filled by the caller before it shows the pop-up: the next option.
  void AgregarOpcion(const QString& caption, const QString& tag);
  int CantOpciones() const { return cantOpciones_; }
  // Marks an option as the keyboard position with the arrow of a direction
  // (0 up, 1 down). CampoOrdenSentido still starts at 0.
  void setCampoActivo(int opcion, int sentido);
  int CampoActivo() const { return campoActivo_; }
  int Resaltada() const { return resaltada_; }
  Flecha flecha(int opcion) const { return flechas_[opcion]; }

  int TipoForm = 0;
  // Read after the pop-up closes; CampoResultado is empty when nothing was chosen.
  QString CampoResultado;
  QString CampoResultadoAux;
  int CampoOrdenSentido = 0;

  std::array<QLabel*, kMaximoOpciones> Opciones;
  std::array<QLabel*, kMaximoOpciones> Image1;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  int px(int twips) const;
  void resaltar(int opcion);
  void elegir(int opcion);
  void operarFlecha(int opcion);
  void pintarFlechas();

  std::array<Flecha, kMaximoOpciones> flechas_{};
  QPixmap UP, Down;
  int cantOpciones_ = 0;
  int campoActivo_ = 0;
  int resaltada_ = -1;
};

}  // namespace controles
