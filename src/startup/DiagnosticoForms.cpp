/*
 * Turns facts already read from a window into text, and unloads leftover windows at shutdown. The
 * properties log is built in full in memory and then replaces the window's file in a single write;
 * the summary takes the same kind of text to a message box instead. The closing routine shares
 * nothing with these two: it works on the platform's list of loaded forms, tracing first and
 * closing afterwards.
 */
#include "startup/DiagnosticoForms.h"

#include "platform/Entorno.h"
#include "platform/Formularios.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/Globales.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QWidget>

namespace FyG_Nalvo {

namespace {
QString siNo(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

QString RutaLogPropiedadesForm(const QString& nombreForm) {
  return Func_NalvoLogs::RutaArchivoLog(QStringLiteral("QMB"), QStringLiteral("Forms"), nombreForm, false);
}

QString TextoLogPropiedadesForm(const PropiedadesForm& p) {
  // Read once, so the date and the time below belong to the same instant even at midnight.
  const QDateTime ahora = QDateTime::currentDateTime();
  // The value in brackets is the expected setting, printed beside the one read. The empty last
  // element makes the text end in a blank line after the dashes.
  const QStringList lineas = {
      QStringLiteral("Versión  : ") + VersionSistema,
      QStringLiteral("Nombre Form : ") + p.nombre,
      QStringLiteral("Tarea       : ") + p.tarea,
      QStringLiteral("Usuario     : ") + UsuarioActual,
      QStringLiteral("PC          : ") + NombrePC + QStringLiteral("  - Usuario Win    : ") + UsuarioWindows,
      QStringLiteral("Ejecutado el: ") + ahora.toString(QStringLiteral("dd/MM/yyyy")) + '-' +
          ahora.toString(QStringLiteral("HH:mm:ss")),
      QStringLiteral("Propiedades del Formulario"),
      QStringLiteral("Versión Clase   [    2]: ") + QString::number(p.version),
      QStringLiteral("KeyPreview      [True ]: ") + siNo(p.keyPreview),
      QStringLiteral("ClipControls    [True ]: ") + siNo(p.clipControls),
      QStringLiteral("Tipo de Borde   [    1]: ") + QString::number(p.tipoBorde),
      QStringLiteral("Muestra en Barra[False]: ") + siNo(p.muestraEnBarra),
      QStringLiteral("Movible         [True ]: ") + siNo(p.movible),
      QString(50, '-'),
      QString(),
  };
  return lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool GrabarLogPropiedadesForm(const PropiedadesForm& p) {
  QFile archivo;
  // Only the latest opening is kept; the folder must already exist.
  if (!plataforma::abrirArchivoPrivado(archivo, RutaLogPropiedadesForm(p.nombre), QIODevice::Truncate)) return false;
  const QByteArray datos = TextoLogPropiedadesForm(p).toUtf8();
  // Compared in bytes, not characters: an accented letter takes two in UTF-8. A short write counts
  // as failure.
  return archivo.write(datos) == datos.size();
}

QString TextoInfoForm(const ResumenForm& r) {
  QStringList lineas{QStringLiteral("Form    : ") + r.form};
  // Pointers into `r`, so nothing is copied. A value present but empty still prints its label;
  // only nullopt drops the line.
  const std::pair<const char*, const std::optional<QString>*> resto[] = {
      {"Tarea   : ", &r.tarea},  {"Tabla(F): ", &r.tablaFisica}, {"Tabla(V): ", &r.tablaVista},
      {"Clase   : ", &r.clase},  {"Clave   : ", &r.clave},       {"Altas   : ", &r.altas},
      {"Bajas   : ", &r.bajas},  {"Modif.  : ", &r.modis},       {"Impres. : ", &r.impres},
      {"  Ultimo RPT : ", &r.ultimoReporte}};
  for (const auto& [etiqueta, valor] : resto)
    if (valor->has_value()) lineas << QString::fromUtf8(etiqueta) + **valor;
  return lineas.join(QStringLiteral("\r\n"));
}

void MostrarInfoForm(const ResumenForm& r) {
  // Goes through the error box, so it shows the critical icon and replaces UltimoMensaje.
  Func_NalvoErrores::MostrarMensajeError(TextoInfoForm(r), QStringLiteral("Información"));
}

void ListaFormsSinDescargar() {
  const QList<QWidget*> cargados = plataforma::formulariosCargados();
  if (cargados.size() <= 1) return;
  const QStringList nombres = plataforma::nombresFormularios();
  // With four windows loaded, 1 and 2 are traced, while 3 is only closed below.
  for (int i = 1; i <= cargados.size() - 2; ++i)
    Func_NalvoSeguimiento::GrabarSeguimiento(QStringLiteral("FRM"), QStringLiteral("FyGNalvo.ListaFormsSinDescargar"),
                                             nombres.value(i));
  // Every window but the first, in load order; one that refuses to close
  // does not stop the others.
  QList<QPointer<QWidget>> aDescargar;
  for (int i = 1; i < cargados.size(); ++i) aDescargar << cargados[i];
  for (const QPointer<QWidget>& w : aDescargar) {
    // Closing one window may destroy another; its QPointer is then null.
    if (!w) continue;
    if (w->close()) delete w.data();
  }
}

}  // namespace FyG_Nalvo
