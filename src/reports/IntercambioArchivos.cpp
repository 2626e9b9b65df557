/*
 * Builds the calls to the exchange package and moves a file's content around them. An import sends
 * the file to the server under a key of the user's own, runs the layout on it and drops the
 * uploaded lines; an export runs its layouts into one server file name and then fetches that file.
 * Every run is judged twice: whether the call itself worked, and whether the first returned value
 * is still the marker that was sent. CodUsuario goes into each call, so a user must be logged in
 * first.
 */
#include "reports/IntercambioArchivos.h"

#include "forms/SeleccionarRegistro.h"
#include "platform/LiteralSQL.h"
#include "startup/ArchivosServidor.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QRegularExpression>

namespace IntercambioArchivos {

namespace {

using Func_NalvoErrores::MostrarMensajeError;
using Func_NalvoOwner::CalificarConOwner;

// The marker each procedure gets back unchanged when its run succeeded.
const QString kMarcadorFormato = QStringLiteral("'UNO'");
// The two markers are not interchangeable: the single quotes in 'UNO' belong to the compared text,
// while this one is a bare asterisk.
const QString kMarcadorImportacion = QStringLiteral("*");

// `campo` goes into the statement as it stands, so it must be a column name fixed in code;
// `codigo` is quoted as a literal.
QString campoFormato(const QString& campo, const QString& codigo) {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") +
                                            CalificarConOwner(QStringLiteral("DOV_IMPEXP_CAB")) +
                                            QStringLiteral(" WHERE sistema = ") + plataforma::literalTexto(kSistema) +
                                            QStringLiteral(" AND codigo = ") + plataforma::literalTexto(codigo))
      .texto();
}

// An empty text becomes a default Parametro instead of an empty string, which marks the filter or
// file name as not given.
plataforma::Parametro valor(const QString& texto) {
  return texto.isEmpty() ? plataforma::Parametro{} : plataforma::Parametro{texto};
}

}  // namespace

bool EjecutarImportarExportar(const QString& codigo, bool& exportacionOk, const QString& condicion,
                              const QString& archivo, bool agregar, bool pendiente) {
  // Eight placeholders take the eight values below in the same order; the '' between the third and
  // fourth is fixed text and takes none.
  const QString llamada = CalificarConOwner(
      QStringLiteral("PKG_ARCHIVO_IMPORTAR_EXPORTAR_01(?, ?, ?, '', ?, p_condicion => ?, p_archivo => ?, "
                     "p_agregar => ?, p_pendiente => ?)"));
  const auto logico = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
  QStringList salidas;
  const bool ok = FyG_Nalvo::EjecutarSQLSTPValores(
      llamada,
      {kSistema, codigo, kMarcadorFormato, QString::number(CodUsuario), valor(condicion), valor(archivo),
       logico(agregar), logico(pendiente)},
      salidas);
  if (!ok) {
    exportacionOk = false;
    return false;
  }
  // value(0) gives an empty text when nothing came back, so a missing answer counts as a refusal.
  const QString respuesta = salidas.value(0);
  if (respuesta != kMarcadorFormato) {
    MostrarMensajeError(respuesta, QStringLiteral("Error"));
    exportacionOk = false;
  }
  // A refusal by the package still returns true, so callers must test exportacionOk as well. The
  // flag is only ever cleared here; the caller sets it to true before the first layout.
  return true;
}

// For user 7, "año 1..2.txt" becomes "7_a_o_1_.2.txt". The double dots are replaced in a loop
// because one pass can leave a new pair: "..." turns into "_.." and only then into "__.".
QString NombreEnServidor(const QString& nombreArchivo) {
  static const QRegularExpression kOtros(QStringLiteral("[^A-Za-z0-9_.-]"));
  QString nombre = nombreArchivo;
  nombre.replace(kOtros, QStringLiteral("_"));
  while (nombre.contains(QStringLiteral(".."))) nombre.replace(QStringLiteral(".."), QStringLiteral("_."));
  // Cutting from the left keeps the extension of a long name, and the user prefix is added after
  // the cut so that it is never lost.
  return QString::number(CodUsuario) + u'_' + nombre.right(80);
}

bool ImportarArchivoEnServidor(const QString& rutaOrigen, const QString& nombreArchivo, const QString& codigo) {
  if (rutaOrigen.isEmpty() || nombreArchivo.isEmpty()) {
    MostrarMensajeError(QStringLiteral("Seleccione bien la ruta o el archivo a importar."), QStringLiteral("Error"));
    return false;
  }
  QString origen = rutaOrigen;
  if (!origen.endsWith(u'/')) origen += u'/';
  // The file's lines go through the connection into this user's rows,
  // under a key the package takes.
  const QString enServidor = NombreEnServidor(nombreArchivo);
  if (!ArchivosServidor::LlevarArchivoIntercambio(origen, nombreArchivo, enServidor)) {
    MostrarMensajeError(QStringLiteral("Se produjo un error copiando el archivo"), QStringLiteral("Error"));
    return false;
  }
  // The run's file name goes to the package with the call: the shared
  // layout row is not written, so no other user waits for this one.
  QStringList salidas;
  const bool ok = FyG_Nalvo::EjecutarSQLSTPValores(
      CalificarConOwner(QStringLiteral("PKG_ARCHIVO_IMPORTAR_EXPORTAR(?, ?, ?, 'N', ?, p_archivo => ?)")),
      {kSistema, codigo, kMarcadorImportacion, QString::number(CodUsuario), enServidor}, salidas);
  // Runs before either result is tested, so a failed call, a refusal and a success all drop the
  // uploaded lines.
  ArchivosServidor::DescartarArchivoIntercambio(enServidor);
  if (!ok) {
    MostrarMensajeError(
        QStringLiteral("Se produjo un error durante la ejecución del procedimiento almacenado IMPORTAR_EXPORTAR"),
        QStringLiteral("Error interno"));
    return false;
  }
  if (salidas.value(0) != kMarcadorImportacion) {
    // The file as the user named it, not the key it travelled under.
    MostrarMensajeError(QString(salidas.value(0)).replace(enServidor, nombreArchivo), QStringLiteral("Error"));
    return false;
  }
  return true;
}

// The file is fetched only after the last layout succeeded; any earlier failure returns without
// touching the destination folder.
bool Exportar(const PedidoExportacion& pedido, const std::function<void(int, int)>& progreso) {
  if (pedido.formatos.isEmpty()) return false;
  // The extra step is the fetch: three layouts report 1 to 3 of 4, and 4 of 4 once the file has
  // arrived.
  const int total = int(pedido.formatos.size()) + 1;
  // Resolved once for the whole run, because every layout must add to the same server file that is
  // fetched at the end.
  const QString archivo =
      pedido.archivoServidor.isEmpty() ? campoFormato(QStringLiteral("nombre_archivo"), pedido.formatos.first())
                                       : pedido.archivoServidor;
  bool exportacionOk = true;
  for (int i = 0; i < pedido.formatos.size(); ++i) {
    const bool ultimo = i == pedido.formatos.size() - 1;
    // With three layouts, agregar and pendiente go false/true, true/true, true/false; a single
    // layout gets false/false, so it starts the file and completes it at once.
    if (!EjecutarImportarExportar(pedido.formatos[i], exportacionOk, pedido.condicion, archivo, i > 0, !ultimo) ||
        !exportacionOk)
      return false;
    if (progreso) progreso(i + 1, total);
  }
  const bool traido = ArchivosServidor::TraerArchivoIntercambio(archivo, pedido.carpetaDestino, pedido.nombreDestino);
  if (traido && progreso) progreso(total, total);
  return traido;
}

QString SeleccionarCodigoImpExp(const QString& sistema, QString& descripcion, const QString& condicion) {
  Func_NalvoGeneral::ListaSeleccion lista;
  lista.consulta = QStringLiteral(" SELECT cic.codigo, cic.nombre_tabla, cic.descripcion  FROM ") +
                   CalificarConOwner(QStringLiteral("DOV_IMPEXP_CAB")) +
                   QStringLiteral(" cic  WHERE sistema = ") + plataforma::literalTexto(sistema);
  // `condicion` is joined unquoted after AND and can use the alias cic.
  if (!condicion.isEmpty()) lista.consulta += QStringLiteral(" AND ") + condicion;
  lista.orden = QStringLiteral("cic.codigo");
  lista.tituloFijo = QStringLiteral("Código de Importación/Exportación");
  // The headings follow the order of the selected columns, and so do the positions read below: 0
  // is the code, 2 the description.
  lista.columnas = {{QStringLiteral("Código"), 13},
                    {QStringLiteral("Nombre Tabla"), 25},
                    {QStringLiteral("Descripción"), 40}};
  const std::optional<QStringList> elegida = Func_NalvoGeneral::EjecutarListaSeleccion(lista);
  if (!elegida) return {};
  descripcion = elegida->value(2);
  return elegida->value(0);
}

}  // namespace IntercambioArchivos
