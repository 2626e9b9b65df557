#include "platform/Formularios.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace plataforma {

namespace {
std::vector<QPointer<QWidget>>& lista() {
  static std::vector<QPointer<QWidget>> l;
  return l;
}

void depurar() {
  auto& l = lista();
  l.erase(std::remove_if(l.begin(), l.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }), l.end());
}
}  // namespace

void registrarFormulario(QWidget& ventana) {
  depurar();
  for (const auto& p : lista())
    if (p == &ventana) return;
  lista().emplace_back(&ventana);
}

QList<QWidget*> formulariosCargados() {
  depurar();
  QList<QWidget*> r;
  for (const auto& p : lista()) r << p.data();
  return r;
}

QStringList nombresFormularios() {
  QStringList r;
  for (QWidget* w : formulariosCargados())
    r << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
  return r;
}

}  // namespace plataforma
