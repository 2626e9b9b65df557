/*
 * Fetches or sends one file by FTP, with libcurl's multi interface driven from a loop that also
 * runs Qt's events. Traer and Llevar each open the local file, put the remote path and their own
 * callback in a Sesion of their own, and hand it to transferir, which builds the URL, sets the
 * common options and waits for the end. codigo_ and texto_ are cleared at the start of both and
 * filled in on failure.
 */
#include "platform/TransferenciaFTP.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace plataforma {

namespace {

struct LiberarMulti {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// libcurl takes a count other than the one it offered as a write error and ends the transfer, so a
// partial write returns 0.
size_t escribir(char* datos, size_t tamano, size_t cantidad, void* destino) {
  auto* archivo = static_cast<QSaveFile*>(destino);
  const qint64 n = qint64(tamano * cantidad);
  return archivo->write(datos, n) == n ? size_t(n) : 0;
}

size_t leer(char* datos, size_t tamano, size_t cantidad, void* origen) {
  auto* archivo = static_cast<QFile*>(origen);
  const qint64 n = archivo->read(datos, qint64(tamano * cantidad));
  // A count of 0 tells libcurl that the file has ended, so a read error needs the abort code or it
  // would pass for the end of the data.
  return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// libcurl's global set-up, once per process.
void iniciarCurl() {
  static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)iniciado;
}

}  // namespace

struct TransferenciaFTP::Sesion {
  struct Liberar {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
  };
  // Null when libcurl cannot make a handle: the callers then skip their options and transferir
  // reports the failure.
  std::unique_ptr<CURL, Liberar> easy{curl_easy_init()};
  QByteArray direccion;
  QByteArray usuario;
  QByteArray clave;
  char error[CURL_ERROR_SIZE] = {};
  ~Sesion() { clave.fill('\0'); }
};

TransferenciaFTP::TransferenciaFTP() { iniciarCurl(); }

TransferenciaFTP::~TransferenciaFTP() = default;

bool TransferenciaFTP::Traer(const QString& rutaRemota, const QString& destino) {
  Sesion s;
  QSaveFile archivo(destino);
  codigo_ = 0;
  texto_.clear();
  if (!archivo.open(QIODevice::WriteOnly)) {
    codigo_ = CURLE_WRITE_ERROR;
    texto_ = QStringLiteral("No se puede escribir ") + destino + QStringLiteral(": ") + archivo.errorString();
    return false;
  }
  s.direccion = rutaRemota.toUtf8();
  if (s.easy) {
    curl_easy_setopt(s.easy.get(), CURLOPT_WRITEFUNCTION, escribir);
    curl_easy_setopt(s.easy.get(), CURLOPT_WRITEDATA, &archivo);
  }
  // The order matters: commit renames the temporary file over the destination, so it runs only
  // after transferir has succeeded.
  if (transferir(s) && archivo.commit()) return true;
  archivo.cancelWriting();
  // transferir sets a code whenever it fails, so 0 here means that the transfer went well and
  // commit failed.
  if (codigo_ == 0) {
    codigo_ = CURLE_WRITE_ERROR;
    texto_ = QString::fromUtf8(curl_easy_strerror(CURLE_WRITE_ERROR));
  }
  return false;
}

bool TransferenciaFTP::Llevar(const QString& origen, const QString& rutaRemota) {
  Sesion s;
  QFile archivo(origen);
  codigo_ = 0;
  texto_.clear();
  if (!archivo.open(QIODevice::ReadOnly)) {
    codigo_ = CURLE_READ_ERROR;
    texto_ = QStringLiteral("No se puede leer ") + origen + QStringLiteral(": ") + archivo.errorString();
    return false;
  }
  s.direccion = rutaRemota.toUtf8();
  if (s.easy) {
    curl_easy_setopt(s.easy.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(s.easy.get(), CURLOPT_READFUNCTION, leer);
    curl_easy_setopt(s.easy.get(), CURLOPT_READDATA, &archivo);
    curl_easy_setopt(s.easy.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(archivo.size()));
  }
  return transferir(s);
}

// Sets the address and the common options on the session (whose `direccion`
// holds the remote path on entry) and runs it to its end, handling the
// user interface's events meanwhile.
bool TransferenciaFTP::transferir(Sesion& s) {
  // A Cancelar called before this point has no effect on the new transfer.
  cancelada_ = false;
  const QString ruta = QString::fromUtf8(s.direccion);
  QUrl url(URL.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive) ? URL : QStringLiteral("ftp://") + URL);
  url.setScheme(QStringLiteral("ftp"));
  url.setPath({});
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || ruta.isEmpty()) {
    codigo_ = CURLE_URL_MALFORMAT;
    texto_ = QStringLiteral("Dirección FTP no válida");
    return false;
  }
  // Each folder of the path encoded apart; an absolute path starts from the
  // server's root ("%2F"), a relative one from the user's folder.
  QByteArray camino = url.toEncoded(QUrl::StripTrailingSlash) + '/';
  if (ruta.startsWith(u'/')) camino += "%2F";
  QStringList partes = ruta.split(u'/', Qt::SkipEmptyParts);
  for (int i = 0; i < partes.size(); ++i) camino += (i ? "/" : "") + QUrl::toPercentEncoding(partes[i]);
  s.direccion = camino;

  std::unique_ptr<CURLM, LiberarMulti> multi(curl_multi_init());
  if (!s.easy || !multi) {
    codigo_ = CURLE_FAILED_INIT;
    texto_ = QStringLiteral("No se pudo iniciar la transferencia");
    return false;
  }
  CURL* easy = s.easy.get();
  s.usuario = UserName.toUtf8();
  s.clave = Password.toUtf8();
  curl_easy_setopt(easy, CURLOPT_URL, s.direccion.constData());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(easy, CURLOPT_USERNAME, s.usuario.constData());
  curl_easy_setopt(easy, CURLOPT_PASSWORD, s.clave.constData());
  // TLS when the server offers it; plain FTP otherwise.
  curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(segundosConexion));
  // Together with the next option: under 1 byte per second for segundosSinDatos seconds ends the
  // transfer.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(segundosSinDatos));
  curl_easy_setopt(easy, CURLOPT_FTP_RESPONSE_TIMEOUT, long(segundosSinDatos));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, s.error);
  curl_multi_add_handle(multi.get(), easy);

  ejecutando_ = true;
  // Starts at 1 so that the loop runs at least once; curl_multi_perform then keeps it up to date.
  int activos = 1;
  CURLcode resultado = CURLE_OK;
  while (activos > 0 && !cancelada_) {
    if (curl_multi_perform(multi.get(), &activos) != CURLM_OK) {
      resultado = CURLE_FAILED_INIT;
      break;
    }
    if (activos > 0) {
      // Waits at most 50 ms for network activity, so the interface's events, a cancellation among
      // them, are handled soon even when no data comes.
      curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
      QCoreApplication::processEvents();
    }
  }
  int pendientes = 0;
  // curl_multi_perform reports only on the multi handle; the transfer's own result comes in this
  // message.
  while (CURLMsg* m = curl_multi_info_read(multi.get(), &pendientes))
    if (m->msg == CURLMSG_DONE) resultado = m->data.result;
  // A transfer stopped midway leaves no final message, and resultado would still be CURLE_OK and
  // count as success.
  if (cancelada_ && activos > 0) resultado = CURLE_ABORTED_BY_CALLBACK;
  ejecutando_ = false;
  long respuesta = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &respuesta);
  curl_multi_remove_handle(multi.get(), easy);

  if (resultado == CURLE_OK) return true;
  codigo_ = int(resultado);
  // libcurl's detailed message is preferred; the general text for the code serves when the buffer
  // is empty.
  texto_ = resultado == CURLE_ABORTED_BY_CALLBACK ? QStringLiteral("Transferencia cancelada")
                                                  : QString::fromUtf8(s.error[0] ? s.error : curl_easy_strerror(resultado));
  if (respuesta) texto_ += QStringLiteral(" (respuesta del servidor %1)").arg(respuesta);
  return false;
}

}  // namespace plataforma
