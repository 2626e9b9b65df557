#pragma once
// The task and filter windows that openers run by name. The openers of the
// lower layers (the invocation module, the generic query) name the window
// they run; each window registers its maker here when the program starts,
// so the opener never links the window's library. A window not built yet
// has no maker: its opener says so with message 139.

#include <QDialog>
#include <QString>
#include <QVariant>
#include <functional>

namespace RegistroVentanas {

using Fabrica = std::function<QDialog*(QWidget* padre)>;

// Puts `fabrica` behind `nombre` (compared without regard to case); a later
// registration replaces an earlier one.
void Registrar(const QString& nombre, Fabrica fabrica);
void Olvidar(const QString& nombre);
bool Existe(const QString& nombre);

// A new window of that name, or nullptr when none is registered.
QDialog* Crear(const QString& nombre, QWidget* padre = nullptr);
// The same, of the kind the caller needs; nullptr (and nothing left
// behind) when the registered window is of another kind.
template <class T>
T* Crear(const QString& nombre, QWidget* padre = nullptr) {
  QDialog* ventana = Crear(nombre, padre);
  if (auto* t = qobject_cast<T*>(ventana)) return t;
  delete ventana;
  return nullptr;
}

// A window made by name is reached by name too, so that its caller never
// links its library. The member `nombre` must be a declared property;
// false (nothing written) when the window has none or the value does not fit.
bool FijarMiembro(QObject& ventana, const char* nombre, const QVariant& valor);
// Calls the invokable method `metodo` that takes exactly as many arguments
// as given, each converted to the type the method declares (a window or
// other object passes as a QObject* and must be of the declared class;
// non-const references receive a copy). False when no method fits.
bool Invocar(QObject& ventana, const char* metodo, const QVariantList& argumentos);

// Message 139 with the menu code of the task being run: the option's
// window is not in this version of the program.
void AvisarNoDisponible();

}  // namespace RegistroVentanas
