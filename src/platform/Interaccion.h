#pragma once
// Every question the program asks the user passes through here: message
// boxes, input boxes, file choosers and modal windows. The desktop installs
// the Qt implementation at start; tests install a scripted one so nothing
// blocks a headless run.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace plataforma {

// Button sets, icons and results keep the family's numbering, since the
// message table stores them that way.
enum BotonesMensaje { SoloAceptar = 0, AceptarCancelar = 1, AbortarReintentarIgnorar = 2,
                      SiNoCancelar = 3, SiNo = 4, ReintentarCancelar = 5 };
enum IconoMensaje { SinIcono = 0, IconoCritico = 16, IconoPregunta = 32,
                    IconoExclamacion = 48, IconoInformacion = 64 };
enum ResultadoMensaje { RespAceptar = 1, RespCancelar = 2, RespAbortar = 3, RespReintentar = 4,
                        RespIgnorar = 5, RespSi = 6, RespNo = 7 };

struct PedidoMensaje {
  QString texto;
  QString titulo;
  int botones = SoloAceptar;
  int icono = SinIcono;
  int botonDefault = 0;      // 0 first, 256 second, 512 third
  QStringList captions;      // replacement captions, in button order
  QString ayuda;
};

struct PedidoArchivo {
  QString titulo;
  QString carpeta;
  QString filtro;
  bool guardar = false;
};

class Interaccion {
 public:
  virtual ~Interaccion() = default;
  // Shows a message and returns the pressed button (ResultadoMensaje).
  virtual int mostrarMensaje(const PedidoMensaje& pedido) = 0;
  // An input box; nullopt when the user cancelled.
  virtual std::optional<QString> pedirTexto(const QString& prompt, const QString& titulo,
                                            const QString& inicial, bool oculto) = 0;
  virtual std::optional<QString> elegirArchivo(const PedidoArchivo& pedido) = 0;
  // Runs a window modally and returns its QDialog result code.
  virtual int ejecutarModal(QDialog& ventana) = 0;
};

Interaccion& interaccion();
// Replaces the service; returns the previous one.
std::unique_ptr<Interaccion> instalarInteraccion(std::unique_ptr<Interaccion> nueva);

// Plain Qt boxes; used until the program's own message box is installed.
class InteraccionQt : public Interaccion {
 public:
  int mostrarMensaje(const PedidoMensaje& pedido) override;
  std::optional<QString> pedirTexto(const QString& prompt, const QString& titulo,
                                    const QString& inicial, bool oculto) override;
  std::optional<QString> elegirArchivo(const PedidoArchivo& pedido) override;
  int ejecutarModal(QDialog& ventana) override;
};

// Answers by script, for tests and headless runs. Every request is recorded;
// answers are taken in order, and when none is left the default answer is
// given (the default button for messages, cancel for the rest).
class InteraccionGuionada : public Interaccion {
 public:
  struct Registro {
    QString tipo;        // "mensaje", "texto", "archivo", "modal"
    PedidoMensaje mensaje;
    QString prompt;
  };
  std::vector<Registro> registros;
  std::vector<int> respuestasMensaje;
  std::vector<std::optional<QString>> respuestasTexto;
  std::vector<std::optional<QString>> respuestasArchivo;
  // Drives a modal window as a user would (keys, clicks) and returns its
  // result; without one the window is rejected at once.
  std::vector<std::function<int(QDialog&)>> guionesModales;

  int mostrarMensaje(const PedidoMensaje& pedido) override;
  std::optional<QString> pedirTexto(const QString& prompt, const QString& titulo,
                                    const QString& inicial, bool oculto) override;
  std::optional<QString> elegirArchivo(const PedidoArchivo& pedido) override;
  int ejecutarModal(QDialog& ventana) override;

  // Texts of the messages shown so far.
  QStringList textos() const;
  QStringList titulos() const;
};

// Shows the wait cursor for as long as it lives.
class CursorEspera {
 public:
  CursorEspera();
  ~CursorEspera();
  CursorEspera(const CursorEspera&) = delete;
  CursorEspera& operator=(const CursorEspera&) = delete;
};

}  // namespace plataforma
