#pragma once
// Waiting for what a test starts (a server, a helper program, another
// session): until it answers or ends, never for a fixed few seconds. The
// bound is for a hung process only; a busy machine stays well inside it.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace pruebas {

inline constexpr int kEsperaProceso = 180000;  // ms

// The next line the process writes to its standard output; none when it
// ends (or hangs past the bound) first.
inline std::optional<QByteArray> lineaDe(QProcess& p, int ms = kEsperaProceso) {
  const QDeadlineTimer limite(ms);
  if (p.state() == QProcess::Starting && !p.waitForStarted(int(limite.remainingTime()))) return std::nullopt;
  while (!p.canReadLine())
    if (!p.waitForReadyRead(int(limite.remainingTime()))) return p.canReadLine() ? std::optional(p.readLine()) : std::nullopt;
  return p.readLine();
}

// What a process said and how it ended, for a failure's message.
inline QString informeDe(QProcess& p) {
  if (p.state() != QProcess::NotRunning) p.waitForReadyRead(0);
  QString estado = p.state() != QProcess::NotRunning ? QStringLiteral("sigue en marcha")
                   : p.error() == QProcess::FailedToStart ? QStringLiteral("no arrancó: ") + p.errorString()
                   : p.exitStatus() == QProcess::CrashExit ? QStringLiteral("terminó por una señal")
                                                            : QStringLiteral("terminó con %1").arg(p.exitCode());
  return estado + QStringLiteral("; salida: ") + QString::fromUtf8(p.readAllStandardOutput()) +
         QStringLiteral("; errores: ") + QString::fromUtf8(p.readAllStandardError());
}

// Checks a condition until it holds or the bound passes (for what the test
// cannot be told of: a file another program writes, a session that reaches
// a lock); whether it held.
inline bool esperarQue(const std::function<bool()>& condicion, int ms = kEsperaProceso) {
  const QDeadlineTimer limite(ms);
  while (!condicion()) {
    if (limite.hasExpired()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace pruebas
