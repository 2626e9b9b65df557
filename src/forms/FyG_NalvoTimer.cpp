#include "forms/FyG_NalvoTimer.h"

#include "controls/frmMsgBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/VentanaABM.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"

#include <QPointer>
#include <QTimer>

namespace FyG_NalvoTimer {

namespace {
// The count lives on the timer itself, as the windows' timers keep it.
constexpr const char* kCuenta = "Tag";
constexpr int kMensajeCancelada = 60;

std::optional<int>& duracionFija() {
  static std::optional<int> duracion;
  return duracion;
}

// The window's own cancel, asking nothing; the second name where the first
// is missing or fails. True when the last one called cancelled.
bool cancelarEnVentana(VentanaABM& ventana) {
  std::optional<bool> cancelo = ventana.CancelarDatosABMLocal(false);
  if (!cancelo.value_or(false)) cancelo = ventana.Cancelar_datos(false);
  return cancelo.value_or(false);
}

void cancelarPorInactividad(VentanaABM& ventana) {
  if (cancelarEnVentana(ventana)) {
    Func_NalvoErrores::MostrarMensaje(kMensajeCancelada);
    return;
  }
  Func_NalvoGeneral::MensajeErrorInterno(QStringLiteral(
      "Error Interno. Control Tiempo Transcurrido. No se pudo Cancelar(redefina las subs y/o su alcance)"));
  // The row is not left locked with nobody counting: the controller's own
  // cancel rolls the window's connection back.
  if (ventana.cl && ventana.cl->IsEditando())
    ventana.cl->AccionCancelarEdicion(false, true, &ventana.cl->sesion());
}
}  // namespace

int DuracionTic() {
  if (duracionFija()) return *duracionFija();
  return ModoDesarrollo ? 1000 : 60000;
}

void FijarDuracionTic(std::optional<int> milisegundos) { duracionFija() = milisegundos; }

// Computed wide: a 16-bit product would overflow past 546 minutes in
// development mode.
int TicsLimite() { return ModoDesarrollo ? MinutosTimerABM * 60 : MinutosTimerABM; }

int Cuenta(const QTimer& timer) { return timer.property(kCuenta).toInt(); }

void IniciarTimerModif(QTimer* timer, int minutos) {
  if (!timer || minutos < 1) return;
  timer->setInterval(DuracionTic());
  timer->setProperty(kCuenta, 0);
  timer->start();
}

void DetenerTimerModif(QTimer* timer) {
  if (!timer) return;
  timer->stop();
  timer->setProperty(kCuenta, 0);
}

void ControlTiempoTranscurrido(QTimer& timer, VentanaABM& ventana) {
  const int cuenta = Cuenta(timer) + 1;
  timer.setProperty(kCuenta, cuenta);
  // Compared for equality: a limit lowered below the count never cancels.
  // The count stays on the timer: the window's title keeps naming the
  // window and its edit.
  if (cuenta != TicsLimite()) return;
  DetenerTimerModif(&timer);
  // A lost connection leaves nothing to cancel (the server dropped the edit
  // and its lock with the session), and the box on the screen is the notice
  // the clerk reads before the program ends: it is his to close.
  if (Func_NalvoErrores::ConexionPerdida()) return;
  // A question left open on the screen is closed first (its answer is the
  // one a box closed without a button gives). The cancel then waits until
  // the code that asked it has gone on, so that it does not run in the
  // middle of that code.
  bool cerroCaja = false;
  for (int i = 0; i < 16; ++i) {
    controles::frmMsgBox* caja = controles::frmMsgBox::Abierto();
    if (!caja) break;
    caja->done(QDialog::Rejected);
    cerroCaja = true;
  }
  const QPointer<VentanaABM> viva(&ventana);
  auto cancelar = [viva] {
    if (viva) cancelarPorInactividad(*viva);
  };
  if (cerroCaja) QTimer::singleShot(0, &ventana, cancelar);
  else cancelar();
}

}  // namespace FyG_NalvoTimer
