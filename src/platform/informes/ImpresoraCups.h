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
  enum class EstadoTrabajo { Pendiente, Imprimiendo, Terminado, Cancelado, Fallido, Desconocido };

  // Queues of the server and its default one (empty when none).
  static QStringList impresoras();
  static QString predeterminada();

  // Sends `archivo` (PDF) to `impresora`, or to the default queue when it is
  // empty, as `copias` collated copies. The job id, or nullopt and the error.
  static std::optional<int> enviarPdf(const QString& archivo, const QString& impresora, int copias,
                                      const QString& titulo, ErrorInforme* error);

  static EstadoTrabajo estadoTrabajo(const QString& impresora, int trabajo);
};

}  // namespace informes
