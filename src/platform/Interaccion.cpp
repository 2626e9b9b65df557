/*
 * Routes each request for user input through one process-wide service object that callers reach
 * with interaccion() and can swap with instalarInteraccion(). The Qt implementation turns a
 * request into a blocking dialog and maps what the user did back to a result number, or to nullopt
 * on cancel. The scripted one records the request first, then takes the next queued answer or
 * falls back to a default. Both work out a message's default button with the same helper, so an
 * unscripted message answers as its default button would.
 */
#include "platform/Interaccion.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace plataforma {

namespace {
// Built on first use with the Qt implementation, so interaccion() works before anything has been
// installed.
std::unique_ptr<Interaccion>& servicio() {
  static std::unique_ptr<Interaccion> s = std::make_unique<InteraccionQt>();
  return s;
}

// The order matters: captions and the default button refer to positions in this list. It is never
// empty, which resultadoPorDefecto() and the back() call in mostrarMensaje() depend on.
std::vector<int> resultadosDeBotones(int botones) {
  switch (botones) {
    case AceptarCancelar: return {RespAceptar, RespCancelar};
    case AbortarReintentarIgnorar: return {RespAbortar, RespReintentar, RespIgnorar};
    case SiNoCancelar: return {RespSi, RespNo, RespCancelar};
    case SiNo: return {RespSi, RespNo};
    case ReintentarCancelar: return {RespReintentar, RespCancelar};
    default: return {RespAceptar};
  }
}

template <class T>
T tomarPrimero(std::vector<T>& cola, T porDefecto) {
  if (cola.empty()) return porDefecto;
  T r = std::move(cola.front());
  cola.erase(cola.begin());
  return r;
}

int resultadoPorDefecto(const PedidoMensaje& p) {
  auto r = resultadosDeBotones(p.botones);
  // A position past the end of the set falls on its last button: 512 with SiNo gives index 2, cut
  // to 1, hence RespNo.
  std::size_t i = p.botonDefault == 256 ? 1 : p.botonDefault == 512 ? 2 : 0;
  return r[std::min(i, r.size() - 1)];
}
}  // namespace

Interaccion& interaccion() { return *servicio(); }

// `nueva` must not be null, since interaccion() dereferences it unchecked. References obtained
// earlier still point to the returned object, so they last only as long as the caller keeps it.
std::unique_ptr<Interaccion> instalarInteraccion(std::unique_ptr<Interaccion> nueva) {
  auto anterior = std::move(servicio());
  servicio() = std::move(nueva);
  return anterior;
}

int InteraccionQt::mostrarMensaje(const PedidoMensaje& p) {
  QMessageBox caja;
  caja.setWindowTitle(p.titulo);
  caja.setText(p.texto);
  switch (p.icono) {
    case IconoCritico: caja.setIcon(QMessageBox::Critical); break;
    case IconoPregunta: caja.setIcon(QMessageBox::Question); break;
    case IconoExclamacion: caja.setIcon(QMessageBox::Warning); break;
    case IconoInformacion: caja.setIcon(QMessageBox::Information); break;
    default: break;
  }
  // Indexed by result number, not by button position: RespSi is 6 and finds "Sí". The blank entry
  // fills the unused 0.
  static const QStringList nombres = {"", "Aceptar", "Cancelar", "Abortar", "Reintentar",
                                      "Ignorar", "Sí", "No"};
  auto resultados = resultadosDeBotones(p.botones);
  std::vector<std::pair<QAbstractButton*, int>> botones;
  for (std::size_t i = 0; i < resultados.size(); ++i) {
    QString texto = i < std::size_t(p.captions.size()) && !p.captions[int(i)].trimmed().isEmpty()
                        ? p.captions[int(i)].trimmed()
                        : nombres[resultados[i]];
    // All buttons share one role, so the pressed one is told apart by its pointer, paired here
    // with its result.
    botones.emplace_back(caja.addButton(texto, QMessageBox::AcceptRole), resultados[i]);
  }
  int def = resultadoPorDefecto(p);
  for (auto& [b, r] : botones)
    if (r == def) caja.setDefaultButton(static_cast<QPushButton*>(b));
  caja.exec();
  for (auto& [b, r] : botones)
    if (caja.clickedButton() == b) return r;
  // Reached when no button of ours was clicked: a set ending in Cancel counts as cancelled, others
  // give the default.
  return resultados.back() == RespCancelar ? RespCancelar : def;
}

std::optional<QString> InteraccionQt::pedirTexto(const QString& prompt, const QString& titulo,
                                                 const QString& inicial, bool oculto) {
  bool ok = false;
  QString t = QInputDialog::getText(QApplication::activeWindow(), titulo, prompt,
                                    oculto ? QLineEdit::Password : QLineEdit::Normal, inicial, &ok);
  // `ok` separates a cancelled box from an empty text the user accepted.
  if (!ok) return std::nullopt;
  return t;
}

std::optional<QString> InteraccionQt::elegirArchivo(const PedidoArchivo& p) {
  QString f = p.guardar
                  ? QFileDialog::getSaveFileName(QApplication::activeWindow(), p.titulo, p.carpeta, p.filtro)
                  : QFileDialog::getOpenFileName(QApplication::activeWindow(), p.titulo, p.carpeta, p.filtro);
  if (f.isEmpty()) return std::nullopt;
  return f;
}

int InteraccionQt::ejecutarModal(QDialog& ventana) { return ventana.exec(); }

int InteraccionGuionada::mostrarMensaje(const PedidoMensaje& p) {
  registros.push_back({"mensaje", p, p.texto});
  // A queued answer is returned as it is, without checking that the message offers that button.
  return tomarPrimero(respuestasMensaje, resultadoPorDefecto(p));
}

std::optional<QString> InteraccionGuionada::pedirTexto(const QString& prompt, const QString& titulo,
                                                       const QString&, bool) {
  PedidoMensaje m;
  m.titulo = titulo;
  registros.push_back({"texto", m, prompt});
  return tomarPrimero(respuestasTexto, std::optional<QString>());
}

std::optional<QString> InteraccionGuionada::elegirArchivo(const PedidoArchivo& p) {
  PedidoMensaje m;
  m.titulo = p.titulo;
  // The starting folder is kept in the record's prompt field.
  registros.push_back({"archivo", m, p.carpeta});
  return tomarPrimero(respuestasArchivo, std::optional<QString>());
}

int InteraccionGuionada::ejecutarModal(QDialog& ventana) {
  PedidoMensaje m;
  m.titulo = ventana.windowTitle();
  registros.push_back({"modal", m, ventana.objectName()});
  if (guionesModales.empty()) return QDialog::Rejected;
  // Taken off the queue before it runs, so a modal window opened from within the script gets the
  // next one.
  auto guion = std::move(guionesModales.front());
  guionesModales.erase(guionesModales.begin());
  return guion(ventana);
}

QStringList InteraccionGuionada::textos() const {
  QStringList l;
  for (const auto& r : registros)
    if (r.tipo == "mensaje") l << r.mensaje.texto;
  return l;
}

QStringList InteraccionGuionada::titulos() const {
  QStringList l;
  // Input boxes, file choosers and modals also record a title, so the type has to be checked.
  for (const auto& r : registros)
    if (r.tipo == "mensaje") l << r.mensaje.titulo;
  return l;
}

CursorEspera::CursorEspera() {
  // Override cursors need a QApplication; without one, as in a console run, nothing is done. Qt
  // stacks them, so nested instances each undo just their own.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QApplication::restoreOverrideCursor();
}

}  // namespace plataforma
