#pragma once
// Print jobs through CUPS: a finished PDF goes to a queue with its copies
// and title; the queue's filters print it. The server is the one the CUPS
// client settings name (CUPS_SERVER or client.conf) at each call, so tests
// can aim at a private scheduler.

#include "platform/informes/ErrorInforme.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace informes {

class ImpresoraCups {
 public:
  enum class EstadoTrabajo { Pendiente, Imprimiendo, Terminado, Cancelado, Fallido, Desconocido, SinRespuesta };

  // Queues of the server and its default one (empty when none).
  static QStringList impresoras();
  static QString predeterminada();

  // Sends `archivo` (PDF) to `impresora`, or to the default queue when it is
  // empty, as `copias` collated copies; `paginas` ("2-5", empty for all)
  // chooses the pages of each copy. The job id, or nullopt and the error;
  // `cola` receives the queue that took the job.
  static std::optional<int> enviarPdf(const QString& archivo, const QString& impresora, int copias,
                                      const QString& titulo, ErrorInforme* error, const QString& paginas = {},
                                      QString* cola = nullptr);

  // The state of a job of `cola` (empty: any queue): Desconocido when the
  // server no longer lists it, SinRespuesta when the server does not answer.
  static EstadoTrabajo estadoTrabajo(const QString& cola, int trabajo);
  // Cancels a job that has not finished; false when the server refused.
  static bool cancelarTrabajo(const QString& cola, int trabajo);
};

}  // namespace informes
