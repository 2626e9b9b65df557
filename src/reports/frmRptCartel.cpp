/*
 * Shows a progress notice while a report prints and turns the outcome into one state and one error
 * text. MostrarCartel starts the engine, which calls continuar between pages; once the job is
 * sent, seguirTrabajo polls the print queue until the job ends. Cancelling and the time limit are
 * both requests that these two steps notice: reject only raises a flag while a print is running,
 * and the deadline is set once at the start and covers both phases.
 */
#include "reports/frmRptCartel.h"

#include "platform/informes/ImpresoraCups.h"
#include "platform/informes/MotorInforme.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

using informes::ImpresoraCups;
using informes::MotorInforme;

namespace {

// Zero means that no limit was fixed and the setting applies. It is shared by all the notices of
// the process.
std::chrono::milliseconds limiteFijado{0};

// Keeps fractions without trailing zeros: 1500 ms gives "1.5" and 300000 ms gives "300".
QString segundos(std::chrono::milliseconds limite) { return QString::number(limite.count() / 1000.0, 'g', 6); }

QString falla(const QString& descripcion) {
  return informes::ErrorInforme::de(informes::kErrorImpresora, QStringLiteral("Impresora"), descripcion).texto();
}

}  // namespace

frmRptCartel::frmRptCartel(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmRptCartel"));
  setWindowTitle(QStringLiteral("Impresión"));
  setWindowIcon(QApplication::windowIcon());
  // The rest of the program waits for the print, but keeps being drawn.
  setWindowModality(Qt::ApplicationModal);

  auto* Picture1 = new QFrame(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFrameShape(QFrame::StyledPanel);
  for (int i = 0; i < 2; ++i) {
    lblLabels[i] = new QLabel(Picture1);
    lblLabels[i]->setObjectName(QStringLiteral("lblLabels%1").arg(i));
    lblLabels[i]->setAlignment(Qt::AlignCenter);
  }
  lblLabels[0]->setText(QStringLiteral("Imprimiendo el reporte"));
  lblLabels[1]->setText(QStringLiteral("ORDEN DE PAGO"));
  QFont negrita = lblLabels[1]->font();
  negrita.setBold(true);
  lblLabels[1]->setFont(negrita);
  Progreso = new QProgressBar(Picture1);
  Progreso->setObjectName(QStringLiteral("Progreso"));
  Progreso->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  CmdCancelar->setAutoDefault(false);

  auto* marco = new QVBoxLayout(Picture1);
  marco->addWidget(lblLabels[0]);
  marco->addWidget(lblLabels[1]);
  marco->addWidget(Progreso);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdCancelar);
  botones->addStretch();
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(Picture1);
  capa->addLayout(botones);
  connect(CmdCancelar, &QPushButton::clicked, this, &frmRptCartel::reject);
}

// A limit given to FijarLimite wins over the stored setting, which is 300 seconds when absent. A
// stored value that is zero, negative or not a number ends up as 1 second, so a print always has
// some time.
std::chrono::milliseconds frmRptCartel::Limite() {
  if (limiteFijado.count() > 0) return limiteFijado;
  const int segundos = QSettings().value(QStringLiteral("Impresion/LimiteSegundos"), 300).toInt();
  return std::chrono::seconds(std::max(1, segundos));
}

void frmRptCartel::FijarLimite(std::chrono::milliseconds limite) { limiteFijado = limite; }

// The steady clock keeps a change of the system's time from shortening or stretching the limit.
bool frmRptCartel::vencido() const { return std::chrono::steady_clock::now() >= vence_; }

void frmRptCartel::terminar(int estado, const QString& error) {
  estado_ = estado;
  error_ = error;
}

// Returns true only when the job ended well; otherwise the state and the error text tell why. The
// flag, state and deadline are reset before the window is shown, because events processed from
// then on can already bring a cancellation.
bool frmRptCartel::MostrarCartel(MotorInforme& rpt, bool documentoArmado) {
  cancelado_ = false;
  terminar(kImprimiendo);
  vence_ = std::chrono::steady_clock::now() + Limite();
  lblLabels[1]->setText(rpt.titulo());
  // An empty range makes the bar show activity without a percentage until a page total is known.
  Progreso->setRange(0, 0);
  adjustSize();
  Func_NalvoGeneral::CentrarForm(*this);
  // Raised before showing, so that from the first moment closing the window asks for a
  // cancellation instead of hiding it.
  enCurso_ = true;
  show();
  raise();
  QCoreApplication::processEvents();

  const auto progreso = [this](int hechas, int total) { return continuar(hechas, total); };
  // A document already built is only printed; otherwise the engine runs the report from the start.
  // Both report through the same callback.
  const bool enviado = documentoArmado ? rpt.imprimirDocumento(progreso) : rpt.iniciar(progreso);
  if (enviado) {
    seguirTrabajo(rpt);
  } else if (cancelado_) {
    // The user's request is looked at first, so it prevails if the limit also ran out meanwhile.
    terminar(kCancelado, falla(QStringLiteral("El usuario canceló la impresión")));
  } else if (vencido() && rpt.estado() == MotorInforme::kEstadoCancelado) {
    // The engine's state is checked as well, since a print that failed by itself could end after
    // the deadline and must keep its own error.
    terminar(kVencido, falla(QStringLiteral("La impresión superó el tiempo límite de %1 segundos y se canceló")
                                 .arg(segundos(Limite()))));
  } else {
    terminar(kFallido, rpt.error().hay() ? rpt.error().texto() : falla(QStringLiteral("La impresión no terminó")));
  }
  enCurso_ = false;
  OcultarCartel();
  if (estado_ == kCancelado)
    Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8("El usuario canceló la impresión"),
                                           QString::fromUtf8("Información"));
  return estado_ == kTerminado;
}

void frmRptCartel::OcultarCartel() { hide(); }

// The engine's callback: returning false asks it to stop. With no total the bar is left as it is,
// and the page count is clamped so it cannot leave the range.
bool frmRptCartel::continuar(int hechas, int total) {
  if (total > 0) {
    Progreso->setRange(0, total);
    Progreso->setValue(std::clamp(hechas, 0, total));
    Progreso->setFormat(QString::fromUtf8("Página %v de %m"));
  }
  // The notice is drawn and its button answers between two pages.
  QCoreApplication::processEvents();
  // Evaluated after the events, so a click handled just above already counts for this page.
  return !cancelado_ && !vencido();
}

// Follows the job in the queue after the engine has sent it. `revisar` returns true once the
// outcome has been recorded, and is used both for the first look and for each tick of the timer.
void frmRptCartel::seguirTrabajo(MotorInforme& rpt) {
  using E = ImpresoraCups::EstadoTrabajo;
  Progreso->setRange(0, 0);
  const QString trabajo = QString::number(rpt.trabajoImpresion());
  // The queue's answer first: a job that ended is what it is, whatever was
  // asked of the notice meanwhile.
  auto revisar = [&]() -> bool {
    switch (ImpresoraCups::estadoTrabajo(rpt.colaImpresion(), rpt.trabajoImpresion())) {
      case E::Terminado:
      case E::Desconocido:  // no longer listed: the queue is done with it
        terminar(kTerminado);
        return true;
      case E::Cancelado:
        terminar(kCancelado, falla(QStringLiteral("El trabajo %1 se canceló en la impresora \"%2\"")
                                       .arg(trabajo, rpt.colaImpresion())));
        return true;
      case E::Fallido:
        // A stopped job would print later, after the user was told it failed.
        rpt.cancelarImpresion();
        terminar(kFallido, falla(QStringLiteral("La impresora \"%1\" no pudo imprimir el trabajo %2")
                                     .arg(rpt.colaImpresion(), trabajo)));
        return true;
      // The job is still pending, so the cancellation and then the time limit are considered
      // below.
      default:
        break;
    }
    if (cancelado_) {
      rpt.cancelarImpresion();
      terminar(kCancelado, falla(QStringLiteral("El usuario canceló la impresión")));
      return true;
    }
    if (vencido()) {
      rpt.cancelarImpresion();
      terminar(kVencido, falla(QStringLiteral("La impresión superó el tiempo límite de %1 segundos: se canceló el "
                                              "trabajo %2 de la impresora \"%3\"")
                                   .arg(segundos(Limite()), trabajo, rpt.colaImpresion())));
      return true;
    }
    return false;
  };
  // A job that is already over needs no waiting, and the loop is never entered.
  if (revisar()) return;
  // The local loop keeps the window drawn and its button alive while this method waits. A click on
  // "Cancelar" raises the flag, and the next tick acts on it.
  QEventLoop espera;
  QTimer reloj;
  reloj.setInterval(kIntervaloConsulta);
  connect(&reloj, &QTimer::timeout, &espera, [&] {
    if (revisar()) espera.quit();
  });
  reloj.start();
  espera.exec();
}

void frmRptCartel::reject() {
  // The notice goes away only when the print has ended; until then the
  // user's "Cancelar" stops it.
  if (enCurso_) {
    cancelado_ = true;
    // Shows that the request was taken, as the print may need until the next page or poll to stop.
    CmdCancelar->setEnabled(false);
    return;
  }
  QDialog::reject();
}

// Closing from the title bar counts as "Cancelar" during a print: the event is refused so the
// window stays until the outcome is known.
void frmRptCartel::closeEvent(QCloseEvent* evento) {
  if (enCurso_) {
    evento->ignore();
    reject();
    return;
  }
  QDialog::closeEvent(evento);
}
