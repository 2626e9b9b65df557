#pragma once
// The notice shown while a report goes to the printer. Showing it starts
// the print: the pages are drawn with a progress bar, the job goes to the
// printer's queue, and the notice follows the job there until it ends. The
// user interface keeps answering all the while, so "Cancelar" (or Esc, or
// the close box) stops the print at any step, and a print that takes longer
// than the time limit is cancelled and reported as a failure.

#include <QDialog>
#include <QString>
#include <array>
#include <chrono>

class QLabel;
class QProgressBar;
class QPushButton;

namespace informes {
class MotorInforme;
}

class frmRptCartel : public QDialog {
  Q_OBJECT

 public:
  // Final statuses, as the report engine numbers them; kVencido is the
  // time limit reached.
  enum Estado { kImprimiendo = 0, kTerminado = 3, kFallido = 4, kCancelado = 5, kVencido = 6 };

  explicit frmRptCartel(QWidget* padre = nullptr);

  // Prints the job of `rpt` (with `documentoArmado`, the document its last
  // run laid out) while the notice is shown, then hides it. True when the
  // printer's queue finished the job. A cancelled print shows "El usuario
  // canceló la impresión"; other endings are left to the caller to report
  // (EstadoFinal, TextoError).
  bool MostrarCartel(informes::MotorInforme& rpt, bool documentoArmado = false);
  void OcultarCartel();

  int EstadoFinal() const { return estado_; }
  // The failure as the report logs write it; empty when the print was done.
  const QString& TextoError() const { return error_; }

  // How long a print may take before it is cancelled: the setting
  // "Impresion/LimiteSegundos" (300 by default), or the value fixed here.
  static std::chrono::milliseconds Limite();
  static void FijarLimite(std::chrono::milliseconds limite);  // zero: back to the setting
  // How often the printer's queue is asked about the job.
  static constexpr std::chrono::milliseconds kIntervaloConsulta{200};

  std::array<QLabel*, 2> lblLabels{};
  QProgressBar* Progreso;
  QPushButton* CmdCancelar;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

 private:
  bool continuar(int hechas, int total);
  void seguirTrabajo(informes::MotorInforme& rpt);
  void terminar(int estado, const QString& error = {});
  bool vencido() const;

  bool enCurso_ = false;
  bool cancelado_ = false;
  int estado_ = kImprimiendo;
  QString error_;
  std::chrono::steady_clock::time_point vence_;
};
