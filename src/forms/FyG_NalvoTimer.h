#pragma once
// The edit-inactivity timer of task windows. A modification holds a row
// lock from its start until it is saved or cancelled; the window's timer
// (its child QTimer named TimerModif) counts idle ticks while the edit is
// open and, at the limit, cancels the edit through the window's own cancel
// hook and says so with message 60.

#include <optional>

class QTimer;
class VentanaABM;

namespace FyG_NalvoTimer {

// Starts (or restarts from 0) the count: one tick a minute, or a second in
// development mode. A limit below one minute never starts the timer. A
// missing timer is skipped.
void IniciarTimerModif(QTimer* timer, int minutos);
// Stops the timer with its count back at 0.
void DetenerTimerModif(QTimer* timer);
// One tick: the count shows in the window's caption; at the limit the timer
// stops, an open message box is closed and the edit is cancelled.
void ControlTiempoTranscurrido(QTimer& timer, VentanaABM& ventana);

// Ticks counted since the last start or stop.
int Cuenta(const QTimer& timer);
// Ticks at which an edit is cancelled, for the current limit and mode.
int TicsLimite();
// The length of a tick in milliseconds; a fixed length may be set (tests),
// nullopt goes back to the one of the mode.
int DuracionTic();
void FijarDuracionTic(std::optional<int> milisegundos);

}  // namespace FyG_NalvoTimer
