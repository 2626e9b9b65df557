#include "forms/RegistroVentanas.h"

#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"

#include <map>

namespace RegistroVentanas {

namespace {

std::map<QString, Fabrica>& registro() {
  static std::map<QString, Fabrica> r;
  return r;
}

QString clave(const QString& nombre) { return nombre.trimmed().toLower(); }

}  // namespace

void Registrar(const QString& nombre, Fabrica fabrica) {
  if (fabrica) registro()[clave(nombre)] = std::move(fabrica);
}

void Olvidar(const QString& nombre) { registro().erase(clave(nombre)); }

bool Existe(const QString& nombre) { return registro().count(clave(nombre)) > 0; }

QDialog* Crear(const QString& nombre, QWidget* padre) {
  auto it = registro().find(clave(nombre));
  return it == registro().end() ? nullptr : it->second(padre);
}

void AvisarNoDisponible() { Func_NalvoErrores::MostrarMensaje(139, {CodFormularioActual}); }

}  // namespace RegistroVentanas
