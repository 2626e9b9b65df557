#include "controls/InteraccionNalvo.h"

#include "controls/frmMsgBox.h"

#include <QApplication>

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

}  // namespace controles
