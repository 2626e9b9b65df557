/*
 * Keeps the makers of dialogs in one map, keyed by trimmed lower-case name, and reaches into a
 * finished dialog through Qt's meta-object data. An opener calls Crear to look up and run a maker,
 * then sets properties with FijarMiembro and calls methods with Invocar. Invocar has
 * prepararArgumento convert the arguments one by one and owns the converted values until the call
 * returns.
 */
#include "forms/RegistroVentanas.h"

#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <array>
#include <map>
#include <vector>

namespace RegistroVentanas {

namespace {

// Built on first use, so a window that registers from a static initializer finds the map ready,
// whatever the order of the units.
std::map<QString, Fabrica>& registro() {
  static std::map<QString, Fabrica> r;
  return r;
}

QString clave(const QString& nombre) { return nombre.trimmed().toLower(); }

}  // namespace

void Registrar(const QString& nombre, Fabrica fabrica) {
  // An empty maker is dropped and an earlier one stays, so Crear has something callable for each
  // name that Existe confirms.
  if (fabrica) registro()[clave(nombre)] = std::move(fabrica);
}

void Olvidar(const QString& nombre) { registro().erase(clave(nombre)); }

bool Existe(const QString& nombre) { return registro().count(clave(nombre)) > 0; }

QDialog* Crear(const QString& nombre, QWidget* padre) {
  auto it = registro().find(clave(nombre));
  return it == registro().end() ? nullptr : it->second(padre);
}

bool FijarMiembro(QObject& ventana, const char* nombre, const QVariant& valor) {
  const QMetaObject* mo = ventana.metaObject();
  // Property names are matched with regard to case, unlike window names.
  const int i = mo->indexOfProperty(nombre);
  return i >= 0 && mo->property(i).write(&ventana, valor);
}

namespace {

constexpr int kMaxArgumentos = 10;

// Argument `p` of `m` made from `a`: kept alive in `valor` (or `puntero`
// for an object) and its address returned; null when it cannot be of the
// declared type.
void* prepararArgumento(const QMetaMethod& m, int p, const QVariant& a, QVariant& valor, QObject*& puntero) {
  QMetaType tipo = m.parameterMetaType(p);
  // A parameter such as "QString&" has no valid meta type of its own; without the '&' its name
  // gives QString, and the method works on the copy.
  if (!tipo.isValid()) {
    QByteArray nombre = m.parameterTypes().at(p);
    tipo = QMetaType::fromName(nombre.replace('&', QByteArray()).trimmed());
  }
  if (!tipo.isValid()) return nullptr;
  if (tipo.flags() & QMetaType::PointerToQObject) {
    puntero = a.value<QObject*>();
    if (puntero && tipo.metaObject() && !puntero->metaObject()->inherits(tipo.metaObject())) return nullptr;
    return &puntero;
  }
  valor = a;
  if (valor.metaType() != tipo && !valor.convert(tipo)) return nullptr;
  return valor.data();
}

}  // namespace

bool Invocar(QObject& ventana, const char* metodo, const QVariantList& argumentos) {
  const int n = int(argumentos.size());
  if (n > kMaxArgumentos) return false;
  const QMetaObject* mo = ventana.metaObject();
  // The most derived declaration first.
  for (int i = mo->methodCount() - 1; i >= 0; --i) {
    const QMetaMethod m = mo->method(i);
    if (m.name() != metodo || m.parameterCount() != n) continue;
    const QList<QByteArray> tipos = m.parameterTypes();
    // Sized once, before the loop: args keeps addresses of these elements, which growing the
    // vectors would invalidate.
    std::vector<QVariant> valores(static_cast<size_t>(n));
    std::vector<QObject*> punteros(static_cast<size_t>(n), nullptr);
    std::array<QGenericArgument, kMaxArgumentos> args{};
    bool encaja = true;
    for (int p = 0; p < n && encaja; ++p) {
      void* dato = prepararArgumento(m, p, argumentos.at(p), valores[size_t(p)], punteros[size_t(p)]);
      encaja = dato != nullptr;
      args[size_t(p)] = QGenericArgument(tipos.at(p).constData(), dato);
    }
    // An overload that does not fit leaves the search going towards the base class declarations.
    if (!encaja) continue;
    return m.invoke(&ventana, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5], args[6],
                    args[7], args[8], args[9]);
  }
  return false;
}

void AvisarNoDisponible() { Func_NalvoErrores::MostrarMensaje(139, {CodFormularioActual}); }

}  // namespace RegistroVentanas
