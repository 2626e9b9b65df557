#pragma once
// The program's own modal message box: every numbered message of the
// message table and every literal error text is shown in it. It knows
// nothing of the table: the caller fills the public members, shows it
// modally, reads Resultado and then deletes it. Codes are those of the
// family's message table: button sets 0 to 4, default button 0, 256 or
// 512, icon 16, 32, 48 or 64, results 1 to 7.

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

namespace controles {

// The three button positions of a set: which are shown, with what caption
// and result, and which positions (1 to 3) are the first, second and third
// shown (0 where there is none).
struct BotonesMsgBox {
  struct Boton {
    bool visible = false;
    QString caption;
    int resultado = 0;
    bool corrido = false;  // drawn 500 twips left of its place
  };
  std::array<Boton, 3> posiciones;
  std::array<int, 3> mostrados{0, 0, 0};
  bool valido = true;
};
BotonesMsgBox BotonesDeConjunto(int tipoBotones);
// Replacement captions, separated by commas, for the first, second and
// third shown button; a missing field leaves an empty caption.
void AplicarTextoBotones(BotonesMsgBox& botones, const QString& textoBotones);
// Image 1 error, 2 question, 3 warning, 4 information; 0 none. The code
// divided by 16, halves to the even number.
int IndiceIcono(int tipoMensaje);
// Position (1 to 3) of the button that takes the focus; 0 when the code
// names no shown button.
int PosicionDefault(const BotonesMsgBox& botones, int defaultBotones);
// What a showing ended by other means than a button returns: the code of
// the rightmost shown button.
int ResultadoSinBoton(const BotonesMsgBox& botones);

class frmMsgBox : public QDialog {
  Q_OBJECT

 public:
  explicit frmMsgBox(QWidget* padre = nullptr);
  ~frmMsgBox() override;

  QString Mensaje;
  QString Textohelp;  // kept, shown nowhere
  QString titulo;
  int TipoMensaje = 0;
  int TipoBotones = 0;
  int DefaultBotones = 0;
  QString TextoBotones;
  int Resultado = 0;

  // The box being shown, if any: the edit-inactivity timer closes it.
  static frmMsgBox* Abierto();

  QLabel* PICTipo;
  QLabel* TextoMensaje;
  std::array<QPushButton*, 3> CmdGenerico;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void cargar();
  void activar();
  int anchoTexto() const;
  void ponerTexto(const QString& texto);
  int px(int twips) const;

  BotonesMsgBox botones_;
  int posicionDefault_ = 1;
  bool cargado_ = false;
  bool cursorPuesto_ = false;
  frmMsgBox* anterior_ = nullptr;
};

}  // namespace controles
