/*
 * Answers message and file requests with modal dialogs parented to the active window: each call
 * copies the request into a dialog on the stack, runs it, and reads the answer from the dialog's
 * fields, not from what exec returns.
 */
#include "controls/InteraccionNalvo.h"

#include "controls/frmMsgBox.h"
#include "controls/frmSeleccionArchivo.h"

#include <QApplication>
#include <QFileInfo>

namespace controles {

int InteraccionNalvo::mostrarMensaje(const plataforma::PedidoMensaje& pedido) {
  frmMsgBox caja(QApplication::activeWindow());
  caja.Mensaje = pedido.texto;
  caja.titulo = pedido.titulo;
  caja.TipoBotones = pedido.botones;
  caja.DefaultBotones = pedido.botonDefault;
  caja.TipoMensaje = pedido.icono;
  caja.TextoBotones = pedido.captions.join(',');
  caja.Textohelp = pedido.ayuda;
  caja.exec();
  return caja.Resultado;
}

std::optional<QString> InteraccionNalvo::elegirArchivo(const plataforma::PedidoArchivo& pedido) {
  const QFileInfo info(pedido.carpeta);
  // An empty path or an existing folder proposes no name; otherwise the last part is the name.
  // When "/datos/informe.txt" is not a folder, it gives "/datos" and "informe.txt".
  const bool esCarpeta = pedido.carpeta.isEmpty() || info.isDir();
  const QString carpeta = esCarpeta ? pedido.carpeta : info.path();
  const QString nombre = esCarpeta ? QString() : info.fileName();
  QString elegido;
  if (pedido.guardar) {
    frmDestinoArchivo d(QApplication::activeWindow());
    d.SetearEstadoInicial(nombre);
    if (!carpeta.isEmpty()) d.CambiarCarpeta(carpeta);
    if (!pedido.titulo.isEmpty()) d.setWindowTitle(pedido.titulo);
    d.exec();
    elegido = d.PathSalidaFull;
  } else {
    frmSeleccionArchivo d(QApplication::activeWindow());
    if (!pedido.titulo.isEmpty()) d.setWindowTitle(pedido.titulo);
    d.SetearEstadoInicial(carpeta, nombre);
    d.exec();
    elegido = d.PathSalidaFull;
  }
  if (elegido.isEmpty()) return std::nullopt;
  return elegido;
}

}  // namespace controles
