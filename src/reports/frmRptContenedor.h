#pragma once
// The window a report sent to the screen is shown in: the report engine
// draws its view inside it, under a bar with the page moves, the page
// counter, the zoom box, printing, export to PDF and closing. Everything on
// the bar acts on the job's engine.

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace informes {
class MotorInforme;
}

class frmRptContenedor : public QDialog {
  Q_OBJECT

 public:
  explicit frmRptContenedor(QWidget* padre = nullptr);

  // The engine whose report the window shows, and the area its view is
  // drawn in (the engine's parent window).
  void setMotor(informes::MotorInforme* motor) { motor_ = motor; }
  QWidget* Contenido() const { return contenido_; }

  // Told of a print or an export that did not end well, with the failure as
  // the report logs write it and whether the user still has to be shown it
  // (a cancelled print has said so already). The report runner logs it.
  std::function<void(const QString& error, bool mostrar)> AlFallar;

  // `texto` without any occurrence of `caracter`.
  static QString EliminarCaracter(const QString& texto, QChar caracter);
  // The zoom level a text of the zoom box applies: 1 "Ancho de página", 2
  // "Toda la página", else the number it holds (0 when none), within the
  // range of a 16-bit integer.
  static int NivelZoom(const QString& texto);
  // Shows a level in the zoom box without applying it again.
  void MostrarZoom(int nivel);
  void MostrarPaginaActual();

  QPushButton* CmdPrimero;
  QPushButton* CmdAnterior;
  QPushButton* CmdSiguiente;
  QPushButton* CmdUltimo;
  QLabel* lbPagina;
  QComboBox* Combo1;
  QPushButton* CmdImprimir;
  QPushButton* CmdGrabar;
  QPushButton* CmdCerrar;

 protected:
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private:
  void aplicarZoom(const QString& texto);
  void imprimir();
  void exportarPdf();
  // Follows the engine's view once it exists: its page moves by key update the counter.
  void seguirVista();

  informes::MotorInforme* motor_ = nullptr;
  QWidget* contenido_;
  QObject* vistaSeguida_ = nullptr;
};
