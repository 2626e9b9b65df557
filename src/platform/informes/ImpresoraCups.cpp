/*
 * Lists print queues, submits PDF files to them, and asks after or cancels the resulting jobs
 * through libcups. Each operation first makes libcups read its server setting again, then talks to
 * the default connection. Submitting yields a job number and the queue that took it, and the
 * caller needs both to follow or cancel that job later. Nothing is kept between calls.
 */
#include "platform/informes/ImpresoraCups.h"

#include <cups/cups.h>

namespace informes {

namespace {

// The server named by the client settings as they are now: libcups keeps the
// first one it read (and Qt's print support reads it early), so a changed
// CUPS_SERVER or client.conf would otherwise be ignored until restart.
void releerServidor() { cupsSetServer(nullptr); }

// The server's destinations for as long as it lives.
class Destinos {
 public:
  Destinos() {
    // This must come before the query, or the list would be that of the server read earlier.
    releerServidor();
    cantidad_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos_);
  }
  ~Destinos() { cupsFreeDests(cantidad_, destinos_); }
  // The destructor frees the array, so a copy would free it twice.
  Destinos(const Destinos&) = delete;
  Destinos& operator=(const Destinos&) = delete;

  // The result points into the array owned by this object and must not be used after it is gone.
  // An empty name asks for the default destination.
  cups_dest_t* buscar(const QString& nombre) const {
    return cupsGetDest(nombre.isEmpty() ? nullptr : nombre.toUtf8().constData(), nullptr, cantidad_, destinos_);
  }
  QStringList nombres() const {
    QStringList r;
    // Instances are saved option sets of a queue and share its name; skipping them lists each
    // queue once.
    for (int i = 0; i < cantidad_; ++i)
      if (!destinos_[i].instance) r << QString::fromUtf8(destinos_[i].name);
    return r;
  }

 private:
  int cantidad_ = 0;
  cups_dest_t* destinos_ = nullptr;
};

ErrorInforme errorImpresora(const QString& descripcion) {
  return ErrorInforme::de(kErrorImpresora, QStringLiteral("Impresora"), descripcion);
}

}  // namespace

QStringList ImpresoraCups::impresoras() { return Destinos().nombres(); }

QString ImpresoraCups::predeterminada() {
  const Destinos d;
  const cups_dest_t* p = d.buscar({});
  return p ? QString::fromUtf8(p->name) : QString();
}

std::optional<int> ImpresoraCups::enviarPdf(const QString& archivo, const QString& impresora, int copias,
                                            const QString& titulo, ErrorInforme* error, const QString& paginas,
                                            QString* cola) {
  const Destinos destinos;
  const cups_dest_t* destino = destinos.buscar(impresora);
  if (!destino) {
    if (error)
      *error = errorImpresora(impresora.isEmpty()
                                  ? QStringLiteral("No hay una impresora predeterminada")
                                  : QStringLiteral("La impresora \"%1\" no está instalada").arg(impresora));
    return std::nullopt;
  }
  int cantidad = 0;
  cups_option_t* opciones = nullptr;
  const QByteArray copiasTexto = QByteArray::number(std::max(1, copias));
  // Each call returns the new option count and may move the array, so both must be carried to the
  // next call. Zero or negative copies become 1.
  cantidad = cupsAddOption("copies", copiasTexto.constData(), cantidad, &opciones);
  cantidad = cupsAddOption("collate", "true", cantidad, &opciones);
  const QByteArray rango = paginas.toLatin1();
  if (!rango.isEmpty()) cantidad = cupsAddOption("page-ranges", rango.constData(), cantidad, &opciones);
  const QByteArray nombre(destino->name);
  const int trabajo = cupsPrintFile2(CUPS_HTTP_DEFAULT, nombre.constData(), archivo.toUtf8().constData(),
                                     titulo.toUtf8().constData(), cantidad, opciones);
  cupsFreeOptions(cantidad, opciones);
  // CUPS numbers jobs from 1, and 0 means the job was not created.
  if (trabajo == 0) {
    if (error)
      *error = errorImpresora(QStringLiteral("La impresora \"%1\" rechazó el trabajo: %2")
                                  .arg(QString::fromUtf8(nombre), QString::fromUtf8(cupsLastErrorString())));
    return std::nullopt;
  }
  if (cola) *cola = QString::fromUtf8(nombre);
  return trabajo;
}

ImpresoraCups::EstadoTrabajo ImpresoraCups::estadoTrabajo(const QString& cola, int trabajo) {
  releerServidor();
  cups_job_t* trabajos = nullptr;
  const QByteArray nombre = cola.toUtf8();
  // All jobs are requested, not only active ones, so that a finished job can still be told from
  // one the server has dropped. The 0 includes jobs of every user.
  const int cantidad = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, cola.isEmpty() ? nullptr : nombre.constData(), 0,
                                    CUPS_WHICHJOBS_ALL);
  // A negative count is a failed request, while 0 is a valid empty list and ends as Desconocido.
  if (cantidad < 0) return EstadoTrabajo::SinRespuesta;
  EstadoTrabajo r = EstadoTrabajo::Desconocido;
  for (int i = 0; i < cantidad; ++i) {
    if (trabajos[i].id != trabajo) continue;
    switch (trabajos[i].state) {
      case IPP_JSTATE_PENDING:
      case IPP_JSTATE_HELD: r = EstadoTrabajo::Pendiente; break;
      case IPP_JSTATE_PROCESSING: r = EstadoTrabajo::Imprimiendo; break;
      case IPP_JSTATE_COMPLETED: r = EstadoTrabajo::Terminado; break;
      case IPP_JSTATE_CANCELED: r = EstadoTrabajo::Cancelado; break;
      // Stopped and aborted jobs both end here.
      default: r = EstadoTrabajo::Fallido; break;
    }
  }
  cupsFreeJobs(cantidad, trabajos);
  return r;
}

bool ImpresoraCups::cancelarTrabajo(const QString& cola, int trabajo) {
  releerServidor();
  const QByteArray nombre = cola.toUtf8();
  // The final 0 cancels the job without purging it from the server's history.
  return cupsCancelJob2(CUPS_HTTP_DEFAULT, cola.isEmpty() ? nullptr : nombre.constData(), trabajo, 0) == IPP_STATUS_OK;
}

}  // namespace informes
