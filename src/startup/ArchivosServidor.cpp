#include "startup/ArchivosServidor.h"

#include "platform/Conexion.h"
#include "platform/Entorno.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/TransferenciaFTP.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ArchivosServidor {

namespace {

struct DatosArchivo {
  qint64 largo = 0;
  QString hora;  // empty for a missing file
};

DatosArchivo datos(const QString& ruta) {
  const QFileInfo f(ruta);
  if (!f.isFile()) return {};
  return {f.size(), f.lastModified().toString(Qt::ISODate)};
}

fs::path ruta(const QString& texto) { return fs::path(texto.toStdString()); }

// Copies beside the destination and renames over it, so the destination is
// either the old file or the whole new one; keeps the source's time.
std::error_code copiarEntero(const QString& origen, const QString& destino) {
  std::error_code e;
  const fs::path desde = ruta(origen), hasta = ruta(destino);
  if (!fs::is_regular_file(desde, e)) return e ? e : std::make_error_code(std::errc::no_such_file_or_directory);
  const fs::path temporal = hasta.string() + ".tmp-" + std::to_string(getpid());
  if (fs::copy_file(desde, temporal, fs::copy_options::overwrite_existing, e)) {
    const auto hora = fs::last_write_time(desde, e);
    if (!e) fs::last_write_time(temporal, hora, e);
    if (!e) fs::permissions(temporal, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, e);
    if (!e) fs::rename(temporal, hasta, e);
  }
  if (e) {
    std::error_code ignorado;
    fs::remove(temporal, ignorado);
  }
  return e;
}

QString config(const QString& clave) {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT contenido FROM %1 WHERE nombre_parametro=%2")
                                                .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("CONFIG")),
                                                     plataforma::literalTexto(clave)))
      .texto();
}

void faltaParametro(const QString& clave) {
  Func_NalvoErrores::MostrarMensajeError(
      QStringLiteral("Falta definir el parámetro %1 en la tabla CONFIG.").arg(clave), QStringLiteral("Error"));
}


// The title of a failed copy; empty for errors shown to nobody.
QString tituloErrorCopia(std::error_code e, const QString& origen, const QString& destino) {
  const QFileInfo desde(origen), hasta(destino);
  if (e == std::errc::permission_denied || e == std::errc::operation_not_permitted) return QStringLiteral("Permiso denegado");
  if (e == std::errc::no_such_file_or_directory || e == std::errc::not_a_directory) {
    if (!desde.dir().exists() || !hasta.dir().exists()) return QStringLiteral("No existe camino origen o destino");
    if (!desde.exists()) return QStringLiteral("No existe archivo Origen");
  }
  if (e == std::errc::is_a_directory || e == std::errc::read_only_file_system || desde.isDir() || hasta.isDir())
    return QStringLiteral("No tiene permisos de acceso");
  return {};
}

}  // namespace

QString CopiarArchivoLocal(const QString& origen, const QString& destino) {
  const DatosArchivo servidor = datos(origen);
  DatosArchivo local = datos(destino);
  const bool copiar = servidor.hora != local.hora || (local.largo != 0 && local.largo != servidor.largo);
  if (copiar && !copiarEntero(origen, destino)) local = datos(destino);
  return local.largo != 0 ? destino : origen;
}

QString CopiaLocalPlantilla(const QString& relativa) {
  const QString local = plataforma::carpetaCacheLocal() + u'/' + relativa;
  if (ModoDesarrollo || relativa.split(u'/').contains(QStringLiteral("..")) || !QFileInfo(local).dir().exists())
    return {};
  return local;
}

QString RutaPlantilla(const QString& relativa) {
  QString base = RutaInstalacion;
  if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
  const QString servidor = base + relativa;
  const QString local = CopiaLocalPlantilla(relativa);
  return local.isEmpty() ? servidor : CopiarArchivoLocal(servidor, local);
}

namespace {

// What both directions share: which way the file goes (same system texts:
// copy, else FTP), the FTP account, and the messages of a failed transfer.
struct Transferencia {
  QString texto;  // "origen en: destino", as the messages name it
  bool porFtp = false;

  void noSePuede(const QString& titulo) const {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No se puede copiar el archivo: ") + texto, titulo);
  }
  bool nombreValido(const QString& nombre) const {
    if (EsNombreSimple(nombre)) return true;
    noSePuede(QStringLiteral("Nombre de archivo no válido"));
    return false;
  }
  // The FTP account of CONFIG; false (after its message) without address.
  bool prepararFtp(plataforma::TransferenciaFTP& ftp) const {
    const QString ip = config(QStringLiteral("IP_PARA_FTP"));
    if (ip.isEmpty()) {
      faltaParametro(QStringLiteral("IP_PARA_FTP"));
      return false;
    }
    ftp.URL = QStringLiteral("ftp://") + ip;
    ftp.UserName = config(QStringLiteral("USR_PARA_FTP"));
    // Program users cannot read the secrets of CONFIG: the schema hands this
    // one to the transfer that needs it.
    ftp.Password = Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT ") +
                                                      Func_NalvoOwner::CalificarConOwner(
                                                          QStringLiteral("LeerParametroSecreto('CLAVE_PARA_FTP')")))
                       .texto();
    return true;
  }
  bool terminarFtp(bool ok, const plataforma::TransferenciaFTP& ftp) const {
    if (ok) return true;
    const QString codigo = QString::number(ftp.ResponseCode());
    noSePuede(QStringLiteral("Error: ") + codigo);
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Error FTP: ") + codigo + ':' + ftp.ResponseInfo(),
                                           QStringLiteral("Error en comunicación FTP"));
    return false;
  }
  bool terminarCopia(std::error_code e, const QString& origen, const QString& destino) const {
    if (!e) return true;
    const QString titulo = tituloErrorCopia(e, origen, destino);
    if (!titulo.isEmpty()) noSePuede(titulo);
    return false;
  }
};

Transferencia transferencia() {
  Transferencia t;
  t.porFtp = config(QStringLiteral("OS_ORACLE")) != config(QStringLiteral("OS_NALVO"));
  return t;
}

QString carpetaTemporalServidor() {
  return config(QStringLiteral("NALVO_HOME")) + config(QStringLiteral("PATH_TMP_TXT"));
}

QString conBarra(QString carpeta) {
  if (!carpeta.isEmpty() && !carpeta.endsWith(u'/')) carpeta += u'/';
  return carpeta;
}

}  // namespace

bool EsNombreSimple(const QString& archivo) {
  return !archivo.isEmpty() && archivo != QLatin1String(".") && archivo != QLatin1String("..") &&
         !archivo.contains(u'/') && !archivo.contains(u'\\') && !archivo.contains(u'\n') && !archivo.contains(u'\r');
}

bool TraerArchivoServidor(const QString& archivo, const QString& carpetaLocal, const QString& nombreLocal,
                          const std::optional<QString>& carpetaServidor, const QString& carpetaFtp) {
  plataforma::CursorEspera espera;
  Transferencia t = transferencia();
  QString carpeta = carpetaServidor ? *carpetaServidor : carpetaTemporalServidor();
  const QString destino = carpetaLocal + nombreLocal;
  if (!t.porFtp) carpeta = conBarra(carpeta);
  t.texto = carpeta + archivo + QStringLiteral(" en: ") + destino;
  // The copy lands in the folder the clerk chose, never beside it.
  if (!t.nombreValido(nombreLocal)) return false;

  if (t.porFtp) {
    plataforma::TransferenciaFTP ftp;
    if (!t.prepararFtp(ftp) || !t.nombreValido(archivo)) return false;
    return t.terminarFtp(ftp.Traer(carpetaFtp + archivo, destino), ftp);
  }

  if (carpeta.isEmpty()) {
    faltaParametro(QStringLiteral("NALVO_HOME"));
    return false;
  }
  if (!t.nombreValido(archivo)) return false;
  return t.terminarCopia(copiarEntero(carpeta + archivo, destino), carpeta + archivo, destino);
}

bool LlevarArchivoServidor(const QString& carpetaOrigen, const QString& archivo, const QString& nombreDestino,
                           const std::optional<QString>& carpetaDestino, const QString& carpetaRemota) {
  plataforma::CursorEspera espera;
  Transferencia t = transferencia();
  QString carpeta = carpetaDestino ? *carpetaDestino : carpetaTemporalServidor();
  if (!t.porFtp) carpeta = conBarra(carpeta);
  const QString origen = carpetaOrigen + archivo;
  t.texto = origen + QStringLiteral(" en: ") + carpeta + nombreDestino;
  // Only plain names reach the server's folders.
  if (!t.nombreValido(nombreDestino)) return false;

  if (t.porFtp) {
    plataforma::TransferenciaFTP ftp;
    if (!t.prepararFtp(ftp)) return false;
    return t.terminarFtp(ftp.Llevar(origen, conBarra(carpetaRemota) + nombreDestino), ftp);
  }

  if (carpeta.isEmpty()) {
    faltaParametro(QStringLiteral("NALVO_HOME"));
    return false;
  }
  const QString destino = carpeta + nombreDestino;
  std::error_code e = copiarEntero(origen, destino);
  // The database server reads it under an account of its own.
  if (!e)
    fs::permissions(ruta(destino), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add, e);
  return t.terminarCopia(e, origen, destino);
}

namespace {

// COPY's options of the exported files: one field per line, delimiter and
// quote characters no text file has (the layouts blank them), as the
// server's COPY to a file used them, so lines write as they did.
const QString kOpcionesCopia = QStringLiteral("(FORMAT csv, DELIMITER E'\\x01', QUOTE E'\\x02')");

// A file's lines as the data of a text-format COPY of one column: every
// byte COPY would read as syntax escaped (backslash, tab, a carriage return
// inside a line), so a line "\." does not end the data and no byte quotes
// or splits one; an empty line is NULL, as the exchange package always read
// it. Lines end at LF (a CR before it goes with it); a file with no LF at
// all ends them at CR. `nulo` is the first line (from 1) holding a NUL
// byte, which no text column can keep; 0 when none does.
struct LineasCopia {
  QByteArray datos;
  qsizetype lineas = 0;
  qsizetype nulo = 0;
};

LineasCopia lineasParaCopia(const QByteArray& archivo) {
  LineasCopia r;
  r.datos.reserve(archivo.size() + archivo.size() / 16 + 16);
  const char fin = archivo.contains('\n') || !archivo.contains('\r') ? '\n' : '\r';
  qsizetype desde = 0;
  while (desde < archivo.size()) {
    qsizetype hasta = archivo.indexOf(fin, desde);
    const qsizetype siguiente = hasta < 0 ? archivo.size() : hasta + 1;
    if (hasta < 0) hasta = archivo.size();
    if (fin == '\n' && hasta > desde && archivo[hasta - 1] == '\r') --hasta;
    ++r.lineas;
    if (hasta == desde) r.datos += "\\N";
    for (qsizetype i = desde; i < hasta; ++i) {
      const char b = archivo[i];
      switch (b) {
        case '\\': r.datos += "\\\\"; break;
        case '\t': r.datos += "\\t"; break;
        case '\r': r.datos += "\\r"; break;
        case '\0':
          if (r.nulo == 0) r.nulo = r.lineas;
          break;
        default: r.datos += b;
      }
    }
    r.datos += '\n';
    desde = siguiente;
  }
  return r;
}

QString tablaExportados() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("qb_archivos_exportados")); }

QString exportadoDelUsuario(const QString& nombre) {
  return QStringLiteral("usuario = %1 AND archivo = %2")
      .arg(QString::number(CodUsuario), plataforma::literalTextoSiempre(nombre));
}

// The server's answer without its statement or context: what the user may read.
QString errorBreve() {
  const plataforma::ErrorBD& e = ConexionPrincipal->ultimoError();
  return e.mensaje.isEmpty() ? QStringLiteral("sin respuesta del servidor") : e.mensaje;
}

}  // namespace

bool LlevarArchivoIntercambio(const QString& carpetaOrigen, const QString& archivo, const QString& nombre) {
  plataforma::CursorEspera espera;
  const QString origen = carpetaOrigen + archivo;
  Transferencia t;
  t.texto = origen;
  if (!t.nombreValido(nombre)) return false;
  QFile f(origen);
  if (!f.open(QIODevice::ReadOnly)) {
    const QFileInfo i(origen);
    t.noSePuede(!i.dir().exists() ? QStringLiteral("No existe camino origen o destino")
                : !i.exists()     ? QStringLiteral("No existe archivo Origen")
                : i.isDir()       ? QStringLiteral("No tiene permisos de acceso")
                                  : QStringLiteral("Permiso denegado"));
    return false;
  }
  const LineasCopia lineas = lineasParaCopia(f.readAll());
  if (lineas.nulo > 0) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El archivo %1 no se puede importar: la línea %2 tiene un carácter nulo.")
            .arg(origen, QString::number(lineas.nulo)),
        QStringLiteral("Error"));
    return false;
  }
  auto& c = *ConexionPrincipal;
  const QString clave = plataforma::literalTextoSiempre(nombre);
  // The session's own table: no other session sees it.
  const bool ok =
      c.ejecutar(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS qb_lineas_subidas (archivo text NOT NULL DEFAULT "
                                "current_setting('qb.archivo_intercambio'), nro bigint GENERATED ALWAYS AS IDENTITY, "
                                "linea text)")) &&
      c.ejecutar(QStringLiteral("DELETE FROM pg_temp.qb_lineas_subidas WHERE archivo = %1; "
                                "SELECT set_config('qb.archivo_intercambio', %1, true)")
                     .arg(clave)) &&
      c.copiarDesdeCliente(QStringLiteral("COPY pg_temp.qb_lineas_subidas (linea) FROM STDIN"), lineas.datos);
  if (!ok) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("No se pudo leer el archivo %1: %2").arg(origen, errorBreve()), QStringLiteral("Error"));
    return false;
  }
  // Whole or not at all: the lines kept are the lines read.
  const QString guardadas =
      Func_NalvoGeneral::ObtenerValorSQL(
          QStringLiteral("SELECT count(*) FROM pg_temp.qb_lineas_subidas WHERE archivo = %1").arg(clave))
          .texto();
  if (guardadas != QString::number(lineas.lineas)) {
    DescartarArchivoIntercambio(nombre);
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El archivo %1 no llegó entero al servidor: se leyeron %2 líneas y se guardaron %3.")
            .arg(origen, QString::number(lineas.lineas), guardadas.isEmpty() ? QStringLiteral("0") : guardadas),
        QStringLiteral("Error"));
    return false;
  }
  return true;
}

void DescartarArchivoIntercambio(const QString& nombre) {
  ConexionPrincipal->ejecutar(QStringLiteral("DELETE FROM pg_temp.qb_lineas_subidas WHERE archivo = %1")
                                  .arg(plataforma::literalTextoSiempre(nombre)));
}

bool TraerArchivoIntercambio(const QString& nombre, const QString& carpetaLocal, const QString& nombreLocal) {
  plataforma::CursorEspera espera;
  const QString destino = carpetaLocal + nombreLocal;
  Transferencia t;
  t.texto = nombre + QStringLiteral(" en: ") + destino;
  if (!t.nombreValido(nombre) || !t.nombreValido(nombreLocal)) return false;
  auto& c = *ConexionPrincipal;
  const QString filtro = exportadoDelUsuario(nombre);
  if (Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tablaExportados(), filtro))
          .texto() != QLatin1String("1")) {
    t.noSePuede(QStringLiteral("No existe archivo Origen"));
    return false;
  }
  // An empty line is written empty, not as COPY's quoted empty value.
  QByteArray datos;
  if (!c.copiarHaciaCliente(
          QStringLiteral("COPY (SELECT nullif(u.l, '') FROM %1 a, unnest(CASE WHEN a.texto = '' THEN ARRAY[''] "
                         "ELSE string_to_array(a.texto, E'\\n') END) WITH ORDINALITY u (l, k) WHERE %2 ORDER BY u.k) "
                         "TO STDOUT WITH %3")
              .arg(tablaExportados(), filtro, kOpcionesCopia),
          datos)) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("No se pudo leer el archivo exportado %1: %2").arg(nombre, errorBreve()), QStringLiteral("Error"));
    return false;
  }
  // Whole or not at all: written beside the destination, then put in its place.
  QSaveFile f(destino);
  if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit()) {
    t.noSePuede(!QFileInfo(destino).dir().exists() ? QStringLiteral("No existe camino origen o destino")
                                                   : QStringLiteral("Permiso denegado"));
    return false;
  }
  c.ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tablaExportados(), filtro));
  return true;
}

}  // namespace ArchivosServidor
