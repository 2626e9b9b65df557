#include "platform/TransferenciaFTP.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace plataforma {

namespace {

struct LiberarEasy {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberarMulti {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

size_t escribir(char* datos, size_t tamano, size_t cantidad, void* destino) {
  auto* archivo = static_cast<QSaveFile*>(destino);
  const qint64 n = qint64(tamano * cantidad);
  return archivo->write(datos, n) == n ? size_t(n) : 0;
}

// libcurl's global set-up, once per process.
void iniciarCurl() {
  static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)iniciado;
}

}  // namespace

TransferenciaFTP::TransferenciaFTP() { iniciarCurl(); }

TransferenciaFTP::~TransferenciaFTP() = default;

bool TransferenciaFTP::Traer(const QString& rutaRemota, const QString& destino) {
  codigo_ = 0;
  texto_.clear();

  QUrl url(URL.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive) ? URL : QStringLiteral("ftp://") + URL);
  url.setScheme(QStringLiteral("ftp"));
  url.setPath(QLatin1Char('/') + rutaRemota);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
    codigo_ = CURLE_URL_MALFORMAT;
    texto_ = QStringLiteral("Dirección FTP no válida");
    return false;
  }

  QSaveFile archivo(destino);
  if (!archivo.open(QIODevice::WriteOnly)) {
    codigo_ = CURLE_WRITE_ERROR;
    texto_ = QStringLiteral("No se puede escribir ") + destino + QStringLiteral(": ") + archivo.errorString();
    return false;
  }

  std::unique_ptr<CURL, LiberarEasy> easy(curl_easy_init());
  std::unique_ptr<CURLM, LiberarMulti> multi(curl_multi_init());
  if (!easy || !multi) {
    codigo_ = CURLE_FAILED_INIT;
    texto_ = QStringLiteral("No se pudo iniciar la transferencia");
    return false;
  }
  char error[CURL_ERROR_SIZE] = {};
  const QByteArray direccion = url.toEncoded();
  const QByteArray usuario = UserName.toUtf8();
  QByteArray clave = Password.toUtf8();
  curl_easy_setopt(easy.get(), CURLOPT_URL, direccion.constData());
  curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(easy.get(), CURLOPT_USERNAME, usuario.constData());
  curl_easy_setopt(easy.get(), CURLOPT_PASSWORD, clave.constData());
  // TLS when the server offers it; plain FTP otherwise.
  curl_easy_setopt(easy.get(), CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
  curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT, long(segundosConexion));
  curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_TIME, long(segundosSinDatos));
  curl_easy_setopt(easy.get(), CURLOPT_FTP_RESPONSE_TIMEOUT, long(segundosSinDatos));
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, escribir);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &archivo);
  curl_multi_add_handle(multi.get(), easy.get());

  ejecutando_ = true;
  int activos = 1;
  CURLcode resultado = CURLE_OK;
  while (activos > 0) {
    if (curl_multi_perform(multi.get(), &activos) != CURLM_OK) {
      resultado = CURLE_FAILED_INIT;
      break;
    }
    if (activos > 0) {
      curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
      QCoreApplication::processEvents();
    }
  }
  int pendientes = 0;
  while (CURLMsg* m = curl_multi_info_read(multi.get(), &pendientes))
    if (m->msg == CURLMSG_DONE) resultado = m->data.result;
  ejecutando_ = false;
  long respuesta = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &respuesta);
  curl_multi_remove_handle(multi.get(), easy.get());
  clave.fill('\0');

  if (resultado == CURLE_OK && archivo.commit()) return true;
  archivo.cancelWriting();
  codigo_ = resultado == CURLE_OK ? int(CURLE_WRITE_ERROR) : int(resultado);
  texto_ = QString::fromUtf8(error[0] ? error : curl_easy_strerror(CURLcode(codigo_)));
  if (respuesta) texto_ += QStringLiteral(" (respuesta del servidor %1)").arg(respuesta);
  return false;
}

}  // namespace plataforma
