#pragma once
// The desktop's user-interaction service: messages in the program's own
// message box; input boxes, file choosers and modal windows as Qt gives them.

#include "platform/Interaccion.h"

namespace controles {

class InteraccionNalvo : public plataforma::InteraccionQt {
 public:
  int mostrarMensaje(const plataforma::PedidoMensaje& pedido) override;
  // The program's own file dialogs; `carpeta` may end in a proposed name.
  std::optional<QString> elegirArchivo(const plataforma::PedidoArchivo& pedido) override;
};

}  // namespace controles
