/*
 * Turns a dialog that no test has scripted into a test failure, by two routes. Requests through
 * the interaction service reach a fallback that records the failure and lets its own scripted
 * service answer, so the code under test carries on. Windows that run their own event loop bypass
 * that service, so a repeating timer, which that same loop keeps firing, spots them and closes
 * them once the shared wait has passed.
 */
#include "support/DialogosSinGuion.h"

#include "platform/Interaccion.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace pruebas {

namespace {

using Reloj = std::chrono::steady_clock;

std::chrono::milliseconds espera_{60000};

// The base service under every GuionInteraccion: each request is a failure.
class InteraccionSinGuion : public plataforma::Interaccion {
 public:
  int mostrarMensaje(const plataforma::PedidoMensaje& p) override {
    ADD_FAILURE() << "Mensaje que ninguna respuesta guionada espera: \"" << p.titulo.toStdString() << "\": "
                  << p.texto.toStdString();
    return guion_.mostrarMensaje(p);
  }
  std::optional<QString> pedirTexto(const QString& prompt, const QString& titulo, const QString& inicial,
                                    bool oculto) override {
    ADD_FAILURE() << "Pedido de texto que ninguna respuesta guionada espera: \"" << titulo.toStdString()
                  << "\": " << prompt.toStdString();
    return guion_.pedirTexto(prompt, titulo, inicial, oculto);
  }
  std::optional<QString> elegirArchivo(const plataforma::PedidoArchivo& p) override {
    ADD_FAILURE() << "Elección de archivo que ninguna respuesta guionada espera: \"" << p.titulo.toStdString()
                  << "\"";
    return guion_.elegirArchivo(p);
  }
  int ejecutarModal(QDialog& ventana) override {
    ADD_FAILURE() << "Ventana modal que ninguna respuesta guionada espera: " << ventana.metaObject()->className()
                  << " \"" << ventana.windowTitle().toStdString() << "\"";
    return guion_.ejecutarModal(ventana);
  }

 private:
  // Its default answers: the default button, cancel, a rejected window.
  plataforma::InteraccionGuionada guion_;
};

// The texts a window shows, for the failure's message.
QString textos(QWidget& w) {
  QStringList t;
  for (const QLabel* l : w.findChildren<QLabel*>())
    if (l->isVisible() && !l->text().trimmed().isEmpty()) t << l->text().trimmed();
  return t.join(QStringLiteral(" | "));
}

// Looks, while an event loop of its own runs, for a modal window that stays.
class Vigia : public QObject {
 public:
  Vigia() {
    reloj_.setInterval(200);
    connect(&reloj_, &QTimer::timeout, this, [this] { revisar(); });
    reloj_.start();
  }

 private:
  void revisar() {
    QWidget* w = QApplication::activeModalWidget();
    // Level 0 means no exec() is running: the tick came from plain event processing, as in QTest's
    // waits, so the sighting is dropped and timing starts over.
    if (!w || QThread::currentThread()->loopLevel() == 0) {
      vista_ = nullptr;
      return;
    }
    if (w != vista_) {
      vista_ = w;
      desde_ = Reloj::now();
      return;
    }
    // Time counts from the first tick that saw this window, and the limit is read afresh each
    // tick, so a change also applies to a window already being timed.
    if (Reloj::now() - desde_ < espera_) return;
    ADD_FAILURE() << "Ventana que ninguna respuesta guionada espera, abierta en un ciclo propio: "
                  << w->metaObject()->className() << " \"" << w->windowTitle().toStdString() << "\": "
                  << textos(*w).toStdString();
    // Forgetting the window first gives one that refuses to close a full new wait, instead of
    // another failure every 200 ms.
    vista_ = nullptr;
    if (auto* d = qobject_cast<QDialog*>(w))
      d->done(QDialog::Rejected);
    else
      w->close();
  }

  QTimer reloj_;
  // Becomes null when the window is destroyed, so a later window at the same address is timed from
  // its own start.
  QPointer<QWidget> vista_;
  Reloj::time_point desde_;
};

}  // namespace

void vigilarDialogosSinGuion() {
  plataforma::instalarInteraccion(std::make_unique<InteraccionSinGuion>());
  static Vigia* vigia = new Vigia;  // lives as long as the program
  (void)vigia;
}

void fijarEsperaDeDialogos(std::chrono::milliseconds espera) { espera_ = espera; }
std::chrono::milliseconds esperaDeDialogos() { return espera_; }

}  // namespace pruebas
